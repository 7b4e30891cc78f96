/*
 * Draws one cell of the grid at a time, to the screen or to an export. DessinerCelluleListe picks
 * among creation row, title, grouped row and ordinary cell; a cell that has a record ends in
 * DessinerInfosCell, which paints background, pictures and text in that order. The metadata passed
 * along is modified on the way: records are given their rectangle, colours or alignment just
 * before being drawn. The canvas is shared as well, and a grouped cell takes its background from
 * the brush colour left by the previous step. Other functions compute the indentation, arrow and
 * buttons of grouped rows, or keep the paint spy's trace.
 */
#include "listes/listes/grille/DessinCelluleGrille.h"

#include "application/TracePngEcran.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "graphisme/images/I_GestionCacheImages.h"
#include "listes/listes/cellules/CanvasExportCSV.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "noyau/types/TypeNomEtAdresseEMail.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"
#include "vcl/graphiques/Images.h"

#include <algorithm>

namespace {

// Every address of a ";"-separated list, trimmed, is a plain local@domain one; an empty text is none wrong.
bool AdressesMailValides(const String& ATexte) {
  // This exit is needed because splitting an empty text yields one empty address, which would be
  // checked like the others. An empty address inside a longer list, as in "a;;b", is still
  // submitted to the check.
  if (ATexte.trimmed().isEmpty()) return true;
  const QStringList Adresses = ATexte.split(u';');
  return std::all_of(Adresses.begin(), Adresses.end(), [](const String& AAdresse) {
    return TypeNomEtAdresseEMail::EstAdresseValide(AAdresse.trimmed());
  });
}

// These three kinds are laid out across the row rather than column by column.
// DessinerCelluleCumulee and GetDecalageNiveauCumul both branch on this test, so a new kind of
// this sort has to be added here.
bool EnLigne(const TypeInfoCumul& ACumul) {
  return ACumul.DessinCumul == TypeDessinCumul::dcLigne || ACumul.DessinCumul == TypeDessinCumul::dcLigneCustom ||
         ACumul.DessinCumul == TypeDessinCumul::dcTitre;
}

// Zero values that are not shown have no hint either.
bool ZeroMasque(const TypeInfosCell& AInfosCell) {
  const bool Genre = AInfosCell.FDrawCell == TypeDrawCell::dwNombre || AInfosCell.FDrawCell == TypeDrawCell::dwDuree ||
                     AInfosCell.FDrawCell == TypeDrawCell::dwValTexte;
  return Genre && AInfosCell.FValue == 0 && AInfosCell.FAffZero == TypeAffichageZero::azVide;
}

bool ExportCSVEnCours(const TCanvasExportCSV* ACanvas) {
  return ACanvas != nullptr && ACanvas->ModeExport() == TModeExport::meCSV;
}

}  // namespace

void TDessinCelluleGrille::DessinerCelluleListe(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta) {
  NORVIK_VERIFIER_DEBOGAGE(AMeta.FPositionCell.X >= 0 && AMeta.FPositionCell.Y >= 0);
  const TRect Zone = AMeta.FCellRect;
  const TListCoord Cellule = AMeta.FPositionCell;
  // The trace is restarted for each cell, before any drawing, so that the count shown by
  // DessinerSurdessin covers this cell alone.
  if (FEspionPeinture) {
    FTraceDessin = TypeTraceDessin{Cellule, {}};
    FProfondeurTrace = 0;
  }
  try {
    TAbstractInfoColonneBase* const Colonne = AMeta.FInfoCol;
    if (Colonne != nullptr) {
      // The order of the tests counts: the creation row comes first, and a fixed row takes the
      // title path only if it has no cell record. A fixed row with a record goes on to the last
      // branch, like a data row.
      if (FGrille.EstLigneCreation(Cellule) && AMeta.FCadran == TypeCadran::cCentral) {
        FGrille.AppliquerPoliceNormale();
        TRect R = Zone;
        try {
          Colonne->DessinerCelluleCreation(Cellule.X, Cellule.Y, R, AMeta.FState);
        } catch (const Exception&) {
          DessinerCelluleErreur(Zone);
        }
      } else if (Cellule.Y < FGrille.FixedRows() && !AMeta.FInfosCell.Initialized()) {
        FGrille.AppliquerPoliceGras();
        TRect R = Zone;
        DessinerTitreProtege(Colonne, Cellule.X, Cellule.Y, R, AMeta.FState);
        // The sizing mark of the last column, when it may be resized.
        if (FGrille.Options().Contient(TListOption::goColSizing) && AMeta.FCadran == TypeCadran::cCentral &&
            Cellule.X == GetDerniereColonneDessinee(ADrawInfo)) {
          // Columns in the fixed part start as not resizable, the others as resizable; the owner
          // of the layout is given that answer before it is used.
          bool Autoriser = Cellule.X >= FGrille.FixedCols();
          FDisposition.SurAutoriserChangerTailleColonne(Cellule.X, Autoriser);
          if (Autoriser) {
            TCanvas& Canvas = FGrille.GetCanvasDessin();
            Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            Canvas.Brush().SetColor(GetCouleurCadre());
            // The mark is one pixel wide, the last one inside the cell or inside the list,
            // whichever ends first: with a list boundary at 300 and a cell ending at 340 it is
            // drawn at x = 299.
            const Integer X = std::min(ADrawInfo.ListBoundaryX, Zone.Right) - 1;
            Canvas.FillRect(Rect(X, Zone.Top, X + 1, Zone.Bottom));
          }
        }
      } else {
        FGrille.AppliquerPoliceNormale();
        if (AMeta.FInfosCumul.Initialized)
          DessinerCelluleCumulee(ADrawInfo, AMeta);
        else
          DessinerCelluleNormale(AMeta, Zone);
      }
    }
    // The owner draws after the column, over its result, and starts from the full rectangle
    // whatever the column did to its own copy. The spy's figure comes last, so that nothing covers
    // it and the owner's painting is counted.
    TRect R = Zone;
    FProprietaire.SurDessinerCellule(Cellule.X, Cellule.Y, R, AMeta.FState);
    if (FEspionPeinture) DessinerSurdessin(AMeta);
  } catch (const Exception&) {
    // A cell that fails outside the protected calls is painted red and the exception goes on to
    // the caller. Failures in the column's title, creation, cell and bottom row methods are caught
    // closer by and give an error cell instead, so the drawing can continue.
    TCanvas& Canvas = FGrille.GetCanvasDessin();
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(CouleurHtml(0xFF0000));
    Canvas.FillRect(Zone);
    throw;
  }
}

void TDessinCelluleGrille::DessinerTitreProtege(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow,
                                                TRect& ARect, TListKivDrawState AState) {
  NORVIK_VERIFIER(AColonne != nullptr);
  const TRect Zone = ARect;
  try {
    AColonne->DessinerCelluleTitre(ACol, ARow, ARect, AState);
  } catch (const Exception&) {
    DessinerCelluleErreur(Zone);
  }
}

// There are three cases. A record is laid out and drawn. A column that answered without filling a
// record gets only a background, provided that the row has an article or lies outside the central
// part. Everything else is left to the column's own method, whose exception becomes an error cell.
void TDessinCelluleGrille::DessinerCelluleNormale(TMetaInfosCell& AMeta, const TRect& ARect) {
  NORVIK_VERIFIER_DEBOGAGE(AMeta.FInfoCol != nullptr);
  const TListCoord Cellule = AMeta.FPositionCell;
  const bool Central = AMeta.FCadran == TypeCadran::cCentral;
  if (AMeta.FInfosCell.Initialized()) {
    AMeta.FInfosCell.DefaultsProps(ARect, TPoint{Cellule.X, Cellule.Y});
    DessinerInfosCell(AMeta.FInfosCell, AMeta.FState, false);
  } else if (AMeta.FResultatGetInfosCell && (AMeta.FNumeroArticle != 0 || !Central)) {
    // Outside the central part the total background is tried first; the standard one is painted
    // when that call answers false.
    if (Central || !FGrille.Dessin().RemplirFondTotal(AMeta.FInfosCell, ARect, AMeta.FState))
      FGrille.Dessin().FillStdCell(ARect, AMeta.FState);
  } else {
    TRect R = ARect;
    try {
      if (Central)
        AMeta.FInfoCol->DessinerCellule(Cellule.X, Cellule.Y, R, AMeta.FState);
      else
        AMeta.FInfoCol->DessinerFixedBottomRow(Cellule.X, Cellule.Y, R, AMeta.FState);
    } catch (const Exception&) {
      DessinerCelluleErreur(ARect);
    }
  }
}

Integer TDessinCelluleGrille::GetDerniereColonneDessinee(const TListKivDrawInfo& ADrawInfo) const {
  // The scrolling part is asked first. An index below FixedCols means that no scrolling column is
  // drawn, so the last column of the fixed left part is taken. With 2 fixed columns, an answer of
  // 5 is kept and an answer of 1 leads to the second query.
  const Integer Defilante = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  return Defilante >= FGrille.FixedCols() ? Defilante
                                          : ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vPartielle);
}

void TDessinCelluleGrille::RemplirCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState) {
  if (ACumul.AvecCouleurs)
    FGrille.Dessin().DrawStdCumul(ARect, String(), AState, ACumul.FLevel, ACumul.FLevelMax, TAlignment::taLeftJustify,
                                  {}, 0);
  else
    FGrille.Dessin().FillStdCell(ARect, AState);
}

// Returns the x where the text may start: the right edge of the buttons, or the indentation itself
// when there are none.
Integer TDessinCelluleGrille::DessinerFlecheEtBoutons(const TRect& ARect, const TypeInfoCumul& ACumul,
                                                      TListKivDrawState AState) {
  DessinerFlecheCumul(ARect, ACumul, AState);
  return DessinerBoutonsCumul(ARect, ACumul, AState).Right;
}

// The cases come in this order: fixed right part, check column, rows laid out across the list,
// then rows drawn cell by cell. The last two are split into detail rows, whose level has reached
// FLevelMax, and group rows. Cumul and Cellule refer into AMeta, so what is changed through them
// stays changed there; Etat and R are local copies.
void TDessinCelluleGrille::DessinerCelluleCumulee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta) {
  NORVIK_VERIFIER_DEBOGAGE(AMeta.FInfoCol != nullptr && AMeta.FInfosCumul.Initialized);
  TDessinCellules& Dessin = FGrille.Dessin();
  TypeInfoCumul& Cumul = AMeta.FInfosCumul;
  TypeInfosCell& Cellule = AMeta.FInfosCell;
  const Integer X = AMeta.FPositionCell.X;
  const Integer Y = AMeta.FPositionCell.Y;
  TListKivDrawState Etat = AMeta.FState;
  TRect R = AMeta.FCellRect;
  Cellule.DefaultsProps(R, TPoint{X, Y});
  if (AMeta.FCadran != TypeCadran::cCentral) {
    // A group row in the fixed right columns: one cell in the level's colour.
    RemplirCumul(R, Cumul, Etat);
    DessinerCelluleCumul(R, Cumul, Cellule, Etat);
    return;
  }
  const bool Export = FGrille.Dessin().EstEnExport();
  if (Export) {
    // For a group row the right to edit comes from the grouping options, for a detail row from the
    // cell record. The state is completed here for the export and loses gdFixed.
    const bool Editable = Cumul.FLevel < Cumul.FLevelMax ? Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)
                                                         : !Cellule.NonEditable;
    if (!Editable) Etat.Include(TKivDrawState::gdNotEditable);
    Etat.Exclude(TKivDrawState::gdFixed);
  }
  const bool Detail = Cumul.FLevel >= Cumul.FLevelMax;
  if (FGrille.AvecColonneCoche() && X == 0 && Cellule.FDrawCell == TypeDrawCell::dwCoche) {
    // The check column paints the check itself, after asking its content as on any other row; an export takes
    // the record's text.
    if (Export)
      DessinerCelluleCumul(R, Cumul, Cellule, Etat);
    else
      AMeta.FInfoCol->DessinerCumulPersonnalise(AMeta.FNumeroArticle, R, AMeta.FCellRect, Etat, Cumul);
    return;
  }
  TAbstractInfoColonneBase* const Colonne = AMeta.FInfoCol;
  auto Personnaliser = [&](const TRect& AZone) {
    Colonne->DessinerCumulPersonnalise(AMeta.FNumeroArticle, AZone, AMeta.FCellRect, Etat, Cumul);
  };

  if (EnLigne(Cumul)) {
    if (Detail) {
      // The maximum keeps the columns further right where they are: with an indentation of 40, a
      // cell starting at 0 is moved to 40 and a cell starting at 120 stays there.
      if (Cumul.DessinCumul == TypeDessinCumul::dcLigneCustom && Cumul.CustomColIndex == -1)
        R.Left = std::max(R.Left, GetIndentationCumul(Cumul));
      DessinerCelluleNormale(AMeta, R);
      return;
    }
    if (Cumul.DessinCumul == TypeDessinCumul::dcLigneCustom) {
      RemplirCumul(R, Cumul, Etat);
      // By default on the first column, the check column aside.
      const Integer ColonneFleche = Cumul.CustomColIndex == -1 ? (FGrille.GetLargeurColonneCoche() > 0 ? 1 : 0)
                                                               : Cumul.CustomColIndex;
      // One column carries the arrow and the buttons; the others merely keep clear of the
      // indentation, which may run past a narrow column.
      if (X == ColonneFleche)
        R.Left = DessinerFlecheEtBoutons(R, Cumul, Etat);
      else
        R.Left = std::max(R.Left, GetIndentationCumul(Cumul));
      DessinerCelluleCumul(R, Cumul, Cellule, Etat);
      Personnaliser(R);
      return;
    }
    // One band over the whole row, drawn on the last column so that it covers the cells drawn before it.
    TRect Bande = Rect(FGrille.GetLargeurColonneCoche(), R.Top, ADrawInfo.ListBoundaryX, R.Bottom);
    // The export gets the row's text with column 0 and nothing for the other columns, so the text
    // appears once.
    if (Export) {
      if (X == 0) DessinerCelluleCumul(Bande, Cumul, Cellule, Etat);
      return;
    }
    if (X != GetDerniereColonneDessinee(ADrawInfo)) return;
    // The band stands for the entire row, while AMeta describes the last column alone; in this
    // mode the selected cells are consulted for row Y to decide whether it looks selected.
    if (FDisposition.ModeTableur() && TNorvikListe::LigneAvecCelluleSelectionnee(FGrille.FCellulesSelectionnees, Y))
      Etat.Include(TKivDrawState::gdSelected);
    RemplirCumul(Bande, Cumul, Etat);
    Bande.Left = DessinerFlecheEtBoutons(Bande, Cumul, Etat);
    if (Cellule.Initialized() && Cellule.NonEditable) Bande.Left -= FGrille.GetEcart4();
    // Written into the record because DessinerCelluleCumul reads the alignment there, even when
    // the record has no content and the grouping's text is drawn.
    if (Cumul.DessinCumul == TypeDessinCumul::dcTitre) Cellule.FTxtHAlign = TAlignment::taCenter;
    DessinerCelluleCumul(Bande, Cumul, Cellule, Etat);
    return;
  }

  // Drawn cell by cell: a repeated cell shows its group's value, shaded when it may not be edited.
  const bool Repetee = Cumul.FCelluleCumul == TypeCelluleCumul::ccRepetition;
  // Prepares a repeated cell and returns the rectangle left for its text. When editing is not
  // allowed it also shades the full cell and gives the shadow colour to the text and the glyph,
  // but only where their colour is 0, so a colour set by the record wins.
  auto PreparerRepetee = [&] {
    const bool Editable = Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable);
    if (!Editable) {
      Cumul.OptionsCumul.Exclude(TypeOptionCumul::ocSelectionnable);
      Dessin.DrawShadeCell(R, String(), Etat, TAlignment::taLeftJustify, {});
      if (Cellule.FFontColor == 0) Cellule.FFontColor = FGrille.Couleurs().TexteOmbre;
      if (Cellule.FSingleElementInfo.FInfoChar.FontColor == 0)
        Cellule.FSingleElementInfo.FInfoChar.FontColor = FGrille.Couleurs().TexteOmbre;
    }
    TRect Texte = GetRectTexteCumul(R, Cumul);
    if (Cellule.Initialized() && Cellule.NonEditable) Texte.Left -= FGrille.GetEcart4();
    return Texte;
  };
  if (Detail) {
    if (!Repetee) {
      // The whole cell is filled before its left edge moves, because DessinerCelluleNormale is
      // given only the reduced rectangle and would leave the indented strip unpainted. With an
      // indent of 2, an arrow of 10 and a gap of 4, the content starts 24 pixels in.
      if (Cumul.CustomLastLevelOrRepetitionIndent > 0) {
        Dessin.FillStdCell(R, Etat);
        R.Left += Cumul.CustomLastLevelOrRepetitionIndent * GetTailleFlecheCumul() + FGrille.GetEcart4();
      }
      DessinerCelluleNormale(AMeta, R);
      return;
    }
    const TRect Texte = PreparerRepetee();
    if (Cellule.Initialized()) {
      // The selected background is painted over the full cell, then the state is removed so that
      // the record drawn on the smaller text rectangle does not take it as well.
      if (FGrille.Options().Contient(TListOption::goCellSelect) && Etat.Contient(TKivDrawState::gdSelected)) {
        Dessin.FillStdCell(R, Etat);
        Etat.Exclude(TKivDrawState::gdSelected);
      }
      DessinerCelluleCumul(Texte, Cumul, Cellule, Etat);
    } else if (Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
      Dessin.DrawStdCell(Texte, Cumul.Texte, Etat, TAlignment::taLeftJustify, {}, clNone,
                         TDessinCellules::BrosseParDefaut, TVerticalAlignment::taVerticalCenter);
    } else {
      Dessin.DrawShadeCell(Texte, Cumul.Texte, Etat, TAlignment::taLeftJustify, {});
    }
    if (Cumul.DessinCumul == TypeDessinCumul::dcCustom)
      Personnaliser(Rect(GetIndentationCumul(Cumul), R.Top, ADrawInfo.ListBoundaryX, R.Bottom));
    return;
  }
  if (Repetee)
    R = PreparerRepetee();
  else
    RemplirCumul(R, Cumul, Etat);
  // The completion of the cell gave the cumul the column of its arrow, its level's when the table named none.
  NORVIK_VERIFIER_DEBOGAGE(Cumul.CustomColIndex >= 0);
  if (X == Cumul.CustomColIndex) R.Left = DessinerFlecheEtBoutons(R, Cumul, Etat);
  DessinerCelluleCumul(R, Cumul, Cellule, Etat);
  if (Cumul.DessinCumul == TypeDessinCumul::dcCustom) Personnaliser(R);
}

// Shows the record when there is one and the grouping's text otherwise. In the editable branch
// DrawEditableCumul gets an empty text if a record follows, or the two would be written over each
// other; the record is then drawn without a background, to leave that first drawing visible.
void TDessinCelluleGrille::DessinerCelluleCumul(const TRect& ARect, TypeInfoCumul& ACumul, TypeInfosCell& AInfosCell,
                                                TListKivDrawState AState) {
  const bool Repetee = ACumul.FCelluleCumul == TypeCelluleCumul::ccRepetition;
  if (ACumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable) && ACumul.AvecCouleurs && !Repetee) {
    const bool AvecCellule = AInfosCell.Initialized();
    FGrille.Dessin().DrawEditableCumul(ARect, AvecCellule ? String() : ACumul.Texte, AState, AInfosCell.FTxtHAlign,
                                       ACumul.FLevel, ACumul.FLevelMax, AInfosCell.FFontStyle);
    if (AvecCellule) {
      // The record was first laid out for the whole cell; it is laid out again in ARect, which may
      // have lost its left part to the indentation, the arrow and the buttons.
      AInfosCell.DefaultsProps(ARect, AInfosCell.FCellPos);
      DessinerInfosCell(AInfosCell, AState, true);
    }
    return;
  }
  if (AInfosCell.Initialized()) {
    AInfosCell.DefaultsProps(ARect, AInfosCell.FCellPos);
    DessinerInfosCell(AInfosCell, AState, ACumul.AvecCouleurs);
    return;
  }
  TCanvas& Canvas = FGrille.GetCanvasDessin();
  // A true answer means that the text went to an export and nothing is left to draw. Otherwise the
  // brush is cleared, so that the text does not cover the colour under it, then made solid again
  // for later fills.
  if (ExporterTexteXY(ARect.Left, ARect.Top, ACumul.Texte, Canvas.Font().GetStyle(), Canvas.Font().GetColor())) return;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  FGrille.Dessin().DessinerTexteCellule(ARect, ACumul.Texte, AState, FGrille.GetEcart4(), AInfosCell.FTxtHAlign,
                                        TVerticalAlignment::taVerticalCenter, Canvas.Font().GetStyle(),
                                        {TOptionTexte::otLigneUnique});
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

// The two cases start from different origins: a custom indent is counted from the cell's left
// edge, while the normal indentation is an x position in the list and replaces that edge. For a
// cell at 100, an arrow of 10 and a gap of 4, a custom indent of 1 gives 114.
TRect TDessinCelluleGrille::GetRectTexteCumul(const TRect& ARect, const TypeInfoCumul& ACumul) {
  TRect Resultat = ARect;
  if (ACumul.CustomLastLevelOrRepetitionIndent > 0)
    Resultat.Left += ACumul.CustomLastLevelOrRepetitionIndent * GetTailleFlecheCumul() + FGrille.GetEcart4();
  else
    Resultat.Left = GetIndentationCumul(ACumul);
  return Resultat;
}

// Divides the cell among its sub-cells along FSens, then does the same inside a sub-cell that is
// split itself. FCellRect must be set beforehand, as the positions derive from it.
void TDessinCelluleGrille::DisposerCellulesScindees(TypeInfosCell& AInfosCell) {
  std::vector<TypeInfosCell>& Cellules = AInfosCell.FSplittedCells;
  const Integer Nombre = Integer(Cellules.size());
  if (Nombre == 0) return;
  const TRect R = AInfosCell.FCellRect;
  const bool Horizontal = AInfosCell.FSens == TypeSens::sHorizontal;
  const Integer Debut = Horizontal ? R.Left : R.Top;
  const Integer Fin = Horizontal ? R.Right : R.Bottom;
  std::vector<Integer> Longueurs(std::size_t(Nombre), 0);
  bool JusquAuBord = true;
  // The split settings apply only if there is one per sub-cell. Otherwise the lengths are equal
  // and the last sub-cell takes the rounding remainder: 100 pixels in 3 give 33, 33 and 34.
  if (Integer(AInfosCell.FInfosSplit.size()) == Nombre) {
    TCanvas& Canvas = FGrille.GetCanvasDessin();
    // Measuring takes each sub-cell's style; the cell is drawn afterwards with the canvas's own.
    const TALaSortie RemettreStyle([&Canvas, Style = Canvas.Font().GetStyle()] { Canvas.Font().SetStyle(Style); });
    // Sub-cells with a reference text are measured first and the ratios share what is left. With
    // 200 pixels, one text needing 40 and ratios of 25 and 75, the other two get 40 and 120.
    Integer Reste = Fin - Debut;
    for (Integer I = 0; I < Nombre; ++I) {
      const TypeInfoSplit& Info = AInfosCell.FInfosSplit[std::size_t(I)];
      if (Info.FChaineRef.isEmpty()) continue;
      Canvas.Font().SetStyle(Cellules[std::size_t(I)].FFontStyle);
      const Integer Longueur = (Horizontal ? Canvas.TextWidth(Info.FChaineRef) : Canvas.TextHeight(Info.FChaineRef)) +
                               2 * FGrille.GetEcart4();
      Longueurs[std::size_t(I)] = Longueur;
      Reste -= Longueur;
    }
    // Reference texts can exceed the cell; the ratios then share 0 instead of a negative length.
    Reste = std::max(Reste, Integer(0));
    Integer Ratios = 0;
    for (Integer I = 0; I < Nombre; ++I) {
      const TypeInfoSplit& Info = AInfosCell.FInfosSplit[std::size_t(I)];
      if (!Info.FChaineRef.isEmpty()) continue;
      Longueurs[std::size_t(I)] = Integer(std::lround(Reste * Info.FRatioPerCent / 100.0));
      Ratios += Info.FRatioPerCent;
    }
    // Below 100 in total the last sub-cell is not stretched: with ratios of 25 and 50 in the same
    // 200 pixels it ends at 160 and 40 pixels stay free. Without any ratio it keeps its measured
    // length.
    JusquAuBord = Ratios >= 100;
  } else {
    for (Integer I = 0; I < Nombre; ++I)
      Longueurs[std::size_t(I)] = (Fin - Debut) / Nombre;
  }
  Integer Position = Debut;
  for (Integer I = 0; I < Nombre; ++I) {
    // The limit at Fin shortens the sub-cells that no longer fit, down to an empty rectangle, and
    // keeps them inside the parent.
    const Integer Suivante = I == Nombre - 1 && JusquAuBord ? Fin : std::min(Fin, Position + Longueurs[std::size_t(I)]);
    TypeInfosCell& Cellule = Cellules[std::size_t(I)];
    Cellule.DefaultsProps(
        Horizontal ? Rect(Position, R.Top, Suivante, R.Bottom) : Rect(R.Left, Position, R.Right, Suivante),
        AInfosCell.FCellPos);
    if (Cellule.FDrawCell == TypeDrawCell::dwSplittedCell) DisposerCellulesScindees(Cellule);
    Position = Suivante;
  }
}

// Split cells, custom CSV texts and deactivated cells leave early, before the layers are painted.
// ACumul tells that a grouped row has already painted the background: it is not filled again, the
// text turns bold and, unless the record sets a colour, contrasts with what lies under it.
void TDessinCelluleGrille::DessinerInfosCell(TypeInfosCell& AInfosCell, TListKivDrawState AState, bool ACumul) {
  TDessinCellules& Dessin = FGrille.Dessin();
  TCanvas& Canvas = FGrille.GetCanvasDessin();
  TRect R = AInfosCell.FCellRect;
  if (AInfosCell.FDrawCell == TypeDrawCell::dwSplittedCell) {
    DisposerCellulesScindees(AInfosCell);
    for (TypeInfosCell& Cellule : AInfosCell.FSplittedCells) {
      Dessin.AjouterDrawHint(Cellule.FHint, Cellule.FCellRect, false);
      DessinerInfosCell(Cellule, AState, ACumul);
    }
    return;
  }
  if (ExportCSVEnCours(FGrille.CanvasExport()) && !AInfosCell.CustomExportCSV.isEmpty()) {
    ExporterTexteXY(R.Left, R.Top, AInfosCell.CustomExportCSV, AInfosCell.FFontStyle,
                    AInfosCell.FFontColor == 0 ? clNone : AInfosCell.FFontColor);
    return;
  }
  if (AState.Contient(TKivDrawState::gdDeactivate)) {
    Dessin.DrawDeactivatedCell(R);
    return;
  }
  TFontStyles Style = AInfosCell.FFontStyle;
  if (ACumul) Style.Include(TFontStyle::fsBold);
  // For a grouped cell the brush is expected to hold the colour under the cell, since the text
  // contrast below is computed from it. A call added before this one that changes the brush would
  // change the text colour too.
  TColor Fond = ACumul                            ? Canvas.Brush().GetColor()
                : AInfosCell.FCustomBkgColor != 0 ? AInfosCell.FCustomBkgColor
                                                  : FGrille.GetCouleurFond(AState);
  TColor CouleurTexte = AInfosCell.FFontColor == 0 ? clNone : AInfosCell.FFontColor;
  if (!ACumul) {
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Fond);
    Canvas.FillRect(R);
    if (AState.Contient(TKivDrawState::gdFixed) && !AState.Contient(TKivDrawState::gdNotEditable))
      Dessin.DessinerFondCelluleFixe(R, String(), AState, FGrille.Couleurs().FondTitre, TAlignment::taLeftJustify,
                                     clNone, {});
  } else if (CouleurTexte == clNone) {
    CouleurTexte = GetCouleurTexteContrastee(Fond);
  }
  // The total look fills in what the record left open: the record's own text and background
  // colours take precedence over those of the total.
  if (AInfosCell.FLookCell == TypeLookCell::lcTotal) {
    TColor FondTotal = clNone;
    TColor TexteTotal = clNone;
    Dessin.GetCouleursTotal(AState, AInfosCell.FTotalStyle, FondTotal, TexteTotal);
    if (CouleurTexte == clNone) CouleurTexte = TexteTotal;
    if (AInfosCell.FCustomBkgColor == 0) Fond = FondTotal;
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Fond);
    Canvas.FillRect(R);
  }
  // The brush is put back to solid and to Fond after the hatching, because the next sub-cell of a
  // grouped cell reads its background from it.
  if (AInfosCell.BrushHatch != TypeBrushHatch::cbhNot) {
    Canvas.Brush().SetColor(AInfosCell.HatchColor);
    Canvas.Brush().SetStyle(AInfosCell.BrushHatch == TypeBrushHatch::cbhBDiagonal ? TBrushStyle::bsBDiagonal
                                                                                  : TBrushStyle::bsDiagCross);
    Canvas.FillRect(R);
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Fond);
  }

  // Moved after the fills, so that the margin shows the background, and before the pictures and
  // the text, which both respect it.
  R.Left += AInfosCell.MargeGauche;
  // Pictures on the sides share the cell; with centre ones there is no text. A drawn control alone counts
  // as one picture, placed by its own alignment.
  const bool ControleSeul = AInfosCell.FDrawCell == TypeDrawCell::dwDrawCtrl;
  const Integer Nombre = Integer(AInfosCell.FLeftElementInfos.size() + AInfosCell.FRightElementInfos.size() +
                                 AInfosCell.FCenterElementInfos.size()) +
                         (ControleSeul ? 1 : 0);
  // The last value is the width a drawn control may take if the pictures shared the cell equally:
  // 100 pixels, 3 pictures and gaps of 2 give (100 - 8) / 3 = 30. The test also prevents a
  // division by zero.
  if (Nombre > 0) {
    const TElementsCellule Elements{AState, Fond, (R.Width() - (Nombre + 1) * FGrille.GetEcart2()) / Nombre};
    const std::vector<TElementInfo> Seul{AInfosCell.FSingleElementInfo};
    const TAlignment AlignementSeul = AInfosCell.FSinglePicHAlign;
    const auto& Gauche = ControleSeul && AlignementSeul == TAlignment::taLeftJustify ? Seul
                                                                                     : AInfosCell.FLeftElementInfos;
    const auto& Droite = ControleSeul && AlignementSeul == TAlignment::taRightJustify ? Seul
                                                                                      : AInfosCell.FRightElementInfos;
    const auto& Centre = ControleSeul && AlignementSeul == TAlignment::taCenter ? Seul : AInfosCell.FCenterElementInfos;
    if (!Centre.empty()) {
      const Integer Cote = FGrille.GetRectImageCellule(TPoint{0, 0}, 0).Width();
      const Integer K = Integer(Centre.size());
      TRect Zone = R;
      // The pictures are centred as a block, each counted as one standard image wide: 2 images of
      // 16 with a gap of 2 in 100 pixels start 33 pixels in.
      Zone.Left = R.Left + (R.Width() - K * Cote - (K - 1) * FGrille.GetEcart2()) / 2;
      DessinerElements(Centre, Zone, TAlignment::taLeftJustify, Elements);
      return;
    }
    TRect Reste = R;
    Reste.Left += FGrille.GetEcart2();
    Reste.Right -= FGrille.GetEcart2();
    DessinerElements(Gauche, Reste, TAlignment::taLeftJustify, Elements);
    DessinerElements(Droite, Reste, TAlignment::taRightJustify, Elements);
    // Only a side that has pictures gives up room; without any, the text keeps that edge, without
    // the gap taken off Reste.
    if (!Gauche.empty()) R.Left = Reste.Left;
    if (!Droite.empty()) R.Right = Reste.Right;
  }

  Canvas.Font().SetName(GetNomPolice(AInfosCell.FontName));
  // Zoom level 1 leaves the size unchanged and level 3 adds 2 to it.
  Canvas.Font().SetSize(GetTaillePoliceSelonNiveau(GetNiveauTaillePolice(), AInfosCell.FontName) +
                        FGrille.NiveauZoom() - 1);
  // The background is painted: the procedures only write over it.
  constexpr TBrushStyle Dessus = TBrushStyle::bsClear;
  const TElementInfo& Element = AInfosCell.FSingleElementInfo;
  switch (AInfosCell.FDrawCell) {
  case TypeDrawCell::dwDefault:
    // No text and no hint: the font stays as the record set it.
    return;
  // Nothing is written here: a control has been placed with the pictures above, and for the other
  // two only the hint remains to be added.
  case TypeDrawCell::dwPeriode:
  case TypeDrawCell::dwCustom:
  case TypeDrawCell::dwDrawCtrl: break;
  case TypeDrawCell::dwImage: {
    const TypeZonesDessinCellule Zones =
        Dessin.DrawPicCell(R, AInfosCell.FImage ? AInfosCell.FImage : TDessinCellules::GetImage(AInfosCell.FNomRes),
                           AState, AInfosCell.FSinglePicHAlign, AInfosCell.FVAlign, AInfosCell.FTexte,
                           AInfosCell.FTxtHAlign, Style, CouleurTexte, Dessus);
    Dessin.AjouterDrawHint(Element.FHintPng, Zones.RectImage, true);
    break;
  }
  case TypeDrawCell::dwShapeTxt:
    Dessin.DrawShapeCell(R, Element.FInfoShape, AState, AInfosCell.FSinglePicHAlign, AInfosCell.FVAlign,
                         AInfosCell.FTexte, AInfosCell.FTxtHAlign, Style, CouleurTexte, Dessus);
    break;
  case TypeDrawCell::dwPelmFont:
    Dessin.DrawPelmFontCell(R, Element.FInfoChar, AState, AInfosCell.FSinglePicHAlign, AInfosCell.FVAlign,
                            AInfosCell.FTexte, AInfosCell.FTxtHAlign, Style, CouleurTexte, Dessus);
    break;
  case TypeDrawCell::dwHtml: {
    // A background of the cell's own stays under the document.
    const bool SansFond = ACumul || AInfosCell.FCustomBkgColor != 0 || AInfosCell.FLookCell == TypeLookCell::lcTotal;
    if (AInfosCell.FHtmlDoc != nullptr)
      Dessin.DrawStdHTMLCache(R, *AInfosCell.FHtmlDoc, AState, nullptr, SansFond);
    else
      Dessin.DrawStdHTML(R, AInfosCell.FTexte, AState, SansFond);
    break;
  }
  case TypeDrawCell::dwCoche: Dessin.DrawStdCoche(R, AInfosCell.FTypeCoche, AInfosCell.FCocheFille); break;
  case TypeDrawCell::dwMail: {
    const String Texte = AInfosCell.ToString(TypeInfoCellExport::iceDefault);
    const TColor Couleur = AdressesMailValides(Texte) ? CouleurTexte
                                                      : GetCouleurRouge(AState.Contient(TKivDrawState::gdSelected));
    Dessin.DrawStdCell(R, Texte, AState, AInfosCell.FTxtHAlign, Style, Couleur, Dessus, AInfosCell.FVAlign);
    break;
  }
  default:
    Dessin.DrawStdCell(R, AInfosCell.ToString(TypeInfoCellExport::iceDefault), AState, AInfosCell.FTxtHAlign, Style,
                       CouleurTexte, Dessus, AInfosCell.FVAlign);
    break;
  }
  Canvas.Font().SetName(QString::fromUtf16(NomPoliceGui));
  // The hint covers the entire cell, not R, which the margin and the pictures may have narrowed.
  if (!ZeroMasque(AInfosCell)) Dessin.AjouterDrawHint(AInfosCell.FHint, AInfosCell.FCellRect, false);
}

// Draws the pictures from one side inwards and shrinks AZone after each, so the caller reads the
// free space from it. On the right the first picture is the rightmost. In a zone from 0 to 100, a
// picture of 16 with a gap of 2 leaves 18 to 100 when placed on the left, 0 to 82 when placed on
// the right.
void TDessinCelluleGrille::DessinerElements(const std::vector<TElementInfo>& AElements, TRect& AZone, TAlignment ACote,
                                            const TElementsCellule& ACellule) {
  TDessinCellules& Dessin = FGrille.Dessin();
  const Integer Ecart = FGrille.GetEcart2();
  const bool ADroite = ACote == TAlignment::taRightJustify;
  for (const TElementInfo& Element : AElements) {
    TRect Place;
    switch (Element.FKind) {
    case TElementInfoKind::pkPelm:
      Place = Dessin.DrawPelmFontType(AZone, Element.FInfoChar, ACellule.Etat, ACote, Element.FVAlign, ACellule.Fond);
      break;
    case TElementInfoKind::pkShapeEF:
      Place = Dessin.DrawShapePelmFont(AZone, Element.FInfoChar, Element.FInfoShape, ACote, Element.FVAlign);
      break;
    case TElementInfoKind::pkShapeTxt: {
      const TShapeInfos& Forme = Element.FInfoShape;
      Place = Dessin.DrawShapeText(AZone, Forme.FText, Forme.FShape, Forme.Colors, Forme.FPerimetre, ACote,
                                   Element.FVAlign);
      Dessin.AjouterDrawHint(Forme.FHint, Place, true);
      break;
    }
    case TElementInfoKind::pkPng:
      Place = Dessin
                  .DessinerCellulePictoTexte(AZone, TDessinCellules::GetImage(Element.FText), TypeInfoChar(),
                                             TShapeInfos(), ACote, Element.FVAlign, ACellule.Etat, String(),
                                             TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsClear, false)
                  .RectImage;
      Dessin.AjouterDrawHint(Element.FHintPng, Place, true);
      break;
    case TElementInfoKind::pkDrawCtrl: Place = PlacerControleElement(Element, AZone, ACote, ACellule); break;
    case TElementInfoKind::pkEmpty: {
      // An empty element draws nothing but reserves the width of an image, which keeps the
      // pictures after it in place.
      const Integer Cote = FGrille.GetRectImageCellule(TPoint{0, 0}, 0).Width();
      Place = ADroite ? Rect(AZone.Right - Cote, AZone.Top, AZone.Right, AZone.Bottom)
                      : Rect(AZone.Left, AZone.Top, AZone.Left + Cote, AZone.Bottom);
      break;
    }
    }
    if (ADroite)
      AZone.Right = Place.Left - Ecart;
    else
      AZone.Left = Place.Right + Ecart;
  }
}

TRect TDessinCelluleGrille::PlacerControleElement(const TElementInfo& AElement, const TRect& AZone, TAlignment ACote,
                                                  const TElementsCellule& ACellule) {
  TDrawControl* const Controle = AElement.FDrawCtrl;
  // A rectangle of no width at the starting edge; DessinerElements still moves on by one gap after
  // it.
  const TRect Vide = ACote == TAlignment::taRightJustify ? Rect(AZone.Right, AZone.Top, AZone.Right, AZone.Bottom)
                                                         : Rect(AZone.Left, AZone.Top, AZone.Left, AZone.Bottom);
  // A measure or an export places no control.
  if (Controle == nullptr || FGrille.Dessin().EstEnExport()) return Vide;
  if (Controle->GetLargeurAuto()) Controle->SetLargeur(std::min(Controle->GetLargeur(), ACellule.Part));
  const TRect Place = FGrille.DrawControls().PlacerDrawControl(Controle, AZone, ACote, false, AElement.FVAlign, false);
  TCtrlColors Couleurs = Controle->GetCouleurs();
  Couleurs.FBackgroundColor = ACellule.Fond;
  Controle->SetCouleurs(Couleurs);
  return Place;
}

void TDessinCelluleGrille::DessinerCelluleErreur(const TRect& ARect) {
  TCanvas& Canvas = FGrille.GetCanvasDessin();
  const TColor Rouge = GetCouleurRouge(false);
  Canvas.Pen().SetColor(Rouge);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FGrille.Couleurs().Fond);
  // The text below is written even when no GDI+ object could be created; the rectangle alone is
  // then missing.
  if (auto Graphics = CreerGraphicsGdiPlus(Canvas)) DessinerRectangleGdiPlus(*Graphics, Canvas, ARect, 150, 5);
  Canvas.Font().SetColor(Rouge);
  const String Erreur = String(NorvikListe_RS_Erreur);
  const String Texte = Canvas.TextWidth(u" "_s + Erreur + u" "_s) > ARect.Width() ? u"X"_s : Erreur;
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteCentre(Canvas, ARect, u" "_s + Texte + u" "_s, TAlignment::taCenter, {TOptionTexte::otLigneUnique},
                      clNone);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

// The count is read before the figure is drawn: 0 or 1 procedure shows green, 2 or 3 orange, 4 or
// more red. The maximum is updated in an export too, where no figure is drawn, and that is how the
// cells measured by MontrerPireCellule take part.
void TDessinCelluleGrille::DessinerSurdessin(const TMetaInfosCell& AMeta) {
  NORVIK_VERIFIER_DEBOGAGE(FEspionPeinture);
  const Integer Nombre = Integer(FTraceDessin.Procedures.size());
  if (!FGrille.Dessin().EstEnExport()) {
    TCanvas& Canvas = FGrille.GetCanvasDessin();
    const TColor Fond = Nombre <= 1 ? GetCouleurVert(false)
                                    : (Nombre <= 3 ? GetCouleurOrange(false) : GetCouleurRouge(false));
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(Fond);
    Canvas.Font().SetColor(clWhite);
    DessinerTexteCentre(Canvas, AMeta.FCellRect, Format(u" %d "_s, {Nombre}), TAlignment::taCenter,
                        {TOptionTexte::otLigneUnique}, clNone);
  }
  // The strict comparison keeps the first cell that reached the maximum; a later one with the same
  // count does not replace it.
  if (Nombre > FMaxSurdessin) {
    FMaxSurdessin = Nombre;
    FPireCellule = AMeta.FPositionCell;
  }
}

bool TDessinCelluleGrille::ExporterTexteXY(Integer AX, Integer AY, const String& ATexte, TFontStyles AStyle,
                                           TColor ACouleur) {
  TRect Ignore;
  return FGrille.ExporterTexteCellule(Rect(AX, AY, AX, AY), Ignore, 0, ATexte, AStyle, ACouleur);
}

// Gives the x where a grouped row's arrow begins. Rows drawn cell by cell shift by the widths of
// the columns before their level; rows across the list, and rows with a custom column, shift by
// two character widths per level. Without AAvecEcart the gap and the level steps are left out and
// the column widths are kept.
Integer TDessinCelluleGrille::GetDecalageNiveauCumul(const TypeInfoCumul& ACumul, bool AAvecEcart) {
  Integer Resultat = AAvecEcart ? FGrille.GetEcart4() : 0;
  const Integer Pas = 2 * FGrille.TailleCaractere().cx;
  const TListKivDrawInfo& Info = FGrille.FStructPaint.FDrawInfo;
  auto AjouterColonnes = [&](Integer ANombre) {
    // Only the columns drawn at present count: one scrolled out of view takes no room, so it adds
    // nothing.
    for (Integer Col = 0; Col < ANombre && Col < FGrille.ColCount(); ++Col)
      if (FGrille.Geometrie().EstColonneDessinee(Info, Col))
        Resultat += FGrille.GetLargeurColonneBrute(Col) + Info.EffectiveHorzLineWidth;
  };
  if (ACumul.CustomColIndex < 0) {
    if (!EnLigne(ACumul)) {
      // Level 3 starts after columns 0 and 1; level 1 adds no column.
      AjouterColonnes(ACumul.FLevel - 1);
      return Resultat;
    }
    // A row drawn across the list starts after the check column, which keeps its check box.
    Resultat += FGrille.GetLargeurColonneCoche();
    // With characters 7 wide a level step is 14, so level 3 adds 28. The maximum keeps a level of
    // 0 from giving a negative shift.
    if (AAvecEcart) Resultat += Pas * std::max(ACumul.FLevel - 1, Integer(0));
    return Resultat;
  }
  // CustomIndentNegatif cancels that many levels: level 4 with a value of 2 moves by one step, and
  // the shift stops at zero.
  if (AAvecEcart) Resultat += Pas * std::max(ACumul.FLevel - ACumul.CustomIndentNegatif - 1, Integer(0));
  AjouterColonnes(ACumul.CustomColIndex);
  return Resultat;
}

// The text starts at the arrow's position plus its size and a gap. A title row has no arrow, so
// its text starts where the arrow would.
Integer TDessinCelluleGrille::GetIndentationCumul(const TypeInfoCumul& ACumul) {
  Integer Resultat = GetDecalageNiveauCumul(ACumul, true);
  if (ACumul.DessinCumul != TypeDessinCumul::dcTitre) Resultat += GetTailleFlecheCumul() + FGrille.GetEcart4();
  return Resultat;
}

Integer TDessinCelluleGrille::GetTailleFlecheCumul() const { return FGrille.TailleCaractere().cy * 2 / 3; }

Integer TDessinCelluleGrille::GetLargeurBoutonCumul() { return FGrille.GetTailleImageCellule(2); }

bool TDessinCelluleGrille::EstFlecheAffichee(Cardinal ANumero) const {
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  return Interfaceur == nullptr || !Interfaceur->GetAvecArborescence() || Interfaceur->AFils(ANumero);
}

// The rectangle returned is the same whether or not an arrow is painted, so the texts of one level
// line up, in an export too.
TRect TDessinCelluleGrille::DessinerFlecheCumul(const TRect& ARect, const TypeInfoCumul& ACumul,
                                                TListKivDrawState AState) {
  const Integer Gauche = GetDecalageNiveauCumul(ACumul, true);
  if (ACumul.DessinCumul == TypeDessinCumul::dcTitre) return Rect(Gauche, ARect.Top, Gauche, ARect.Bottom);
  const TRect Resultat = Rect(Gauche, ARect.Top, GetIndentationCumul(ACumul), ARect.Bottom);
  if (FGrille.Dessin().EstEnExport()) return Resultat;
  const bool AvecFils = EstFlecheAffichee(ACumul.NumeroArticle);
  // A row without children follows its cumul's setting: no arrow, or one pointing right, grey or not.
  if (!AvecFils &&
      (ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssInvisible || ACumul.FLevel >= ACumul.FLevelMax))
    return Resultat;
  const bool Deploye = AvecFils && ACumul.FEstDeploye;
  const bool Grise = AvecFils ? !ACumul.EstDeployable()
                              : ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssGrisee;
  const bool Selection = AState.Contient(TKivDrawState::gdSelected);
  const TCouleursGrille& Couleurs = FGrille.Couleurs();
  TColor Couleur = Couleurs.GrisFort;
  // Grey wins over the other colours, then white on a selected row or a background that calls for
  // white text, then the accent for an open row.
  if (Grise)
    Couleur = Gris(5);
  else if (Selection || GetCouleurTexteContrastee(
                            FGrille.Dessin().GetCouleurCumul(AState, ACumul.FLevel, ACumul.FLevelMax)) == clWhite)
    Couleur = clWhite;
  else if (Deploye)
    Couleur = Couleurs.Accent;
  const Integer Taille = GetTailleFlecheCumul() - (Deploye ? 1 : 0);
  const Integer H0 = FGrille.TailleCaractere().cy;
  // In a tall row the arrow is centred on the useful height of a line at the top instead of on the
  // whole row. With characters 15 high and a gap of 4 this applies from 23 pixels.
  const TRect Hauteur = ARect.Height() >= H0 + 2 * FGrille.GetEcart4()
                            ? Rect(ARect.Left, ARect.Top, ARect.Right, ARect.Top + FGrille.GetHauteurUtileLigne())
                            : ARect;
  const Integer Genre = Deploye ? 3 : 1;
  if (EstFlecheEnEvidence(ACumul)) {
    const TSize Fleche = TailleFleche(Taille + 4, Genre);
    DessinerFleche(FGrille.GetCanvasDessin(), Gauche - 2, Hauteur.Top + (Hauteur.Height() - Fleche.cy) / 2, Taille + 4,
                   Genre, GetCouleurBleu(false), GetCouleurBleu(true));
    return Resultat;
  }
  const TSize Fleche = TailleFleche(Taille, Genre);
  DessinerFleche(FGrille.GetCanvasDessin(), Gauche, Hauteur.Top + (Hauteur.Height() - Fleche.cy) / 2, Taille, Genre,
                 Couleur, Couleur);
  return Resultat;
}

// True for the arrow of the current row while keyboard folding is on, the grid has the focus and
// that row is not selected. A row in the fixed part is refused first, or the rank computed next,
// counted from 1, would fall below 1.
bool TDessinCelluleGrille::EstFlecheEnEvidence(const TypeInfoCumul& ACumul) const {
  if (!FGrille.RepliParClavier() || !FGrille.hasFocus()) return false;
  const Integer Row = FGrille.CelluleCourante().Y;
  Cardinal Article = 0;
  return Row >= FGrille.FixedRows() &&
         !FGrille.FLignesSelectionnees.Contient(Cardinal(Row - FGrille.FixedRows() + 1)) && ACumul.Initialized &&
         FGrille.GetNumeroArticleLigne(Row, Article, false) && Article == ACumul.NumeroArticle;
}

// Each button is a square centred in the row's height. In an export the places are computed but
// nothing is painted, so the text starts at the same x as on screen.
TRect TDessinCelluleGrille::DessinerBoutonsCumul(const TRect& ARect, const TypeInfoCumul& ACumul,
                                                 TListKivDrawState AState) {
  Integer X = GetIndentationCumul(ACumul);
  if (ACumul.BoutonsCumul.empty()) return Rect(X, ARect.Top, X, ARect.Bottom);
  const Integer Cote = GetLargeurBoutonCumul();
  const TColor Couleur = AState.Contient(TKivDrawState::gdSelected) ? clWhite : FGrille.Couleurs().Accent;
  const Integer Debut = X;
  for (std::size_t I = 0; I < ACumul.BoutonsCumul.size(); ++I) {
    if (I > 0) X += FGrille.GetEcart3();
    const TRect Bouton =
        Rect(X, ARect.Top + (ARect.Height() - Cote) / 2, X + Cote, ARect.Top + (ARect.Height() + Cote) / 2);
    if (!FGrille.Dessin().EstEnExport()) {
      TDebuggerListeImage::TracePelmFontChar(String(QChar(char16_t(C_icon_plus))));
      DessinerInfoChar(
          FGrille.GetCanvasDessin(), Bouton,
          TypeInfoChar::CreateBasic(C_icon_plus, Couleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
          TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
    }
    X += Cote;
  }
  return Rect(Debut, ARect.Top, GetXFinBoutonsCumul(ACumul), ARect.Bottom);
}

// Must follow the steps of the loop in DessinerBoutonsCumul: 3 buttons of 16 with gaps of 3 take
// 54, then a gap of 2 separates them from the text, 56 in all. Without buttons there is no gap.
Integer TDessinCelluleGrille::GetXFinBoutonsCumul(const TypeInfoCumul& ACumul) {
  const Integer Debut = GetIndentationCumul(ACumul);
  const Integer Nombre = Integer(ACumul.BoutonsCumul.size());
  if (Nombre == 0) return Debut;
  return Debut + Nombre * GetLargeurBoutonCumul() + (Nombre - 1) * FGrille.GetEcart3() + FGrille.GetEcart2();
}

TListKivDrawState TDessinCelluleGrille::EtatsCellule(const TypeInfosCell& AInfosCell, TKivDrawState AAlternance) {
  TListKivDrawState Etats;
  if (AInfosCell.Alterne) Etats.Include(AAlternance);
  if (AInfosCell.NonEditable) Etats.Include(TKivDrawState::gdNotEditable);
  return Etats;
}

void TDessinCelluleGrille::AjouterEtatsCellule(const TypeInfosCell& AInfosCell, TListKivDrawState& AState) const {
  AState = AState + EtatsCellule(AInfosCell, FGrille.AlternancePeinture());
}

// A change of value clears the trace and the maximum and repaints the grid; the same value does
// nothing, so a restart takes a switch off and then on.
void TDessinCelluleGrille::SetEspionPeinture(bool AValeur) {
  if (AValeur == FEspionPeinture) return;
  FEspionPeinture = AValeur;
  FTraceDessin = TypeTraceDessin();
  FProfondeurTrace = 0;
  FMaxSurdessin = 0;
  FPireCellule = {-1, -1};
  FGrille.Invalidate();
}

// Only the outermost procedure is recorded. If one painting procedure calls another, the first
// adds its name at depth 0 and the second merely raises the depth, so the pair counts once.
void TDessinCelluleGrille::DebutTraceDessin(const char16_t* ANom) {
  if (!FEspionPeinture) return;
  if (FProfondeurTrace == 0) FTraceDessin.Procedures.append(String::fromUtf16(ANom));
  ++FProfondeurTrace;
}

// Unlike the opening call this one does not test the spy; the floor at 0 absorbs a closing call
// whose opening was ignored because the spy was off.
void TDessinCelluleGrille::FinTraceDessin() { FProfondeurTrace = std::max(FProfondeurTrace - 1, Integer(0)); }

void TDessinCelluleGrille::SetLibellesCreation(const String& ACourt, const String& ALong) {
  FLibelleCreationCourt = ACourt;
  FLibelleCreationLong = ALong;
  FGrille.Invalidate();
}

// A reference into the grid's paint structure, not a copy, so it follows later changes made there.
const TRect& TDessinCelluleGrille::RectClickCreation() const { return FGrille.FStructPaint.FRectClickCreation; }
