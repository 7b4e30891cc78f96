/*
 * Runs drag and drop for a grid, both as the source of a drag and as the place where one is
 * dropped. SuivreSouris has PreparerDrag build the drag object from the pressed cell, and
 * CommencerDrag hands that object over and starts the scrolling timer. While it moves, SuivreDrag
 * works out the destination cell, lets the owner decide and has the drop zone marked.
 * RecevoirDepot handles drops coming from elsewhere and TerminerDrag the end of the grid's own
 * drag; both use the destination left by the last move and then clear it.
 */
#include "listes/listes/grille/GlisserGrille.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SourisGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>

namespace {

// The drag feedback again, once the cursor has left the grid at the start of a drag.
constexpr Cardinal MessageDragHorsGrille = 0x2401;
// DefilerPendantDrag scrolls by at most one column and one row per call, so this interval sets the
// scrolling speed.
constexpr Cardinal DelaiDefilementDrag = 250;

}  // namespace

bool TGlisserGrille::SuivreSouris(TShiftState AShift, Integer AX, Integer AY) {
  if (FDragControl) {
    // Moves reach the grid during its drag only when sent to it directly; the drag machinery takes the others.
    TGlisserDeposer::Deplacer(FGrille.ClientToScreen({AX, AY}));
    return true;
  }
  // PreparerDrag comes last because it creates the drag object and calls the owner, which must not
  // happen while the mouse is still at the press point or when range selection owns the gesture.
  if (!AShift.Contient(TShiftStateItem::ssLeft) || FGrille.FPointAppui.X < 0 ||
      FGrille.Souris().AppuiSurPlace(AX, AY) || FGrille.Options().Contient(TListOption::goRangeSelect) ||
      FGrille.Geometrie().MouseCoord(AX, AY).X < 0 || !PreparerDrag())
    return false;
  // Stored before the drag begins, since CommencerDrag checks whether this point is still inside
  // the client area.
  FPointDrag = {AX, AY};
  BeginDrag(FGrille, true, {AX, AY});
  return true;
}

bool TGlisserGrille::PreparerDrag() {
  // The dragged cell is the one pressed, not the one now under the mouse; title rows are never
  // dragged from here.
  const TListCoord Cellule = FGrille.Geometrie().MouseCoord(FGrille.FPointAppui.X, FGrille.FPointAppui.Y);
  if (Cellule.X < 0 || Cellule.Y < FGrille.FixedRows()) return false;
  TypeInfoCumul Cumul;
  const bool AvecCumul = FGrille.GetInfoCumulLigne(Cellule.Y, Cumul) && Cumul.FLevel > 0;
  // Detail holds for a row without a subtotal, for the deepest level, or for a subtotal with
  // ocSupprimableParDrag. Level 1 of 3 without that option is not one, so it can only be dragged
  // through the move request below.
  const bool Detail = !AvecCumul || Cumul.FLevel == Cumul.FLevelMax ||
                      Cumul.OptionsCumul.Contient(TypeOptionCumul::ocSupprimableParDrag);
  const bool Suppression = Detail && FGrille.RequeteSuppression(Cellule);
  if (!Suppression && !(FGrille.FActionEnAttente == 64 && FGrille.RequeteDeplacement(Cellule))) return false;
  TPossede<TDragControlNorvik> Drag(
      new TDragControlNorvik(&FGrille, Suppression ? TDragAction::dlaSuppression : TDragAction::dlaAucun));
  Drag->Title = FProprietaire.SurDragTitle(Cellule);
  // The owner's title wins, then the cell's hint, then the subtotal's text. A subtotal that is
  // neither Detail nor ocDraggable gets no fallback, so without an owner's title it is not
  // dragged.
  if (Drag->Title.isEmpty() && (Detail || Cumul.OptionsCumul.Contient(TypeOptionCumul::ocDraggable))) {
    TypeInfosCell Infos;
    if (FGrille.GetInfosCellColonne(Cellule.X, Cellule.Y, TRect(), Infos)) Drag->Title = Infos.ToHint();
    if (Drag->Title.isEmpty() && AvecCumul) Drag->Title = Cumul.Texte;
  }
  FOrigineDrag = Cellule;
  FDestinationDrag = {-1, -1};
  // The origin is already set when the owner is called; a missing title or a refusal takes it
  // back, so PretACommencer finds nothing to start.
  if (Drag->Title.isEmpty() || !FProprietaire.SurDragCreate(Drag.Get())) {
    FOrigineDrag = {-1, -1};
    return false;
  }
  FDragPrepare = std::move(Drag);
  return true;
}

bool TGlisserGrille::PretACommencer() {
  if (FOrigineDrag.X >= 0 && FDragPrepare) return true;
  // A prepared object without an origin is dropped, so that it cannot serve a later drag.
  FDragPrepare = nullptr;
  return false;
}

TDragControlNorvik* TGlisserGrille::CommencerDrag() {
  NORVIK_VERIFIER(FDragPrepare && FOrigineDrag.X >= 0);
  // The prepared object leaves FDragPrepare and goes to the caller; FDragControl only refers to it
  // until TerminerDrag clears it.
  FDragControl = FDragPrepare.Detacher();
  FGrille.SetTimer(TNorvikListe::TimerDefilementDrag, DelaiDefilementDrag);
  if (!FGrille.ClientRect().Contains(FPointDrag)) FGrille.PostMessage(MessageDragHorsGrille, 0, 0);
  return FDragControl;
}

void TGlisserGrille::SurvolerDrag(TObject* ASource, Integer AX, Integer AY, TDragState AEtat, bool& AAccepte) {
  auto* const Drag = dynamic_cast<TDragControlNorvik*>(ASource);
  if (Drag == nullptr) return;
  // The grid's own drags need no option. Those from another control need AvecDragDrop here, and in
  // the source too when it is a grid; otherwise AAccepte is left as received.
  if (Drag->Control() != &FGrille) {
    const auto* const Autre = dynamic_cast<const TNorvikListe*>(Drag->Control());
    if (!FGrille.KivOptions().Contient(TKivOption::AvecDragDrop) ||
        (Autre && !Autre->KivOptions().Contient(TKivOption::AvecDragDrop)))
      return;
  }
  AAccepte = SuivreDrag(*Drag, AX, AY, AEtat);
}

bool TGlisserGrille::SuivreDrag(TDragControlNorvik& ADrag, Integer AX, Integer AY, TDragState AEtat) {
  if (AEtat == TDragState::dsDragLeave && ADrag.Cancelling()) {
    // The drag ends: the acceptance seen at the last move stands; a drop keeps its destination.
    FRectDepot = TRect();
    // TerminerDrag and RecevoirDepot still need the destination after a drop; a cancelled drag has
    // no use for it.
    if (!ADrag.Dropped()) FDestinationDrag = {-1, -1};
    FGrille.Survol().PresenterBitmap();
    if (ADrag.DragTarget() != nullptr && ADrag.DragTarget() != &FGrille) ADrag.DragTarget()->Invalidate();
    return ADrag.AcceptDrag();
  }
  FPointDrag = {AX, AY};
  // The target's change resets the look before this grid sets its own.
  ADrag.GetDragCursor(ADrag.DragTarget());
  TListCoord Destination{-1, -1};
  if (ADrag.DragTarget() == &FGrille) {
    // Beyond the cells the last visible one, before them the first scrolling one.
    TListKivDrawInfo DrawInfo;
    FGrille.Geometrie().CalcDrawInfo(DrawInfo);
    const Integer FixedCols = FGrille.FixedCols();
    const Integer FixedRows = FGrille.FixedRows();
    Destination = FGrille.Geometrie().MouseCoord(AX, AY);
    // The std::max keeps the destination out of the fixed columns when no scrolling column is
    // visible; rows follow the same rule.
    if (Destination.X < 0)
      Destination.X =
          AX > DrawInfo.ListBoundaryX
              ? std::max(DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle), FixedCols)
              : FixedCols;
    if (Destination.Y < 0)
      Destination.Y =
          AY > DrawInfo.ListBoundaryY
              ? std::max(DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle), FixedRows)
              : FixedRows;
  }
  // Moves inside one cell reuse the last answer, so the owner is not called and the image not
  // rebuilt for each of them.
  if (Destination == FDestinationDrag && AEtat == TDragState::dsDragMove && !FReevaluationDrag)
    return ADrag.AcceptDrag();
  FDestinationDrag = Destination;
  // Look, overlay and acceptance are reset before the owner is asked: nothing stays from the
  // previous cell, and an owner that does nothing refuses the drop.
  ADrag.SetLookDragAction(ADrag.OnOrigin() ? TDragAction::dlaAucun : ADrag.DefaultAction());
  ADrag.OverlayRect = TRect();
  ADrag.OverlayLine = TDragControlNorvik::TDropLinePosition::dlpNone;
  ADrag.SetAcceptDrag(false);
  FProprietaire.SurDragInfos(&ADrag, AEtat, FOrigineDrag, FDestinationDrag);
  FGrille.Survol().PresenterBitmap();
  FRectDepot = TRect();
  // MarquerDepot requires a real cell, and a drag that leaves must not mark one.
  if (AEtat != TDragState::dsDragLeave && Destination.X >= 0) MarquerDepot(ADrag);
  ADrag.RecreateImgDrag(&FGrille);
  return ADrag.AcceptDrag();
}

// A change of position is marked even when refused, in the refusal colour; a move or an insertion
// only when accepted.
void TGlisserGrille::MarquerDepot(const TDragControlNorvik& ADrag) {
  NORVIK_VERIFIER(FDestinationDrag.X >= 0 && FDestinationDrag.Y >= 0);
  const TDragAction Action = ADrag.LookDragAction();
  const bool Accepte = ADrag.AcceptDrag();
  if (!(Action == TDragAction::dlaChangerPosition ||
        (Accepte && (Action == TDragAction::dlaDeplacement || Action == TDragAction::dlaInsererDedans))))
    return;
  TRect Zone = ADrag.OverlayRect;
  // The owner's rectangle comes first. Without one, a move marks the whole client area and other
  // actions the destination cell, widened to the full row when cells are not selected singly.
  if (Zone.IsEmpty()) {
    if (Action == TDragAction::dlaDeplacement) {
      Zone = FGrille.ClientRect();
    } else {
      Zone = FGrille.Geometrie().CellRect(FDestinationDrag.X, FDestinationDrag.Y, false);
      if (!FGrille.Options().Contient(TListOption::goCellSelect)) {
        TListKivDrawInfo DrawInfo;
        FGrille.Geometrie().CalcDrawInfo(DrawInfo);
        Zone.Left = 0;
        Zone.Right = DrawInfo.ListBoundaryX;
      }
    }
  }
  FRectDepot = Zone;
  const TColor Couleur = Accepte ? GetCouleurVert(false) : GetCouleurRouge(false);
  const TDragControlNorvik::TDropLinePosition Ligne = ADrag.OverlayLine;
  const Integer Marge = FGrille.AuZoom(3);
  const Integer Fleche = RendreImpair(FGrille.AuZoom(7), true);
  // Everything is captured by value, as the drawing may run after this method has returned.
  FGrille.Survol().AjouterDessinSurvol([Zone, Couleur, Ligne, Marge, Fleche](TCanvas& ACanvas) {
    using enum TDragControlNorvik::TDropLinePosition;
    RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Zone, clNone, Couleur);
    if (Ligne == dlpInside) {
      // The arrow fills the row's height less both margins: 14 for a height of 20 and a margin of
      // 3, and never less than 1.
      const Integer Taille = std::max(Zone.Height() - 2 * Marge, Integer(1));
      ACanvas.Font().SetColor(Couleur);
      DessinerFleche(ACanvas, Zone.Left + Marge, Zone.Top + Marge, Taille, 1, Couleur, Couleur);
    } else if (Ligne == dlpTop || Ligne == dlpBottom) {
      // The bar of 2 stays inside the zone: for a zone from 40 to 60, dlpBottom draws it from 58
      // to 60, and an arrow of 7 starts at 58 + 1 - 3 = 56, centred on it.
      const Integer Y = Ligne == dlpTop ? Zone.Top : Zone.Bottom - 2;
      ACanvas.Brush().SetColor(Couleur);
      ACanvas.FillRect(Rect(Zone.Left, Y, Zone.Right - Fleche, Y + 2));
      DessinerFleche(ACanvas, Zone.Right - Fleche, Y + 1 - Fleche / 2, Fleche, 1, Couleur, Couleur);
    }
  });
  FGrille.Survol().MarquerDessinTemporaire();
}

void TGlisserGrille::MarquerRectDepot(const TRect& ARect) {
  FRectDepot = ARect;
  FGrille.Survol().PresenterBitmap();
  // An empty rectangle only takes the former mark away.
  if (ARect.IsEmpty()) return;
  const TColor Couleur = FGrille.GetCouleurSelection();
  FGrille.Survol().AjouterDessinSurvol([ARect, Couleur](TCanvas& ACanvas) {
    RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, ARect, Couleur, Couleur);
  });
  // The mouse is over another application's drag: no hover timer takes the frame away.
  FGrille.Survol().SignalerDessinTemporaire();
  FGrille.update();
}

void TGlisserGrille::DefilerPendantDrag() {
  if (!FDragControl) {
    FGrille.KillTimer(TNorvikListe::TimerDefilementDrag);
    return;
  }
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const Integer Barre = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &FGrille);
  TRect Sensible = Rect(0, 0, DrawInfo.ListBoundaryX, DrawInfo.ListBoundaryY);
  Sensible.Inflate(Barre, Barre);
  const TPoint P = FGrille.ScreenToClient(FDragControl->DragPos());
  const TRect Defilant =
      Rect(DrawInfo.FixedBoundaryX, DrawInfo.FixedBoundaryY, DrawInfo.ListBoundaryX, DrawInfo.ListBoundaryY);
  // Scrolling happens only over the fixed parts or in a band as wide as a scroll bar around the
  // used area, not over the scrolling cells nor further out.
  if (!Sensible.Contains(P) || Defilant.Contains(P)) return;
  const TListCoord HautGauche = FGrille.HautGauche();
  const Integer FixedCols = FGrille.FixedCols();
  const Integer FixedRows = FGrille.FixedRows();
  TListCoord Cible = HautGauche;
  // Sideways scrolling needs something hidden: either columns already scrolled away on the left,
  // or a last column not fully shown.
  const bool DefilementHorizontal = HautGauche.X > FixedCols ||
                                    DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete) <
                                        FGrille.ColCount() - 1;
  if (DefilementHorizontal && P.X < Defilant.Left) --Cible.X;
  if (DefilementHorizontal && P.X >= Defilant.Right) ++Cible.X;
  if (P.Y < Defilant.Top) --Cible.Y;
  if (P.Y >= Defilant.Bottom) ++Cible.Y;
  // The furthest useful position is the one where the last cell is fully visible. If that falls
  // below the fixed count, as 0 against 1, the inner std::max makes both bounds 1, which
  // std::clamp needs.
  const TListCoord Max =
      FGrille.Geometrie().CalcHautGaucheMax({FGrille.ColCount() - 1, FGrille.RowCount() - 1}, DrawInfo);
  Cible.X = std::clamp(Cible.X, FixedCols, std::max(Max.X, FixedCols));
  Cible.Y = std::clamp(Cible.Y, FixedRows, std::max(Max.Y, FixedRows));
  if (!(Cible == HautGauche)) FGrille.DeplacerHautGauche(Cible.X, Cible.Y);
}

void TGlisserGrille::RecevoirDepot(TObject* ASource) {
  auto* const Drag = dynamic_cast<TDragControlNorvik*>(ASource);
  // The grid's own drags are left to TerminerDrag, so a drop is not reported twice.
  if (Drag == nullptr || Drag->Control() == &FGrille) return;
  if (Drag->Dropped() && Drag->AcceptDrag() && Drag->LookDragAction() != TDragAction::dlaSuppression) {
    const auto* const Autre = dynamic_cast<const TNorvikListe*>(Drag->Control());
    // The origin is known only when the source is also a grid; for another control the owner
    // receives (-1, -1).
    FProprietaire.SurDropInfos(Drag, TDropTargetInfo::dtiReceiveDrop,
                               Autre ? Autre->Glisser().OrigineDrag() : TListCoord{-1, -1}, FDestinationDrag);
  }
  FDestinationDrag = {-1, -1};
  FRectDepot = TRect();
  FGrille.Survol().PresenterBitmap();
}

void TGlisserGrille::TerminerDrag(TObject* ATarget) {
  auto* const Cible = dynamic_cast<TControl*>(ATarget);
  if (Cible && Cible != &FGrille) Cible->Invalidate();
  if (!FDragControl) return;
  // The cleanup runs when the method is left, even through an exception, because the owner's calls
  // below still need the drag object, the origin and the destination.
  const TALaSortie Fin([this] {
    FGrille.KillTimer(TNorvikListe::TimerDefilementDrag);
    FRectDepot = TRect();
    FGrille.Survol().PresenterBitmap();
    FDragControl = nullptr;
    FOrigineDrag = FDestinationDrag = {-1, -1};
    // The release that ended the drag went to the drag machinery, not to the grid.
    FGrille.Geste().RelacherGeste();
    FGrille.SetCursor(crDefault);
    FGrille.Invalidate();
  });
  const bool Dedans = FGrille.ClientRect().Contains(FGrille.ScreenToClient(FDragControl->DragPos()));
  const TDragAction Action = FDragControl->LookDragAction();
  // Deletion is tested first, so releasing such a drag outside the grid deletes even over another
  // control. On the grid itself, only an accepted change of position or insertion is reported.
  if (Action == TDragAction::dlaSuppression && !Dedans) {
    FGrille.DoSuppression();
  } else if (Cible == &FGrille && FDragControl->AcceptDrag() &&
             (Action == TDragAction::dlaChangerPosition || Action == TDragAction::dlaInsererDedans)) {
    FProprietaire.SurDropInfos(FDragControl, TDropTargetInfo::dtiExchangePos, FOrigineDrag, FDestinationDrag);
  } else if (Cible && Cible != &FGrille) {
    FProprietaire.SurDropInfos(FDragControl, TDropTargetInfo::dtiOuterDrop, FOrigineDrag, FDestinationDrag);
  }
}

bool TGlisserGrille::DeposerAuRelachement(Integer AX, Integer AY) {
  // Without a drag the release is left to the caller.
  if (!FDragControl) return false;
  TGlisserDeposer::Terminer(true, FGrille.ClientToScreen({AX, AY}));
  return true;
}

bool TGlisserGrille::TraiterMessage(Cardinal AMessage) {
  if (AMessage != MessageDragHorsGrille) return false;
  // The drag may have ended before the message arrives; it is consumed all the same.
  if (FDragControl) {
    FReevaluationDrag = true;
    // The guard clears the flag however the call ends, so later moves can reuse the last answer
    // again.
    const TALaSortie Fin([this] { FReevaluationDrag = false; });
    bool Accepte = false;
    FGrille.DragOver(FDragControl, 0, 0, TDragState::dsDragLeave, Accepte);
  }
  return true;
}
