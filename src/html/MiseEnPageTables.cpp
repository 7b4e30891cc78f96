/*
 * Fits a table or a caption into the flow of blocks: the line is opened first, the content is
 * measured or painted inside the zone, then the block's rectangles are recorded. The columns and
 * cells are worked out by the manager kept in the block, which a measure fills and a later paint
 * reads. The position and the maximum X come in from the previous sibling and go on to the next.
 */
#include "html/MiseEnPageTables.h"

#include "html/ZvHtmlTableManager.h"

#include "plateforme/Verification.h"

#include <algorithm>

bool TMiseEnPageTables::DrawTable(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FKind == TypeHtmlBlock::hbTable);
  if (!FDocument.EnsureLineStart(AZone, APosition, AMaxX)) return false;
  const TRect Interieur = ABloc->GetContentRect(AZone, APosition);
  APosition = Interieur.TopLeft();
  if (ABloc->FTM == nullptr) ABloc->FTM = std::make_unique<TTableManager>(ABloc);
  auto& Table = static_cast<TTableManager&>(*ABloc->FTM);
  const bool Mesure = FDocument.FDrawOptions.Contient(TypeDrawOption::doCalcSize);
  bool Resultat;
  if (Mesure) {
    Resultat = Table.ComputeLayout(Interieur, APosition);
  } else {
    if (Table.AreaChanged(Interieur)) {
      FDocument.FDrawOptions.Include(TypeDrawOption::doCalcSize);
      // The measure moves a copy, so APosition is still at the table's top when the cells are
      // painted.
      TPoint Copie = APosition;
      Table.ComputeLayout(Interieur, Copie);
      FDocument.FDrawOptions.Exclude(TypeDrawOption::doCalcSize);
    }
    Resultat = Table.PaintCells(Interieur, APosition);
  }
  if (Resultat) Table.MoveBelowTable(APosition);
  ABloc->FRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthFinal, APosition.Y)};
  ABloc->FCalcRects = {Rect(Interieur.Left, Interieur.Top, Interieur.Left + Table.WidthOrigine, APosition.Y)};
  APosition.X = AZone.Left;
  // With Left 10, WidthOrigine 200 and WidthFinal 500, measuring an expanded table raises AMaxX to
  // 210, painting it to 510.
  const bool Origine = Mesure && Table.Layout == TypeTableLayout::tlExpanded;
  AMaxX = std::max(AMaxX, Interieur.Left + (Origine ? Table.WidthOrigine : Table.WidthFinal));
  return Resultat;
}

bool TMiseEnPageTables::DrawCaption(THtmlBlock* ABloc, const TRect& AZone, TPoint& APosition, Integer& AMaxX) {
  NORVIK_VERIFIER(ABloc->FKind == TypeHtmlBlock::hbCaption);
  FDocument.FTextHappened = false;
  FBlocs.InitBlockRects(ABloc, AZone, APosition);
  const bool Resultat = FDocument.DrawChildren(ABloc, AZone, APosition, AMaxX);
  if (FDocument.FTextHappened) FDocument.EnsureLineStart(AZone, APosition, AMaxX, ABloc);
  FBlocs.FinishBlockRects(ABloc, AZone, AZone, APosition);
  return Resultat;
}
