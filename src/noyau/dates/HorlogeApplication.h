#pragma once
// The clock of the application's timed rules (due times of refreshes and scheduled tasks, restart of a failed
// file watch): TickCountCourant and Now, unless a test sets its own so that those rules are checked without
// sleeping. Main thread only.

#include "plateforme/DateHeure.h"
#include "plateforme/Types.h"

class THorlogeApplication final {
public:
  THorlogeApplication() = delete;

  using TFonction = Int64 (*)();
  using TFonctionDate = TDateTime (*)();

  // Milliseconds of elapsed time.
  static Int64 Maintenant();
  // nullptr puts TickCountCourant back.
  static void Definir(TFonction AHorloge);
  // The local date and time.
  static TDateTime Now();
  // nullptr puts Now back.
  static void DefinirNow(TFonctionDate AHorloge);
};
