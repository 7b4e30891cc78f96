/*
 * Drives a minimal administrable entity through its refresh scheduling and its label handling,
 * with time under the tests' control. The fixture subscribes two counters to the entity, one for
 * full refreshes and one for current ones, and shares a single deferred-work queue with it. A
 * refresh request only queues work; the counters move when an idle pass runs, so each test asks,
 * calls Passe, then reads the counts. The label test needs no pass, because the change is
 * announced within the call.
 */
#include "serveurs/entite/EntiteAdministrable.h"

#include "noyau/dates/HorlogeApplication.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

namespace {

// Simulated time in ms, read by the clock installed in SetUp. It is not reset between tests, so it
// never runs backwards.
Int64 GHorloge = 1'000'000;

class TEntiteEssai final : public TEntiteAdministrable {
  NORVIK_CLASSE(TEntiteEssai, TEntiteAdministrable);
  explicit TEntiteEssai(const IRef<IGestionTraitementDiffere>& ATraitements)
      : TEntiteAdministrable(nullptr, ATraitements, u"Icone"_s, u"Icone64"_s) {}

  void SetVerrouille(bool AVerrouille) override { FVerrouille = AVerrouille; }
  Integer GetGenreEntree() override { return GenreEntreeListeDistante; }
  bool EstAccessible() override { return true; }
  String GetPageErreur() override { return {}; }
  bool SeLoguer() override { return true; }

  Integer Annonces = 0;

protected:
  void AnnoncerModificationLibelles() override { ++Annonces; }
};

class TActualisableEssai final : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TActualisableEssai, TObjetInterfacable);
  TActualisableEssai() : TImplemente(true) {}
  void Actualiser() override { ++Nombre; }
  Integer Nombre = 0;
};

class EntiteAdministrable : public testing::Test {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    THorlogeApplication::Definir([] { return GHorloge; });
    Entite = TPossede<TEntiteEssai>(Creer<TEntiteEssai>(Traitements));
    Entite->AbonnerActualisation(Complet.Get(), true);
    Entite->AbonnerActualisation(Courant.Get(), false);
    Entite->SetActualisationActive(true);
    // Runs whatever the activation may have queued, so that the counters can be zeroed and each
    // test counts its own refreshes only.
    Passe();
    Complet->Nombre = 0;
    Courant->Nombre = 0;
  }
  void TearDown() override {
    Entite = nullptr;
    Traitements->Arreter();
    THorlogeApplication::Definir(nullptr);
    TServicesApplication::Finaliser();
  }
  // One idle pass, ADelai ms later on the application's clock.
  void Passe(Int64 ADelai = 0) {
    // Time moves before the idle services run, so work falling due at the new time is seen in this
    // same pass.
    GHorloge += ADelai;
    TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  }

  IRef<IGestionTraitementDiffere> Traitements;
  IRef<TActualisableEssai> Complet = Creer<TActualisableEssai>();
  IRef<TActualisableEssai> Courant = Creer<TActualisableEssai>();
  TPossede<TEntiteEssai> Entite;
};

TEST_F(EntiteAdministrable, ActualisationCompleteOuCourante) {
  Entite->Actualiser();
  Passe();
  EXPECT_EQ(Complet->Nombre, 1);
  EXPECT_EQ(Courant->Nombre, 1);
  // With false, only the subscriber registered with false is called, whereas Actualiser above
  // reached both.
  Entite->ForcerActualisation(false, 0, 0);
  Passe();
  EXPECT_EQ(Complet->Nombre, 1);
  EXPECT_EQ(Courant->Nombre, 2);
  EXPECT_FALSE(Traitements->ContientTraitements());
}

// Every 400 ms until 4000 ms have passed, then nothing more.
TEST_F(EntiteAdministrable, ActualisationPendantUneDuree) {
  Entite->ForcerActualisationPendant(4000, 400);
  Passe();
  EXPECT_EQ(Complet->Nombre, 0);
  // Fifteen steps reach 6000 ms, but only those from 400 to 4000 ms count: 4000 / 400 = 10
  // refreshes, and the last five passes add none.
  for (Integer I = 0; I < 15; ++I)
    Passe(400);
  EXPECT_EQ(Complet->Nombre, 10);
  EXPECT_EQ(Courant->Nombre, 10);
  EXPECT_FALSE(Traitements->ContientTraitements());
}

// A refresh whose service is off, or whose entity has gone, is dropped unrun.
TEST_F(EntiteAdministrable, ActualisationAbandonnee) {
  Entite->SetActualisationActive(false);
  Entite->Actualiser();
  Passe();
  EXPECT_EQ(Complet->Nombre, 0);
  EXPECT_FALSE(Traitements->ContientTraitements());

  Entite->SetActualisationActive(true);
  Entite->ForcerActualisationPendant(4000, 400);
  // The entity goes while its timed refresh is still pending; the fixture keeps the queue and
  // counters alive to observe the result.
  Entite = nullptr;
  Passe(400);
  EXPECT_EQ(Complet->Nombre, 0);
  EXPECT_FALSE(Traitements->ContientTraitements());
}

TEST_F(EntiteAdministrable, LibellesEtDescription) {
  EXPECT_EQ(Entite->GetDescription(), String());
  Entite->ChangerLibelles(u"Relais"_s, String());
  EXPECT_EQ(Entite->Annonces, 1);
  EXPECT_EQ(Entite->GetDescription(), u"Relais"_s);
  // Identical labels are not announced again, so the count stays at 1.
  Entite->ChangerLibelles(u"Relais"_s, String());
  EXPECT_EQ(Entite->Annonces, 1);
  Entite->ChangerLibelles(u"Relais"_s, u"Salle 2"_s);
  EXPECT_EQ(Entite->Annonces, 2);
  EXPECT_EQ(Entite->GetDescription(), u"Relais\r\nSalle 2"_s);
}

}  // namespace
