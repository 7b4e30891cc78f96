#pragma once
// Shared by the tests of the application library: one QCoreApplication for the whole test program, and
// the CPU time of the calling thread, to show that a wait sleeps instead of spinning.

#include <QCoreApplication>

#include <ctime>

inline QCoreApplication& ApplicationQtTest() {
  static int LArgc = 1;
  static char LNom[] = "tests_application";
  static char* LArgv[] = {LNom, nullptr};
  static QCoreApplication LApplication(LArgc, LArgv);
  return LApplication;
}

inline double TempsCpuThreadMs() {
  timespec LTemps{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &LTemps);
  return double(LTemps.tv_sec) * 1000.0 + double(LTemps.tv_nsec) / 1e6;
}
