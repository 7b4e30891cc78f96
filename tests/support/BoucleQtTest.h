#pragma once
// For the tests of the core library that need the main thread's Qt event loop (timers, socket notifiers):
// one QCoreApplication for the whole test program, and a loop that handles events until a condition holds.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>

inline QCoreApplication& ApplicationQtNoyau() {
  static int LArgc = 1;
  static char LNom[] = "tests_noyau";
  static char* LArgv[] = {LNom, nullptr};
  static QCoreApplication LApplication(LArgc, LArgv);
  return LApplication;
}

// True once AFin holds; false when ADelaiMs passed first.
inline bool TraiterEvenementsJusqua(const std::function<bool()>& AFin, int ADelaiMs = 5000) {
  ApplicationQtNoyau();
  QElapsedTimer LChrono;
  LChrono.start();
  while (!AFin()) {
    if (LChrono.hasExpired(ADelaiMs)) return false;
    QCoreApplication::processEvents();
    QThread::msleep(5);
  }
  return true;
}
