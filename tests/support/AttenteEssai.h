#pragma once
// A wait service for tests: tests its end condition, runs Pas (what a nested message loop would serve)
// between two tests, and keeps the bound of each wait. Held by the test, not counted.

#include "noyau/threads/I_Attente.h"

#include <QList>

#include <functional>

class TAttenteEssai final : public IAttente {
public:
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAttente::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }
  void Reveiller(TThread*) override {}
  void ActiverReveilSurInactiviteLongue() override {}
  void DesactiverReveilSurInactiviteLongue() override {}
  void* DesactiverFenetres() override { return nullptr; }
  void ReactiverFenetres(void*) override {}
  bool EstEnAttente() override { return FEnAttente > 0; }

  // A condition still unmet after MaxPas steps fails the test instead of hanging it.
  void Attendre(IConditionFinDAttente* ACondition, Int64 ADelaiMaxAvantVerif) override {
    Delais << ADelaiMaxAvantVerif;
    ++FEnAttente;
    for (Integer I = 0; !ACondition->EstAtteinte(Arret, false); ++I) {
      if (I == MaxPas) {
        --FEnAttente;
        throw Exception(u"attente sans fin"_s);
      }
      if (Pas) Pas();
    }
    --FEnAttente;
  }

  std::function<void()> Pas;
  bool Arret = false;
  Integer MaxPas = 100;
  QList<Int64> Delais;

private:
  Integer FEnAttente = 0;
};
