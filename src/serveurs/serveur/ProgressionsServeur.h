#pragma once
// The wait windows that a server opens on the console while it works (IFabriqueProgressionAsync from the
// server), each known by the server's GUID; a GUID unknown here is ignored. A window opens only when the server
// may act on the console, and never more than NombreMaxFenetresProgression at once. Every notice, heard or not,
// is a sign that the server still works (DernierAvis). Main thread.

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/threads/ZvPatience.h"

#include <functional>
#include <map>

class TEntiteAdministrable;

// Beyond it, a server asking for more windows is not heard: it cannot fill the screen.
inline constexpr std::size_t NombreMaxFenetresProgression = 8;

class TProgressionsServeur final : public TImplemente<TObjetInterfacable, IFabriqueProgressionAsync> {
  NORVIK_CLASSE(TProgressionsServeur, TObjetInterfacable);

  // AEntite closes this table and unsubscribes it before it goes. AAutorise tells, at each request for a new
  // window, whether the server may open one.
  TProgressionsServeur(TEntiteAdministrable* AEntite, std::function<bool()> AAutorise)
      : TImplemente(true), FEntite(AEntite), FAutorise(std::move(AAutorise)) {}

  // A GUID given again replaces its window.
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
  // When the server's last notice came, on the application's clock; 0 before any.
  Int64 DernierAvis() const { return FDernierAvis; }

private:
  void NoterAvis();
  // Nil for a GUID unknown here.
  IProgression* Fenetre(const TGUID& AIdentifiant) const;

  TEntiteAdministrable* FEntite;
  const std::function<bool()> FAutorise;
  std::map<TGUID, IRef<IProgression>> FFenetres;
  Int64 FDernierAvis = 0;
};
