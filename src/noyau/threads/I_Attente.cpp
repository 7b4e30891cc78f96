#include "noyau/threads/I_Attente.h"

#include "noyau/dates/ZvTickCount.h"

TConditionAttenteDelai::TConditionAttenteDelai(Int64 ADelai, THorloge AHorloge)
    : TImplemente(true), FHorloge(AHorloge ? AHorloge : &TickCountCourant), FEcheance(FHorloge() + ADelai) {}

bool TConditionAttenteDelai::EstAtteinte(bool AArret, bool) {
  if (!FAtteinte) FAtteinte = AArret || FHorloge() > FEcheance;
  return FAtteinte;
}

void AttendreDelai(IAttente* AAttente, Int64 ADelai, Int64 ADelaiMaxAvantVerif) {
  if (ADelai == 0) return;
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionAttenteDelai>(ADelai));
  AAttente->Attendre(Condition.Get(), ADelaiMaxAvantVerif != 0 ? ADelaiMaxAvantVerif : ADelai);
}

EAbort CreerExceptionArretApplication() { return EAbort(RS_ArretApplication); }
