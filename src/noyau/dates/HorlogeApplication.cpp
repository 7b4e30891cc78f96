#include "noyau/dates/HorlogeApplication.h"

#include "noyau/dates/ZvTickCount.h"

namespace {
THorlogeApplication::TFonction GHorloge = nullptr;
}

Int64 THorlogeApplication::Maintenant() { return GHorloge ? GHorloge() : TickCountCourant(); }

void THorlogeApplication::Definir(TFonction AHorloge) { GHorloge = AHorloge; }
