#pragma once
// The wait windows that a server opens on the console while it works (IFabriqueProgressionAsync from the
// server), each known by the server's GUID; a GUID unknown here is ignored. Main thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/ZvPatience.h"

#include <map>

class TEntiteAdministrable;

class TProgressionsServeur final : public TImplemente<TObjetInterfacable, IFabriqueProgressionAsync> {
  NORVIK_CLASSE(TProgressionsServeur, TObjetInterfacable);

  // AEntite closes this table and unsubscribes it before it goes.
  explicit TProgressionsServeur(TEntiteAdministrable* AEntite) : TImplemente(true), FEntite(AEntite) {}

  void Instancier(const TGUID& AIdentifiant, TZvPatienceOptions AOptions, const String& ATitre) override;
  void Liberer(const TGUID& AIdentifiant) override;
  // Only while the server's pages refresh and the application is not minimised.
  void Afficher(const TGUID& AIdentifiant) override;
  // Then a full refresh of the server, which the work shown may have changed.
  void Masquer(const TGUID& AIdentifiant) override;
  void SetChangeTitre(const TGUID& AIdentifiant, const String& ATexte) override;
  void SetTexteInfo(const TGUID& AIdentifiant, const String& ATexte) override;
  void SetValeur(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetValeurMin(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetValeurMax(const TGUID& AIdentifiant, Integer AValeur) override;
  void SetOptions(const TGUID& AIdentifiant, TZvPatienceOptions AOptions) override;

  // Closes every window.
  void Fermer() { FFenetres.clear(); }
  // One of its windows is on screen.
  bool UneFenetreAffichee() const;

private:
  // Nil for a GUID unknown here.
  IProgression* Fenetre(const TGUID& AIdentifiant) const;

  TEntiteAdministrable* FEntite;
  std::map<TGUID, IRef<IProgression>> FFenetres;
};
