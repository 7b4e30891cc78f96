/*
 * Keeps registrations in one hash map keyed by GUID. Every lookup goes through Trouver, which asks
 * the registered object for the interface instead of handing out the stored pointer; the typed and
 * untyped getters then adopt the reference that this query added. Removal starts from a GUID but
 * works by object identity, so it can take several entries.
 */
#include "noyau/modele/DictionnaireExtensions.h"

#include "plateforme/MessagesRtl.h"

#include <vector>

void TDictionnaireExtensions::AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
  if (!AExtension) return;
  // try_emplace leaves an entry already there untouched, so the first registration survives the
  // exception.
  if (!FExtensions.try_emplace(AGuid, AExtension).second) throw EListError(SGenericDuplicateItem);
}

void TDictionnaireExtensions::AjouterExtensions(std::initializer_list<TGUID> AGuids,
                                                const IRef<IInterface>& AExtension) {
  for (const TGUID& Guid : AGuids)
    AjouterExtension(Guid, AExtension);
}

void TDictionnaireExtensions::SupprimerExtension(const TGUID& AGuid) {
  const auto Trouve = FExtensions.find(AGuid);
  if (Trouve != FExtensions.end()) SupprimerExtensionPartout(Trouve->second.Get());
}

void TDictionnaireExtensions::SupprimerExtensionPartout(const IInterface* AExtension) {
  // The GUIDs are collected first because erasing inside the loop would invalidate its iterator.
  // AExtension may die with the last entry erased, so it is compared only before that.
  std::vector<TGUID> Guids;
  for (const auto& [LGuid, LExtension] : FExtensions)
    if (LExtension.Get() == AExtension) Guids.push_back(LGuid);
  for (const TGUID& Guid : Guids)
    FExtensions.erase(Guid);
}

bool TDictionnaireExtensions::Connait(const TGUID& AGuid) const { return FExtensions.contains(AGuid); }

bool TDictionnaireExtensions::Trouver(const TGUID& AGuid, void** AObjet) const {
  *AObjet = nullptr;
  const auto Trouve = FExtensions.find(AGuid);
  // Being registered is not enough: an object that refuses AGuid gives false here although Connait
  // answers true.
  return Trouve != FExtensions.end() && Trouve->second->QueryInterface(AGuid, AObjet) == S_OK && *AObjet;
}

bool TDictionnaireExtensions::TryGetNonType(const TGUID& AGuid, IRef<IInterface>& AExtension) const {
  void* Objet = nullptr;
  const bool Trouve = Trouver(AGuid, &Objet);
  AExtension = IRef<IInterface>::Adopter(static_cast<IInterface*>(Objet));
  return Trouve;
}

IRef<IInterface> TDictionnaireExtensions::GetNonType(const TGUID& AGuid, bool AAutoriserNil) const {
  IRef<IInterface> Extension;
  if (!TryGetNonType(AGuid, Extension) && !AAutoriserNil) LeverIntrouvable(AGuid);
  return Extension;
}

void TDictionnaireExtensions::LeverIntrouvable(const TGUID& AGuid) {
  throw EExtensionNonSupportee_GraveNePasIgnorer(RS_ExtensionIntrouvable_S, {GUIDToString(AGuid)});
}

void TDictionnaireExtensions::Vider() {
  // Released once the map is empty, in case a release comes back here.
  auto Extensions = std::move(FExtensions);
  // A moved-from map has no guaranteed content, so it is emptied explicitly.
  FExtensions.clear();
}
