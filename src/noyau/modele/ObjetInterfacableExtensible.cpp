/*
 * Makes one object out of several: a query that the class cannot answer itself is looked up among
 * the attached extensions. Each extension passes its queries and reference counts to this object,
 * so its parts answer alike and share one count. The table is created at the first attachment that
 * needs it.
 */
#include "noyau/modele/ObjetInterfacableExtensible.h"

#include <unordered_map>

namespace {

// Both held uncounted: the extension counts its references on its container.
struct TAccesseur {
  IInterface* Interface;
  IAvecConteneur* Extension;
};

}  // namespace

struct TObjetInterfacableExtensible::TExtensions {
  std::unordered_map<TGUID, TAccesseur> Accesseurs;
};

TObjetInterfacableExtensible::TObjetInterfacableExtensible(bool ALibererAutomatiquement)
    : TImplemente(ALibererAutomatiquement) {}

TObjetInterfacableExtensible::~TObjetInterfacableExtensible() {
  if (!FExtensions) return;
  for (const auto& [LGuid, LAccesseur] : FExtensions->Accesseurs) {
    // Our reference is the last one once the extension stops counting on us.
    const IRef<IAvecConteneur> LExtension = LAccesseur.Extension;
    // Detaching also withdraws from this object the references counted through the extension. If
    // LExtension is the only one, this object's count goes from 1 back to 0, as Free requires,
    // while the extension keeps 1 until the end of the iteration.
    LExtension->SetConteneur(nullptr, false);
  }
}

bool TObjetInterfacableExtensible::AjouterExtension(const TGUID& AGuid, const IRef<IAvecConteneur>& AExtension) {
  if (!AExtension) return false;
  void* Objet = nullptr;
  // Asked before SetConteneur: once delegated, the query would come back to this object, which
  // does not yet know the extension.
  if (AExtension->QueryInterface(AGuid, &Objet) != S_OK) return false;
  const IRef<IInterface> LInterface = IRef<IInterface>::Adopter(static_cast<IInterface*>(Objet));
  if (!FExtensions)
    FExtensions = std::make_unique<TExtensions>();
  else if (FExtensions->Accesseurs.contains(AGuid))
    return false;
  AExtension->SetConteneur(CommeInterface(), true);
  FExtensions->Accesseurs.emplace(AGuid, TAccesseur{LInterface.Get(), AExtension.Get()});
  return true;
}

bool TObjetInterfacableExtensible::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // The class's own interfaces come first, so they win over an extension under the same GUID.
  if (TImplemente::GetInterfaceVirtuel(AIID, AObjet)) return true;
  if (!FExtensions) return false;
  const auto Trouve = FExtensions->Accesseurs.find(AIID);
  if (Trouve == FExtensions->Accesseurs.end()) return false;
  // Taken on the extension, which passes it on to this object.
  Trouve->second.Interface->_AddRef();
  *AObjet = Trouve->second.Interface;
  return true;
}
