#pragma once
// What the tests of services and connectors share: the console's wait service serving the idle services
// (and so the communication services' passes), waits bounded in time, and the invocable interfaces declared.

#include "application/AttentesApplication.h"
#include "communication/services/I_ServiceCommunication.h"
#include "noyau/dates/ZvTickCount.h"
#include "support/AbonneEnregistreur.h"
#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <functional>

// Met when its test is, or once its delay has passed (the test then fails).
class TConditionEssai final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionEssai, TObjetInterfacable);

  TConditionEssai(std::function<bool()> ATest, Int64 ADelai)
      : TImplemente(true), FTest(std::move(ATest)), FDelai(Creer<TConditionAttenteDelai>(ADelai)) {}
  bool EstAtteinte(bool AArret, bool AInactif) override {
    if (FTest()) return true;
    FDepasse = FDelai->EstAtteinte(AArret, AInactif);
    return FDepasse;
  }
  bool Depasse() const { return FDepasse; }

private:
  std::function<bool()> FTest;
  IRef<IConditionFinDAttente> FDelai;
  bool FDepasse = false;
};

class TEssaiCommunication : public testing::Test {
protected:
  void SetUp() override {
    DeclarerMetaInfosServicesCommunication();
    Attente = IRef<IAttente>(new TAttenteApplicationConsole);
  }
  void TearDown() override {
    // The wait service stops the idle services when it goes; the next test starts them again.
    Attente = nullptr;
    TServicesApplication::Finaliser();
  }

  // Serves the idle services until ATest holds; false after ADelai ms (by default, a bound that only a hang
  // reaches, even on a busy machine).
  bool Servir(const std::function<bool()>& ATest, Int64 ADelai = 30000) {
    const IRef<TConditionEssai> Condition = Creer<TConditionEssai>(ATest, ADelai);
    Attente->Attendre(Condition.Get(), 100);
    return !Condition->Depasse();
  }
  // Serves the idle services for ADelai ms, and for one pass at least however busy the machine is: what must
  // not happen meanwhile has had its chance to.
  void ServirPendant(Int64 ADelai) {
    const Int64 Fin = TickCountCourant() + ADelai;
    Integer Controles = 0;
    Servir([&] { return ++Controles > 1 && TickCountCourant() > Fin; });
  }
  bool Servir(TAbonneEnregistreur& AAbonne, const String& ADebut, Integer ANombre = 1) {
    return Servir([&] { return AAbonne.Lignes().filter(ADebut).size() >= ANombre; });
  }

  TEnvironnementPrive Environnement;
  IRef<IAttente> Attente;
};
