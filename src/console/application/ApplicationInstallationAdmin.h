#pragma once
// The console's installation variant: the common installation, and for a standard installation the
// activation of the console's list of remote servers in its parameter file.

#include "application/ApplicationInstallation.h"

class TApplicationInstallationAdmin final : public TApplicationInstallation {
  NORVIK_CLASSE(TApplicationInstallationAdmin, TApplicationInstallation);

  using TApplicationInstallation::TApplicationInstallation;

protected:
  ~TApplicationInstallationAdmin() override = default;

  void InstallerSpecifique(IDossierSpecial* ADossiers, IInformationApplication* AInformation,
                           TypeGenreInstallation AGenre) override;
};
