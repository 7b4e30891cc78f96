#include "objets/metainfo/DictionnaireObjetParClasse.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

void TDictionnaireObjetParClasse::EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet) {
  if (!FDictionnaire.try_emplace(AClasse, AObjet).second) throw EListError(SGenericDuplicateItem);
  if (ATenirObjet) FLiberationListeClass.push_back(AClasse);
}

bool TDictionnaireObjetParClasse::TryGet_(TClass AClassType, TObject*& AObjet) const {
  const auto LTrouve = FDictionnaire.find(AClassType);
  AObjet = LTrouve != FDictionnaire.end() ? LTrouve->second : nullptr;
  return LTrouve != FDictionnaire.end();
}

TObject* TDictionnaireObjetParClasse::Get_(TClass AClassType, bool AGetPermissif) const {
  TObject* LObjet = nullptr;
  if (!TryGet_(AClassType, LObjet) && !FGetPermissif && !AGetPermissif)
    throw Exception(RS_ClasseIntrouvable_S, {AClassType->ClassName()});
  return LObjet;
}

void TDictionnaireObjetParClasse::Vider() {
  while (!FLiberationListeClass.empty()) {
    const TClass LClasse = FLiberationListeClass.back();
    FLiberationListeClass.pop_back();
    const auto LTrouve = FDictionnaire.find(LClasse);
    TObject* const LObjet = LTrouve->second;
    FDictionnaire.erase(LTrouve);
    if (LObjet) LObjet->Free();
  }
  FDictionnaire.clear();
}
