#pragma once
// One object per class: an owner keeps auxiliary objects by their class. Objects given with ATenirObjet
// belong to the dictionary, which frees them last registered first. No lock.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Objet.h"

#include <unordered_map>
#include <vector>

inline constexpr TChaineRessource RS_ClasseIntrouvable_S{u"Classe non recensée %s", u"RS_ClasseIntrouvable_S"};

class TDictionnaireObjetParClasse : public TObject {
  NORVIK_CLASSE(TDictionnaireObjetParClasse, TObject);

  // Permissive: a missing class gives nil instead of raising.
  explicit TDictionnaireObjetParClasse(bool AGetPermissif) : FGetPermissif(AGetPermissif) {}

  // A class already registered raises EListError (SGenericDuplicateItem).
  void EnregistrerObjet(TClass AClasse, TObject* AObjet, bool ATenirObjet);
  bool TryGet_(TClass AClassType, TObject*& AObjet) const;
  // When AClassType is missing: nil if the dictionary or the call is permissive, else Exception
  // RS_ClasseIntrouvable_S with the class name.
  TObject* Get_(TClass AClassType, bool AGetPermissif = false) const;
  // Frees the objects it owns, last registered first, and forgets the others.
  void Vider();

  template <class T>
  void Enregistrer(T* AObjet, bool ATenirObjet) {
    EnregistrerObjet(&T::Classe, AObjet, ATenirObjet);
  }
  template <class T>
  T* Get(bool AGetPermissif = false) const {
    return static_cast<T*>(Get_(&T::Classe, AGetPermissif));
  }

protected:
  ~TDictionnaireObjetParClasse() override { Vider(); }

private:
  std::unordered_map<TClass, TObject*> FDictionnaire;
  std::vector<TClass> FLiberationListeClass;
  bool FGetPermissif;
};
