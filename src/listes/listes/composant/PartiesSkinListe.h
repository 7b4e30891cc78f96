#pragma once
// The parts that a list lays out around its grid: the fixed bottom rows (totals under the data rows), the
// fixed right columns and the free-text zone below the grid. Each change of size or content lays the list
// out again. Main thread only.

#include "listes/listes/colonnes/TypeInfoColonne.h"

#include "plateforme/Possession.h"

class TNorvikListe;
class TZvCustomSkinListe;

class TypeFixedBottomRow final {
public:
  explicit TypeFixedBottomRow(TZvCustomSkinListe& ASkinListe);

  // Follows the grid's default row height until a height is given; zoomed either way.
  Integer RowHeight() const;
  void SetRowHeight(Integer AHauteur);
  bool SuitHauteurParDefaut() const { return FDefaultRowHeight; }
  // Back to the default: EndUpdate and the grid's height changes keep such rows on the current default.
  void SuivreHauteurParDefaut() { FDefaultRowHeight = true; }
  // A height of its own, scaled by a change of DPI.
  void Echelonner(Integer AM, Integer AD);

private:
  TZvCustomSkinListe& FSkinListe;
  Integer FRowHeight = 0;
  bool FDefaultRowHeight = true;
};

class TypeFixedRightCol final {
public:
  // The column, when given, belongs to the fixed column.
  TypeFixedRightCol(TZvCustomSkinListe& ASkinListe, TAbstractInfoColonneBase* AInfoColonne);

  // The grid's default column width until a width is given.
  Integer ColWidth() const;
  void SetColWidth(Integer ALargeur);
  TAbstractInfoColonneBase* InfoColonne() const { return FInfoColonne.Get(); }
  void Echelonner(Integer AM, Integer AD);

private:
  TZvCustomSkinListe& FSkinListe;
  Integer FColWidth = 0;
  TPossede<TAbstractInfoColonneBase> FInfoColonne;
  bool FDefaultColWidth = true;
};

// A text under the grid, hidden and empty at creation.
class TInfosZoneLibre final {
public:
  explicit TInfosZoneLibre(TZvCustomSkinListe& AListe) : FSkinListe(AListe) {}

  const String& Caption() const { return FCaption; }
  void SetCaption(const String& ACaption);
  bool Visible() const { return FVisible; }
  void SetVisible(bool AVisible);

private:
  // Only a shown list with its window is laid out again.
  void Redisposer();

  TZvCustomSkinListe& FSkinListe;
  bool FVisible = false;
  String FCaption;
};
