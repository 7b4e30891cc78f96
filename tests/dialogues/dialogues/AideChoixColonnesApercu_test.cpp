/*
 * Drives a chain of two nested modal windows from the values' list of an overview window, with the
 * services they need registered for the length of the test. One click on the key button sets it
 * all off: each handler notes its window's title in a shared list, then closes that window so that
 * the click can return. The list is compared only afterwards, together with the message journal,
 * which must have stayed empty.
 */
#include "listes/listes/apercu/ZvXiOverview.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "dialogues/dialogues/ZvTraductionEditeur.h"
#include "fenetres/fenetres/ZvMessages.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "listes/listes/InstanciateursServicesListe.h"
#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/composites/FicheCP_ChoixColonne.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"

#include "support/ApercuXiEssai.h"
#include "support/ModaleEssai.h"

namespace {

// The key button of the values' list opens the column chooser of the list services; the chooser's help
// button opens its help text through the help service.
TEST_F(TEssaiXiOverview, LaCleOuvreLeChoixDesColonnesEtSonAide) {
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  TSingletonDictionnaireExtensions::AjouterExtensions({IMonsieurFiche::IID},
                                                      IRef<IMonsieurFiche>(::Creer<TMonsieurFiche>()));
  TSingletonDictionnaireExtensions::AjouterExtensions(
      {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
  TSingletonInstanciateursServicesListe::Set(
      IRef<IInstanciateursServicesListe>(::Creer<TInstanciateursServicesListe>()));
  // Undoes the registrations in reverse order, even when an assertion leaves the test early. Being
  // declared after the loop, it is destroyed first, so the waiting service built on that loop is
  // withdrawn while the loop still exists.
  const TALaSortie Retirer([] {
    TSingletonInstanciateursServicesListe::Set(nullptr);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurFiche::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  });
  TXiOverview& Fenetre = Ouvrir();
  ASSERT_TRUE(Fenetre.ListeValeurs->GetAvecBouton(TypeBoutonInterne::bCle));
  QStringList Vu;
  // Handlers are set before the click that opens their window, because a modal window holds up its
  // caller until it closes. The inner one is therefore armed inside the outer one, before the help
  // button is clicked.
  QuandModaleOuverte<TFicheCPChoixColonne>([&Vu](TFicheCPChoixColonne& AChoix) {
    Vu << AChoix.GetCaption();
    QuandModaleOuverte<TZvMrFiche>([&Vu](TZvMrFiche& AAide) {
      Vu << AAide.GetPanelTitre()->GetCaption();
      AAide.GetBouton(TZvBDBouton::ZvBFermer)->Click();
    });
    AChoix.BtnFicheAide->Click();
    AChoix.BtnAnnuler->Click();
  });
  Fenetre.ListeValeurs->GetBoutonInterne(TypeBoutonInterne::bCle)->Click();
  EXPECT_EQ(Vu, (QStringList{u"Personnalisation de la liste"_s, u"Personnaliser la liste"_s}));
  EXPECT_TRUE(FMessages.Journal.isEmpty()) << FMessages.Journal.join(u'\n').toStdString();
}

}  // namespace
