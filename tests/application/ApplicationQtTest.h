#pragma once
// Shared by the tests of the application library: one QCoreApplication for the whole test program, and
// the CPU time of the calling thread, to show that a wait sleeps instead of spinning.

#include <QCoreApplication>

#include <ctime>

inline QCoreApplication& ApplicationQtTest() {
  static int Argc = 1;
  static char Nom[] = "tests_application";
  static char* Argv[] = {Nom, nullptr};
  static QCoreApplication Application(Argc, Argv);
  return Application;
}

inline double TempsCpuThreadMs() {
  timespec Temps{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Temps);
  return double(Temps.tv_sec) * 1000.0 + double(Temps.tv_nsec) / 1e6;
}
