/*
 * Binary search over the prefix length, which relies on width growing with length.
 */
#include "vcl/graphiques/DebutQuiTient.h"

String DebutQuiTient(const String& ATexte, const String& AFin, Integer ALargeur,
                     const std::function<Integer(const String&)>& ALargeurDe) {
  qsizetype Bas = 0, Haut = ATexte.size();
  while (Bas < Haut) {
    // Rounded up so the loop ends: with Bas 3 and Haut 4, Milieu is 4.
    const qsizetype Milieu = (Bas + Haut + 1) / 2;
    if (ALargeurDe(ATexte.left(Milieu) + AFin) <= ALargeur)
      Bas = Milieu;
    else
      Haut = Milieu - 1;
  }
  return ATexte.left(Bas) + AFin;
}
