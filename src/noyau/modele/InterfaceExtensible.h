#pragma once
// An object to which other objects, its extensions, are added at run time, each under an interface GUID.

#include "noyau/modele/ObjetInterfacable.h"

struct IInterfaceExtensible : IInterface {
  static constexpr TGUID IID = TGUID::De("{E9500582-8844-43F5-AF12-3923B0E5892D}");

  // Attaches AExtension under AGuid: from then on AExtension counts its references on this object and
  // answers its queries as this object does. False, and nothing attached, when AExtension does not
  // implement AGuid or an extension is already there.
  virtual bool AjouterExtension(const TGUID& AGuid, const IRef<IAvecConteneur>& AExtension) = 0;

protected:
  ~IInterfaceExtensible() = default;
};
