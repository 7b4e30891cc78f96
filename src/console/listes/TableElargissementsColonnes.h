#pragma once
// Shares the free width of a list among chosen columns by weight, each column capped when it has a maximum:
// the columns whose cap is reached first are served first, so that what they cannot take goes to the others.

#include "plateforme/Types.h"

#include <vector>

class TNorvikListe;

struct TypeElargissementColonne {
  String Nom;
  Integer Coeff = 0;
  // Pixels; 0: none.
  Integer Maximum = 0;
  // Maximum ÷ Coeff, infinite without maximum.
  double Priorite = 0;
};

class TTableElargissementsColonnes final {
public:
  void Clear() { FColonnes.clear(); }
  // Ignored for a zero weight.
  void DefinirElargissement(const String& ANomColonne, Integer ACoefficient, Integer AMaximum);
  // Widens the columns of AListe that it shows; answers the pixels given out.
  Integer Elargir(TNorvikListe& AListe, Integer AEspaceDisponible);

  const std::vector<TypeElargissementColonne>& Colonnes() const { return FColonnes; }

private:
  std::vector<TypeElargissementColonne> FColonnes;
};
