#pragma once
// One column of a list as the column chooser and the list exchange it: names and titles, visibility rules,
// totals, position, a picture or a glyph, and, for a super-column, the columns grouped under it.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include <vector>

class TGraphic;

struct TypeDescriptifColonne {
  String Nom;
  String LibelleCourt;
  String LibelleLong;
  String Hint;
  bool Visible = false;
  // The user cannot hide it.
  bool ToujoursVisible = false;
  bool Fixe = false;
  bool Cachee = false;
  bool Cumulable = false;
  bool Cumulee = false;
  bool AvecImgPaletteCouleur = false;
  bool FixedRight = false;
  // A super-column made automatically: its names and titles gather those of its sub-columns.
  bool EstAutogen = false;
  // Not owned.
  TGraphic* Image = nullptr;
  TypeInfoChar InfoPelmFont;
  TColor Couleur = clNone;
  Integer Rang = 0;
  Integer IndexSurcolonne = 0;
  std::vector<TypeDescriptifColonne> Souscolonnes;

  static TypeDescriptifColonne Create(const String& ANom, const String& ALibelleCourt, const String& ALibelleLong,
                                      const String& AHint, bool AVisible, bool AToujoursVisible, bool AFixe,
                                      Integer ARang, Integer AIndexSurcolonne);
  // Named "Surcol_<index>" after the sub-column's super-column number.
  static TypeDescriptifColonne CreateSurcol(const String& ALibelle, const TypeDescriptifColonne& APremiereSouscolonne);
  void AjouterSouscolonne(const TypeDescriptifColonne& ASouscolonne);
};

class TUtilitaireDescriptifColonne {
public:
  // Display order: not fixed at the right first, then by rank, then visible before hidden. Not stable.
  static void Trier(std::vector<TypeDescriptifColonne>& ADescriptifs);
};
