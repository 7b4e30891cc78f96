#pragma once
// Shared by the tests of the application library: one QCoreApplication for the whole test program, and
// the CPU time of the calling thread.

#include "support/TempsCpu.h"

#include <QCoreApplication>

inline QCoreApplication& ApplicationQtTest() {
  static int Argc = 1;
  static char Nom[] = "tests_application";
  static char* Argv[] = {Nom, nullptr};
  static QCoreApplication Application(Argc, Argv);
  return Application;
}
