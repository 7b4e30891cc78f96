/*
 * Holds the pending start-up routines in a function-local static, so that static initialisers can
 * chain too.
 */
#include "plateforme/InitialisationApplication.h"

#include <utility>
#include <vector>

namespace {

std::vector<void (*)()>& Routines() {
  static std::vector<void (*)()> LRoutines;
  return LRoutines;
}

}  // namespace

void ChainerInitialisationApplication(void (*ARoutine)()) { Routines().push_back(ARoutine); }

void ExecuterInitialisationApplication() {
  // The list is emptied before the first call, so a routine chained meanwhile waits for the next
  // run.
  for (void (*Routine)() : std::exchange(Routines(), {}))
    Routine();
}
