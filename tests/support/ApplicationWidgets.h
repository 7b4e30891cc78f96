#pragma once
// For the tests of the window libraries: one QApplication for the whole test program (offscreen under
// CTest), made after Qt's high-DPI scaling is turned off, and the screen at 96 pixels per inch.

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include <QApplication>

inline QApplication& ApplicationWidgets() {
  static int Argc = 1;
  static char Nom[] = "tests_fenetres";
  static char* Argv[] = {Nom, nullptr};
  static QApplication* const Instance = [] {
    PreparerApplicationQt();
    return new QApplication(Argc, Argv);
  }();
  Screen().SetPixelsPerInchEssai(96);
  return *Instance;
}
