#include "noyau/modele/DictionnaireExtensions.h"

#include "plateforme/MessagesRtl.h"

#include <vector>

TDictionnaireExtensions::TDictionnaireExtensions(bool) {}

void TDictionnaireExtensions::AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
  if (!AExtension) return;
  if (!FExtensions.try_emplace(AGuid, AExtension).second) throw EListError(SGenericDuplicateItem);
}

void TDictionnaireExtensions::AjouterExtensions(std::initializer_list<TGUID> AGuids,
                                                const IRef<IInterface>& AExtension) {
  for (const TGUID& LGuid : AGuids)
    AjouterExtension(LGuid, AExtension);
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid) {
  const auto LTrouve = FExtensions.find(AGuid);
  if (LTrouve != FExtensions.end()) SupprimerExtensionPartout(LTrouve->second.Get());
}

void TDictionnaireExtensions::SupprimerExtensionPartout(const IInterface* AExtension) {
  std::vector<TGUID> LGuids;
  for (const auto& [LGuid, LExtension] : FExtensions)
    if (LExtension.Get() == AExtension) LGuids.push_back(LGuid);
  for (const TGUID& LGuid : LGuids)
    FExtensions.erase(LGuid);
}

bool TDictionnaireExtensions::Connait(const TGUID& AGuid) const { return FExtensions.contains(AGuid); }

bool TDictionnaireExtensions::Trouver(const TGUID& AGuid, void** AObjet) const {
  *AObjet = nullptr;
  const auto LTrouve = FExtensions.find(AGuid);
  return LTrouve != FExtensions.end() && LTrouve->second->QueryInterface(AGuid, AObjet) == S_OK && *AObjet;
}

bool TDictionnaireExtensions::TryGetNonType(const TGUID& AGuid, IRef<IInterface>& AExtension) const {
  void* LObjet = nullptr;
  const bool LTrouve = Trouver(AGuid, &LObjet);
  AExtension = IRef<IInterface>::Adopter(static_cast<IInterface*>(LObjet));
  return LTrouve;
}

IRef<IInterface> TDictionnaireExtensions::GetNonType(const TGUID& AGuid, bool AAutoriserNil) const {
  IRef<IInterface> LExtension;
  if (!TryGetNonType(AGuid, LExtension) && !AAutoriserNil) LeverIntrouvable(AGuid);
  return LExtension;
}

void TDictionnaireExtensions::LeverIntrouvable(const TGUID& AGuid) {
  throw EExtensionNonSupportee_GraveNePasIgnorer(RS_ExtensionIntrouvable_S, {GUIDToString(AGuid)});
}

void TDictionnaireExtensions::Vider() {
  // Released once the map is empty, in case a release comes back here.
  auto LExtensions = std::move(FExtensions);
  FExtensions.clear();
}
