/*
 * Turns presses, moves and releases of the mouse on the grid into editing, selection, deployment
 * of cumuls, opened links and clicks on the controls drawn in cells. PreparerAppui keeps the press
 * point, and AppuiSurPlace measures later moves against it to tell a click from a drag. A control
 * that captures the mouse is held in FControleCapture until its release. ChoisirCurseur notes the
 * link target in FCibleLienSurvole, and RelacherCellule looks for an HTML link only when one is
 * noted there. Selection, editing and geometry are left to the grid's other parts, and the owner
 * is told of what it may act on.
 */
#include "listes/listes/grille/SourisGrille.h"

#include "fenetres/fenetres/UtilDisposition.h"
#include "html/ZvDrawHTML.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QUrl>

#include <cstdlib>
#include <utility>

namespace {

// Alt is not looked at here: a caller that must exclude it tests it as well, as the editing branch
// of AppuyerCellule does.
bool SansModificateur(TShiftState AShift) {
  return !AShift.Contient(TShiftStateItem::ssShift) && !AShift.Contient(TShiftStateItem::ssCtrl);
}

}  // namespace

// The gesture part hears of the press first, even when the press then stops here. The press point
// and the last cell reached change only when no cell is tracked.
bool TSourisGrille::PreparerAppui(Integer AX, Integer AY) {
  FGrille.Geste().NouvelAppui();
  if (FGrille.Edition().CelluleSuivie()) {
    // The entry over the cell keeps the press.
    DonnerFocusSiPossible(&FGrille);
    return false;
  }
  FGrille.ReinitialiserRecherche();
  // No cell a range can reach equals {-1, -1}, so the first one reached by this press is taken as
  // new.
  FDerniereCelluleEtendue = {-1, -1};
  FGrille.FPointAppui = {AX, AY};
  // Outside an active window the focus cannot come; only a control that keeps it (an entry it refuses to leave)
  // stops the press.
  const bool Accepte = DonnerFocusSiPossible(&FGrille) || !FGrille.isActiveWindow();
  // A press that stops here must not leave the grid holding the mouse.
  if (!Accepte) FGrille.releaseMouse();
  return Accepte;
}

// Each axis is tested apart and the bounds are strict: with a distance of 5, a move of 4 pixels on
// both axes is still on the spot, a move of 5 on either axis is not.
bool TSourisGrille::AppuiSurPlace(Integer AX, Integer AY) const {
  const TPoint Appui = FGrille.FPointAppui;
  // Only two negative coordinates together mean that no press was kept.
  if (Appui.X < 0 && Appui.Y < 0) return false;
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  return std::abs(AX - Appui.X) < Distance && std::abs(AY - Appui.Y) < Distance;
}

bool TSourisGrille::AppuyerDrawControl(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  if (FDisposition.ModeTableur()) return false;
  // A border under the mouse is sized, whatever control stands next to it.
  Integer Etat = 0;
  Integer Indice = -1;
  Integer Position = 0;
  FGrille.Geometrie().CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
  if (Etat != 0) return false;
  TDrawControl* const Controle =
      FGrille.Survol().TrouverDrawControl(AX, AY, FGrille.Survol().GetCadranAuPoint({AX, AY}), 1, false);
  if (Controle == nullptr) return false;
  // The answer is left aside: the press goes on to the control whether or not the grid took the
  // focus.
  PreparerAppui(AX, AY);
  // Another button over the control counts as handled, though the control is told nothing of it.
  if (AButton != TMouseButton::mbLeft) return true;
  Controle->SourisEnfoncee(AShift, AX, AY);
  FGrille.Survol().PresenterBitmap();
  if (Controle->CaptureSouris()) FControleCapture = Controle->RefFaible();
  return true;
}

bool TSourisGrille::RelacherDrawControl() {
  // The capture is emptied before the control is told, so code that comes back here from
  // SourisRelachee finds none and the release is given once.
  TDrawControl* const Controle = std::exchange(FControleCapture, {}).Get();
  if (Controle == nullptr) return false;
  // The control gets an empty shift state and the point 0, 0, so it cannot learn from them where
  // the button came up.
  Controle->SourisRelachee({}, 0, 0);
  FGrille.Survol().PresenterBitmap();
  return true;
}

// The control acts first and the owner is told afterwards, with the article, the column and the
// kind of control worked out from the point. On a disabled grid neither happens.
void TSourisGrille::CliquerDrawControl(TDrawControl* AControle, Integer AX, Integer AY) {
  NORVIK_VERIFIER(AControle != nullptr);
  if (!FGrille.GetEnabled()) return;
  AControle->Cliquer();
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  // Starts at 0, which is what the owner receives for a control above the data rows.
  Cardinal Article = 0;
  if (Cellule.Y >= FGrille.FixedRows()) FGrille.GetNumeroArticleLigne(Cellule.Y, Article, false);
  const TypeCadran Cadran = FGrille.Survol().GetCadranAuPoint({AX, AY});
  FProprietaire.SurDrawControlClick(AControle, Article,
                                    Cellule.X >= 0 ? FGrille.ColonnesGrille().GetInfoColonneGrille(Cellule.X) : nullptr,
                                    TGestionnaireDrawControls::GetKindDrawControl(AControle, Cadran));
}

// A bottom cell is looked for first, and it needs a column. Without one the right side is tried,
// where a missing column is accepted: the double click then counts as handled, but no column
// action runs.
bool TSourisGrille::DoubleCliquerCelluleFixe(Integer AX, Integer AY) {
  const TMetaInfosCell* Meta = FGrille.Geometrie().GetMetaInfosCellAuPoint({AX, AY}, TypeCadran::cBottom);
  const bool Bas = Meta != nullptr && Meta->FCadran == TypeCadran::cBottom && Meta->FInfoCol != nullptr;
  if (!Bas) {
    Meta = FGrille.Geometrie().GetMetaInfosCellAuPoint({AX, AY}, TypeCadran::cRight);
    if (Meta == nullptr || Meta->FCadran != TypeCadran::cRight) return false;
  }
  // The column's action may paint again, which fills the matrix anew.
  const TListCoord Cellule = Meta->FPositionCell;
  TAbstractInfoColonneBase* const Colonne = Meta->FInfoCol;
  // Set up before the tracking starts, so that the cell is forgotten and the grid repainted once
  // the column's action is over.
  const TALaSortie Fin([this] {
    FGrille.Edition().OublierCelluleSuivie();
    FGrille.Invalidate();
  });
  // Meta is read here for the last time; what follows uses only the copies.
  FGrille.Edition().SuivreCelluleRect(Cellule, Meta->FCellRect);
  // With a RowCount of 10, a cell at row 12 reaches its column as bottom row 2.
  if (Bas) {
    // The column counts the bottom rows from 0, as for their hints.
    Colonne->DoubleClickFixedBottomRow(Cellule.X, Cellule.Y - FGrille.RowCount());
  } else if (Colonne != nullptr) {
    TypeToucheDeValidation Touche = TypeToucheDeValidation::tvAucune;
    bool Continuer = false;
    Colonne->AppliquerProcedureEdition(Cellule.X, Cellule.Y, Touche, Continuer);
  }
  return true;
}

// The cases are tried in order and the first that fits ends the press: right button, point off the
// list, fixed first column, cumul row, edition, selection, creation row, then a possible move. A
// cumul row reaches edition and selection only when it is selectable and the press is off its
// arrow.
TSourisGrille::TypeSuiteAppui TSourisGrille::AppuyerCellule(TMouseButton AButton, TShiftState AShift, Integer AX,
                                                            Integer AY) {
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  const Integer FixedRows = FGrille.FixedRows();
  const TListOptions Options = FGrille.Options();
  if (AButton == TMouseButton::mbRight) {
    if (Cellule.Y >= FixedRows && Cellule.X >= 0) {
      if (!Options.Contient(TListOption::goCellSelect)) {
        if (!FGrille.Selection().EstLigneSelectionnee(Cardinal(Cellule.Y - FixedRows + 1)))
          FGrille.Selection().SelectionnerLigneSeule(Cellule);
      } else if (!FGrille.Selection().CelluleDansSelection(FGrille.Geometrie().GetDebutSpan(Cellule))) {
        // Reached only when the start of the span is not selected: a right press on any part of a
        // merged cell that is already selected changes nothing.
        FGrille.Selection().SelectionnerCellule(Cellule);
      }
    }
    return TypeSuiteAppui::saSignaler;
  }
  if (AButton != TMouseButton::mbLeft) return TypeSuiteAppui::saSignaler;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  // The position is tested as bits: 2 is set for a point below the list (2) and for the footer
  // corner (3), but not for one on the right only (1).
  if (Cellule.X < 0 || (TGeometrieGrille::GetPositionHorsListe({AX, AY}, DrawInfo) & 2) != 0)
    return TypeSuiteAppui::saSignaler;
  // FixedRows - 1 lets the last title row in too. EditerCellule comes last because it opens the
  // entry; when it refuses, the press goes on through the cases below.
  if (FGrille.ModeColonnesFixes() && Cellule.X == 0 && Cellule.Y >= FixedRows - 1 &&
      !(FGrille.EstLigneCreation(Cellule) && FGrille.KivOptions().Contient(TKivOption::AvecCreation)) &&
      FGrille.Edition().EditerCellule(Cellule))
    return TypeSuiteAppui::saSansSignal;
  TypeInfoCumul Cumul;
  if (Cellule.Y >= FixedRows && FGrille.GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0) {
    // The left end is included and the right one is not: with an offset of 16 and an indentation
    // of 32, the arrow holds X from 16 to 31.
    const bool DansFleche = AX >= FGrille.DessinCellule().GetDecalageNiveauCumul(Cumul, true) &&
                            AX < FGrille.DessinCellule().GetIndentationCumul(Cumul);
    // A double click off the arrow toggles the cumul, unless it is editable, in which case the
    // edition test below decides. The arrow is left out because each release on it already
    // toggles.
    if (AShift.Contient(TShiftStateItem::ssDouble) && Cumul.EstDeployable() && !DansFleche &&
        !Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable)) {
      Cardinal Article = 0;
      if (FGrille.GetNumeroArticleLigne(Cellule.Y, Article, true))
        FGrille.Selection().DeployerCumul(Cumul, !Cumul.FEstDeploye, Article);
      return TypeSuiteAppui::saSignaler;
    }
    if (!DansFleche && FGrille.Edition().EstActionEditionClic(Cellule, AButton, AShift)) {
      // An entry opens on the deepest level, repetitions aside, or on a level marked editable.
      // Elsewhere the edition click is used up without opening one.
      const bool Detail = Cumul.FLevel == Cumul.FLevelMax && Cumul.FCelluleCumul != TypeCelluleCumul::ccRepetition;
      if (Detail || Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable))
        FGrille.Edition().EditerCellule(Cellule, 1, AX, AY);
      return TypeSuiteAppui::saSignaler;
    }
    // A press on the arrow leaves the selection as it is; the toggle waits for the release, in
    // RelacherCellule.
    if (DansFleche || !Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable))
      return TypeSuiteAppui::saSignaler;
  }
  if (FGrille.KivOptions().Contient(TKivOption::AvecModification) && FGrille.EstEditable() &&
      SansModificateur(AShift) && !AShift.Contient(TShiftStateItem::ssAlt) && Cellule.Y >= FixedRows &&
      FGrille.Edition().EstActionEditionClic(Cellule, AButton, AShift)) {
    // The selection is settled before the entry opens. In row mode a row that is already selected
    // keeps the others selected with it.
    if (Options.Contient(TListOption::goCellSelect))
      FGrille.Selection().SelectionnerCellule(Cellule);
    else if (!FGrille.Selection().EstLigneSelectionnee(Cardinal(Cellule.Y - FixedRows + 1)))
      FGrille.Selection().SelectionnerLigneSeule(Cellule);
    FGrille.Edition().EditerCellule(Cellule, 1, AX, AY);
  } else if (FGrille.Selection().SelectionnerSurClic(Cellule, AShift)) {
    // A single value is pending at a time, so drag and drop goes before deletion when the grid has
    // both options.
    if (FGrille.KivOptions().Contient(TKivOption::AvecDragDrop))
      FGrille.FActionEnAttente = 64;
    else if (FGrille.Editable() && FGrille.KivOptions().Contient(TKivOption::AvecSuppression))
      FGrille.FActionEnAttente = 8;
  } else if (FGrille.EstLigneCreation(Cellule) && FGrille.Editable() && Cellule.X >= 0) {
    // The creation row is considered only after SelectionnerSurClic has refused the press.
    return TypeSuiteAppui::saCreation;
  } else {
    return TypeSuiteAppui::saDeplacement;
  }
  return TypeSuiteAppui::saSignaler;
}

bool TSourisGrille::DeplacerControleCapture(TShiftState AShift, Integer AX, Integer AY) {
  // Only the cursor's choice finds the link under the mouse again.
  FCibleLienSurvole.clear();
  TDrawControl* const Capture = FControleCapture.Get();
  if (!AShift.Contient(TShiftStateItem::ssLeft) || Capture == nullptr) return false;
  Integer X = AX;
  Integer Y = AY;
  // AjusterPoint may change the copies and decides whether the control hears of the move. A
  // refused move still answers true, so the caller does not see it as free for anything else.
  if (Capture->AjusterPoint(X, Y)) {
    Capture->SourisDeplacee(AShift, X, Y);
    FGrille.Survol().PresenterBitmap();
  }
  return true;
}

void TSourisGrille::EtendreSelection(TShiftState AShift, Integer AX, Integer AY) {
  const TListOptions Options = FGrille.Options();
  const TKivOptions KivOptions = FGrille.KivOptions();
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  // Near the press point nothing changes, so coming back there leaves the range as it was. Rows
  // from RowCount on are the bottom rows and cannot be reached by a range.
  if (!AShift.Contient(TShiftStateItem::ssLeft) || !Options.Contient(TListOption::goRangeSelect) ||
      !KivOptions.Contient(TKivOption::AvecMultiSelec) || AppuiSurPlace(AX, AY) || FGrille.FPointAppui.X < 0 ||
      Cellule.X < 0 || Cellule.Y < FGrille.FixedRows() || Cellule.Y >= FGrille.RowCount())
    return;
  if (Options.Contient(TListOption::goCellSelect)) {
    const QList<TListCoord>& Cellules = FGrille.Selection().CellulesSelectionnees();
    // The first cell reached counts too: a press dragged onto the next cell takes both.
    if (!(FDerniereCelluleEtendue == Cellule) && !Cellules.isEmpty()) {
      // The block is asked for again from the first selected cell, not added to from the last cell
      // reached.
      FGrille.Selection().SelectionnerBlocCellules(Cellules.first(), Cellule);
      FGrille.Geste().MarquerSelection();
      FProprietaire.SignalerSelectionStatistiques();
    }
    FDerniereCelluleEtendue = Cellule;
  } else if (!KivOptions.Contient(TKivOption::AvecDragMulti) && !KivOptions.Contient(TKivOption::AvecDragDrop) &&
             Cellule.Y != FDerniereCelluleEtendue.Y) {
    // Only the row was compared: moving sideways within it does nothing. Both drag options are
    // excluded, since a held left button then serves to drag the rows.
    FDerniereCelluleEtendue = Cellule;
    if (FGrille.GetNombreLignesSelectionnees() > 0) FGrille.Selection().EtendreSelectionLignes(Cellule);
    FGrille.Geste().MarquerSelection();
    FProprietaire.SignalerSelectionStatistiques();
  }
}

void TSourisGrille::ChoisirCurseur(Integer AX, Integer AY) {
  Integer Etat = 0;
  Integer Indice = -1;
  Integer Position = 0;
  FGrille.Geometrie().CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
  // State 2 is a border sized sideways, state 1 one sized up and down, and 0 means no border.
  TCursor Curseur = Etat == 2 ? crSizeWE : (Etat == 1 ? crSizeNS : crDefault);
  // A border goes before a link: the target stays empty there, so a release cannot open a link
  // that the cursor did not announce.
  FCibleLienSurvole = Etat == 0 ? CibleLienHtmlAuPoint({AX, AY}) : String();
  if (!FCibleLienSurvole.isEmpty()) {
    Curseur = crHandPoint;
  } else if (Etat == 0) {
    // A link or a mail address under the mouse shows the hand.
    const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
    // The rectangle passed is empty because only the kind of cell is read from the answer.
    TypeInfosCell Infos;
    if (Cellule.X >= 0 && Cellule.Y >= FGrille.FixedRows() &&
        FGrille.GetInfosCellColonne(Cellule.X, Cellule.Y, TRect(), Infos) &&
        (Infos.FDrawCell == TypeDrawCell::dwLink || Infos.FDrawCell == TypeDrawCell::dwMail))
      Curseur = crHandPoint;
  }
  if (Curseur != FGrille.GetCursor()) FGrille.SetCursor(Curseur);
}

bool TSourisGrille::RelacherControle(bool ASurPlace, Integer AX, Integer AY) {
  if (FDisposition.ModeTableur()) {
    // No control can be waiting for its release here, since AppuyerDrawControl takes none in this
    // mode.
    FGrille.Selection().MettreAJourStatistiquesSelection();
    return true;
  }
  // A release away from the press point skips the search, so it can end a capture but never click
  // a control.
  TDrawControl* const Controle =
      ASurPlace ? FGrille.Survol().TrouverDrawControl(AX, AY, FGrille.Survol().GetCadranAuPoint({AX, AY}), 1, false)
                : nullptr;
  // Off every control, even on the spot, the control that held the press is let go and the release ends there.
  if (Controle == nullptr) return RelacherDrawControl();
  // Dropped before the click, so that code run by it finds no capture. On this path the control
  // gets Cliquer and not SourisRelachee.
  FControleCapture = {};
  CliquerDrawControl(Controle, AX, AY);
  FGrille.Survol().PresenterBitmap();
  return true;
}

bool TSourisGrille::RelacherCellule(TMouseButton AButton, TShiftState AShift, bool ASurPlace, Integer AX, Integer AY) {
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  if ((TGeometrieGrille::GetPositionHorsListe({AX, AY}, DrawInfo) & 2) != 0) return false;
  // The owner hears of the HTML nodes whatever the button, before the selection or a click can
  // change what is painted.
  SignalerNoeudsHtml(true, AX, AY);
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  const Integer FixedRows = FGrille.FixedRows();
  const TKivOptions KivOptions = FGrille.KivOptions();
  const bool Gauche = AButton == TMouseButton::mbLeft;
  if (Gauche && ASurPlace && Cellule.X >= 0 && Cellule.Y >= FixedRows && SansModificateur(AShift) &&
      KivOptions.Contient(TKivOption::AvecMultiSelec) && KivOptions.Contient(TKivOption::AvecDragMulti) &&
      !FGrille.Options().Contient(TListOption::goRangeSelect)) {
    // The press kept the selection for a drag that did not come.
    if (FGrille.Options().Contient(TListOption::goCellSelect)) {
      // With three cells selected, a plain click on one of them leaves that one alone selected;
      // when it is the only one already, nothing is selected again.
      if (!(FGrille.Selection().CellulesSelectionnees().size() == 1 &&
            FGrille.Selection().CelluleDansSelection(FGrille.Geometrie().GetDebutSpan(Cellule))))
        FGrille.Selection().SelectionnerCellule(Cellule);
    } else if (!(FGrille.GetNombreLignesSelectionnees() == 1 &&
                 FGrille.Selection().EstLigneSelectionnee(Cardinal(Cellule.Y - FixedRows + 1)))) {
      FGrille.Selection().SelectionnerLigneSeule(Cellule);
    }
  }
  // Only a left release on the spot over a data cell acts from here on. The others still answer
  // true, as false is kept for a release below the list.
  if (!Gauche || !ASurPlace || Cellule.X < 0 || Cellule.Y < FixedRows) return true;
  TypeInfoCumul Cumul;
  // The arrow comes first, then a cumul button, then an HTML link, and last the cell's own mail or
  // link; the first that applies takes the click.
  if (FGrille.GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0 && Cumul.EstDeployable() &&
      AX >= FGrille.DessinCellule().GetDecalageNiveauCumul(Cumul, true) &&
      AX < FGrille.DessinCellule().GetIndentationCumul(Cumul)) {
    Cardinal Article = 0;
    if (FGrille.GetNumeroArticleLigne(Cellule.Y, Article, true))
      FGrille.Selection().DeployerCumul(Cumul, !Cumul.FEstDeploye, Article);
  } else if (!CliquerBoutonCumul(Cellule, Cumul, AX)) {
    // The last move must have noted a target, and the link is then searched again under the point,
    // since a paint may have replaced the documents meanwhile. The owner can still refuse the
    // navigation.
    THtmlContent* const Lien = FCibleLienSurvole.isEmpty() ? nullptr : LienHtmlAuPoint({AX, AY});
    if (Lien == nullptr)
      CliquerCellule(Cellule);
    else if (FProprietaire.SurAvantNavigation(Cellule, Lien))
      OuvrirLienCellule(Lien->FURL.trimmed());
  }
  return true;
}

void TSourisGrille::CliquerTitre(Integer AX, Integer AY) {
  if (FDisposition.NombreTris() <= 0) return;
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  // With titles 40 pixels high, Y from 0 to 39 is accepted.
  if (AY < 0 || AY >= FGrille.Geometrie().GetHauteurTitres(DrawInfo)) return;
  if (const TAbstractInfoColonneBase* const Colonne = FGrille.Geometrie().GetColonneA(AX))
    FProprietaire.SurClicTitre(Colonne->Nom, {AX, AY});
}

void TSourisGrille::CliquerCellule(const TListCoord& ACell) {
  TypeInfosCell Infos;
  if (!FGrille.GetInfosCellColonne(ACell.X, ACell.Y, TRect(), Infos)) return;
  // The text shown is itself the address, or what the column's link procedure receives; a blank
  // one does nothing.
  const String Texte = Infos.FTexte.trimmed();
  if (Texte.isEmpty()) return;
  if (Infos.FDrawCell == TypeDrawCell::dwMail) {
    // The address is the whole path: a query or a second address cannot ride along.
    QUrl Url;
    Url.setScheme(u"mailto"_s);
    // DecodedMode takes the text literally: "a?b" becomes the path "a%3Fb" once encoded, and not a
    // path followed by a query.
    Url.setPath(Texte, QUrl::DecodedMode);
    OuvrirLienCellule(Url.toString(QUrl::FullyEncoded));
  } else if (Infos.FDrawCell == TypeDrawCell::dwLink) {
    Cardinal Article = 0;
    // A link procedure replaces the opening altogether: when it is set but the row gives no
    // article, nothing opens.
    if (Infos.FLinkProc && FGrille.GetNumeroArticleLigne(ACell.Y, Article, false))
      Infos.FLinkProc(Article, Texte);
    else if (!Infos.FLinkProc)
      OuvrirLienCellule(Texte);
  }
}

bool TSourisGrille::CliquerBoutonCumul(const TListCoord& ACell, const TypeInfoCumul& ACumul, Integer AX) {
  if (ACumul.FLevel <= 0) return false;
  TRect Bouton;
  // GetBoutonCumulA compares only X, so the height of the click within the row does not matter.
  const Integer Indice =
      FGrille.Survol().GetBoutonCumulA(ACumul, AX, FGrille.Geometrie().CellRect(ACell.X, ACell.Y, false), Bouton);
  Cardinal Article = 0;
  // Past this test the index is valid for BoutonsCumul, which the search walked to find it.
  if (Indice < 0 || !FGrille.GetNumeroArticleLigne(ACell.Y, Article, false)) return false;
  return FProprietaire.SurBoutonCumul(Article, ACumul.BoutonsCumul[std::size_t(Indice)], Bouton);
}

void TSourisGrille::OuvrirLienCellule(const String& AUrl) {
  // Cell texts may come from a server: only web and mail addresses open, and no other form is tried.
  if (SchemaUrlAutorise(AUrl)) OuvrirAvecShell(AUrl, u"open"_s, {}, String());
}

THtmlContent* TSourisGrille::ContenuHtmlAuPoint(const TPoint& APoint) const {
  // The documents painted last lie over the earlier ones.
  const std::vector<THtmlDocument*> Documents = FGrille.Dessin().DocumentsAffiches();
  for (auto Document = Documents.rbegin(); Document != Documents.rend(); ++Document) {
    THtmlContent* Contenu = nullptr;
    // A hit that gives no content does not stop the search: the document beneath is asked next.
    if ((*Document)->HitTest(APoint.X, APoint.Y, Contenu) && Contenu != nullptr) return Contenu;
  }
  return nullptr;
}

void TSourisGrille::SignalerNoeudsHtml(bool ARelachement, Integer AX, Integer AY) {
  std::vector<THtmlBlock*> Blocs;
  std::vector<THtmlInLine*> EnLigne;
  // The documents painted last lie over the earlier ones.
  const std::vector<THtmlDocument*> Documents = FGrille.Dessin().DocumentsAffiches();
  // The loop ends as soon as one document fills either list, so the owner never gets the nodes of
  // two documents mixed.
  for (auto Document = Documents.rbegin(); Document != Documents.rend() && Blocs.empty() && EnLigne.empty(); ++Document)
    (*Document)->GetContentsAt({AX, AY}, Blocs, EnLigne);
  if (Blocs.empty() && EnLigne.empty()) return;
  FProprietaire.SurNoeudsHtmlSouris(ARelachement, FGrille.Geometrie().MouseCoord(AX, AY), Blocs, EnLigne);
}

THtmlContent* TSourisGrille::LienHtmlAuPoint(const TPoint& APoint) const {
  THtmlContent* const Contenu = ContenuHtmlAuPoint(APoint);
  // The content hit may be a piece of text inside the link, so the search climbs to the link that
  // holds it.
  THtmlContent* const Lien = Contenu != nullptr ? THtmlDocument::GetAHrefParent(Contenu) : nullptr;
  // A link with a blank target counts as none, and a click on it goes on to the cell itself.
  return Lien != nullptr && !Lien->FURL.trimmed().isEmpty() ? Lien : nullptr;
}

// The target is returned as text, so it can be kept after the document that holds the link is
// gone.
String TSourisGrille::CibleLienHtmlAuPoint(const TPoint& APoint) const {
  const THtmlContent* const Lien = LienHtmlAuPoint(APoint);
  return Lien != nullptr ? Lien->FURL.trimmed() : String();
}
