#pragma once
// The application of a window benchmark: offscreen unless the environment names a platform, made after Qt's
// high-DPI scaling is turned off, with the screen at 96 pixels per inch, so that figures compare between machines.

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include <QApplication>

class TApplicationBanc {
public:
  TApplicationBanc(int& AArgc, char** AArgv) : FApplication(AArgc, AArgv) { Screen().SetPixelsPerInchEssai(96); }

private:
  struct TPreparation {
    TPreparation() {
      if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
      PreparerApplicationQt();
    }
  };
  // Declared first: Qt reads the platform and the scaling when the application is made.
  TPreparation FPreparation;
  QApplication FApplication;
};
