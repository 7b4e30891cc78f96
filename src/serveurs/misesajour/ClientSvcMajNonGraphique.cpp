/*
 * Decides without asking anyone whether to install the latest or a proposed version. Both entry
 * points look for the version, test whether the application may stop, install if allowed, and
 * finish with EtapeFinale, whose result tells the caller whether to stop. An automatic request
 * that fails still reaches EtapeFinale.
 */
#include "serveurs/misesajour/ClientSvcMajNonGraphique.h"

bool TClientSvcMajNonGraphique::InstallationAutomatique(const TypeVersion& AVersion) {
  return GetParam().MajDemarrage && !ClientBasNiveau().InstallerVersionAEchoue(AVersion, IntervalleEchecInstallation);
}

bool TClientSvcMajNonGraphique::RechercherDerniereVersion(bool AAutomatique) {
  try {
    TypeVersion Derniere;
    ClientBasNiveau().ChercherDerniereVersion(Derniere, !AAutomatique);
    SetMeilleureVersion(Derniere);
    if (Derniere > VersionCourante() && (InstallationDemandee(AAutomatique) || InstallationAutomatique(Derniere))) {
      const bool Telechargee = ClientBasNiveau().VersionDisponible(Derniere);
      VerifierArretPossible();
      Installer(Derniere, Telechargee);
    }
  } catch (const Exception&) {
    if (!AAutomatique) throw;
  }
  return EtapeFinale();
}

bool TClientSvcMajNonGraphique::ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible,
                                                bool AAutomatique) {
  try {
    const TypeVersion Offre = VersionAProposer(AVersion, AAutomatique);
    if (RienAProposer(Offre, AVersion)) {
      // Returns without EtapeFinale, which could turn the announcements back on.
      ClientBasNiveau().SetNotificationMajProgrammeeActive(false);
      return false;
    }
    const bool Telechargee = ClientBasNiveau().VersionDisponible(Offre);
    VerifierArretPossible();
    // An automatic request outside the update run leaves a compatible version alone until it is
    // downloaded, even with MajDemarrage set.
    if (InstallationDemandee(AAutomatique) || ((Telechargee || !AVersionCompatible) && InstallationAutomatique(Offre)))
      Installer(Offre, Telechargee);
  } catch (const Exception&) {
    if (!AAutomatique) throw;
  }
  return EtapeFinale();
}
