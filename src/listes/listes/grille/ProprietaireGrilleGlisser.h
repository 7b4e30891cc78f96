#pragma once
// What the grid asks its owner about moving rows: the drags of rows and a row moved. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/controles/GlisserDeposer.h"

class TDragControlNorvik;

class TProprietaireGrilleGlisser {
public:
  // Drags of rows: the title shown (empty: the cell's hint), whether the drag may start, what a drop at the
  // destination would do (the drag's look, acceptance and overlay), and the drop itself.
  virtual String SurDragTitle(const TListCoord&) { return String(); }
  virtual bool SurDragCreate(TDragControlNorvik*) { return true; }
  virtual void SurDragInfos(TDragControlNorvik*, TDragState, const TListCoord&, const TListCoord&) {}
  virtual void SurDropInfos(TDragControlNorvik*, TDropTargetInfo, const TListCoord&, const TListCoord&) {}
  virtual void SurLigneDeplacee(Integer, Integer) {}

protected:
  ~TProprietaireGrilleGlisser() = default;
};
