#pragma once
// The display form chosen for durations, and the small interface through which a list cell asks for the
// text of a duration in that form.

#include "objets/durees/FormateurDuree.h"
#include "plateforme/Interface.h"

enum class TypeFormatDureeEnChaine : Byte { fdcHeuresMinutes, fdcHeuresCentiemes, fdcSequences, fdcPersonnalise };

struct IOutilDureeCP : IInterface {
  static constexpr TGUID IID = TGUID::De("{8F8B9F82-E1F4-4BDA-86F8-1B1E811AA1F9}");

  virtual QString DureeEnChaine(TypeDuree ADuree) const = 0;
  virtual IRef<IErreur> TryChaineEnDuree(const QString& AChaine, TypeDuree& ADuree) const = 0;
  virtual QString DureeEnChaineSelonFormat(TypeDuree ADuree, TypeFormatDureeEnChaine AFormat) const = 0;

protected:
  ~IOutilDureeCP() = default;
};
