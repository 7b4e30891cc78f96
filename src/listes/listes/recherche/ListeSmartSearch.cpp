/*
 * Sets up a search field without a drop-down or result lines, and lets the base class act before
 * telling its owner, except for Escape, which it takes whole when OnFermer is set.
 */
#include "listes/listes/recherche/ListeSmartSearch.h"

TListeSmartSearch::TListeSmartSearch(TComponent* AOwner) : TZvSmartSearch(AOwner) {
  AcceptDropDown = false;
  RemplirListeResultats = false;
  MinSearchLength = 1;
  SetAlwaysShowButton(true);
}

void TListeSmartSearch::KeyDown(Word& AKey, TShiftState AShift) {
  if (AKey == VK_ESCAPE && OnFermer) {
    AKey = 0;
    OnFermer(this);
    return;
  }
  TZvSmartSearch::KeyDown(AKey, AShift);
}

void TListeSmartSearch::DoExit() {
  TZvSmartSearch::DoExit();
  if (OnSortie) OnSortie(this);
}

void TListeSmartSearch::SurAppuiZoneLaterale(Int64 AParam1, Int64 AParam2) {
  TZvSmartSearch::SurAppuiZoneLaterale(AParam1, AParam2);
  if (OnFermer) OnFermer(this);
}
