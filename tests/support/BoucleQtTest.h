#pragma once
// For the tests of the core library that need the main thread's Qt event loop (timers, socket notifiers):
// one QCoreApplication for the whole test program, and a loop that handles events until a condition holds.

#include <QCoreApplication>
#include <QTimer>

#include <functional>

// The application object that already exists (a QApplication of the window tests) serves as well.
inline QCoreApplication& ApplicationQtNoyau() {
  if (QCoreApplication* const Existante = QCoreApplication::instance()) return *Existante;
  static int Argc = 1;
  static char Nom[] = "tests_noyau";
  static char* Argv[] = {Nom, nullptr};
  static QCoreApplication Application(Argc, Argv);
  return Application;
}

// True once AFin holds; false when ADelaiMs passed first (by default, a bound that only a hang reaches, even
// on a busy machine). The thread sleeps until the next event: AFin is checked after each batch, so the events
// handled here must be what makes it true.
inline bool TraiterEvenementsJusqua(const std::function<bool()>& AFin, int ADelaiMs = 30000) {
  ApplicationQtNoyau();
  // Its tick ends the last wait when nothing else comes.
  QTimer Echeance;
  Echeance.setSingleShot(true);
  Echeance.start(ADelaiMs);
  while (!AFin()) {
    if (!Echeance.isActive()) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  return true;
}
