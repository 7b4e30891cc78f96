#pragma once
// The backend of units, for tests and machines without systemd: in one folder, "<service>.json" holds the
// service's title, description, account, dependencies and argument array (the executable first),
// "<service>.pid" the process started for it and "<service>.statut" the exit status of its last run. A
// service starts detached from the console, under a shell that waits for it and writes its exit status; it
// runs while its process lives; stopping it sends SIGTERM, then SIGKILL after the wait. The account is not
// changed: the services run as the caller. Main thread.

#include "serveurs/servicesnt/GestionServicesNT.h"

class TGestionServicesNTDossierUnites final : public TImplemente<TObjetInterfacable, IGestionServicesNT> {
  NORVIK_CLASSE(TGestionServicesNTDossierUnites, TObjetInterfacable);

  // ADelaiArretMs: how long a stopped service has to end before it is killed.
  explicit TGestionServicesNTDossierUnites(const String& ADossier, Int64 ADelaiArretMs = 10000);

  bool ServiceNTEstInstalle(const String& ANom) override;
  Cardinal EtatDuServiceNT(const String& ANom) override;
  bool LireServiceNT(const String& ANom, TypeDefinitionServiceNT& ADefinition, TypeEtatServiceNT& AEtat) override;
  QStringList ListerServicesNT() override;
  void Creer(const TypeDefinitionServiceNT& ADefinition) override;
  void Demarrer(const String& ANom) override;
  void Arreter(const String& ANom) override;
  void Supprimer(const String& ANom) override;

private:
  // EGestionServicesNT for a name that is no plain file name.
  String Unite(const String& ANom) const;
  String FichierPid(const String& ANom) const;
  String FichierStatut(const String& ANom) const;
  // The live process of the service, or 0.
  qint64 Processus(const String& ANom) const;

  const String FDossier;
  const Int64 FDelaiArretMs;
};
