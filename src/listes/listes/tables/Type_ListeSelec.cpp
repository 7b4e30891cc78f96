/*
 * Builds a cell's display options in layers: Create lays down the standard look, InitCumul,
 * InitTotal or AfficherHtml then override part of it, and GetState turns the resulting flags into
 * the grid's draw state. Each preset writes only its own fields, so values set earlier elsewhere
 * remain.
 */
#include "listes/listes/tables/Type_ListeSelec.h"

TypeOptionsAffichageCellule TypeOptionsAffichageCellule::Create(TNorvikListe* AListe, Integer ARang, bool AFixedCell) {
  TypeOptionsAffichageCellule Options;
  Options.FListe = AListe;
  Options.FRang = ARang;
  Options.InitStandard();
  Options.RowsViewAFusionner = {ARang, ARang};
  // Must follow InitStandard, which sets the text colour to 0.
  if (AFixedCell) {
    Options.FFixedCell = true;
    Options.FontColor = CouleurTexteAucune;
  }
  return Options;
}

void TypeOptionsAffichageCellule::InitStandard() {
  FTypeCellule = TypeAffichageCellule::caa_Standard;
  FAfficherEnHtml = false;
  FConserverFondCelluleHtml = true;
  HAlign = TAlignment::taLeftJustify;
  VAlign = TVerticalAlignment::taAlignTop;
  FontStyles = TFontStyles();
  FontColor = 0;
  FontColorMemeSurSelection = false;
  BrushStyle = TBrushStyle::bsSolid;
  Indentation = 0;
  MargeGauche = 0;
  DecalageDroiteTexte = -1;
}

void TypeOptionsAffichageCellule::InitCumul(Integer ALvl, bool AEditable) {
  FTypeCellule = TypeAffichageCellule::caa_Cumul;
  // A grouping row can withdraw editing but never grant it: a read-only cell stays read-only.
  EstEditable = EstEditable && AEditable;
  HAlign = TAlignment::taLeftJustify;
  FTotalStyle = TypeTotalStyle::tsDarkTotal;
  FontStyles = TFontStyles{TFontStyle::fsBold};
  FontColor = 0;
  FusionLigneEntiere = true;
  // Details already filled for this level survive; any other level is rebuilt whole, ALvl 2
  // passing 2 and 3 to CreateLevel.
  if (InfosCumul.FLevel != ALvl) {
    InfosCumul = TypeInfoCumul();
    InfosCumul.CreateLevel(false, ALvl, ALvl + 1, TypeDessinCumul::dcLigne);
  }
  FFixedCell = false;
}

void TypeOptionsAffichageCellule::InitTotal(TypeTotalStyle ATotalStyle) {
  FTypeCellule = TypeAffichageCellule::caa_Total;
  HAlign = TAlignment::taRightJustify;
  FTotalStyle = ATotalStyle;
  FontStyles = TFontStyles{TFontStyle::fsBold};
  FontColor = CouleurTexteAucune;
}

void TypeOptionsAffichageCellule::AfficherHtml(bool AConserverFondCellule) {
  FAfficherEnHtml = true;
  FConserverFondCelluleHtml = AConserverFondCellule;
  // Passing false leaves the brush as it was, so it does not undo an earlier true.
  if (AConserverFondCellule) BrushStyle = TBrushStyle::bsClear;
}

TListKivDrawState TypeOptionsAffichageCellule::GetState(TKivDrawState AEtatAlterne) const {
  TListKivDrawState Etat;
  if (FEstSelectionne) Etat.Include(TKivDrawState::gdSelected);
  if (!EstEditable) Etat.Include(TKivDrawState::gdNotEditable);
  if (AlternerCouleurs) Etat.Include(AEtatAlterne);
  if (FFixedCell) Etat.Include(TKivDrawState::gdFixed);
  return Etat;
}
