#pragma once
// What the grid asks its owner about the mouse and the hints: the component's own mouse events, the clicks
// on what a cell draws (cumul buttons, links, controls, titles), and the hints. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"
#include "vcl/controles/Controls.h"

#include <vector>

class TAbstractInfoColonneBase;
class THtmlBlock;
class THtmlContent;
class THtmlInLine;

class TProprietaireGrilleSouris {
public:
  virtual void SurClic() {}
  virtual void SurDoubleClic() {}
  virtual void SurAvantAppuiSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurAppuiSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurDeplacementSouris(TShiftState, Integer, Integer) {}
  virtual void SurRelachementSouris(TMouseButton, TShiftState, Integer, Integer) {}
  virtual void SurEntreeSouris() {}
  virtual void SurSortieSouris() {}
  // Cells selected by dragging: the spreadsheet mode's statistics follow.
  virtual void SignalerSelectionStatistiques() {}
  // A click on a cumul button of article ANumero, with the button's square; false when nobody handles it.
  virtual bool SurBoutonCumul(Cardinal, TypeBoutonCumul, const TRect&) { return false; }
  // A left click on the HTML link ALien of a cell: false keeps it closed.
  virtual bool SurAvantNavigation(const TListCoord&, THtmlContent*) { return true; }
  // The mouse moved (ARelachement false) or was released over the HTML blocks and inlines of a cell.
  virtual void SurNoeudsHtmlSouris(bool, const TListCoord&, const std::vector<THtmlBlock*>&,
                                   const std::vector<THtmlInLine*>&) {}
  // A left click within the title rows on the column named: the component sorts on it.
  virtual void SurClicTitre(const String&, const TPoint&) {}
  // A click on a control drawn in a cell of article ANumero.
  virtual void SurDrawControlClick(TDrawControl*, Cardinal, TAbstractInfoColonneBase*, TypeDrawCtrlKind) {}
  // The cell hint that the component computes; false for none.
  virtual bool SurHintCellule(const TListCoord&, String&) { return false; }
  // The hint of a cumul button; false when nobody gives one.
  virtual bool SurHintBoutonCumul(Cardinal, TypeBoutonCumul, String&) { return false; }
  virtual void SurContextPopup(const TPoint&, bool&) {}
  // The report that judges the component's hint handler against the automatic hints; empty without a handler.
  virtual bool AvecSurAccederHint() { return false; }
  virtual String RapportSurAccederHint() { return String(); }

protected:
  ~TProprietaireGrilleSouris() = default;
};
