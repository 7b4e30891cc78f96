#pragma once
// The drawing of one cell of a grid from its meta-information: a title, the creation row, a detail cell, a
// grouping row with its arrow and buttons (one band over the row or cell by cell), a cell record with its split
// sub-cells, its elements and the controls placed in them, the error cell of a column that raises, and the paint
// spy's mark over each cell. It keeps no state of its own. Through the grid's friendship it writes the paint
// spy's trace of the cell and its most overdrawn cell (FTraceDessin, FProfondeurTrace, FMaxSurdessin,
// FPireCellule); the rest through its public operations. Main thread only.

#include "listes/listes/grille/MetaInfosCell.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrillePeinture.h"

#include <vector>

class TAbstractInfoColonneBase;
class TNorvikListe;

class TDessinCelluleGrille final {
public:
  // AGrille, AProprietaire and ADisposition outlive the part, which belongs to the grid.
  TDessinCelluleGrille(TNorvikListe& AGrille, TProprietaireGrillePeinture& AProprietaire,
                       TProprietaireGrilleDisposition& ADisposition)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition) {}
  TDessinCelluleGrille(const TDessinCelluleGrille&) = delete;
  TDessinCelluleGrille& operator=(const TDessinCelluleGrille&) = delete;

  // The cell is filled red when the owner raises after it was drawn, and the error goes on.
  void DessinerCelluleListe(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta);
  // ACumul: the record is the text of a cumul row, drawn bold over the row's colour.
  void DessinerInfosCell(TypeInfosCell& AInfosCell, TListKivDrawState AState, bool ACumul);
  void DessinerCelluleCumul(const TRect& ARect, TypeInfoCumul& ACumul, TypeInfosCell& AInfosCell,
                            TListKivDrawState AState);
  TRect GetRectTexteCumul(const TRect& ARect, const TypeInfoCumul& ACumul);
  void DessinerTitreProtege(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer ARow, TRect& ARect,
                            TListKivDrawState AState);
  // Sub-cells split again are laid out inside their own rectangle.
  void DisposerCellulesScindees(TypeInfosCell& AInfosCell);
  void DessinerCelluleErreur(const TRect& ARect);

private:
  // While exporting, hands the text at (AX, AY) to the export canvas through the grid and answers true.
  bool ExporterTexteXY(Integer AX, Integer AY, const String& ATexte, TFontStyles AStyle, TColor ACouleur);
  // What the elements of one cell share: its state, its background and each one's width.
  struct TElementsCellule {
    TListKivDrawState Etat;
    TColor Fond;
    Integer Part;
  };
  // From AZone's side ACote; AZone then starts (or ends) after them.
  void DessinerElements(const std::vector<TElementInfo>& AElements, TRect& AZone, TAlignment ACote,
                        const TElementsCellule& ACellule);
  TRect PlacerControleElement(const TElementInfo& AElement, const TRect& AZone, TAlignment ACote,
                              const TElementsCellule& ACellule);
  void DessinerCelluleNormale(TMetaInfosCell& AMeta, const TRect& ARect);
  void DessinerCelluleCumulee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta);
  // The arrow and buttons of a cumul; answers where what follows them starts.
  Integer DessinerFlecheEtBoutons(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState);
  void RemplirCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState);
  // The last column that a row band ends on: the last scrolling column visible in part, else the last fixed.
  Integer GetDerniereColonneDessinee(const TListKivDrawInfo& ADrawInfo) const;
  // The number of procedures that drew the cell, in green, orange or red; the most overdrawn cell is kept.
  void DessinerSurdessin(const TMetaInfosCell& AMeta);

  TNorvikListe& FGrille;
  TProprietaireGrillePeinture& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
};
