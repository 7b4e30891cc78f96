#pragma once
// A TObjetInterfacable that answers, after its own interfaces, those of its extensions. An extension stays
// attached until the object is destroyed; it is then detached, gets its references back and, created with
// automatic freeing and referenced nowhere else, is freed. No lock, like every TObjetInterfacable.

#include "noyau/modele/InterfaceExtensible.h"

#include <memory>

class TObjetInterfacableExtensible : public TImplemente<TObjetInterfacable, IInterfaceExtensible> {
  NORVIK_CLASSE(TObjetInterfacableExtensible, TObjetInterfacable);

  explicit TObjetInterfacableExtensible(bool ALibererAutomatiquement);

  bool AjouterExtension(const TGUID& AGuid, const IRef<IAvecConteneur>& AExtension) override;

protected:
  ~TObjetInterfacableExtensible() override;
  bool GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) override;

private:
  struct TExtensions;
  std::unique_ptr<TExtensions> FExtensions;
};
