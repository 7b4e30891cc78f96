#pragma once
// What the grid asks its owner when it copies or exports cells: the walk of rows an owner without a display
// table follows, the texts a copy adds, and its progress. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

// What a row indexation's text does to a copied cell: comes before the cell's own, replaces it, or ends the line.
enum class TypeIndexation : Byte { idxAjouter, idxRemplacerCellule, idxRemplacerLigne };

class TProprietaireGrilleExport {
public:
  // Let an owner that feeds the grid without a display table follow the rows drawn or measured.
  virtual void SurSauverPointeurs() {}
  virtual void SurAccederAuPremier(const TListCoord&) {}
  virtual void SurAvancer(const TListCoord&) {}
  virtual void SurRestaurerPointeurs() {}
  // The text of a copied cell that drew only a picture (column from 1, data row).
  virtual String SurHintImageExport(Integer, Integer, const String&) { return String(); }
  // The text a copy puts before a cell (ACol, data row from 0), or in its place, or for the rest of the line.
  virtual TypeIndexation SurIndexationLigne(Integer, Integer, String&) { return TypeIndexation::idxAjouter; }
  // Tells the user what a copy put on the clipboard.
  virtual void AfficherMessageCopie(const String&) {}
  // A copy's progress over its rows, and its end.
  virtual void AfficherSablier(double, double, double) {}
  virtual void MasquerSablier() {}

protected:
  ~TProprietaireGrilleExport() = default;
};
