/*
 * Turns line and column numbers into page rectangles, chooses the grid for several copies of a
 * page, and looks up the rectangles kept for page numbers. A block must be given its canvas and
 * rectangle by Reset before use; its line positions are then counted from a reference line that
 * callers move down as they print.
 */
#include "impression/mecanisme/ImpressionBloc.h"

#include "plateforme/Verification.h"

void TBlocImpression::Reset(TCanvas* ACanvas, const TRect& ARect) {
  FTaille = {ARect.Width(), ARect.Height()};
  FCanvas = ACanvas;
  FRect = ARect;
  InitPositions();
  FHauteurCellule = FTaille.cy;
  // The block can be used again for another printable, so a column layout it does not own must not
  // stay behind.
  FColonnes = nullptr;
}

void TBlocImpression::InitPositions() {
  FNumLigneRef = 0;
  FPosLigneRef = 0;
  FReserve = 0;
}

void TBlocImpression::SetHauteurCellule(Integer AValue) {
  // The remaining height is worked out once, at this call: a block of 1000 with a reserve of 100
  // and the reference line at 300 gives 600. A later change of reserve does not update it.
  FHauteurCellule = AValue == -1 ? FTaille.cy - FReserve - FPosLigneRef : AValue;
}

Integer TBlocImpression::GetNbLignesLibres() const {
  NORVIK_VERIFIER(FHauteurCellule > 0);
  return (FTaille.cy - FReserve - FPosLigneRef) / FHauteurCellule;
}

void TBlocImpression::AvancerLigneRef(Integer ADeltaLignes, bool ANumeroSuit) {
  FPosLigneRef += ADeltaLignes * FHauteurCellule;
  if (ANumeroSuit) FNumLigneRef += ADeltaLignes;
}

TRect TBlocImpression::GetCellulesParNombre(Integer ANumLigne, Integer ANumCol, Integer ANbLignes,
                                            Integer ANbCols) const {
  TRect Resultat;
  Resultat.Top = FRect.Top + FPosLigneRef + (ANumLigne - FNumLigneRef) * FHauteurCellule;
  Resultat.Bottom = Resultat.Top + ANbLignes * FHauteurCellule;
  Resultat.Left = FRect.Left;
  Resultat.Right = FRect.Right;
  if (ANumCol == 0 && ANbCols == -1 && !FColonnes) return Resultat;
  NORVIK_VERIFIER(FColonnes);
  Resultat.Left = FRect.Left + FColonnes->GetOffsetColonne(ANumCol);
  // The right edge is the offset of the column after the last one wanted, so the layout must also
  // answer for the number just past its final column.
  if (ANbCols >= 0) Resultat.Right = FRect.Left + FColonnes->GetOffsetColonne(ANumCol + ANbCols);
  return Resultat;
}

TSize TRepartiteurBloc::RepartirBlocs(Integer ANbBlocTotal, TPrinterOrientation AOrientation) {
  struct TPalier {
    Integer Jusqua;
    TSize Grille;
  };
  static constexpr TPalier Paliers[] = {{1, {1, 1}},  {2, {1, 2}},  {3, {1, 3}},  {4, {2, 2}},  {6, {2, 3}},
                                        {8, {2, 4}},  {9, {3, 3}},  {10, {2, 5}}, {12, {3, 4}}, {15, {3, 5}},
                                        {16, {4, 4}}, {18, {3, 6}}, {20, {4, 5}}, {25, {5, 5}}, {36, {6, 6}},
                                        {49, {7, 7}}, {64, {8, 8}}};
  TSize Grille{1, 1};
  if (ANbBlocTotal >= 1)
    for (const TPalier& Palier : Paliers)
      if (ANbBlocTotal <= Palier.Jusqua) {
        // The first tier that is large enough wins, so the table must stay in ascending order.
        // Seven copies take the tier of 8, a 2 × 4 grid, or 4 × 2 in landscape.
        Grille = Palier.Grille;
        break;
      }
  if (AOrientation == TPrinterOrientation::poLandscape) std::swap(Grille.cx, Grille.cy);
  return Grille;
}

const QList<Byte>& TRepartiteurBloc::NbExactsPourRepartirBlocs() {
  // These values repeat the upper bounds of the tiers in RepartirBlocs and must change with them.
  static const QList<Byte> Exacts{1, 2, 3, 4, 6, 8, 9, 10, 12, 15, 16, 18, 20, 25, 36, 49, 64};
  return Exacts;
}

TRect TReservationRectsNumeroPage::GetRectPageNumero(Integer ANumeroPage) const {
  for (const auto& [Page, Rect] : FCouples)
    if (Page == ANumeroPage) return Rect;
  return RectParDefaut();
}

void TReservationRectsNumeroPage::SetDernierRect(const TRect& ARect) {
  if (!FCouples.empty()) FCouples.back().second = ARect;
}
