#pragma once
// How a row shows as a grouping row, in short; a selection display table turns it into the row's
// TypeInfoCumul.

#include "listes/listes/cellules/TypesListeNorvik.h"

#include <vector>

struct TypeOptionsAffichageCumul {
  bool FEstSelectionnable = false;
  bool FEstUnCumul = false;
  TypeDessinCumul FGenreCumul = TypeDessinCumul::dcLigne;
  bool FEstDeploye = false;
  Integer FNiveau = 0;
  Integer FNiveauMax = 0;
  Integer FCustomIndentNegatif = 0;
  bool FAvecCouleurs = true;
  Integer FCustomColIndex = -1;  // the column of the deploy arrow; -1 the default one
  bool FPropagerCoche = false;
  bool FEstCheckCumul = false;
  std::vector<TypeBoutonCumul> FBoutonsCumul;

  void Initialiser() { *this = TypeOptionsAffichageCumul(); }
  // A grouping row that carries a check propagated through its group.
  void InitCumulLigne(bool AEstDeploye, bool APersonnaliser, Integer ANiveau, Integer ANiveauMax);
};
