#pragma once
// Where the parts of a grid lie for a size: the fixed columns and rows, the scrolling ones from the top-left
// cell, the owner's fixed right columns and bottom rows; the rectangles of cells and blocks, the cell under a
// point, the sizing zones of the borders, and the top-left cell that keeps a cell in view. The layout too: the
// columns' borders and the matrix of the painted cells, their lookup by grid cell or by point, and the spans of
// merged cells. It keeps no state: counts, sizes, options and the top-left cell are the grid's, read through its
// public operations; the layout (FStructPaint, which painting fills) and the merging flag are the grid's too,
// reached as its friend. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/TypesPeinture.h"

class TAbstractInfoColonneBase;
class TNorvikListe;

// The columns a span covers and where it lies.
struct TypeSpanCellule {
  Integer PremiereColonne = 0;
  Integer DerniereColonne = 0;
  Integer Gauche = 0;
  Integer Droite = 0;
  Integer ColSpan = 1;
  bool Tronque = false;  // cut at the grid's edge or at the fixed columns
};

class TGeometrieGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TGeometrieGrille(TNorvikListe& AGrille, TProprietaireGrilleDisposition& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TGeometrieGrille(const TGeometrieGrille&) = delete;
  TGeometrieGrille& operator=(const TGeometrieGrille&) = delete;

  // AMode 0 computes only; 1 also gives every visible column its rectangle; 2 does that and keeps the fixed
  // bottom rows against the bottom edge. A width of 0 in CalcInfosFixes stands for the grid's.
  void CalcDrawInfo(TListKivDrawInfo& ADrawInfo);
  void CalcDrawInfoXY(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AHeight, Integer AMode);
  void CalcInfosFixes(TListKivDrawInfo& ADrawInfo, Integer AWidth, Integer AMode);

  // Empty when the block is reversed or, with AVisibleSeulement, out of view; cut at the list's edges then.
  TRect GetRectBloc(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom, bool AVisibleSeulement);
  TRect GetRectBlocInfos(Integer ALeft, Integer ATop, Integer ARight, Integer ABottom,
                         const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement);
  TRect CellRect(Integer ACol, Integer ARow, bool AVisibleSeulement);
  // Empty for a column or row of -1.
  TRect GetRectCelluleInfos(Integer ACol, Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement);
  TRect GetRectCelluleEcran(Integer ACol, Integer ARow, bool AVisibleSeulement);

  // Where the title rows end, the creation row left out.
  Integer GetHauteurTitres(const TListKivDrawInfo& ADrawInfo);

  // (-1, -1) when the point is on no cell of the left and top parts.
  TListCoord MouseCoord(Integer AX, Integer AY);
  // The row under an ordinate, -1 for none.
  Integer GetLigneA(Integer AY, const TListKivDrawInfo& ADrawInfo);
  // 0 inside the used area, 1 right of it, 2 below it, 3 both.
  static Integer GetPositionHorsListe(const TPoint& APoint, const TListKivDrawInfo& ADrawInfo);
  // The visible column whose rectangle of the last layout holds the abscissa; nil for none.
  TAbstractInfoColonneBase* GetColonneA(Integer AX) const;
  // The scrolling columns and rows shown whole, at least 1 each.
  TSize GetNombreVisibles(const TListKivDrawInfo& ADrawInfo) const;
  // AEtat 2 on a column edge that may be dragged, 1 on a row edge, else 0.
  void CalcZoneRedimensionnement(Integer AX, Integer AY, Integer& AEtat, Integer& AIndice, Integer& APosition);

  // The largest top-left cell for which ACell is still fully visible.
  TListCoord CalcHautGaucheMax(const TListCoord& ACell, const TListKivDrawInfo& ADrawInfo);
  // Scrolls the least needed for ACell to be fully visible.
  void ClampInView(TListCoord ACell);
  // Moves the top-left cell back so that no empty space follows the last column or row.
  void LimiterHautGauche(const TListKivDrawInfo& ADrawInfo);

  // The sizes of the owner's fixed right columns and bottom rows, with the lines between them.
  static Integer SommeFixesDroite(const QList<TypeColonneFixeDroite>& AColonnes, Integer ALigne);
  static Integer SommeFixesBas(const QList<Integer>& AHauteurs, Integer ALigne);

  // The layout for a size: drawing information with the columns' rectangles, borders, matrix.
  void CalculerDisposition(Integer AWidth, Integer AHeight);
  // The last layout and the cells that painting filled in its matrix.
  const TypeStructPaint& StructPaint() const;
  // The borders of each visible column, where the grid lines do not already separate it from its neighbours.
  void CalcBorduresColonnes();
  const QList<TypeCellBorders>& BorduresColonnes() const;

  // The matrix's column and row of a grid column and row, of the owner's fixed right column and fixed bottom
  // row of rank ARang; -1 for a row not shown.
  Integer GetColonneMatrice(Integer ACol) const;
  Integer GetColonneMatriceFixeDroite(Integer ARang) const;
  Integer GetLigneMatrice(Integer ARow) const;
  Integer GetLigneMatriceBas(Integer ARang) const;
  TListCoord GetCoordMatrice(const TListCoord& ACoord) const;
  TypeReponseMeta GetMetaInfosCellAt(const TListCoord& ACoord, TMetaInfosCell*& AMeta);
  // The first cell of the span that covers ACoord; nil outside the matrix.
  TMetaInfosCell* GetMetaInfosCell(const TListCoord& ACoord);
  // The painted cell under a client point within a zone; nil when none.
  TMetaInfosCell* GetMetaInfosCellAuPoint(const TPoint& APoint, TypeCadran ACadran);
  bool EstColonneDessinee(const TListKivDrawInfo& ADrawInfo, Integer ACol) const;

  // With merging on and ACell inside a span that starts further left: ACell and ARect become the span's.
  bool RamenerAuDebutSpan(TListCoord& ACell, TRect& ARect, bool AIgnorer);
  // The span that covers the cell; ADepuisPremiere scans from the first column of the cell's part.
  bool GetSpanCellule(const TListCoord& ACoord, TypeSpanCellule& ASpan, bool ADepuisPremiere);
  TListCoord GetDebutSpan(const TListCoord& ACoord);

private:
  void DimensionnerMatrice(const TListKivDrawInfo& ADrawInfo);
  // The span that the cell's record asks for; 0 without a record.
  Integer GetColSpan(const TListCoord& ACoord);
  // The abscissa of a column and the ordinate of a row for GetRectBlocInfos; -1 for none.
  Integer PositionColonne(Integer ACol, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) const;
  Integer PositionLigne(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement);
  void DonnerRectColonne(Integer ACol, const TRect& ARect, Integer AMode) const;

  TNorvikListe& FGrille;
  TProprietaireGrilleDisposition& FProprietaire;
};
