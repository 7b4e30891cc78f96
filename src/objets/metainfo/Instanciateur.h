#pragma once
// Factories: an instantiator creates an object of one class, so that a reader holding only a class's
// meta-information can re-create the object. Each descendant decides the constructor and the lifetime.

#include "noyau/modele/ObjetInterfacable.h"

struct IInstanciateur : IInterface {
  static constexpr TGUID IID = TGUID::De("{5449CB8D-ED4A-4D07-BB78-D8E2E1175E9C}");

  // A new object, or nil; the caller owns it as the descendant's lifetime says.
  virtual TObject* Instancier() = 0;
  // Instancier, as the new object's IInterface; nil when it gives nil or an object without interfaces.
  virtual IRef<IInterface> InstancierInterface() = 0;

protected:
  ~IInstanciateur() = default;
};

class TCustomInstanciateur : public TImplemente<TObjetInterfacable, IInstanciateur> {
  NORVIK_CLASSE(TCustomInstanciateur, TObjetInterfacable);

  // Created with automatic freeing.
  explicit TCustomInstanciateur(TClass AClasse) : TImplemente(true), FClasse(AClasse) {}

  TClass ClasseInstanciee() const { return FClasse; }
  IRef<IInterface> InstancierInterface() override;

protected:
  ~TCustomInstanciateur() override = default;

private:
  TClass FClasse;
};
