#pragma once
// A map from interface GUID to the object that implements it: how services are found without knowing
// their class. An object registered under several GUIDs at once (AjouterExtensions) is one registration:
// removing any of its GUIDs removes them all. No lock: it belongs to one thread.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Interface.h"
#include "plateforme/Objet.h"

#include <initializer_list>
#include <unordered_map>

inline constexpr TChaineRessource RS_ExtensionIntrouvable_S{u"Extension non recensée %s", u"RS_ExtensionIntrouvable_S"};

NORVIK_DECLARER_EXCEPTION(EExtensionNonSupportee_GraveNePasIgnorer, Exception);

class TDictionnaireExtensions : public TObject {
  NORVIK_CLASSE(TDictionnaireExtensions, TObject);

  // Nil is ignored; a GUID already registered raises EListError (SGenericDuplicateItem).
  virtual void AjouterExtension(const TGUID& AGuid, const IRef<IInterface>& AExtension);
  // AjouterExtension for each GUID in order; those registered before a duplicate stay.
  virtual void AjouterExtensions(std::initializer_list<TGUID> AGuids, const IRef<IInterface>& AExtension);
  // Removes the registration under AGuid and every other that holds the very same interface pointer.
  virtual void SupprimerExtension(const TGUID& AGuid);

  bool Connait(const TGUID& AGuid) const;
  // True when the object registered under AGuid answers QueryInterface for AGuid; AExtension is then that
  // answer, not the reference stored.
  bool TryGetNonType(const TGUID& AGuid, IRef<IInterface>& AExtension) const;
  // On failure nil when AAutoriserNil, else EExtensionNonSupportee_GraveNePasIgnorer.
  IRef<IInterface> GetNonType(const TGUID& AGuid, bool AAutoriserNil) const;
  bool EstVide() const { return FExtensions.empty(); }
  void Vider();

  template <Interface I>
  bool TryGet(IRef<I>& AExtension) const {
    void* LObjet = nullptr;
    const bool Trouve = Trouver(I::IID, &LObjet);
    AExtension = IRef<I>::Adopter(static_cast<I*>(LObjet));
    return Trouve;
  }
  template <Interface I>
  IRef<I> Get(bool AAutoriserNil = false) const {
    IRef<I> LExtension;
    if (!TryGet(LExtension) && !AAutoriserNil) LeverIntrouvable(I::IID);
    return LExtension;
  }

protected:
  ~TDictionnaireExtensions() override = default;
  virtual void SupprimerExtensionPartout(const IInterface* AExtension);

private:
  // The registered object's answer for AGuid, with a reference added, in *AObjet (nullptr on failure).
  bool Trouver(const TGUID& AGuid, void** AObjet) const;
  [[noreturn]] static void LeverIntrouvable(const TGUID& AGuid);

  std::unordered_map<TGUID, IRef<IInterface>> FExtensions;
};
