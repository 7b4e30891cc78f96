/*
 * Tests the manager that publishes interlocutors by role and finds them again, directly or among
 * the images they hold. Roles are bit masks, and two published interlocutors may not share a bit.
 * The fixture registers its manager in the process-wide dictionary, through which the free lookup
 * functions reach it, and removes it at the end.
 */
#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"

#include "communication/DeclarationsMetaInfos.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "support/AttenteEssai.h"
#include "support/CanalMemoire.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

IRef<TInterlocuteur> NouvelInterlocuteur(Cardinal ARoles) {
  return Creer<TInterlocuteur>(ARoles, nullptr, nullptr, false);
}

class GestionnaireInterlocuteurs : public ::testing::Test {
protected:
  static void SetUpTestSuite() { DeclarerMetaInfosCommunication(); }
  GestionnaireInterlocuteurs() {
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionnaireInterlocuteurs::IID},
                                                        IRef<IGestionnaireInterlocuteurs>(FGestionnaire));
  }
  ~GestionnaireInterlocuteurs() override {
    // Taking the manager out of the dictionary keeps it from leaking into the test that expects
    // none; the interlocutors still published are then closed.
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
    FGestionnaire->RetirerTout();
  }

  IRef<TGestionnaireInterlocuteurs> FGestionnaire = Creer<TGestionnaireInterlocuteurs>();
};

TEST_F(GestionnaireInterlocuteurs, UnRoleNEstPublieQuUneFois) {
  const IRef<TInterlocuteur> Un = NouvelInterlocuteur(1);
  const IRef<TInterlocuteur> Deux = NouvelInterlocuteur(2);
  // Role 3 is 1 | 2, so it collides with both interlocutors already published.
  const IRef<TInterlocuteur> Trois = NouvelInterlocuteur(3);
  FGestionnaire->Publier(Un);
  FGestionnaire->Publier(Deux);
  EXPECT_LEVE(FGestionnaire->Publier(Trois), Exception,
              u"Deux interlocuteurs partageant le même rôle ne peuvent pas être publiés simultanément."_s);
  EXPECT_EQ(FGestionnaire->GetInterlocuteurPublie(2), IRef<IInterlocuteur>(Deux));
  // One shared bit is enough: 6 is 4 | 2 and finds role 2, while 4 alone finds nothing.
  EXPECT_EQ(FGestionnaire->GetInterlocuteurPublie(6), IRef<IInterlocuteur>(Deux));
  EXPECT_FALSE(FGestionnaire->GetInterlocuteurPublie(4));
  EXPECT_EQ(GetInterlocuteurPublieDeRole(1), IRef<IInterlocuteur>(Un));

  // Withdrawn, the published ones are closed.
  FGestionnaire->RetirerTout();
  EXPECT_FALSE(Un->EstActif());
  EXPECT_FALSE(Deux->EstActif());
  EXPECT_FALSE(GetInterlocuteurPublieDeRole(1));
  // Its publication was refused, so RetirerTout did not close it.
  Trois->Fermer();
}

TEST_F(GestionnaireInterlocuteurs, UnRoleSansPublicationSeCherchePanniLesImages) {
  TAttenteEssai Attente;
  const IRef<TInterlocuteur> Console = NouvelInterlocuteur(1);
  const IRef<TInterlocuteur> Serveur = NouvelInterlocuteur(2 | 8);
  FGestionnaire->Publier(Console);
  // Role 2 is sought through the published role 1; without a channel the console has no image of
  // the server, so one form returns null and the other raises.
  EXPECT_FALSE(GetInterlocuteurDeRole(2, 1));
  EXPECT_LEVE(GetInterlocuteurDeRoleOuErreur(2, 1), Exception, u"Interlocuteur non trouvé."_s);
  {
    // The image exists only through this channel, so the lookups stay inside the block.
    TCanalMemoire Canal(Console, Serveur);
    Canal.Ouvrir();
    Canal.Servir();
    const IRef<IInterlocuteur> Image = GetInterlocuteurDeRoleOuErreur(2, 1);
    EXPECT_TRUE(Image->EstImage());
    EXPECT_EQ(Image->GetIdOrig(), Serveur->GetIdentifiant());
    EXPECT_FALSE(GetInterlocuteurDeRole(4, 1));
  }
  // Closed by hand because it was never published; the console is closed by the fixture.
  Serveur->Fermer();
}

// Uses no fixture, hence no registered manager: the lookups return null instead of raising.
TEST(GestionnaireInterlocuteursAbsent, SansGestionnaireRienNEstPublie) {
  EXPECT_FALSE(GetInterlocuteurPublieDeRole(1));
  EXPECT_FALSE(GetInterlocuteurDeRole(1, 2));
}

}  // namespace
