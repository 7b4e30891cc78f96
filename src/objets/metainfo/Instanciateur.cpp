/*
 * Turns what Instancier creates into an interface through a dynamic cast.
 */
#include "objets/metainfo/Instanciateur.h"

IRef<IInterface> TCustomInstanciateur::InstancierInterface() {
  auto* const Objet = dynamic_cast<TObjetInterfacable*>(Instancier());
  return Objet ? Objet->CommeInterface() : nullptr;
}
