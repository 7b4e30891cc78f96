#pragma once
// The display form chosen for durations, and the small interface through which a list cell asks for the
// text of a duration in that form.

#include "noyau/FormateurDuree.h"

enum class TypeFormatDureeEnChaine : Byte { fdcHeuresMinutes, fdcHeuresCentiemes, fdcSequences, fdcPersonnalise };

class IOutilDureeCP {
public:
  virtual ~IOutilDureeCP() = default;

  virtual QString DureeEnChaine(TypeDuree ADuree) const = 0;
  virtual TResultatLectureDuree TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;
  virtual QString DureeEnChaineSelonFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) const = 0;
};
