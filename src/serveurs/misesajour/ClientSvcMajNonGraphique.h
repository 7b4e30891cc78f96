#pragma once
// The update client of a run without windows: it decides alone, installs what the headless update run or a
// request from outside asks, and otherwise follows the settings; its errors leave only when the request was
// not automatic.

#include "serveurs/misesajour/ClientSvcMaj.h"

class TClientSvcMajNonGraphique : public TClientSvcMaj {
  NORVIK_CLASSE(TClientSvcMajNonGraphique, TClientSvcMaj);

  using TClientSvcMaj::TClientSvcMaj;

  bool RechercherDerniereVersion(bool AAutomatique) override;
  bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) override;

protected:
  ~TClientSvcMajNonGraphique() override = default;

private:
  // The installation is asked from outside, or the headless update run is on.
  bool InstallationDemandee(bool AAutomatique) { return ClientBasNiveau().EstModeMaj() || !AAutomatique; }
  // The settings let the automatic update install AVersion, which did not fail lately.
  bool InstallationAutomatique(const TypeVersion& AVersion);
};
