#pragma once
// A column of a selection list's grid. It holds no cell data: for each cell painted it turns the grid
// coordinates into a content column and a data row, asks the content for the text, picture, glyph and look,
// and hands them to the grid's painting procedures. Content column -1 is the check column. Main thread only.

#include "listes/listes/grille/InfoColonne.h"
#include "listes/listes/tables/Type_ListeSelec.h"

class THtmlDocument;

class TListeSelec;

// The check picture of a state, inactive when the check cannot change.
TypeCocheSelec ImageCoche(TypeEtatCoche AEtat, bool AInactive);

class TInfoColonneListeSelec final : public TAbstractInfoColonne {
  NORVIK_CLASSE(TInfoColonneListeSelec, TAbstractInfoColonne);

public:
  TInfoColonneListeSelec(TListeSelec* AListeSelec, const String& ANom, Integer AColContenu, Integer ALargeur,
                         const String& ADefaultHintCelluleTitre, bool AEditable);

  Integer GetColContenu() const { return FColContenu; }
  // The last picture's width plus 8 pixels (scaled), for the grid's fitting of widths.
  Integer GetMargeLargeurMaxCol() const { return FMargeLargeurMaxCol; }

  Integer CalculerLargeurDefaultAuDPI() override { return FLargeurDefaut; }
  // The title of a total row: the content's text for column -1, right-aligned.
  bool GetFixedBottomTitleInfosCell(Integer ALigneTotal, TListKivDrawState& AState, TypeInfosCell& AInfosCell) override;
  void DessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  void DessinerCelluleOverlay(Integer ACol, Integer ARow, const TRect& ARect, TCanvas* ACanvas, bool ASurLigneCreation,
                              bool& ADessine) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  void DessinerCelluleCreation(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  // The end of an in-place entry: the creation row's commit, or the cell's change.
  void AppliquerProcedureEdition(Integer ACol, Integer ARow, TypeToucheDeValidation& AToucheFinale,
                                 bool& AContinuerEdition) override;
  void DessinerFixedBottomRow(Integer ACol, Integer ARow, const TRect& ACellRect, TListKivDrawState AState) override;
  void DoubleClickFixedBottomRow(Integer ACol, Integer ALigneTotal) override;
  String HintFixedBottomRow(Integer ALigneTotal) override;
  // Group rows (InfoColonneListeSelecCumuls.cpp): the group's record from the content's cell of its row, and
  // the cells of the groups drawn in their own way.
  bool CompleterInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul, TypeInfosCell& AInfosCell) override;
  void DessinerCumulPersonnalise(Cardinal ANumero, const TRect& ACellRect, const TRect& ALineRect,
                                 TListKivDrawState AState, const TypeInfoCumul& AInfosCumul) override;

protected:
  ~TInfoColonneListeSelec() override = default;

private:
  // What the content gave for one cell, ready to paint.
  struct TCellulePreparee {
    TypeOptionsAffichageCellule Options;
    const TGraphic* Image = nullptr;
    TypeOptionsAffichageImageCellule OptionsImage;
    String Texte;
    THtmlDocument* Document = nullptr;
    TypeInfoChar Glyphe;
    TypeOptionsAffichageImageCellule OptionsGlyphe;
  };

  void DessinerCoche(Integer ALigne, const TRect& ARect, TListKivDrawState AState);
  // The check of a data row is small unless the row is a group row (by its first column's kind), isolated or
  // asked large.
  bool EstPetiteCoche(Integer ALigne);
  // The row's check as a cell record; false when the row shows none.
  bool CelluleCoche(Integer ALigne, TypeInfosCell& AInfosCell);
  // A group row's cell drawn by the column, merged with its neighbours: AZone becomes the merge's, past the
  // group's arrow and buttons when it covers them, and AColonne its first column.
  void FusionnerCumulPersonnalise(Integer ALigne, const TypeOptionsAffichageCellule& AOptions,
                                  const TypeInfoCumul& AInfosCumul, TRect& AZone, Integer& AColonne);
  // With an indentation, margins or a right offset, the whole cell's background is painted and the text keeps
  // to what they leave of AZone.
  void AppliquerRetraits(TRect& AZone, const TypeOptionsAffichageCellule& ACellule, TListKivDrawState AEtat);
  // A selected cell that keeps its text colour: the selection's background is painted and the state dropped;
  // true when the text is then drawn without a background of its own.
  bool GarderCouleurSurSelection(const TRect& AZone, const TypeOptionsAffichageCellule& ACellule,
                                 TListKivDrawState& AEtat);
  void PeindreCellule(TRect AZone, const TCellulePreparee& ACellule, TListKivDrawState AEtat);
  // The buttons of a cell of data row or title row ALigne (InfoColonneListeSelecBoutons.cpp): the action,
  // settings and popup kinds become the column's title buttons; the others are the cell's own controls, placed
  // in AZone, which loses the room they take.
  void DisposerBoutons(const QList<TypeBoutonCellule>& ABoutons, Integer ALigne, TRect& AZone);
  // A title with its content's glyph, picture or check: the column's title buttons are placed first.
  TRect DisposerBoutonsTitreColonne(const TRect& ARect);

  TListeSelec* FListeSelec;
  Integer FColContenu;
  Integer FLargeurDefaut;
  Integer FMargeLargeurMaxCol = 0;
};
