#include "objets/metainfo/Instanciateur.h"

IRef<IInterface> TCustomInstanciateur::InstancierInterface() {
  auto* const LObjet = dynamic_cast<TObjetInterfacable*>(Instancier());
  return LObjet ? LObjet->CommeInterface() : nullptr;
}
