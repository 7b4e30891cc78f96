#pragma once
// The product's factory of server objects, which the set of servers asks for each server it keeps.

#include "serveurs/serveur/GestionServeurAdministreSignale.h"

struct IInstanciateurGestionServeurAdministre : IInterface {
  static constexpr TGUID IID = TGUID::De("{97D1E095-4633-4C89-A165-C0C1B1ED540E}");

  // A server object on AFabrique; AGuid: the server's GUID text for a local server, empty for a remote one. The
  // caller frees it.
  virtual TPossede<TGestionServeurAdministreSignale> CreerGestionServeur(
      const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) = 0;

protected:
  ~IInstanciateurGestionServeurAdministre() = default;
};
