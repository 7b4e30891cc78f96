#pragma once
// The application-wide extension registry, created on first use and freed by the early finalisation list.
// Only the first thread that used it may use it, even after that thread has ended; any other raises.

#include "noyau/modele/ClasseFinalisable.h"
#include "noyau/modele/DictionnaireExtensions.h"

inline constexpr TChaineRessource RS_ExtensionsPlusieursThreads{
    u"On ne doit pas accéder aux extensions plusieurs threads.", u"RS_ExtensionsPlusieursThreads"};

class TSingletonDictionnaireExtensions : public TClasseFinalisable {
public:
  static TDictionnaireExtensions* GetDictionnaireExtensions();

  static bool Connait(const TGUID& AGuid) { return GetDictionnaireExtensions()->Connait(AGuid); }
  static void AjouterExtensions(std::initializer_list<TGUID> AGuids, const IRef<IInterface>& AExtension) {
    GetDictionnaireExtensions()->AjouterExtensions(AGuids, AExtension);
  }
  static void SupprimerExtension(const TGUID& AGuid) { GetDictionnaireExtensions()->SupprimerExtension(AGuid); }
  template <Interface I>
  static IRef<I> Get(bool AAutoriserNil = false) {
    return GetDictionnaireExtensions()->Get<I>(AAutoriserNil);
  }
  template <Interface I>
  static bool TryGet(IRef<I>& AExtension) {
    return GetDictionnaireExtensions()->TryGet(AExtension);
  }

  // Frees the registry; a later use creates an empty one. The owning thread stays the same.
  static void Finaliser();
};
