/*
 * Mirrors each change of the base dictionary in a list, which keeps the order of registration.
 */
#include "application/sessions/DictExtensionsParcourable.h"

void TDictExtensionsParcourable::AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension) {
  TDictionnaireExtensions::AjouterExtension(AGuid, AExtension);
  // A null extension is not listed, so Values holds no null.
  if (AExtension) FOrdre.append({AGuid, AExtension});
}

void TDictExtensionsParcourable::SupprimerExtension(const TGUID& AGuid) {
  TDictionnaireExtensions::SupprimerExtension(AGuid);
  // Must follow the base removal: an entry stays as long as the base still knows its GUID.
  FOrdre.removeIf([this](const std::pair<TGUID, IRef<IInterface>>& AEntree) { return !Connait(AEntree.first); });
}

void TDictExtensionsParcourable::Vider() {
  TDictionnaireExtensions::Vider();
  FOrdre.clear();
}

QList<IRef<IInterface>> TDictExtensionsParcourable::Values() const {
  QList<IRef<IInterface>> Valeurs;
  for (const auto& [LGuid, Extension] : FOrdre)
    Valeurs.append(Extension);
  return Valeurs;
}
