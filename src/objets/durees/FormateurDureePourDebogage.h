#pragma once
// Durations for traces and debugging: the number of days with "." and its breakdown,
// ‘1.5 soit 1 jour 12 heures’, or "NAN", "+ infini", "- infini".

#include "objets/durees/FormateurDuree.h"

class TFormateurDureePourDebogage final : public TCustomFormateurDuree {
public:
  QString DureeEnChaine(TypeDuree ADuree) const override;
  // Reads the special texts, else the number before the first blank.
  IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const override;
};
