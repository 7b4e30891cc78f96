#pragma once
// What the grid asks its owner about searching: the component's search panel, and the external type-ahead
// search. Main thread only.

#include "plateforme/Types.h"

class TProprietaireGrilleRecherche {
public:
  // Data rows that the search panel hides while it is shown.
  virtual bool LigneMasqueeParRecherche(Integer) { return false; }
  virtual bool RechercheAffichee() { return false; }
  // The text of the search panel, whose words painting highlights while the panel is shown.
  virtual String TexteRecherche() { return String(); }
  // The external type-ahead search: true when a handler answered, ALigne the data row found or below 0.
  virtual bool SurParseur(const String&, Integer&) { return false; }
  // The first sort cursor's grid column; -1 without one.
  virtual Integer ColonneTriParseur() { return -1; }

protected:
  ~TProprietaireGrilleRecherche() = default;
};
