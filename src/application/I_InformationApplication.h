#pragma once
// What the application says about itself; implemented by the application object. Only the operations that
// the libraries below it call are declared here.

#include "noyau/calcul/Version.h"
#include "plateforme/Interface.h"

struct IInformationApplication : IInterface {
  static constexpr TGUID IID = TGUID::De("{BA438C2C-D1FB-4457-82B3-52BF1C57E4E1}");

  // The running application's version.
  virtual TypeVersion GetVersion() = 0;

protected:
  ~IInformationApplication() = default;
};
