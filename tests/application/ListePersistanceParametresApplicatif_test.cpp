/*
 * Checks the list that holds parameter files by level: a lookup gives null while the level is
 * free, then the very object that was added, and adding to an occupied level raises a duplicate
 * error.
 */
#include "application/ListePersistanceParametresApplicatif.h"

#include "plateforme/MessagesRtl.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

class ListePersistanceParametresApplicatif : public TEssaiDossierTemporaire {};

// One file per level, under the level the file reports.
TEST_F(ListePersistanceParametresApplicatif, UnFichierParNiveau) {
  const IRef<IListePersistanceParametresApplicatif> Liste(Creer<TListePersistanceParametresApplicatif>());
  const IRef<IPersistanceParametresApplicatif> Produit(Creer<TPersistanceParametresApplicatif>(
      Chemin(u"produit.xcfg"_s), u"1.0"_s, TypeNiveauDossierSpecial::NDS_Produit));
  EXPECT_FALSE(Liste->GetPersistance(TypeNiveauDossierSpecial::NDS_Produit));
  Liste->Ajouter(Produit);
  EXPECT_EQ(Liste->GetPersistance(TypeNiveauDossierSpecial::NDS_Produit), Produit);
  EXPECT_FALSE(Liste->GetPersistance(TypeNiveauDossierSpecial::NDS_Application));
  // The path differs from the first one on purpose: the level alone is the key, so a second
  // NDS_Produit object collides whatever file it stands for.
  const IRef<IPersistanceParametresApplicatif> Autre(Creer<TPersistanceParametresApplicatif>(
      Chemin(u"autre.xcfg"_s), u"1.0"_s, TypeNiveauDossierSpecial::NDS_Produit));
  EXPECT_LEVE(Liste->Ajouter(Autre), EListError, SGenericDuplicateItem.Chaine());
}

}  // namespace
