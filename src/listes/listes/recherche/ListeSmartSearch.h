#pragma once
// The search field of a list's search panel: a smart search whose results only filter the list's rows, and
// which asks its list to close the panel on Escape, on its reset button, or when it is left empty for
// something other than the grid. Each entry carries the grid row it stands for. Main thread only.

#include "listes/listes/recherche/ZvSmartSearch.h"

// The grid row of one entry; owned by the list that fills the field.
class TLigneRecherche final : public TObject {
  NORVIK_CLASSE(TLigneRecherche, TObject);

public:
  explicit TLigneRecherche(Integer ALigne) : Ligne(ALigne) {}
  const Integer Ligne;

protected:
  ~TLigneRecherche() override = default;
};

class TListeSmartSearch final : public TZvSmartSearch {
  NORVIK_CLASSE(TListeSmartSearch, TZvSmartSearch);

public:
  explicit TListeSmartSearch(TComponent* AOwner);

  // Escape and the reset button.
  TNotifyEvent OnFermer;
  // The field lost the focus.
  TNotifyEvent OnSortie;

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TListeSmartSearch() override = default;

  void DoExit() override;
  void SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) override;
};
