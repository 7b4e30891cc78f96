#pragma once
// The attributes that declare options: DeclOption on a field of an options record makes it an option and
// gives its description; DeclNomOptions on the record type names the set of options. Both are declared
// through AttributsOptions<T> (objets/AttributsRTTI.h).

#include "plateforme/Types.h"

struct DeclOption {
  constexpr DeclOption(const char16_t* ADescription) : FDescription(ADescription) {}
  QString Description() const { return QString::fromUtf16(FDescription); }

  const char16_t* FDescription;
};

struct DeclNomOptions : DeclOption {
  using DeclOption::DeclOption;
};

// One option field of a record, by the field's name.
struct DeclOptionChamp {
  const char* Champ;
  DeclOption Option;
};
