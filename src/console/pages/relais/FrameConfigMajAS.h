#pragma once
// The update settings page of a relay: the update settings page of an update client whose low-level part is
// this page, which forwards each call to the relay's update-settings service and keeps the relay's settings,
// link state and best version between two readings. Searches, downloads, installations and the journal are
// the relay's, by its machine's update service, never this machine's; this machine's update service is not
// shown here. Main thread.

#include "console/affichage/AffichageAS.h"
#include "console/misesajour/FrameConfigMaj.h"

#include "noyau/interfaces/I_Actualisable.h"
#include "serveurs/relais/services/ServiceASConfigMaj.h"

class TGestionServeurAdministreRelais;

// What the relay's update client reports.
struct TypeInformationsMajRelais {
  TypeParamClientSvcMaj Param;
  bool Connecte = false;
  TypeVersion MeilleureVersion;
};

// Raises the lookup's error when the relay offers no update service, or the relay's own.
TypeInformationsMajRelais LireInformationsMajRelais(TGestionServeurAdministreRelais& AEntite);

class TFrameConfigMajAS final : public TComposantImplemente<TFrameConfigMaj, IActualisable, IClientBasNiveauSvcMaj> {
  NORVIK_CLASSE(TFrameConfigMajAS, TFrameConfigMaj);

  // AInformations: the relay's first reading, which the instantiator makes so that a relay without the
  // service leaves no page. AVueAvancee as for the update settings page.
  TFrameConfigMajAS(TComponent* AOwner, TGestionServeurAdministreRelais* AEntite,
                    const TypeInformationsMajRelais& AInformations, bool AVueAvancee);

  // Reads the relay's settings again and shows them; a failure reaches the caller.
  void LireInformations();
  void Actualiser() override { LireInformations(); }

  // The relay's update client, forwarded: every failure of the relay reaches the caller.
  IRef<IInformationApplication> GetInformationApplication() override;
  TypeParamClientSvcMaj GetParam() override { return FParam; }
  // Sent whole, kept once the relay took it.
  void SetParam(const TypeParamClientSvcMaj& AParam) override;
  bool EstPretAServir() override { return FConnecte; }
  bool EstModeMaj() override { return false; }
  TypeVersion GetMeilleureVersion() override { return FMeilleureVersion; }
  void SetMeilleureVersion(const TypeVersion& AVersion) override;
  // The relay announces its own scheduled updates.
  bool EstNotificationMajProgrammeeActive() override { return false; }
  void SetNotificationMajProgrammeeActive(bool) override {}
  bool EstArretPourMajDemande() override { return false; }
  void ChercherDerniereVersion(TypeVersion& AVersion, bool AForcerInterrogation) override;
  bool VersionDisponible(const TypeVersion& AVersion) override;
  void TelechargerVersion(const TypeVersion& AVersion) override;
  Integer NombreAutresClientsDeMemeExecutable() override;
  void InstallerVersion(const TypeVersion& AVersion) override;
  bool ServiceTelechargementAccessible() override;
  bool DroitDEcrireDans(const String& ACheminUnc) override;
  String GetJournal(const String& ACategories, Integer AIndiceJournal) override;
  // The relay's major versions are not driven from the console.
  bool InstallerVersionAEchoue(const TypeVersion&, Integer) override { return false; }
  String LaVersionEstInstallee(const TypeVersion&) override { return String(); }
  String InstallerVersionMajeure(const TypeVersion&) override { return String(); }
  bool ArretPossiblePourMaj(String& ARaisonRefus) override;
  // The relay starts and stops its update client itself.
  void Demarrer() override {}
  void Arreter() override {}
  void AttendreConnexionServiceMaj() override;
  bool MajProgrammee(TypeMajProgrammee& AMaj) override;
  void Abonner(const IRef<IAbonneClientSvcMaj>&) override {}
  void Desabonner(const IRef<IAbonneClientSvcMaj>&) override {}

protected:
  ~TFrameConfigMajAS() override;

private:
  IRef<IServiceASConfigMaj> Service();

  TGestionServeurAdministreRelais* FEntite;
  TypeParamClientSvcMaj FParam;
  bool FConnecte = false;
  TypeVersion FMeilleureVersion;
};

class TInstanciateurConfigMajAS final : public TInstanciateurFrameAS {
  NORVIK_CLASSE(TInstanciateurConfigMajAS, TInstanciateurFrameAS);

  using TInstanciateurFrameAS::TInstanciateurFrameAS;

  TControl* CreerFrame(TComponent* AOwner) override;

protected:
  ~TInstanciateurConfigMajAS() override = default;
};
