#pragma once
// What the grid asks of the list component that hosts it: requests before a change, reports after one, the
// fixed right columns and fixed bottom rows it lays out around the scrolling area, and a new layout. Each
// answer has the component's default when no handler is set: requests are granted, reports go nowhere.
// Main thread only.

#include "gui/listes/cellules/TypesListeNorvik.h"

#include <QList>

class TAbstractInfoColonneBase;

struct TypeColonneFixeDroite {
  TAbstractInfoColonneBase* Colonne = nullptr;  // not owned; none for a column without information
  Integer Largeur = 0;
};

class TProprietaireGrille {
public:
  virtual bool SurRequeteCreation(const TListCoord&) { return true; }
  virtual bool SurRequeteModification(const TListCoord&) { return true; }
  virtual bool SurRequeteSuppression(const TListCoord&) { return true; }
  virtual bool SurRequeteDeplacement(const TListCoord&) { return true; }
  virtual void SurCreation() {}
  virtual void SurModification() {}
  virtual void SurSuppression() {}
  // May give a column's optimal width (ALargeur) or refuse to compute one (AAccepter false).
  virtual void SurCalculerLargeurOptimale(Integer, Integer&, bool&) {}
  // AAccepter comes in with the grid's own answer.
  virtual void SurAutoriserChangerTailleColonne(Integer, bool&) {}

  virtual void AvantHautGaucheChange(const TListCoord&, const TListCoord&) {}
  virtual void HautGaucheChange() {}
  virtual void AvantChangementNombreLignes() {}
  virtual void NombreLignesChange() {}
  virtual void HauteursLignesChangees() {}
  virtual void LargeurColonneChangee(Integer) {}
  // The display table changed: the row count and what depends on it follow.
  virtual void Rafraichir() {}
  // Lay the grid, the bars and the fixed parts out again.
  virtual void Disposer() {}
  virtual void ActiverBoutonsZoom(bool, bool) {}
  // Zoom needs the vertical bar that carries its buttons and no CSV export in progress.
  virtual bool PermetZoom() { return true; }

  virtual QList<TypeColonneFixeDroite> ColonnesFixesDroite() { return {}; }
  virtual QList<Integer> HauteursLignesFixesBas() { return {}; }
  // Sorted columns show their cursor on the last title row, which then keeps the standard height.
  virtual Integer NombreTris() { return 0; }
  virtual bool HauteurTitresAutomatique() { return true; }
  // Data rows that the search panel hides while it is shown.
  virtual bool LigneMasqueeParRecherche(Integer) { return false; }
  virtual bool RechercheAffichee() { return false; }
  // Grouping rows keep to the data columns in the fixed-column mode; every one is selectable in the
  // spreadsheet mode.
  virtual bool ModeColonnesFixes() { return false; }
  virtual bool ModeTableur() { return false; }

protected:
  ~TProprietaireGrille() = default;
};
