#pragma once
// The mail profiles of an administered server for the console's configuration menu: offered while the
// server is connected and serves IServiceProfilsMessagerie; the window lets the administrator change them.
// Main thread only.

#include "console/menus/I_GestionProfilsMessagerieServeur.h"
#include "noyau/modele/ObjetInterfacable.h"

class TGestionProfilsMessagerieServeur final
    : public TImplemente<TObjetInterfacable, IGestionProfilsMessagerieServeur> {
  NORVIK_CLASSE(TGestionProfilsMessagerieServeur, TObjetInterfacable);

  // Freed with its last reference.
  TGestionProfilsMessagerieServeur() : TImplemente(true) {}

  bool ProfilsDisponibles(TEntiteAdministrable& AEntite) override;
  void GererProfils(TEntiteAdministrable& AEntite, const IRef<ISessionsClientsHttp>& ASessionsHttp,
                    const IRef<IAttente>& AAttente) override;

  // Registered in the extension registry, where the configuration menu finds it; Retirer takes it out.
  static void Declarer();
  static void Retirer();

protected:
  ~TGestionProfilsMessagerieServeur() override = default;
};
