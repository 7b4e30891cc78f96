/*
 * Checks how the service registry runs a pass: order, skipped or failing services, nested passes,
 * changes made during a pass, and stops. Test services write their name into a shared journal when
 * they run, and Invoquer's answer tells whether work remains. The registry is static and outlives
 * a test, so TearDown has to put it back in its initial state.
 */
#include "application/ServicesApplication.h"

#include "ServiceEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum TypeDeclenchementServiceNorvik;
using enum TypePrioriteServiceNorvik;

class ServicesApplication : public ::testing::Test {
protected:
  void TearDown() override {
    // The flag would otherwise stay set for later tests, and
    // BouclePrincipaleServieCommeInactiviteSansBoucle needs it false.
    TServicesApplication::SetBouclePrincipaleDisponible(false);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  TServiceEssai* Nouveau(const QString& ANom) {
    // The reference kept here holds the service alive until the fixture goes, so tests can use the
    // raw pointer freely. The pointer is to the service, not to the vector's slot, so it stays
    // valid when the vector grows.
    FReferences.emplace_back(Creer<TServiceEssai>(&FJournal, ANom));
    return static_cast<TServiceEssai*>(FReferences.back().Get());
  }
  // Declared before FReferences and so destroyed after it: the services hold this journal's
  // address.
  QStringList FJournal;
  std::vector<IRef<IServiceNorvik>> FReferences;
};

TEST_F(ServicesApplication, OrdreDesPrioritesPuisDesEnregistrements) {
  // A pass with no service registered answers true, as nothing is left to do.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  // Without an available main loop, the idle pass would also run "boucle", which is registered for
  // the other trigger.
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  // Registered out of order on purpose: priority decides first, and b and c, which have the same
  // one, keep their order of registration.
  TServicesApplication::Ajouter(Nouveau(u"dernier"_s), dsiIdle, psiEnDernier, true);
  TServicesApplication::Ajouter(Nouveau(u"b"_s), dsiIdle, psiIndifferent, true);
  TServicesApplication::Ajouter(Nouveau(u"c"_s), dsiIdle, psiIndifferent, true);
  TServicesApplication::Ajouter(Nouveau(u"premier"_s), dsiIdle, psiEnPremier, true);
  TServicesApplication::Ajouter(Nouveau(u"boucle"_s), dsiBouclePrincApp, psiEnPremier, true);
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"premier"_s, u"b"_s, u"c"_s, u"dernier"_s}));
  FJournal.clear();
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiBouclePrincApp));
  EXPECT_EQ(FJournal, QStringList({u"boucle"_s}));
}

// Inactive, already running or failing services: skipped or swallowed, never making the pass fail.
TEST_F(ServicesApplication, ServicesIgnoresOuEnEchec) {
  TServiceEssai* const Inactif = Nouveau(u"inactif"_s);
  TServiceEssai* const EnCours = Nouveau(u"en cours"_s);
  TServiceEssai* const EnEchec = Nouveau(u"échec"_s);
  TServiceEssai* const Occupe = Nouveau(u"occupé"_s);
  // If the pass took any of these three answers into account, it would return false; the true
  // below shows that they are left out.
  Inactif->FTermine = EnCours->FTermine = EnEchec->FTermine = false;
  EnEchec->FLever = true;
  TServicesApplication::Ajouter(Inactif, dsiIdle, psiIndifferent, false);
  TServicesApplication::Ajouter(EnCours, dsiIdle, psiIndifferent, true);
  TServicesApplication::Ajouter(EnEchec, dsiIdle, psiIndifferent, true);
  TServicesApplication::Ajouter(Occupe, dsiIdle, psiIndifferent, true);
  // Marks the service as already running, as if the pass had been started from inside it.
  ASSERT_TRUE(EnCours->DebuterExecution());
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"échec"_s, u"occupé"_s}));
  EXPECT_EQ(EnEchec->FFins, 1);
  // It ends its run even when it raised, so it runs again at the next pass.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(EnEchec->FFins, 2);
  // A service that ran normally and answers false does make the pass answer false.
  Occupe->FTermine = false;
  EXPECT_FALSE(TServicesApplication::Invoquer(dsiIdle));
}

// A service that re-enters the registry (a nested wait) is not run inside itself; the others are.
TEST_F(ServicesApplication, PasDeReentreeDansUnePasseImbriquee) {
  TServiceEssai* const Attente = Nouveau(u"attente"_s);
  TServicesApplication::Ajouter(Attente, dsiIdle, psiEnPremier, true);
  TServicesApplication::Ajouter(Nouveau(u"autre"_s), dsiIdle, psiIndifferent, true);
  // The outer pass notes "attente", whose action starts an inner pass; that one skips "attente"
  // and notes "autre", then the outer pass goes on and notes "autre" again.
  Attente->FAction = [] { TServicesApplication::Invoquer(dsiIdle); };
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal, QStringList({u"attente"_s, u"autre"_s, u"autre"_s}));
}

TEST_F(ServicesApplication, DeplacementEtInstantane) {
  TServiceEssai* const Service = Nouveau(u"s"_s);
  EXPECT_TRUE(TServicesApplication::Ajouter(Service, dsiIdle, psiEnPremier, true));
  // False means that the service was already registered: it is moved to the new priority, not
  // entered twice, so the pass below runs it once.
  EXPECT_FALSE(TServicesApplication::Ajouter(Service, dsiIdle, psiEnDernier, true));
  TServiceEssai* const LAjoute = Nouveau(u"ajouté"_s);
  // The pass works on the services present when it began, so one added meanwhile, even in last
  // place, does not run in it.
  Service->FAction = [&] { TServicesApplication::Ajouter(LAjoute, dsiIdle, psiEnDernier, true); };
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal, QStringList({u"s"_s}));
  EXPECT_TRUE(TServicesApplication::Enlever(Service));
  EXPECT_FALSE(TServicesApplication::Enlever(Service));
  // Removal from the registry leaves the service's own active state as it was.
  EXPECT_TRUE(Service->EstActif());
}

TEST_F(ServicesApplication, BouclePrincipaleServieCommeInactiviteSansBoucle) {
  TServicesApplication::Ajouter(Nouveau(u"avant"_s), dsiBouclePrincApp, psiIndifferent, true);
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiBouclePrincApp));
  // With no main loop available, a service of that trigger runs in the idle pass as well as in its
  // own, hence two entries.
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"avant"_s, u"avant"_s}));
}

// Each trigger has its own stop, tested on the trigger that the caller gives.
TEST_F(ServicesApplication, ArretParDeclenchement) {
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  TServiceEssai* const LService = Nouveau(u"s"_s);
  TServicesApplication::Ajouter(LService, dsiIdle, psiIndifferent, true);
  TServicesApplication::Arreter(dsiIdle);
  EXPECT_FALSE(LService->EstActif());
  EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
  EXPECT_LEVE(TServicesApplication::Ajouter(LService, dsiIdle, psiIndifferent, true), Exception,
              u"Arrêt de l'application en cours..."_s);
  // The refused call asked for an active service, yet it stays inactive as the stop left it.
  EXPECT_FALSE(LService->EstActif());
  EXPECT_NO_THROW(TServicesApplication::Ajouter(LService, dsiBouclePrincApp, psiIndifferent, true));
}

}  // namespace
