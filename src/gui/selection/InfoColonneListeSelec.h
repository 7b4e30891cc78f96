#pragma once
// A column of a selection list's grid. It holds no cell data: for each cell painted it turns the grid
// coordinates into a content column and a data row, asks the content for the text, picture, glyph and look,
// and hands them to the grid's painting procedures. Content column -1 is the check column. Main thread only.

#include "gui/listes/colonnes/TypeInfoColonne.h"
#include "gui/listes/tables/Type_ListeSelec.h"

class THtmlDocument;

class TListeSelec;

// The check picture of a state, inactive when the check cannot change.
TypeCocheSelec ImageCoche(TypeEtatCoche AEtat, bool AInactive);

class TInfoColonneListeSelec final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TInfoColonneListeSelec, TAbstractInfoColonneBase);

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
  void PeindreCellule(TRect AZone, const TCellulePreparee& ACellule, TListKivDrawState AEtat);

  TListeSelec* FListeSelec;
  Integer FColContenu;
  Integer FLargeurDefaut;
  Integer FMargeLargeurMaxCol = 0;
};
