#pragma once
// The keyboard's moves over a grid: the cell a key leads to (pages, ends, arrows over merged cells, Left and
// Right on grouping rows, the next selectable row up or down), the selection that follows it and the scroll
// that brings it into view; the wheel's scroll of one row. It owns whether the last key went through a
// grouping row. Everything goes through the grid's public operations. Main thread only.

#include "listes/listes/grille/ProprietaireGrilleClavier.h"

class TNorvikListe;

class TNavigationClavierGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TNavigationClavierGrille(TNorvikListe& AGrille, TProprietaireGrilleClavier& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TNavigationClavierGrille(const TNavigationClavierGrille&) = delete;
  TNavigationClavierGrille& operator=(const TNavigationClavierGrille&) = delete;

  // A new key or a press: none has gone through a grouping row yet.
  void NouvelleTouche() { FRepliParClavier = false; }
  // A key the owner allowed, in a grid with data rows, moves the current cell: the cell it leads to is selected
  // (Shift extends with multiple selection) and scrolled into view, and the key becomes 0; a cell that cannot
  // be selected is only scrolled to and made current, its column kept.
  void DeplacerParTouche(Word& AKey, TShiftState AShift);
  // Left and Right in row mode: collapses, deploys or moves ACible to the parent or first child. False when
  // nothing.
  bool NaviguerCumul(TListCoord& ACible, bool ADroite);
  // The next or previous selectable row; a row not found or of height 0 leaves ACell where it was.
  bool LigneSelectionnableSuivante(TListCoord& ACell);
  bool LigneSelectionnablePrecedente(TListCoord& ACell);
  // Scrolls the least for ACell, a cell of the grid, from the top-left copy AHautGauche, the left column
  // forced to the fixed ones with AGaucheFixe.
  void DefilerVers(const TListCoord& ACell, TListCoord AHautGauche, Integer AVisiblesCol, Integer AVisiblesRow,
                   bool AGaucheFixe);
  // The wheel: one row down or up, within the rows; nothing while the owner's vertical bar is inactive.
  void DefilerMolette(bool ABas);
  bool RepliParClavier() const { return FRepliParClavier; }

private:
  TNorvikListe& FGrille;
  TProprietaireGrilleClavier& FProprietaire;
  bool FRepliParClavier = false;
};
