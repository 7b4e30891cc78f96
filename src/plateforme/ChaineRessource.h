#pragma once
// A resource string: a French text fixed at compile time, usable wherever a QString is expected.
// Constant-initialised, so globals may use it whatever the order of initialisation.

#include <QString>

struct TChaineRessource {
  const char16_t* Texte;
  operator QString() const { return QString::fromUtf16(Texte); }
  QString Chaine() const { return QString::fromUtf16(Texte); }
};
