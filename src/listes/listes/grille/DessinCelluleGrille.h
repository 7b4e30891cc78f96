#pragma once
// The drawing of one cell of a grid from its meta-information: a title, the creation row, a detail cell, a
// grouping row with its arrow and buttons (one band over the row or cell by cell), a cell record with its split
// sub-cells, its elements and the controls placed in them, the error cell of a column that raises, and the paint
// spy's mark over each cell. The geometry of a cumul (its level's offset, arrow and buttons) and the cell states
// are its own too. It keeps the paint spy (switch, trace of the cell, most overdrawn cell), which the grid's
// drawing procedures feed through the grid, and the creation row's captions; it reads the rest of the grid
// through its public operations, and through its friendship the painting's structure and what only the parts
// call. Main thread only.

#include "listes/listes/grille/MetaInfosCell.h"
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrillePeinture.h"

#include <QStringList>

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

  // Cumul geometry, from the left edge of the list: the level's offset, what follows the arrow, the arrow.
  Integer GetDecalageNiveauCumul(const TypeInfoCumul& ACumul, bool AAvecEcart);
  Integer GetIndentationCumul(const TypeInfoCumul& ACumul);
  Integer GetTailleFlecheCumul() const;
  Integer GetLargeurBoutonCumul();
  TRect DessinerFlecheCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState);
  // Where what follows the cumul's arrow and buttons starts.
  Integer GetXFinBoutonsCumul(const TypeInfoCumul& ACumul);
  // Whether the article's row shows its deploy arrow: in a tree, only with children; always without a tree.
  bool EstFlecheAffichee(Cardinal ANumero) const;
  // The arrow of the current row after Left or Right went through it, until a press: the focused grid shows it
  // larger and in blue, unless the row is selected.
  bool EstFlecheEnEvidence(const TypeInfoCumul& ACumul) const;

  // The states a cell record adds: the row's alternation when it alternates, not editable.
  static TListKivDrawState EtatsCellule(const TypeInfosCell& AInfosCell, TKivDrawState AAlternance);
  // With the alternation of the row being painted.
  void AjouterEtatsCellule(const TypeInfosCell& AInfosCell, TListKivDrawState& AState) const;

  // Paint spy: each cell records its painting procedures and shows their number.
  // The painting procedures of the last cell drawn with the spy on.
  struct TypeTraceDessin {
    TListCoord Cellule;
    QStringList Procedures;
  };
  bool EspionPeinture() const { return FEspionPeinture; }
  // Switching starts the spy afresh and paints again.
  void SetEspionPeinture(bool AValeur);
  const TypeTraceDessin& TraceDessin() const { return FTraceDessin; }
  Integer MaxSurdessin() const { return FMaxSurdessin; }
  TListCoord PireCellule() const { return FPireCellule; }
  // A procedure called inside another one is not recorded.
  void DebutTraceDessin(const char16_t* ANom);
  void FinTraceDessin();

  // The creation row: its short caption, the long one where it fits, and the zone it took in the last paint.
  const String& LibelleCreationCourt() const { return FLibelleCreationCourt; }
  const String& LibelleCreationLong() const { return FLibelleCreationLong; }
  void SetLibellesCreation(const String& ACourt, const String& ALong);
  const TRect& RectClickCreation() const;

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
  TRect DessinerBoutonsCumul(const TRect& ARect, const TypeInfoCumul& ACumul, TListKivDrawState AState);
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
  bool FEspionPeinture = false;
  Integer FProfondeurTrace = 0;
  TypeTraceDessin FTraceDessin;
  Integer FMaxSurdessin = 0;
  TListCoord FPireCellule{-1, -1};
  String FLibelleCreationCourt;
  String FLibelleCreationLong;
};
