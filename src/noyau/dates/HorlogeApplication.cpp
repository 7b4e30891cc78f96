/*
 * Reads both clocks through replaceable function pointers; null selects the real source at each
 * call.
 */
#include "noyau/dates/HorlogeApplication.h"

#include "noyau/dates/ZvTickCount.h"

namespace {
THorlogeApplication::TFonction GHorloge = nullptr;
THorlogeApplication::TFonctionDate GHorlogeDate = nullptr;
}  // namespace

Int64 THorlogeApplication::Maintenant() { return GHorloge ? GHorloge() : TickCountCourant(); }

void THorlogeApplication::Definir(TFonction AHorloge) { GHorloge = AHorloge; }

// The :: is needed: a bare Now would name this method and recurse.
TDateTime THorlogeApplication::Now() { return GHorlogeDate ? GHorlogeDate() : ::Now(); }

void THorlogeApplication::DefinirNow(TFonctionDate AHorloge) { GHorlogeDate = AHorloge; }
