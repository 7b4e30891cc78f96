#include "noyau/fichiers/NomFichierDupl.h"

Integer PositionDernierPoint(const String& ANom) { return static_cast<Integer>(ANom.lastIndexOf(u'.') + 1); }

void AjouterSuffixeDupl(String& ANom) {
  const Integer point = PositionDernierPoint(ANom);
  if (point == 0)
    ANom += u"_dupl"_s;
  else
    ANom.insert(point - 1, u"_dupl"_s);
}
