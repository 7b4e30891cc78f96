#pragma once
// What the grid asks its owner about the model: requests before a change, reports after one, the top-left
// cell, the row count and heights, the tree's depth and its grouping rows. Each answer has the component's
// default when no handler is set: requests are granted, reports go nowhere. Main thread only.

#include "listes/listes/cellules/TypesListeNorvik.h"

class TProprietaireGrilleModele {
public:
  virtual bool SurRequeteCreation(const TListCoord&) { return true; }
  virtual bool SurRequeteModification(const TListCoord&) { return true; }
  virtual bool SurRequeteSuppression(const TListCoord&) { return true; }
  virtual bool SurRequeteDeplacement(const TListCoord&) { return true; }
  virtual void SurCreation() {}
  virtual void SurModification() {}
  virtual void SurSuppression() {}

  virtual void AvantHautGaucheChange(const TListCoord&, const TListCoord&) {}
  virtual void HautGaucheChange() {}
  virtual void AvantChangementNombreLignes() {}
  virtual void NombreLignesChange() {}
  virtual void HauteursLignesChangees() {}
  // The display table changed: the row count and what depends on it follow.
  virtual void Rafraichir() {}
  // The tree's depth, for cumul colours asked without a level count.
  virtual Integer NombreNiveaux() { return 0; }
  // Grouping rows were deployed (true) or collapsed; the buttons follow the rows.
  virtual void SurDeploiement(bool) {}

protected:
  ~TProprietaireGrilleModele() = default;
};
