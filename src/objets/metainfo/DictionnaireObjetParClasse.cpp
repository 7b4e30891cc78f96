/*
 * Maps each class to one object in a hash table, beside a list of the classes whose objects must
 * be freed; registration fills both and emptying walks the list backwards.
 */
#include "objets/metainfo/DictionnaireObjetParClasse.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"

void TDictionnaireObjetParClasse::EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet) {
  if (!FDictionnaire.try_emplace(AClasse, AObjet).second) throw EListError(SGenericDuplicateItem);
  // Reached only once the insertion has succeeded, so a listed class has its entry in the table,
  // which Vider relies on.
  if (ATenirObjet) FLiberationListeClass.push_back(AClasse);
}

bool TDictionnaireObjetParClasse::TryGet_(TClass AClassType, TObject*& AObjet) const {
  const auto Trouve = FDictionnaire.find(AClassType);
  AObjet = Trouve != FDictionnaire.end() ? Trouve->second : nullptr;
  return Trouve != FDictionnaire.end();
}

TObject* TDictionnaireObjetParClasse::Get_(TClass AClassType, bool AGetPermissif) const {
  TObject* Objet = nullptr;
  // A class registered with a nil object counts as found: nil comes back without an exception.
  if (!TryGet_(AClassType, Objet) && !FGetPermissif && !AGetPermissif)
    throw Exception(RS_ClasseIntrouvable_S, {AClassType->ClassName()});
  return Objet;
}

void TDictionnaireObjetParClasse::Vider() {
  while (!FLiberationListeClass.empty()) {
    const TClass LClasse = FLiberationListeClass.back();
    FLiberationListeClass.pop_back();
    const auto Trouve = FDictionnaire.find(LClasse);
    TObject* const Objet = Trouve->second;
    // The entry goes before the object is freed, so a destructor that looks up its class no longer
    // finds it.
    FDictionnaire.erase(Trouve);
    if (Objet) Objet->Free();
  }
  FDictionnaire.clear();
}
