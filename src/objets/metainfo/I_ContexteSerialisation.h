#pragma once
// What a formatter carries for the objects it writes or reads: named objects and interfaces, looked up in
// the context and then in its parents. Names are compared exactly, letter case included.

#include "plateforme/Interface.h"

class TObject;

struct IContexteSerialisation : IInterface {
  static constexpr TGUID IID = TGUID::De("{665A926C-FCCC-4A68-93AB-744271BB08A1}");

  // Raise Exception "Élément introuvable" when neither the context nor a parent has the name.
  virtual TObject* GetObjet(const QString& ANom) = 0;
  // Registers or replaces; nil removes the name. Objects are not owned.
  virtual void SetObjet(const QString& ANom, TObject* AObjet) = 0;
  virtual IRef<IInterface> GetInterface(const QString& ANom) = 0;
  virtual void SetInterface(const QString& ANom, const IRef<IInterface>& AInterface) = 0;
  virtual bool TryGetObjet(const QString& ANom, TObject*& AObjet) = 0;
  virtual bool TryGetInterface(const QString& ANom, IRef<IInterface>& AInterface) = 0;

protected:
  ~IContexteSerialisation() = default;
};
