#pragma once
// The clock of the application's timed rules (due times of refreshes, restart of a failed file watch):
// TickCountCourant, unless a test sets its own so that those rules are checked without sleeping.
// Main thread only.

#include "plateforme/Types.h"

class THorlogeApplication final {
public:
  THorlogeApplication() = delete;

  using TFonction = Int64 (*)();

  static Int64 Maintenant();
  // nullptr puts TickCountCourant back.
  static void Definir(TFonction AHorloge);
};
