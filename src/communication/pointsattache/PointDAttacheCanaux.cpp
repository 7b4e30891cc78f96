/*
 * Keeps the table from handles to byte paths, the sole record of which channels are open.
 */
#include "communication/pointsattache/PointDAttacheCanaux.h"

IVoieOctets* TPointDAttacheCanaux::Voie(THandleCanal ACanal) {
  const auto LVoie = FVoies.find(ACanal);
  return LVoie == FVoies.end() ? nullptr : LVoie->second.get();
}

Integer TPointDAttacheCanaux::DeconnecterCanal(THandleCanal ACanal) {
  const auto LVoie = FVoies.find(ACanal);
  if (LVoie == FVoies.end()) return 0;
  // Leaves the table before being cancelled, so handlers that run later find no path under this
  // handle; LGarde keeps it alive until Fermer returns.
  const std::shared_ptr<IVoieOctets> LGarde = std::move(LVoie->second);
  FVoies.erase(LVoie);
  LGarde->Annuler();
  return LGarde->Fermer();
}

THandleCanal TPointDAttacheCanaux::NouveauHandle() {
  static std::atomic<THandleCanal> GDernier{0};
  return ++GDernier;
}

void TPointDAttacheCanaux::DeconnecterTout() {
  while (!FVoies.empty())
    DeconnecterCanal(FVoies.begin()->first);
}
