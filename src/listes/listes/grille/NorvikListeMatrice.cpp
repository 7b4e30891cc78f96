/*
 * Keeps a matrix of records for the cells in view and converts between grid and matrix
 * coordinates. CalculerDisposition must run first: it computes the draw info, the column borders,
 * then the zones and size of the matrix. Matrix rows run from top fixed to scrolling to bottom
 * fixed, and columns from left fixed to scrolling to right fixed. The lookups rely on the zone
 * limits and FListYToRow left by that layout, together with the current FHautGauche, so a scroll
 * calls for a new layout.
 */
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/GeometrieGrille.h"

#include <algorithm>

void TNorvikListe::CalculerDisposition(Integer AWidth, Integer AHeight) {
  Geometrie().CalcDrawInfoXY(FStructPaint.FDrawInfo, AWidth, AHeight, 1);
  CalcBorduresColonnes();
  // The zones are derived from the draw info, so this has to follow CalcDrawInfoXY.
  DimensionnerMatrice(FStructPaint.FDrawInfo);
}

void TNorvikListe::CalcBorduresColonnes() {
  QList<TypeCellBorders>& Consignes = FStructPaint.FTabConsignes;
  Consignes.clear();
  const qsizetype Nombre = FColonnesVisibles.size();
  for (qsizetype Col = 0; Col < Nombre; ++Col) {
    TypeCellBorders Bordures = FColonnesVisibles[Col]->Borders;
    const bool Deux = Bordures.Contient(TypeCellBorder::cbLeft) && Bordures.Contient(TypeCellBorder::cbRight);
    const bool Lignes = FOptions.Contient(Col < FFixedCols ? TListOption::goFixedVertLine : TListOption::goVertLine);
    // Where grid lines are drawn, a column with a border on one side keeps it just if the
    // neighbour has the facing one, or if there is no neighbour. A left border beside a column
    // without a right one is dropped. A column with both borders keeps them.
    if (!Deux && Lignes) {
      // The neighbour's own Borders are read, not the reduced set, so the result does not depend
      // on the order of the columns.
      if (Col > 0 && !FColonnesVisibles[Col - 1]->Borders.Contient(TypeCellBorder::cbRight))
        Bordures.Exclude(TypeCellBorder::cbLeft);
      if (Col + 1 < Nombre && !FColonnesVisibles[Col + 1]->Borders.Contient(TypeCellBorder::cbLeft))
        Bordures.Exclude(TypeCellBorder::cbRight);
    }
    Consignes.append(Bordures);
  }
}

void TNorvikListe::DimensionnerMatrice(const TListKivDrawInfo& ADrawInfo) {
  TypeStructPaint& Paint = FStructPaint;
  Paint.FCadranMatrice.Reinitialiser();
  // These are the last indexes of their zones, a partly visible column or row included. A negative
  // F, C, T or B means that the zone is empty.
  const Integer F = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeft, TypeVisible::vPartielle);
  const Integer L = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  const Integer C = ADrawInfo.GetIndexCol(TypePartieColonne::pcRight, TypeVisible::vPartielle);
  const Integer T = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixed, TypeVisible::vPartielle);
  const Integer B = ADrawInfo.GetIndexRow(TypePartieLigne::plBottomFixed, TypeVisible::vPartielle);
  const bool Defilantes = FColCount > FFixedCols && FHautGauche.X >= 0 && F < L;
  // With 2 fixed columns (F = 1), FHautGauche.X = 5, L = 9 and one column fixed on the right (C =
  // 0), this gives 2 + 5 + 1 = 8.
  Integer Colonnes = (F >= 0 ? F + 1 : 0) + (Defilantes ? L - FHautGauche.X + 1 : 0) + (C >= 0 ? C + 1 : 0);
  const Integer NombreDroite = Integer(FProprietaire.ColonnesFixesDroite().size());
  Paint.FNBColsVisible = std::clamp(Colonnes, Integer(0), NombreDroite + FColCount);
  if (F >= 0) Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmLeftFixed, 0, F);
  // With the same numbers, the scrolling zone runs from 2 to 6 and the right one from 7 to 7.
  if (F < L) Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmHorzNormal, FFixedCols, GetColonneMatrice(L));
  if (C >= 0)
    Paint.FCadranMatrice.SetLimites(TypeCadranMatrix::cmRightFixed, GetColonneMatrice(L) + 1,
                                    GetColonneMatrice(L) + C + 1);

  QList<Integer>& Lignes = Paint.FListYToRow;
  Lignes.clear();
  auto Zone = [&](TypeCadranMatrix ACadran, Integer ADebut) {
    // A zone that received no rows keeps the limits set by Reinitialiser.
    if (Lignes.size() > ADebut) Paint.FCadranMatrice.SetLimites(ACadran, ADebut, Integer(Lignes.size()) - 1);
  };
  for (Integer Ligne = 0; Ligne <= T; ++Ligne)
    Lignes.append(Ligne);
  Zone(TypeCadranMatrix::cmTopFixed, 0);
  const Integer DebutNormal = Integer(Lignes.size());
  // Rows of height 0 get no place in the matrix. The rows listed can therefore have holes, and
  // GetLigneMatrice has to search for a row instead of computing its place.
  if (FRowCount > FFixedRows && FHautGauche.Y >= 0) {
    const Integer Derniere = ADrawInfo.GetIndexRow(TypePartieLigne::plTopFixedCenter, TypeVisible::vPartielle);
    for (Integer Ligne = FHautGauche.Y; Ligne <= Derniere; ++Ligne)
      if (GetHauteurLigne(Ligne) > 0) Lignes.append(Ligne);
  }
  Zone(TypeCadranMatrix::cmVertNormal, DebutNormal);
  const Integer DebutBas = Integer(Lignes.size());
  // Bottom rows are listed by rank from 0, so their numbers repeat those of the top rows. Lookups
  // must stay within their own zone to tell them apart.
  for (Integer Rang = 0; Rang <= B; ++Rang)
    Lignes.append(Rang);
  Zone(TypeCadranMatrix::cmBottomFixed, DebutBas);
  Paint.FNbRowsVisible = Integer(Lignes.size());

  if (Paint.FNbRowsVisible <= 0 || Paint.FNBColsVisible <= 0) return;
  auto& Matrice = Paint.FMatricesInfosCells;
  // The matrix grows here but does not shrink, so it can hold more rows and columns than are in
  // view. The zone limits tell which ones count, not its size.
  if (Matrice.size() < std::size_t(Paint.FNbRowsVisible)) Matrice.resize(std::size_t(Paint.FNbRowsVisible));
  for (TLigneMetaInfosCells& Ligne : Matrice)
    if (Ligne.Cellules.size() < std::size_t(Paint.FNBColsVisible))
      Ligne.Cellules.resize(std::size_t(Paint.FNBColsVisible));
  for (qsizetype I = 0; I < Lignes.size(); ++I)
    Matrice[std::size_t(I)].NumeroLigne = Lignes[I];
}

Integer TNorvikListe::GetColonneMatrice(Integer ACol) const {
  // With 2 fixed columns and FHautGauche.X = 5, column 9 is at 6. A column scrolled out of view
  // has no place of its own: column 3 would give 0, that of a fixed column.
  return ACol < FFixedCols ? ACol : ACol + FFixedCols - FHautGauche.X;
}

Integer TNorvikListe::GetColonneMatriceFixeDroite(Integer ARang) const {
  const Integer L = FStructPaint.FDrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  // Rank 0 comes just after the last scrolling column in view.
  return GetColonneMatrice(L) + ARang + 1;
}

Integer TNorvikListe::GetLigneMatrice(Integer ARow) const {
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  // The search ends before the bottom zone, whose ranks could be taken for row numbers. A row
  // hidden or out of view gives -1.
  const Integer Fin = std::max(Cadran.GetLimite(TypeCadranMatrix::cmTopFixed, TypeLimite::lFin),
                               Cadran.GetLimite(TypeCadranMatrix::cmVertNormal, TypeLimite::lFin));
  // Before the first layout the table is empty.
  for (Integer I = 0; I <= Fin && I < FStructPaint.FListYToRow.size(); ++I)
    if (FStructPaint.FListYToRow[I] == ARow) return I;
  return -1;
}

Integer TNorvikListe::GetLigneMatriceBas(Integer ARang) const {
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  const Integer Debut = Cadran.GetLimite(TypeCadranMatrix::cmBottomFixed, TypeLimite::lDebut);
  if (Debut < 0) return -1;
  for (Integer I = Debut;
       I <= Cadran.GetLimite(TypeCadranMatrix::cmBottomFixed, TypeLimite::lFin) && I < FStructPaint.FListYToRow.size();
       ++I)
    if (FStructPaint.FListYToRow[I] == ARang) return I;
  return -1;
}

TListCoord TNorvikListe::GetCoordMatrice(const TListCoord& ACoord) const {
  // Fixed rows come first in the matrix, so their number is their place. A scrolling row out of
  // view becomes -1, which GetMetaInfosCellAt reports as rmLigneHors.
  return {ACoord.X >= FFixedCols ? GetColonneMatrice(ACoord.X) : ACoord.X,
          ACoord.Y >= FFixedRows ? GetLigneMatrice(ACoord.Y) : ACoord.Y};
}

TypeReponseMeta TNorvikListe::GetMetaInfosCellAt(const TListCoord& ACoord, TMetaInfosCell*& AMeta) {
  const auto& Matrice = FStructPaint.FMatricesInfosCells;
  if (ACoord.Y < 0 || std::size_t(ACoord.Y) >= Matrice.size()) return TypeReponseMeta::rmLigneHors;
  auto& Ligne = FStructPaint.FMatricesInfosCells[std::size_t(ACoord.Y)];
  if (ACoord.X < 0 || std::size_t(ACoord.X) >= Ligne.Cellules.size()) return TypeReponseMeta::rmColonneHors;
  // AMeta is set just when both coordinates are in range. It points into the matrix, so it must
  // not be kept past the next layout, which can resize it.
  AMeta = &Ligne.Cellules[std::size_t(ACoord.X)];
  return AMeta->FInitialized ? TypeReponseMeta::rmInitialisee : TypeReponseMeta::rmNonInitialisee;
}

TNorvikListe::TMetaInfosCell* TNorvikListe::GetMetaInfosCell(const TListCoord& ACoord) {
  TListCoord Coord = GetCoordMatrice(ACoord);
  TMetaInfosCell* Resultat = nullptr;
  TMetaInfosCell* Meta = nullptr;
  TypeReponseMeta Reponse = GetMetaInfosCellAt(Coord, Meta);
  while (Reponse == TypeReponseMeta::rmInitialisee || Reponse == TypeReponseMeta::rmNonInitialisee) {
    Resultat = Meta;
    // A position of -1 marks a cell covered by one to its left. With a span over 4 to 6, asking
    // for 6 goes through 5 and stops at 4. An uninitialised cell also ends the walk, and a cell
    // outside the matrix gives null.
    if (Reponse != TypeReponseMeta::rmInitialisee || Meta->FPositionCell.X != -1) break;
    --Coord.X;
    Reponse = GetMetaInfosCellAt(Coord, Meta);
  }
  return Resultat;
}

TNorvikListe::TMetaInfosCell* TNorvikListe::GetMetaInfosCellAuPoint(const TPoint& APoint, TypeCadran ACadran) {
  using enum TypeCadranMatrix;
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  auto Debut = [&Cadran](TypeCadranMatrix AZone) { return Cadran.GetLimite(AZone, TypeLimite::lDebut); };
  auto Fin = [&Cadran](TypeCadranMatrix AZone) { return Cadran.GetLimite(AZone, TypeLimite::lFin); };
  // The right part is searched in the columns fixed on the right. The bottom rows are searched for
  // cBottom alone; the other parts, cFooter included, use the top and scrolling rows.
  const bool Droite = ACadran == TypeCadran::cRight || ACadran == TypeCadran::cFooter;
  const Integer PremiereCol = Droite ? Debut(cmRightFixed) : (FColCount > 0 ? 0 : -1);
  const Integer DerniereCol = Droite ? Fin(cmRightFixed) : std::max(Fin(cmLeftFixed), Fin(cmHorzNormal));
  const bool Bas = ACadran == TypeCadran::cBottom;
  const Integer PremiereLigne = Bas ? Debut(cmBottomFixed) : 0;
  const Integer DerniereLigne = Bas ? Fin(cmBottomFixed) : std::max(Fin(cmTopFixed), Fin(cmVertNormal));
  auto& Matrice = FStructPaint.FMatricesInfosCells;
  if (Matrice.empty() || PremiereCol < 0 || PremiereLigne < 0 || DerniereLigne < PremiereLigne) return nullptr;
  for (Integer I = PremiereLigne; I <= DerniereLigne && std::size_t(I) < Matrice.size(); ++I) {
    auto& Cellules = Matrice[std::size_t(I)].Cellules;
    if (Cellules.empty()) continue;
    // The first cell stands for the height of its whole row. Both edges count as inside, so a
    // point on an edge shared by two rows goes to the upper one.
    const TRect& Premiere = Cellules.front().FCellRect;
    if (APoint.Y < Premiere.Top || APoint.Y > Premiere.Bottom) continue;
    for (Integer J = PremiereCol; J <= DerniereCol && std::size_t(J) < Cellules.size(); ++J) {
      TMetaInfosCell& Meta = Cellules[std::size_t(J)];
      if (Meta.FInitialized && APoint.X >= Meta.FCellRect.Left && APoint.X <= Meta.FCellRect.Right) return &Meta;
    }
    // The row has been found, so no other is tried when none of its columns holds the point.
    return nullptr;
  }
  return nullptr;
}

bool TNorvikListe::EstColonneDessinee(const TListKivDrawInfo& ADrawInfo, Integer ACol) const {
  if (ACol >= FFixedCols && ACol < FHautGauche.X) return false;
  return ACol <= ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
}

// The result tells whether spans were considered, not whether the cell moved. It is true with
// ACell and ARect unchanged when there is no record, when the cell already starts its span, or
// when the span starts on another row.
bool TNorvikListe::RamenerAuDebutSpan(TListCoord& ACell, TRect& ARect, bool AIgnorer) {
  if (AIgnorer || !FAvecFusionCellules) return false;
  const TMetaInfosCell* const Meta = GetMetaInfosCell(ACell);
  if (Meta == nullptr || Meta->FPositionCell.X < 0 || Meta->FPositionCell.X == ACell.X) return true;
  if (Meta->FPositionCell.Y != ACell.Y) return true;
  ACell.X = Meta->FPositionCell.X;
  ARect = Meta->FCellRect;
  return true;
}
