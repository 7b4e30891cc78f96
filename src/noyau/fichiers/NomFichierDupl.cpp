/*
 * Adds a duplicate mark to a file name, using a 1-based dot position so that 0 can mean none.
 */
#include "noyau/fichiers/NomFichierDupl.h"

Integer PositionDernierPoint(const String& ANom) { return static_cast<Integer>(ANom.lastIndexOf(u'.') + 1); }

void AjouterSuffixeDupl(String& ANom) {
  const Integer Point = PositionDernierPoint(ANom);
  if (Point == 0)
    ANom += u"_dupl"_s;
  else
    ANom.insert(Point - 1, u"_dupl"_s);
}
