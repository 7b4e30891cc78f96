#pragma once
// The backend of systemd: each service is a unit file of UniteSystemd.h in the folder of units (the
// machine's, /etc/systemd/system, unless a test gives its own), made known to the manager by a reload and
// enabled; starts and stops are jobs asked over D-Bus, whose progress the caller follows through the states.
// The manager's states map to the Service Control Manager's: inactive and failed 1, activating 2,
// deactivating 3, active and reloading 4; enabled 2, disabled 3, masked 4; the main process's exit status
// gives the service-specific code. Only the units written here are the product's. Main thread.

#include "serveurs/servicesnt/GestionServicesNT.h"

#include <memory>

inline constexpr TChaineRessource GestionServicesNTSystemd_RS_Bus_SS{
    u"Le gestionnaire des services systemd refuse « %s » : %s", u"GestionServicesNTSystemd_RS_Bus_SS"};

struct sd_bus;

class TGestionServicesNTSystemd final : public TImplemente<TObjetInterfacable, IGestionServicesNT> {
  NORVIK_CLASSE(TGestionServicesNTSystemd, TObjetInterfacable);

  // ABusUtilisateur: the manager of the user's session (systemd --user) in place of the machine's.
  explicit TGestionServicesNTSystemd(const String& ADossierUnites = u"/etc/systemd/system"_s,
                                     bool ABusUtilisateur = false);
  ~TGestionServicesNTSystemd() override;

  bool ServiceNTEstInstalle(const String& ANom) override;
  Cardinal EtatDuServiceNT(const String& ANom) override;
  bool LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition, TypeEtatServiceNT& AEtat) override;
  QStringList ListerServicesNT() override;
  void Creer(const TypeDefinitionServiceNT& ADefinition) override;
  void Demarrer(const String& ANom) override;
  void Arreter(const String& ANom) override;
  void Supprimer(const String& ANom) override;

private:
  String Fichier(const String& ANom) const;
  sd_bus* Bus();
  // Calls a method of the manager with one string argument when AArgument is given; EGestionServicesNT.
  void AppelerGestionnaire(const char* AMethode, const String& AUnite, const char* AMode = nullptr);
  void RechargerUnites();
  void ActiverUnite(const String& AUnite, bool AActiver);
  // The object of the unit; empty when the manager cannot be asked.
  QByteArray CheminObjet(const String& AUnite);
  void LireEtat(const String& AUnite, TypeEtatServiceNT& AEtat);

  const String FDossier;
  const bool FBusUtilisateur;
  sd_bus* FBus = nullptr;
};
