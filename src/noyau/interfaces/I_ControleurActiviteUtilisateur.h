#pragma once
// Watches the user's activity under a policy that subscribers follow.

#include "plateforme/Interface.h"

struct IAbonneChangementPolitiqueControleActiviteUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{17FA2E3C-5C34-4611-9FEF-5C645188E0D3}");

protected:
  ~IAbonneChangementPolitiqueControleActiviteUtilisateur() = default;
};

struct IControleurActiviteUtilisateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{86D044D6-FE7E-4514-A3D7-0A88B8DB5A63}");

protected:
  ~IControleurActiviteUtilisateur() = default;
};
