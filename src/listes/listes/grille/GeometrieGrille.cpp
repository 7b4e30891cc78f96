/*
 * Turns the column widths, row heights and scroll position of a grid into pixel boundaries, cell
 * rectangles, hit tests and a matrix of cell records. CalcDrawInfoXY is the core: it fills a
 * TListKivDrawInfo with the zone boundaries and the last whole and last partly shown indexes,
 * which the position, block and scrolling methods then read. CalculerDisposition stores such a
 * result in the grid's FStructPaint and derives the column borders and the matrix from it, so the
 * matrix lookups depend on a layout having run. Queries such as CellRect and MouseCoord compute a
 * temporary one on each call, which also rewrites the columns' display rectangles.
 */
#include "listes/listes/grille/GeometrieGrille.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/Verification.h"

#include <algorithm>

// Lines are counted only between columns, not after the last one: widths 60 and 40 with a line of
// 1 give 101, and a single column gives its bare width.
Integer TGeometrieGrille::SommeFixesDroite(const QList<TypeColonneFixeDroite>& AColonnes, Integer ALigne) {
  Integer Somme = 0;
  for (const TypeColonneFixeDroite& Colonne : AColonnes)
    Somme += Colonne.Largeur;
  return AColonnes.size() > 1 ? Somme + ALigne * Integer(AColonnes.size() - 1) : Somme;
}

// Same rule as for the right columns: n rows take n - 1 lines. The empty list must be handled
// apart, since the formula would otherwise subtract one line.
Integer TGeometrieGrille::SommeFixesBas(const QList<Integer>& AHauteurs, Integer ALigne) {
  Integer Somme = 0;
  for (const Integer Hauteur : AHauteurs)
    Somme += Hauteur;
  return AHauteurs.isEmpty() ? 0 : Somme + ALigne * Integer(AHauteurs.size() - 1);
}

// Mode 0 is the pure calculation that leaves the columns untouched; modes 1 and 2 record the
// rectangle in the column, where GetColonneA finds it later.
void TGeometrieGrille::DonnerRectColonne(Integer ACol, const TRect& ARect, Integer AMode) const {
  if (AMode == 0) return;
  if (TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACol))
    Colonne->SetDisplayRect(ARect);
}

// Mode 2 anchors the owner's bottom rows to the bottom of the grid and updates the columns'
// display rectangles, so this call is not free of side effects.
void TGeometrieGrille::CalcDrawInfo(TListKivDrawInfo& ADrawInfo) {
  CalcDrawInfoXY(ADrawInfo, FGrille.Width(), FGrille.Height(), 2);
}

// Lays out the fixed columns and rows only. A width of 0 stands for the current grid width.
// CalcDrawInfoXY calls it first and builds on the boundaries and indexes left here.
void TGeometrieGrille::CalcInfosFixes(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AMode) {
  NORVIK_VERIFIER(AMode >= 0 && AMode <= 2);
  if (AWidth == 0) AWidth = FGrille.Width();
  const TListOptions Options = FGrille.Options();
  const bool LignesVerticales = Options.Contient(TListOption::goFixedVertLine) ||
                                Options.Contient(TListOption::goVertLine);
  const bool LignesHorizontales = Options.Contient(TListOption::goFixedHorzLine) ||
                                  Options.Contient(TListOption::goHorzLine);
  // The two widths are named after the axis on which they take up space: vertical lines consume
  // horizontal room, so they feed EffectiveHorzLineWidth, and horizontal lines feed the other.
  // Either the fixed or the general option is enough to reserve the room for the whole grid.
  ADrawInfo.EffectiveHorzLineWidth = LignesVerticales ? FGrille.ListLineWidth() : 0;
  ADrawInfo.EffectiveVertLineWidth = LignesHorizontales ? FGrille.ListLineWidth() : 0;
  const Integer LigneCol = ADrawInfo.EffectiveHorzLineWidth;
  ADrawInfo.FSumFixedRight = SommeFixesDroite(FProprietaire.ColonnesFixesDroite(), LigneCol);
  ADrawInfo.ReinitialiserColonnes();
  ADrawInfo.ReinitialiserRows();
  auto& Gauche = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeft)];
  // The right columns are reserved before anything else, so the left fixed columns can only use
  // what remains.
  const Integer Limite = AWidth - ADrawInfo.FSumFixedRight;
  const Integer FixedCols = FGrille.FixedCols();
  Integer X = 0;
  // -1 marks that no column has overflowed yet; the test after the loop then replaces it with the
  // true end of the fixed columns.
  ADrawInfo.FixedBoundaryX = -1;
  for (Integer Col = 0; Col < FixedCols; ++Col) {
    const Integer Largeur = FGrille.GetLargeurColonneBrute(Col);
    const Integer Fin = X + Largeur + LigneCol;
    // With a limit of 100, a line of 1 and three columns of 40, X goes 41, 82, and the third would
    // end at 123. The 18 pixels left exceed the line, so column 2 becomes the partial index,
    // column 1 stays the last whole one and the boundary is 100.
    if (Fin > Limite) {
      // A remainder no wider than the line would show no cell content, so the column is then not
      // counted even as partial.
      if (Limite - X > LigneCol) {
        Gauche[std::size_t(TypeVisible::vPartielle)] = Col;
        DonnerRectColonne(Col, Rect(X, 0, Limite, FGrille.Height()), AMode);
      }
      ADrawInfo.FixedBoundaryX = Limite;
      break;
    }
    DonnerRectColonne(Col, Rect(X, 0, X + Largeur, FGrille.Height()), AMode);
    X = Fin;
    // A column shown whole is also the last one shown at all, so both indexes move together; they
    // differ only after a column has been cut.
    Gauche = {Col, Col};
    ADrawInfo.FullVisBoundaryX = Fin;
  }
  if (ADrawInfo.FixedBoundaryX < 0) ADrawInfo.FixedBoundaryX = X;
  // The scrolling zone starts with the partial index of the fixed one. If no scrolling column is
  // shown the two stay equal, which DimensionnerMatrice reads as an empty scrolling zone.
  ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeftCenter)][std::size_t(TypeVisible::vPartielle)] =
      Gauche[std::size_t(TypeVisible::vPartielle)];
  const Integer FixedRows = FGrille.FixedRows();
  Integer Y = 0;
  for (Integer Ligne = 0; Ligne < FixedRows; ++Ligne) {
    const Integer Hauteur = FGrille.GetHauteurLigne(Ligne);
    // A row of height 0 is hidden and must not leave its grid line behind. The same rule is
    // applied in the scrolling rows, PositionLigne and GetLigneA, and has to stay identical there
    // for positions to agree.
    if (Hauteur > 0) Y += Hauteur + ADrawInfo.EffectiveVertLineWidth;
  }
  ADrawInfo.FixedBoundaryY = Y;
  // Fixed rows are taken as shown without comparing them with the available height; with no fixed
  // rows both indexes are -1.
  ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plTopFixed)] = {FixedRows - 1, FixedRows - 1};
}

// Full layout, in a fixed order: left fixed columns, scrolling columns, right columns, scrolling
// rows, bottom rows. Each step starts from the boundary set by an earlier one. AMode 0 leaves the
// columns alone, 1 places the bottom rows directly under the last scrolling row, and 2 pushes them
// to the bottom of the grid.
void TGeometrieGrille::CalcDrawInfoXY(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AHeight, Integer AMode) {
  NORVIK_VERIFIER(AMode >= 0 && AMode <= 2);
  // Rectangles are cleared first because the passes below only visit columns that are shown; a
  // column scrolled away would otherwise keep its old rectangle and still be hit by GetColonneA.
  if (AMode != 0)
    for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles())
      Colonne->SetDisplayRect(TRect());
  CalcInfosFixes(ADrawInfo, AWidth, AMode);
  ADrawInfo.ListHeight = AHeight;
  ADrawInfo.ListWidth = AWidth;
  ADrawInfo.ListBoundaryX = ADrawInfo.FixedBoundaryX;
  // CalcInfosFixes has left the end of the fixed columns here. From now on the value describes
  // scrolling columns only and stays 0 when none of them fits whole.
  ADrawInfo.FullVisBoundaryX = 0;
  ADrawInfo.FullVisBoundaryY = 0;
  const Integer LigneCol = ADrawInfo.EffectiveHorzLineWidth;
  const Integer LigneRow = ADrawInfo.EffectiveVertLineWidth;
  const TListCoord HautGauche = FGrille.HautGauche();
  auto& Centre = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcLeftCenter)];
  // The first scrolling column counts as the last whole one until a better one is found, even if
  // it is too wide to fit. ClampInView relies on this: such a column is considered in view and
  // does not cause further scrolling.
  Centre[std::size_t(TypeVisible::vComplete)] = HautGauche.X;

  // Scrolling columns, when every fixed one is shown whole.
  const Integer Limite = AWidth - ADrawInfo.FSumFixedRight;
  const Integer FixedCols = FGrille.FixedCols();
  // Both indexes must reach the last fixed column, so a cut fixed column blocks the scrolling
  // ones. Without fixed columns the comparison is with -1.
  const bool FixesEntieres = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vComplete) ==
                                 FixedCols - 1 &&
                             ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vPartielle) == FixedCols - 1;
  if (FixesEntieres) {
    Integer X = ADrawInfo.FixedBoundaryX;
    const Integer ColCount = FGrille.ColCount();
    for (Integer Col = HautGauche.X; Col < ColCount; ++Col) {
      const Integer Largeur = FGrille.GetLargeurColonneBrute(Col);
      const Integer Fin = X + Largeur + LigneCol;
      // Starting at 41 with a limit of 200, a line of 1 and columns of 80, the first ends at 122
      // and the second would end at 203. It is therefore cut to 122..200, recorded as partial, and
      // the list boundary becomes 200.
      if (Fin > Limite) {
        if (Limite - X > LigneCol) {
          Centre[std::size_t(TypeVisible::vPartielle)] = Col;
          DonnerRectColonne(Col, Rect(X, 0, Limite, AHeight), AMode);
        }
        X = Limite;
        break;
      }
      DonnerRectColonne(Col, Rect(X, 0, X + Largeur, AHeight), AMode);
      X = Fin;
      Centre = {Col, Col};
      ADrawInfo.FullVisBoundaryX = Fin;
    }
    ADrawInfo.ListBoundaryX = X;
  }

  // The owner's fixed right columns, from the right edge leftwards.
  ADrawInfo.CoinFixeDroitX = ADrawInfo.ListBoundaryX + ADrawInfo.FSumFixedRight;
  auto& Droite = ADrawInfo.FTabIndexCol[std::size_t(TypePartieColonne::pcRight)];
  const QList<TypeColonneFixeDroite> ColonnesDroite = FProprietaire.ColonnesFixesDroite();
  Integer XDroite = ADrawInfo.CoinFixeDroitX;
  // Rank 0 is the rightmost column. With a corner at 300, a list boundary at 199, widths 60 and 40
  // and a line of 1, rank 0 takes 240..300 and rank 1 takes 199..239.
  for (qsizetype Index = 0; Index < ColonnesDroite.size(); ++Index) {
    const TypeColonneFixeDroite& Colonne = ColonnesDroite[Index];
    if (Colonne.Colonne == nullptr) continue;
    const Integer Debut = XDroite - Colonne.Largeur;
    if (Debut < ADrawInfo.ListBoundaryX) {
      if (ADrawInfo.ListBoundaryX - Debut > LigneRow) Droite[std::size_t(TypeVisible::vPartielle)] = Integer(Index);
      break;
    }
    if (AMode != 0) Colonne.Colonne->SetDisplayRect(Rect(Debut, 0, XDroite, AHeight));
    Droite = {Integer(Index), Integer(Index)};
    XDroite = Debut - LigneCol;
  }

  // Scrolling rows, then the owner's fixed bottom rows.
  ADrawInfo.ListBoundaryY = ADrawInfo.FixedBoundaryY;
  auto& Milieu = ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plTopFixedCenter)];
  Milieu[std::size_t(TypeVisible::vComplete)] = HautGauche.Y;
  const QList<Integer> LignesBas = FProprietaire.HauteursLignesFixesBas();
  ADrawInfo.FSumFixedBottom = SommeFixesBas(LignesBas, LigneRow);
  // Room for the bottom rows is set aside before the scrolling rows are placed, and is clamped at
  // 0 when those rows alone are taller than the grid.
  const Integer Disponible = LignesBas.isEmpty() ? ADrawInfo.ListHeight
                                                 : std::max(ADrawInfo.ListHeight - ADrawInfo.FSumFixedBottom, 0);
  const Integer RowCount = FGrille.RowCount();
  Integer Y = ADrawInfo.FixedBoundaryY;
  for (Integer Ligne = HautGauche.Y; Ligne < RowCount; ++Ligne) {
    const Integer Hauteur = FGrille.GetHauteurLigne(Ligne);
    // The very last row needs no line under it when nothing follows. Three rows of 20 with a line
    // of 1 thus fit exactly in 62 pixels: 21, 42, 62.
    const bool DerniereSansBas = Ligne == RowCount - 1 && LignesBas.isEmpty();
    const Integer Fin = Hauteur > 0 ? Y + Hauteur + (DerniereSansBas ? 0 : LigneRow) : Y;
    if (Fin > Disponible) {
      if (AHeight - Y > LigneRow) Milieu[std::size_t(TypeVisible::vPartielle)] = Ligne;
      ADrawInfo.ListBoundaryY = Disponible;
      break;
    }
    ADrawInfo.ListBoundaryY = Fin;
    // A hidden row gives Fin equal to Y, so it passes as whole and moves the indexes on without
    // using space. The index difference is therefore not a count of rows really seen.
    Milieu = {Ligne, Ligne};
    ADrawInfo.FullVisBoundaryY = Fin;
    Y = Fin;
  }
  if (LignesBas.isEmpty()) {
    ADrawInfo.CoinFixeDroitY = ADrawInfo.ListBoundaryY;
    return;
  }
  // With a height of 300, bottom rows totalling 41 and scrolling rows ending at 120, mode 2 moves
  // the boundary to 259, while the other modes keep 120 and let the bottom rows follow at once.
  if (AMode == 2)
    ADrawInfo.ListBoundaryY = std::max(ADrawInfo.ListBoundaryY, ADrawInfo.ListHeight - ADrawInfo.FSumFixedBottom);
  auto& Bas = ADrawInfo.FTabIndexRow[std::size_t(TypePartieLigne::plBottomFixed)];
  // The bottom zone ends at its own total height or at the grid's edge, whichever comes first; the
  // loop cuts the row that would cross this limit.
  const Integer LimiteBas = std::min(ADrawInfo.ListBoundaryY + ADrawInfo.FSumFixedBottom, ADrawInfo.ListHeight);
  Integer YBas = ADrawInfo.ListBoundaryY;
  for (qsizetype Index = 0; Index < LignesBas.size(); ++Index) {
    const bool Derniere = Index == LignesBas.size() - 1;
    const Integer Fin = YBas + LignesBas[Index] + (Derniere ? 0 : LigneRow);
    if (Fin > LimiteBas) {
      if (LimiteBas - YBas > LigneRow) Bas[std::size_t(TypeVisible::vPartielle)] = Integer(Index);
      YBas = LimiteBas;
      break;
    }
    Bas = {Integer(Index), Integer(Index)};
    YBas = Fin;
  }
  ADrawInfo.CoinFixeDroitY = YBas;
}

// Left edge of a column, obtained by adding widths from the start of its zone. -1 means it has no
// position: it is scrolled out on the left or, with AVisibleSeulement, starts beyond
// ListBoundaryX. ADrawInfo must match the current scroll position, because LeftCol is read from
// the grid.
Integer TGeometrieGrille::PositionColonne(Integer ACol, const TListKivDrawInfo& ADrawInfo,
                                          bool AVisibleSeulement) const {
  const Integer Ligne = ADrawInfo.EffectiveHorzLineWidth;
  Integer X = 0;
  if (ACol < FGrille.FixedCols()) {
    for (Integer Col = 0; Col < ACol; ++Col)
      X += FGrille.GetLargeurColonneBrute(Col) + Ligne;
    return X;
  }
  const Integer Gauche = FGrille.LeftCol();
  if (ACol < Gauche) return -1;
  X = ADrawInfo.FixedBoundaryX;
  for (Integer Col = Gauche; Col < ACol; ++Col)
    X += FGrille.GetLargeurColonneBrute(Col) + Ligne;
  return AVisibleSeulement && X > ADrawInfo.ListBoundaryX ? -1 : X;
}

// Vertical counterpart of PositionColonne, with hidden rows adding nothing. Fixed rows get their
// position without any visibility test.
Integer TGeometrieGrille::PositionLigne(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) {
  const Integer Ligne = ADrawInfo.EffectiveVertLineWidth;
  auto Ajouter = [&](Integer& AY, Integer ARang) {
    const Integer Hauteur = FGrille.GetHauteurLigne(ARang);
    if (Hauteur > 0) AY += Hauteur + Ligne;
  };
  Integer Y = 0;
  if (ARow < FGrille.FixedRows()) {
    for (Integer Rang = 0; Rang < ARow; ++Rang)
      Ajouter(Y, Rang);
    return Y;
  }
  const Integer Haut = FGrille.TopRow();
  if (ARow < Haut) return -1;
  Y = ADrawInfo.FixedBoundaryY;
  // With AVisibleSeulement the sum stops as soon as it leaves the grid, which avoids asking the
  // height of a long run of rows whose answer is already -1.
  for (Integer Rang = Haut; Rang < ARow && !(AVisibleSeulement && Y > ADrawInfo.ListHeight); ++Rang)
    Ajouter(Y, Rang);
  return AVisibleSeulement && Y > ADrawInfo.ListHeight ? -1 : Y;
}

// Recomputes the layout on each call. To measure several cells in one pass, compute the
// information once and use GetRectBlocInfos.
TRect TGeometrieGrille::GetRectBloc(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                    bool AVisibleSeulement) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  return GetRectBlocInfos(ALeft, ATop, ARight, ABottom, DrawInfo, AVisibleSeulement);
}

// Trims the block to what has a position, then joins the edges of its corner cells. An inverted
// block, or one lying wholly in the scrolled-out part, yields a default TRect.
TRect TGeometrieGrille::GetRectBlocInfos(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                                         const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) {
  if (ARight < ALeft || ABottom < ATop) return TRect();
  const Integer DerniereCol = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  const Integer DerniereLigne = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  // The margin of one keeps the column or row just after the last whole one, as it may be partly
  // shown.
  if (AVisibleSeulement && (ALeft > DerniereCol + 1 || ATop > DerniereLigne + 1)) return TRect();
  const TListCoord HautGauche = FGrille.HautGauche();
  const Integer FixedCols = FGrille.FixedCols();
  const Integer FixedRows = FGrille.FixedRows();
  // A block that begins in the scrolled-out columns is shortened to begin at the first scrolling
  // one shown, since PositionColonne would answer -1 for its real start.
  if (ALeft >= FixedCols && ALeft < HautGauche.X) {
    if (ARight < HautGauche.X) return TRect();
    ALeft = HautGauche.X;
  }
  if (ATop >= FixedRows && ATop < HautGauche.Y) {
    if (ABottom < HautGauche.Y) return TRect();
    ATop = HautGauche.Y;
  }
  // If the last whole column is 5 of 10 and the block ends at 8, the end becomes 6, the column
  // that may be cut. Should column 6 have no usable position, the end falls back to 5.
  if (ARight > DerniereCol && ARight >= FixedCols) {
    ARight = DerniereCol + 1 < FGrille.ColCount() ? DerniereCol + 1 : DerniereCol;
    if (PositionColonne(ARight, ADrawInfo, AVisibleSeulement) < 0) ARight = DerniereCol;
  }
  if (AVisibleSeulement && ABottom > DerniereLigne && ABottom >= FixedRows) {
    ABottom = DerniereLigne + 1 < FGrille.RowCount() ? DerniereLigne + 1 : DerniereLigne;
    if (PositionLigne(ABottom, ADrawInfo, AVisibleSeulement) < 0) ABottom = DerniereLigne;
  }
  const Integer Gauche = PositionColonne(ALeft, ADrawInfo, AVisibleSeulement);
  const Integer Haut = PositionLigne(ATop, ADrawInfo, AVisibleSeulement);
  if (Gauche < 0 || Haut < 0) return TRect();
  Integer Droite = PositionColonne(ARight, ADrawInfo, AVisibleSeulement);
  // A negative end position cannot be combined with a width. Position and index are both replaced
  // by those of the first column, so that the width added below belongs to the same column.
  if (Droite < 0) {
    Droite = Gauche;
    ARight = ALeft;
  }
  Integer Bas = PositionLigne(ABottom, ADrawInfo, AVisibleSeulement);
  if (Bas < 0) {
    Bas = Haut;
    ABottom = ATop;
  }
  // The far edges are position plus size, without the grid line, so neighbouring rectangles are
  // separated by the width of the line.
  TRect Resultat =
      Rect(Gauche, Haut, Droite + FGrille.GetLargeurColonneBrute(ARight), Bas + FGrille.GetHauteurLigne(ABottom));
  if (AVisibleSeulement) {
    Resultat.Bottom = std::min(Resultat.Bottom, ADrawInfo.ListHeight);
    Resultat.Right = std::min(Resultat.Right, ADrawInfo.ListWidth);
  }
  return Resultat;
}

TRect TGeometrieGrille::CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  return GetRectBloc(ACol, ARow, ACol, ARow, AVisibleSeulement);
}

// -1 is the "no cell" value that MouseCoord returns, so its result can be passed on without a
// test.
TRect TGeometrieGrille::GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo,
                                            bool AVisibleSeulement) {
  if (ACol == -1 || ARow == -1) return TRect();
  return GetRectBlocInfos(ACol, ARow, ACol, ARow, ADrawInfo, AVisibleSeulement);
}

// The shift to screen coordinates is applied to an empty rectangle too, so an empty result must be
// recognised by its size and not by its coordinates.
TRect TGeometrieGrille::GetRectCelluleEcran(Integer ACol, Integer ARow, bool AVisibleSeulement) {
  TRect Resultat = CellRect(ACol, ARow, AVisibleSeulement);
  const TPoint Origine = FGrille.ClientToScreen(TPoint{0, 0});
  Resultat.Offset(Origine.X, Origine.Y);
  return Resultat;
}

// Finds the row under a client ordinate, or -1. The line under a row belongs to that row: with
// rows of 20 and a line of 1, ordinate 20 is still row 0 and 21 is row 1.
Integer TGeometrieGrille::GetLigneA(Integer AY, const TListKivDrawInfo& ADrawInfo) {
  if (AY < 0 || AY > ADrawInfo.ListHeight) return -1;
  const bool Fixe = AY < ADrawInfo.FixedBoundaryY;
  Integer Y = Fixe ? 0 : ADrawInfo.FixedBoundaryY;
  const Integer Fin = Fixe ? FGrille.FixedRows() : FGrille.RowCount();
  for (Integer Ligne = Fixe ? 0 : FGrille.TopRow(); Ligne < Fin; ++Ligne) {
    const Integer Hauteur = FGrille.GetHauteurLigne(Ligne);
    if (Hauteur <= 0) continue;
    Y += Hauteur + ADrawInfo.EffectiveVertLineWidth;
    if (Y > AY) return Ligne;
  }
  return -1;
}

// Gives a complete cell or {-1, -1}, never one valid half. Abscissas beyond ListBoundaryX, where
// the right columns begin, give no cell.
TListCoord TGeometrieGrille::MouseCoord(Integer AX, Integer AY) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  Integer Colonne = -1;
  if (AX >= 0 && AX <= DrawInfo.ListBoundaryX) {
    const bool Fixe = AX < DrawInfo.FixedBoundaryX;
    Integer X = Fixe ? 0 : DrawInfo.FixedBoundaryX;
    const Integer Fin = Fixe ? FGrille.FixedCols() : FGrille.ColCount();
    for (Integer Col = Fixe ? 0 : FGrille.LeftCol(); Col < Fin; ++Col) {
      X += FGrille.GetLargeurColonneBrute(Col) + DrawInfo.EffectiveHorzLineWidth;
      if (X > AX) {
        Colonne = Col;
        break;
      }
    }
  }
  const Integer Ligne = GetLigneA(AY, DrawInfo);
  if (Colonne < 0 || Ligne < 0) return {-1, -1};
  return {Colonne, Ligne};
}

// The result is a sum of flags: 1 for beyond the right boundary, 2 for below the bottom one, 3 for
// both. A point to the left of or above the grid gives 0.
Integer TGeometrieGrille::GetPositionHorsListe(const TPoint& APoint, const TListKivDrawInfo& ADrawInfo) {
  return (APoint.X > ADrawInfo.ListBoundaryX ? 1 : 0) + (APoint.Y > ADrawInfo.ListBoundaryY ? 2 : 0);
}

// Reads the rectangles left by the last layout run in mode 1 or 2. Both edges are inclusive, so
// where two columns touch, as 0..50 and 50..90 do, abscissa 50 goes to the one listed first.
TAbstractInfoColonneBase* TGeometrieGrille::GetColonneA(Integer AX) const {
  for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles()) {
    const TRect& Zone = Colonne->DisplayRect();
    if (!Zone.IsEmpty() && AX >= Zone.Left && AX <= Zone.Right) return Colonne;
  }
  return nullptr;
}

TSize TGeometrieGrille::GetNombreVisibles(const TListKivDrawInfo& ADrawInfo) const {
  const TListCoord HautGauche = FGrille.HautGauche();
  const Integer Colonnes = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete) -
                           HautGauche.X;
  const Integer Lignes = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete) -
                         HautGauche.Y + 1;
  // The floor of 1 holds even when no scrolling cell fits whole.
  return {std::max(Colonnes, Integer(1)), std::max(Lignes, Integer(1))};
}

// Tells whether the point is on a sizing grip. AEtat is 0 for none, 1 for a row and 2 for a
// column; AIndice is the row or column and APosition the coordinate of its edge. AIndice is -1 and
// APosition is left unchanged when nothing is found.
void TGeometrieGrille::CalcZoneRedimensionnement(Integer AX, Integer AY, Integer& AEtat, Integer& AIndice,
                                                 Integer& APosition) {
  AEtat = 0;
  AIndice = -1;
  const TListOptions Options = FGrille.Options();
  const bool Colonnes = Options.Contient(TListOption::goColSizing);
  const bool Lignes = Options.Contient(TListOption::goRowSizing);
  if (!Colonnes && !Lignes) return;
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  const TListCoord HautGauche = FGrille.HautGauche();
  const Integer FixedRows = FGrille.FixedRows();
  const Integer LigneCol = DrawInfo.EffectiveHorzLineWidth;
  // With AvecCreation the last fixed row is not a title row, so its height is removed and columns
  // cannot be sized from it.
  const Integer HautTitres = DrawInfo.FixedBoundaryY -
                             (FGrille.KivOptions().Contient(TKivOption::AvecCreation) && FixedRows > 0
                                  ? FGrille.GetHauteurLigne(FixedRows - 1)
                                  : 0);
  if (Colonnes && AX > 0 && AX < DrawInfo.ListBoundaryX + LigneCol && AY < HautTitres) {
    const bool Defilantes = AX > DrawInfo.FixedBoundaryX;
    Integer X = Defilantes ? DrawInfo.FixedBoundaryX : 0;
    const Integer Fin = Defilantes ? FGrille.ColCount() : HautGauche.X;
    // The grip is at least 10 pixels wide, however thin the line. With a line of 1 the offset is
    // (10 - 1) / 2 = 4, so an edge at 100 reacts from 96 to 105.
    const Integer Bande = std::max(LigneCol, Integer(10));
    const Integer Retrait = LigneCol >= 10 ? 0 : (10 - LigneCol) / 2;
    const Integer Limite = DrawInfo.ListBoundaryX + LigneCol;
    for (Integer Col = Defilantes ? HautGauche.X : 0; Col < Fin; ++Col) {
      X += FGrille.GetLargeurColonneBrute(Col);
      // A column that runs past the boundary has its real edge out of sight. Its grip is moved
      // wholly inside the boundary, so it can still be sized, and no later column needs testing.
      const bool AuBout = X > Limite;
      const Integer Bord = AuBout ? Limite : X;
      const Integer Debut = AuBout ? Bord - Bande : Bord - Retrait;
      if (AX >= Debut && AX < Debut + Bande) {
        // Fixed columns start as refused and scrolling ones as accepted before the owner is
        // consulted.
        bool Accepter = Col >= FGrille.FixedCols();
        FProprietaire.SurAutoriserChangerTailleColonne(Col, Accepter);
        if (Accepter) {
          AEtat = 2;
          AIndice = Col;
          APosition = AuBout ? DrawInfo.ListBoundaryX : Bord;
        }
        // The search ends here even on a refusal, so the point is offered neither to a
        // neighbouring column nor to the row test.
        return;
      }
      if (AuBout) break;
      X += LigneCol;
    }
  }
  // Rows are sized only from the fixed columns, below the fixed rows.
  if (!Lignes || AY < DrawInfo.FixedBoundaryY || AX >= DrawInfo.FixedBoundaryX) return;
  const Integer LigneRow = DrawInfo.EffectiveVertLineWidth;
  // Same centring as for columns but with 7 pixels: a line of 1 gives an offset of 3, so an edge
  // at 50 reacts from 47 to 53.
  const Integer Bande = std::max(LigneRow, Integer(7));
  const Integer Retrait = LigneRow >= 7 ? 0 : (7 - LigneRow) / 2;
  const Integer RowCount = FGrille.RowCount();
  Integer Y = DrawInfo.FixedBoundaryY;
  for (Integer Ligne = HautGauche.Y; Ligne < RowCount; ++Ligne) {
    const Integer Hauteur = FGrille.GetHauteurLigne(Ligne);
    Y += Hauteur;
    if (Y > DrawInfo.ListHeight) return;
    const Integer Debut = Y - Retrait;
    if (AY >= Debut && AY < Debut + Bande) {
      AEtat = 1;
      AIndice = Ligne;
      APosition = Y;
      return;
    }
    if (Hauteur > 0) Y += LigneRow;
  }
}

// Walks back from ACell to find the smallest top-left cell that still shows ACell whole. With 200
// pixels, 40 of them fixed, no lines and columns of 50, column 9 gives 7: three columns reach 190
// and a fourth would reach 240. If ACell alone is too large, ACell itself is returned.
TListCoord TGeometrieGrille::CalcHautGaucheMax(const TListCoord& ACell, const TListKivDrawInfo& ADrawInfo) {
  TListCoord Resultat = ACell;
  const Integer LimiteX = ADrawInfo.ListWidth - ADrawInfo.FSumFixedRight;
  const Integer FixedCols = FGrille.FixedCols();
  Integer Largeur = FGrille.GetLargeurColonneBrute(ACell.X) + ADrawInfo.EffectiveHorzLineWidth;
  while (Resultat.X > FixedCols) {
    const Integer Suivante = Largeur + FGrille.GetLargeurColonneBrute(Resultat.X - 1) +
                             ADrawInfo.EffectiveHorzLineWidth;
    if (ADrawInfo.FixedBoundaryX + Suivante > LimiteX) break;
    Largeur = Suivante;
    --Resultat.X;
  }
  const Integer LimiteY = ADrawInfo.ListHeight - ADrawInfo.FSumFixedBottom;
  auto HauteurAvecLigne = [&](Integer ARow) {
    const Integer Hauteur = FGrille.GetHauteurLigne(ARow);
    return Hauteur > 0 ? Hauteur + ADrawInfo.EffectiveVertLineWidth : 0;
  };
  const Integer FixedRows = FGrille.FixedRows();
  Integer Hauteur = HauteurAvecLigne(ACell.Y);
  while (Resultat.Y > FixedRows) {
    const Integer Suivante = Hauteur + HauteurAvecLigne(Resultat.Y - 1);
    if (ADrawInfo.FixedBoundaryY + Suivante > LimiteY) break;
    Hauteur = Suivante;
    --Resultat.Y;
  }
  return Resultat;
}

// Scrolls just enough to show a cell, each axis on its own. A cell before the view becomes its
// first one; a cell after it becomes the last whole one, through CalcHautGaucheMax.
void TGeometrieGrille::ClampInView(TListCoord ACell) {
  TListKivDrawInfo DrawInfo;
  CalcDrawInfo(DrawInfo);
  // A fixed cell is replaced by the first scrolling one on that axis, because the scroll position
  // must not enter the fixed zone.
  ACell.X = std::max(ACell.X, FGrille.FixedCols());
  ACell.Y = std::max(ACell.Y, FGrille.FixedRows());
  const TListCoord Ancien = FGrille.HautGauche();
  const Integer DerniereCol = DrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vComplete);
  const Integer DerniereLigne = DrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vComplete);
  if (ACell.X <= DerniereCol && ACell.Y <= DerniereLigne && ACell.X >= Ancien.X && ACell.Y >= Ancien.Y) return;
  const TListCoord Max = CalcHautGaucheMax(ACell, DrawInfo);
  TListCoord HautGauche = Ancien;
  if (ACell.X < Ancien.X)
    HautGauche.X = ACell.X;
  else if (ACell.X > DerniereCol)
    HautGauche.X = Max.X;
  if (ACell.Y < Ancien.Y)
    HautGauche.Y = ACell.Y;
  else if (ACell.Y > DerniereLigne)
    HautGauche.Y = Max.Y;
  FGrille.DeplacerHautGauche(HautGauche.X, HautGauche.Y);
}

// Pulls the view back when it is scrolled further than needed to show the last cell. It never
// scrolls forward.
void TGeometrieGrille::LimiterHautGauche(const TListKivDrawInfo& ADrawInfo) {
  const TListCoord Max = CalcHautGaucheMax({FGrille.ColCount() - 1, FGrille.RowCount() - 1}, ADrawInfo);
  TListCoord HautGauche = FGrille.HautGauche();
  // When there are only fixed columns, Max.X is below FixedCols and the position is kept. The rows
  // follow the same rule.
  if (Max.X < HautGauche.X && Max.X >= FGrille.FixedCols()) HautGauche.X = Max.X;
  if (Max.Y < HautGauche.Y && Max.Y >= FGrille.FixedRows()) HautGauche.Y = Max.Y;
  FGrille.DeplacerHautGauche(HautGauche.X, HautGauche.Y);
}

// Height of the title rows without their closing line. For fixed rows of 20 and 24 with a line of
// 1 the boundary is 46; removing the line and then the creation row with its own line leaves 20.
Integer TGeometrieGrille::GetHauteurTitres(const TListKivDrawInfo& ADrawInfo) {
  Integer Resultat = ADrawInfo.FixedBoundaryY - ADrawInfo.EffectiveVertLineWidth;
  if (FGrille.KivOptions().Contient(TKivOption::AvecCreation) && FGrille.FixedRows() > 0)
    Resultat -= FGrille.GetHauteurLigne(FGrille.FixedRows() - 1) + ADrawInfo.EffectiveVertLineWidth;
  return Resultat;
}

// The order matters: DimensionnerMatrice reads the stored draw information, which must be filled
// first. Run this again after a change of size, scroll position or columns, since the matrix
// lookups answer from this state.
void TGeometrieGrille::CalculerDisposition(Integer AWidth, Integer AHeight) {
  CalcDrawInfoXY(FGrille.FStructPaint.FDrawInfo, AWidth, AHeight, 1);
  CalcBorduresColonnes();
  DimensionnerMatrice(FGrille.FStructPaint.FDrawInfo);
}

const TypeStructPaint& TGeometrieGrille::StructPaint() const { return FGrille.FStructPaint; }

// Settles who draws the shared edge of two columns. A column with both borders keeps them; one
// with a single border loses it if the neighbour does not ask for the same edge, as the grid line
// is already there. Without vertical lines nothing is removed.
void TGeometrieGrille::CalcBorduresColonnes() {
  QList<TypeCellBorders>& Consignes = FGrille.FStructPaint.FTabConsignes;
  Consignes.clear();
  const QList<TAbstractInfoColonneBase*>& Visibles = FGrille.ColonnesVisibles();
  const qsizetype Nombre = Visibles.size();
  for (qsizetype Col = 0; Col < Nombre; ++Col) {
    TypeCellBorders Bordures = Visibles[Col]->Borders;
    const bool Deux = Bordures.Contient(TypeCellBorder::cbLeft) && Bordures.Contient(TypeCellBorder::cbRight);
    const bool Lignes =
        FGrille.Options().Contient(Col < FGrille.FixedCols() ? TListOption::goFixedVertLine : TListOption::goVertLine);
    if (!Deux && Lignes) {
      // The neighbour's original borders are read, not the adjusted copy in Consignes, so the
      // result does not depend on the order of the loop.
      if (Col > 0 && !Visibles[Col - 1]->Borders.Contient(TypeCellBorder::cbRight))
        Bordures.Exclude(TypeCellBorder::cbLeft);
      if (Col + 1 < Nombre && !Visibles[Col + 1]->Borders.Contient(TypeCellBorder::cbLeft))
        Bordures.Exclude(TypeCellBorder::cbRight);
    }
    Consignes.append(Bordures);
  }
}

const QList<TypeCellBorders>& TGeometrieGrille::BorduresColonnes() const { return FGrille.FStructPaint.FTabConsignes; }

// Maps the shown zones onto consecutive matrix indexes: left, scrolling and right columns, then
// top, scrolling and bottom rows. With 2 fixed columns, scrolling columns 5 to 8 and 2 right
// columns, they take 0..1, 2..5 and 6..7, hence 8 columns.
void TGeometrieGrille::DimensionnerMatrice(const TListKivDrawInfo& ADrawInfo) {
  TypeStructPaint& Paint = FGrille.FStructPaint;
  Paint.FCadranMatrice.Reinitialiser();
  const Integer ColCount = FGrille.ColCount();
  const Integer FixedCols = FGrille.FixedCols();
  const TListCoord HautGauche = FGrille.HautGauche();
  const Integer F = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vPartielle);
  const Integer L = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  const Integer C = ADrawInfo.GetIndexCol(TypePartieColonne::pcRight, TypeVisible::vPartielle);
  const Integer T = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixed, TypeVisible::vPartielle);
  const Integer B = ADrawInfo.GetIndexRow(TypePartieLigne::plBottomFixed, TypeVisible::vPartielle);
  // F < L fails when no scrolling column was shown, because CalcInfosFixes starts both with the
  // same index.
  const bool Defilantes = ColCount > FixedCols && HautGauche.X >= 0 && F < L;
  Integer Colonnes = (F >= 0 ? F + 1 : 0) + (Defilantes ? L - HautGauche.X + 1 : 0) + (C >= 0 ? C + 1 : 0);
  const Integer NombreDroite = Integer(FProprietaire.ColonnesFixesDroite().size());
  Paint.FNBColsVisible = std::clamp(Colonnes, Integer(0), NombreDroite + ColCount);
  if (F >= 0) Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmLeftFixed, 0, F);
  if (F < L) Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmHorzNormal, FixedCols, GetColonneMatrice(L));
  if (C >= 0)
    Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmRightFixed, GetColonneMatrice(L) + 1,
                                    GetColonneMatrice(L) + C + 1);

  QList<Integer>& Lignes = Paint.FListYToRow;
  Lignes.clear();
  // An empty zone gets no limits at all and keeps those set by Reinitialiser.
  auto Zone = [&](TypeCadranMatrix ACadran, Integer ADebut) {
    if (Lignes.size() > ADebut) Paint.FCadranMatrice.SetLimites(ACadran, ADebut, Integer(Lignes.size()) - 1);
  };
  for (Integer Ligne = 0; Ligne <= T; ++Ligne)
    Lignes.append(Ligne);
  Zone(TypeCadranMatrix::cmTopFixed, 0);
  const Integer DebutNormal = Integer(Lignes.size());
  if (FGrille.RowCount() > FGrille.FixedRows() && HautGauche.Y >= 0) {
    const Integer Derniere = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle);
    // Hidden scrolling rows take no matrix row, so matrix index and row number cannot be converted
    // by a subtraction; GetLigneMatrice has to search.
    for (Integer Ligne = HautGauche.Y; Ligne <= Derniere; ++Ligne)
      if (FGrille.GetHauteurLigne(Ligne) > 0) Lignes.append(Ligne);
  }
  Zone(TypeCadranMatrix::cmVertNormal, DebutNormal);
  const Integer DebutBas = Integer(Lignes.size());
  for (Integer Rang = 0; Rang <= B; ++Rang)
    Lignes.append(Rang);
  Zone(TypeCadranMatrix::cmBottomFixed, DebutBas);
  Paint.FNbRowsVisible = Integer(Lignes.size());

  if (Paint.FNbRowsVisible <= 0 || Paint.FNBColsVisible <= 0) return;
  auto& Matrice = Paint.FMatricesInfosCells;
  // The matrix grows but is never reduced, so its size may exceed the visible counts. Growing may
  // move the records, so a TMetaInfosCell pointer must not be kept across a layout.
  if (Matrice.size() < std::size_t(Paint.FNbRowsVisible)) Matrice.resize(std::size_t(Paint.FNbRowsVisible));
  for (TLigneMetaInfosCells& Ligne : Matrice)
    if (Ligne.Cellules.size() < std::size_t(Paint.FNBColsVisible))
      Ligne.Cellules.resize(std::size_t(Paint.FNBColsVisible));
  for (qsizetype I = 0; I < Lignes.size(); ++I)
    Matrice[std::size_t(I)].NumeroLigne = Lignes[I];
}

// Fixed columns keep their index and scrolling ones are shifted to follow them: with 2 fixed
// columns and column 5 first, column 8 becomes 5. A column scrolled out on the left gets a
// meaningless index.
Integer TGeometrieGrille::GetColonneMatrice(Integer ACol) const {
  const Integer FixedCols = FGrille.FixedCols();
  return ACol < FixedCols ? ACol : ACol + FixedCols - FGrille.LeftCol();
}

// Right columns come after the last scrolling column shown, whole or cut. The index comes from the
// stored layout and ARang counts from the right edge.
Integer TGeometrieGrille::GetColonneMatriceFixeDroite(Integer ARang) const {
  const Integer L =
      FGrille.FStructPaint.FDrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  return GetColonneMatrice(L) + ARang + 1;
}

Integer TGeometrieGrille::GetLigneMatrice(Integer ARow) const {
  const TypeStructPaint& Paint = FGrille.FStructPaint;
  const TypeDelimiteurCadranMatrix& Cadran = Paint.FCadranMatrice;
  // The search stops before the bottom zone, whose ranks could be mistaken for row numbers.
  const Integer Fin = std::max(Cadran.GetLimite(TypeCadranMatrix::cmTopFixed, TypeLimite::lFin),
                               Cadran.GetLimite(TypeCadranMatrix::cmVertNormal, TypeLimite::lFin));
  // Before the first layout the table is empty.
  for (Integer I = 0; I <= Fin && I < Paint.FListYToRow.size(); ++I)
    if (Paint.FListYToRow[I] == ARow) return I;
  return -1;
}

// Counterpart of GetLigneMatrice for the bottom rows; it starts in their zone for the same reason.
// -1 means that the zone is absent or the rank is not shown.
Integer TGeometrieGrille::GetLigneMatriceBas(Integer ARang) const {
  const TypeStructPaint& Paint = FGrille.FStructPaint;
  const TypeDelimiteurCadranMatrix& Cadran = Paint.FCadranMatrice;
  const Integer Debut = Cadran.GetLimite(TypeCadranMatrix::cmBottomFixed, TypeLimite::lDebut);
  if (Debut < 0) return -1;
  for (Integer I = Debut;
       I <= Cadran.GetLimite(TypeCadranMatrix::cmBottomFixed, TypeLimite::lFin) && I < Paint.FListYToRow.size(); ++I)
    if (Paint.FListYToRow[I] == ARang) return I;
  return -1;
}

// Fixed coordinates need no conversion, as the fixed zones open the matrix with their own indexes.
// A scrolling row that is hidden or not shown gives Y = -1, which GetMetaInfosCellAt rejects.
TListCoord TGeometrieGrille::GetCoordMatrice(const TListCoord& ACoord) const {
  return {ACoord.X >= FGrille.FixedCols() ? GetColonneMatrice(ACoord.X) : ACoord.X,
          ACoord.Y >= FGrille.FixedRows() ? GetLigneMatrice(ACoord.Y) : ACoord.Y};
}

// Takes matrix coordinates, not grid ones. AMeta is set only when the cell exists and keeps its
// previous value on the two out-of-range answers.
TypeReponseMeta TGeometrieGrille::GetMetaInfosCellAt(const TListCoord& ACoord, TMetaInfosCell*& AMeta) {
  auto& Matrice = FGrille.FStructPaint.FMatricesInfosCells;
  if (ACoord.Y < 0 || std::size_t(ACoord.Y) >= Matrice.size()) return TypeReponseMeta::rmLigneHors;
  auto& Ligne = Matrice[std::size_t(ACoord.Y)];
  if (ACoord.X < 0 || std::size_t(ACoord.X) >= Ligne.Cellules.size()) return TypeReponseMeta::rmColonneHors;
  AMeta = &Ligne.Cellules[std::size_t(ACoord.X)];
  return AMeta->FInitialized ? TypeReponseMeta::rmInitialisee : TypeReponseMeta::rmNonInitialisee;
}

// Takes grid coordinates and returns the record that stands for the cell, or nullptr if the cell
// is outside the matrix.
TMetaInfosCell* TGeometrieGrille::GetMetaInfosCell(const TListCoord& ACoord) {
  TListCoord Coord = GetCoordMatrice(ACoord);
  TMetaInfosCell* Resultat = nullptr;
  TMetaInfosCell* Meta = nullptr;
  TypeReponseMeta Reponse = GetMetaInfosCellAt(Coord, Meta);
  while (Reponse == TypeReponseMeta::rmInitialisee || Reponse == TypeReponseMeta::rmNonInitialisee) {
    Resultat = Meta;
    // An initialised record with X = -1 refers to its left neighbour. If 4 and 5 are marked so and
    // 3 is not, asking for 5 returns 3. An uninitialised record ends the walk and is returned as
    // it is.
    if (Reponse != TypeReponseMeta::rmInitialisee || Meta->FPositionCell.X != -1) break;
    --Coord.X;
    Reponse = GetMetaInfosCellAt(Coord, Meta);
  }
  return Resultat;
}

// Searches only the matrix zone of the given quadrant, using the rectangles stored in the records.
// The right and footer quadrants use the right columns; the bottom one uses the bottom rows.
TMetaInfosCell* TGeometrieGrille::GetMetaInfosCellAuPoint(const TPoint& APoint, TypeCadran ACadran) {
  using enum TypeCadranMatrix;
  const TypeDelimiteurCadranMatrix& Cadran = FGrille.FStructPaint.FCadranMatrice;
  auto Debut = [&Cadran](TypeCadranMatrix AZone) { return Cadran.GetLimite(AZone, TypeLimite::lDebut); };
  auto Fin = [&Cadran](TypeCadranMatrix AZone) { return Cadran.GetLimite(AZone, TypeLimite::lFin); };
  const bool Droite = ACadran == TypeCadran::cRight || ACadran == TypeCadran::cFooter;
  const Integer PremiereCol = Droite ? Debut(cmRightFixed) : (FGrille.ColCount() > 0 ? 0 : -1);
  const Integer DerniereCol = Droite ? Fin(cmRightFixed) : std::max(Fin(cmLeftFixed), Fin(cmHorzNormal));
  const bool Bas = ACadran == TypeCadran::cBottom;
  const Integer PremiereLigne = Bas ? Debut(cmBottomFixed) : 0;
  const Integer DerniereLigne = Bas ? Fin(cmBottomFixed) : std::max(Fin(cmTopFixed), Fin(cmVertNormal));
  auto& Matrice = FGrille.FStructPaint.FMatricesInfosCells;
  if (Matrice.empty() || PremiereCol < 0 || PremiereLigne < 0 || DerniereLigne < PremiereLigne) return nullptr;
  for (Integer I = PremiereLigne; I <= DerniereLigne && std::size_t(I) < Matrice.size(); ++I) {
    auto& Cellules = Matrice[std::size_t(I)].Cellules;
    if (Cellules.empty()) continue;
    // The first cell of the row gives the vertical extent for the whole row. Once a row matches,
    // the search ends there, with or without a cell.
    const TRect& Premiere = Cellules.front().FCellRect;
    if (APoint.Y < Premiere.Top || APoint.Y > Premiere.Bottom) continue;
    for (Integer J = PremiereCol; J <= DerniereCol && std::size_t(J) < Cellules.size(); ++J) {
      TMetaInfosCell& Meta = Cellules[std::size_t(J)];
      if (Meta.FInitialized && APoint.X >= Meta.FCellRect.Left && APoint.X <= Meta.FCellRect.Right) return &Meta;
    }
    return nullptr;
  }
  return nullptr;
}

// The test against the scrolling zone also serves fixed columns, because that index starts from
// the last fixed column shown.
bool TGeometrieGrille::EstColonneDessinee(const TListKivDrawInfo& ADrawInfo, Integer ACol) const {
  if (ACol >= FGrille.FixedCols() && ACol < FGrille.LeftCol()) return false;
  return ACol <= ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
}

// Moves ACell and ARect to the start of the merged cell. True means that merging was considered,
// not that something moved: false is returned only when it is ignored or turned off.
bool TGeometrieGrille::RamenerAuDebutSpan(TListCoord& ACell, TRect& ARect, bool AIgnorer) {
  if (AIgnorer || !FGrille.AvecFusionCellules()) return false;
  const TMetaInfosCell* const Meta = GetMetaInfosCell(ACell);
  if (Meta == nullptr || Meta->FPositionCell.X < 0 || Meta->FPositionCell.X == ACell.X) return true;
  // Only a start in the same row is followed; otherwise cell and rectangle are left alone.
  if (Meta->FPositionCell.Y != ACell.Y) return true;
  ACell.X = Meta->FPositionCell.X;
  ARect = Meta->FCellRect;
  return true;
}

// Asks the grid how many columns a cell covers. 0 means that no answer is available: no record for
// the row, no such column or no cell data.
Integer TGeometrieGrille::GetColSpan(const TListCoord& ACoord) {
  TypeInfoCumul Cumul;
  TypeInfosCell Cellule;
  Cardinal Numero = 0;
  if (!FGrille.GetNumeroArticleLigne(ACoord.Y, Numero, false)) return 0;
  TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACoord.X);
  if (Colonne == nullptr) return 0;
  // Rows below the maximum cumul level, and cells repeated by the column, take their content from
  // the cumul, so the span must be read through that path too.
  if (FGrille.GetInfoCumulLigne(ACoord.Y, Cumul) &&
      (Cumul.FLevel < Cumul.FLevelMax || Colonne->EstCelluleRepetee(Numero, ACoord.X, Cumul)))
    return FGrille.GetInfosCellEtCumul(ACoord.X, ACoord.Y, Cumul, Cellule, Numero) ? Cellule.ColSpan : 0;
  return FGrille.GetInfosCellColonne(ACoord.X, ACoord.Y, TRect(), Cellule) ? Cellule.ColSpan : 0;
}

// Looks for the span covering ACoord. An unmerged cell with a span of 1 also returns true. On
// false, ASpan still describes the single cell requested.
bool TGeometrieGrille::GetSpanCellule(const TListCoord& ACoord, TypeSpanCellule& ASpan, bool ADepuisPremiere) {
  ASpan = TypeSpanCellule{ACoord.X, ACoord.X, 0, 0, 1, false};
  if (FGrille.Interfaceur() == nullptr) return false;
  const Integer FixedCols = FGrille.FixedCols();
  const bool Fixe = ACoord.X < FixedCols;
  // With ADepuisPremiere the walk starts at the first column of the zone, to find a span that
  // began further left; otherwise only one starting at ACoord itself is seen.
  Integer Col = ADepuisPremiere ? (Fixe ? 0 : FixedCols) : ACoord.X;
  const Integer Fin = Fixe ? std::min(ACoord.X, FixedCols - 1) : ACoord.X;
  while (Col <= Fin) {
    const Integer Span = GetColSpan({Col, ACoord.Y});
    // For column 5 with one fixed column: column 1 spans 3 and ends at 3, so the walk goes on to
    // 4, whose span of 2 ends at 5 and covers the request.
    if (Span > 0 && Col + Span - 1 >= ACoord.X) {
      Integer Derniere = Col + Span - 1;
      // A span may not cross from the fixed columns into the scrolling ones, nor pass the last
      // column; the excess is cut and Tronque records it.
      const Integer Borne = Fixe ? FixedCols - 1 : FGrille.ColCount() - 1;
      if (Derniere > Borne) {
        Derniere = Borne;
        ASpan.Tronque = true;
      }
      TListKivDrawInfo DrawInfo;
      CalcDrawInfo(DrawInfo);
      ASpan.PremiereColonne = Col;
      ASpan.DerniereColonne = Derniere;
      ASpan.ColSpan = Derniere - Col + 1;
      ASpan.Gauche = GetRectCelluleInfos(Col, ACoord.Y, DrawInfo, false).Left;
      ASpan.Droite = GetRectCelluleInfos(Derniere, ACoord.Y, DrawInfo, false).Right;
      return true;
    }
    // The minimum step of 1 keeps the loop moving when GetColSpan answers 0.
    Col += std::max(Span, Integer(1));
  }
  return false;
}

// Without a covering span the cell is its own start, so the result can be used directly.
TListCoord TGeometrieGrille::GetDebutSpan(const TListCoord& ACoord) {
  TypeSpanCellule Span;
  return GetSpanCellule(ACoord, Span, true) ? TListCoord{Span.PremiereColonne, ACoord.Y} : ACoord;
}
