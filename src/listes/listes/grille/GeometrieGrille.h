#pragma once
// Where the parts of a grid lie for a size: the fixed columns and rows, the scrolling ones from the top-left
// cell, the owner's fixed right columns and bottom rows; the rectangles of cells and blocks, the cell under a
// point, the sizing zones of the borders, and the top-left cell that keeps a cell in view. It keeps no state:
// counts, sizes, options and the top-left cell are the grid's, read through its public operations. Main thread
// only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"

class TAbstractInfoColonneBase;
class TNorvikListe;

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

private:
  // The abscissa of a column and the ordinate of a row for GetRectBlocInfos; -1 for none.
  Integer PositionColonne(Integer ACol, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement) const;
  Integer PositionLigne(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AVisibleSeulement);
  void DonnerRectColonne(Integer ACol, const TRect& ARect, Integer AMode) const;

  TNorvikListe& FGrille;
  TProprietaireGrilleDisposition& FProprietaire;
};
