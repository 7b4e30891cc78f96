#pragma once
// The rights of a session opened through the programming interface: a set of right names, copied in and
// handed out as copies.

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/types/Droit.h"

struct IDroitsApi : IInterface {
  static constexpr TGUID IID = TGUID::De("{5DEE2F79-03CD-4B51-BFAC-3381C44B4A5C}");

  virtual TypeEnsemble<String> GetDroitsApi() = 0;

protected:
  ~IDroitsApi() = default;
};

class TDroitsApi final : public TImplemente<TDroit, IDroitsApi> {
  NORVIK_CLASSE(TDroitsApi, TDroit);

  explicit TDroitsApi(const TypeEnsemble<String>& ADroits);

  static IRef<IDroitsApi> CreerDroitsApi(const TypeEnsemble<String>& ADroits);

  TypeEnsemble<String> GetDroitsApi() override;

private:
  TypeEnsemble<String> FDroits;
};
