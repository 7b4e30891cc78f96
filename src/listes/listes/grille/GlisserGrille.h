#pragma once
// The drag of a grid's rows: prepared from a press's move out of the click distance (a drag for deletion or for
// a move, titled by the owner or the cell), handed to the drag machinery at its start, followed over the grid
// (the destination cell, the look the owner gives, the drop marker over the kept frame), scrolling near the
// edges, a drop of another grid's rows and the end; and the frame of a file dragged over the list. It owns the
// prepared drag until its start, the drag under way, its origin, destination and last point, and the drop
// marker. Through the grid's friendship it reads the press point and its pending action, draws over the frame
// through its hover part and releases its gesture part's press at the end; the rest goes through the grid's
// public operations. Main thread only.

#include "listes/listes/glisser/DragControlNorvik.h"
#include "listes/listes/grille/ProprietaireGrilleGlisser.h"
#include "plateforme/Possession.h"
#include "vcl/controles/GlisserDeposer.h"

class TNorvikListe;

class TGlisserGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TGlisserGrille(TNorvikListe& AGrille, TProprietaireGrilleGlisser& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TGlisserGrille(const TGlisserGrille&) = delete;
  TGlisserGrille& operator=(const TGlisserGrille&) = delete;

  // A move while the grid's own drag runs goes to the drag machinery; a left move of a press on a cell out of the
  // click distance, without range selection, starts a drag of rows when one may be prepared. False when the move
  // is not the drag's.
  bool SuivreSouris(TShiftState AShift, Integer AX, Integer AY);
  // A drag prepared from a press waits for its start; false otherwise, and one left without origin is dropped.
  bool PretACommencer();
  // The prepared drag, handed to the drag machinery, which frees it at the end; the scrolling near the edges
  // starts. A drag prepared while the cursor is already out of the grid has its feedback run again.
  TDragControlNorvik* CommencerDrag();
  // Rows dragged over the grid, from its own drag or another grid's with AvecDragDrop on both: AAccepte says
  // whether a drop here would be taken.
  void SurvolerDrag(TObject* ASource, Integer AX, Integer AY, TDragState AEtat, bool& AAccepte);
  // Rows of another control dropped here go to the owner when the drag was accepted; the marker goes.
  void RecevoirDepot(TObject* ASource);
  // The end of the grid's own drag, ATarget the control that took it or nil: a drag for deletion dropped out of
  // the grid deletes, an accepted one on the grid exchanges places, one taken elsewhere is told to the owner.
  void TerminerDrag(TObject* ATarget);
  // A release sent to the grid itself while its drag runs drops it where the mouse is; false without a drag.
  bool DeposerAuRelachement(Integer AX, Integer AY);
  // A step of the scrolling near the edges while the drag runs; without a drag the timer stops.
  void DefilerPendantDrag();
  // The drag's feedback again once the cursor left the grid at its start; false for another message.
  bool TraiterMessage(Cardinal AMessage);
  // A file dragged over the list: its target framed over the kept frame; an empty rectangle removes it.
  void MarquerRectDepot(const TRect& ARect);

  // The drag of rows under way, nil otherwise; its origin and the cell under the cursor.
  TDragControlNorvik* DragControl() const { return FDragControl; }
  TListCoord OrigineDrag() const { return FOrigineDrag; }
  TListCoord DestinationDrag() const { return FDestinationDrag; }
  // Where the cursor was at the last step of the drag, in client coordinates.
  TPoint PointDrag() const { return FPointDrag; }
  // Where the drop marker is drawn; empty without one.
  const TRect& RectDepot() const { return FRectDepot; }

private:
  // A press's move out of the click distance may prepare a drag of rows; false when none may start.
  bool PreparerDrag();
  // One step of a drag over the grid: destination, look asked of the owner, marker, picture; the acceptance.
  bool SuivreDrag(TDragControlNorvik& ADrag, Integer AX, Integer AY, TDragState AEtat);
  // The drop marker over the destination, as the drag's look, acceptance and overlay say.
  void MarquerDepot(const TDragControlNorvik& ADrag);

  TNorvikListe& FGrille;
  TProprietaireGrilleGlisser& FProprietaire;
  // Prepared by the press's move, handed to the drag machinery at the start, which frees it at the end.
  TPossede<TDragControlNorvik> FDragPrepare;
  TDragControlNorvik* FDragControl = nullptr;
  // The feedback run again after the cursor left the grid at the start of the drag.
  bool FReevaluationDrag = false;
  TListCoord FOrigineDrag{-1, -1};
  TListCoord FDestinationDrag{-1, -1};
  // Where the cursor was at the last step of the drag, in client coordinates.
  TPoint FPointDrag{-1, -1};
  TRect FRectDepot;
};
