/*
 * Counts the references on an object and mirrors each one on its container, if it has one. Queries
 * go to the container when delegated, otherwise through the virtual GetInterfaceVirtuel. Free,
 * called directly, by Liberer or by the last _Release, destroys the object in place and checks its
 * final count before giving the memory back.
 */
#include "noyau/modele/ObjetInterfacable.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Verification.h"

TObjetInterfacable::~TObjetInterfacable() {
  FConteneur = nullptr;
  if (FCompteFinal) *FCompteFinal = FCompteReferences;
}

HRESULT TObjetInterfacable::QueryInterface(const TGUID& AIID, void** AObjet) {
  if (FDeleguerQueryInterface && FConteneur) return FConteneur->QueryInterface(AIID, AObjet);
  if (GetInterfaceVirtuel(AIID, AObjet)) return S_OK;
  *AObjet = nullptr;
  return E_NOINTERFACE;
}

bool TObjetInterfacable::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  if (AIID == IInterface::IID)
    *AObjet = CommeInterface();
  else if (AIID == IAvecConteneur::IID)
    *AObjet = static_cast<IAvecConteneur*>(this);
  else
    return false;
  _AddRef();
  return true;
}

Integer TObjetInterfacable::_AddRef() {
  ++FCompteReferences;
  if (FConteneur) return FConteneur->_AddRef();
  return FCompteReferences;
}

Integer TObjetInterfacable::_Release() {
  // More releases than references: some caller released one it never held.
  NORVIK_VERIFIER(FCompteReferences > 0);
  --FCompteReferences;
  if (FConteneur) return FConteneur->_Release();
  // A temporary reference taken during construction can bring the count back to 0; without
  // FConstructionTerminee its release would destroy a half-built object. An object in a container
  // has already returned above, so it does not free itself here.
  if (FCompteReferences == 0 && FLibererAutomatiquement && FConstructionTerminee) {
    Free();
    return 0;
  }
  return FCompteReferences;
}

IRef<IInterface> TObjetInterfacable::GetConteneur() { return FConteneur; }

void TObjetInterfacable::SetConteneur(IInterface* AConteneur, bool ADeleguerQueryInterface) {
  if (AConteneur != FConteneur) {
    // The new container gains the references before the old one loses them: with a count of 3,
    // three _AddRef, then three _Release.
    if (AConteneur)
      for (Integer I = 0; I < FCompteReferences; ++I)
        AConteneur->_AddRef();
    if (FConteneur)
      for (Integer I = 0; I < FCompteReferences; ++I)
        FConteneur->_Release();
    FConteneur = AConteneur;
  }
  // Set even when the container stays the same, so a call can change the delegation alone.
  FDeleguerQueryInterface = ADeleguerQueryInterface;
}

void TObjetInterfacable::Liberer() {
  if (FDestructionCommencee) return;
  if (FConstructionTerminee && !FConteneur && FCompteReferences == 0)
    Free();
  else
    FLibererAutomatiquement = true;
}

void TObjetInterfacable::Free() {
  // Read while the object is whole, since the last message needs the class name after the
  // destructors have run.
  const TClass LClasse = ClassType();
  if (FDestructionCommencee) throw Exception(RS_DoubleDestruction_S, {LClasse->ClassName()});
  FDestructionCommencee = true;
  // References dropped by the destructors must not start a second destruction.
  FLibererAutomatiquement = false;
  // Gives the start of the complete object, the address that Creer allocated, whichever base this
  // points to.
  void* const Bloc = dynamic_cast<void*>(this);
  Integer CompteFinal = 0;
  FCompteFinal = &CompteFinal;
  this->~TObjetInterfacable();
  if (CompteFinal != 0) throw Exception(RS_ObjetReference_S, {LClasse->ClassName()});
  ::operator delete(Bloc);
}
