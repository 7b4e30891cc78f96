#pragma once
// A column of a selection list's grid. It holds no cell data: for each cell painted it turns the grid
// coordinates into a content column and a data row, asks the content for the text, picture, glyph and look,
// and hands them to the grid's painting procedures. Content column -1 is the check column. Main thread only.

#include "gui/listes/colonnes/TypeInfoColonne.h"
#include "gui/listes/tables/Type_ListeSelec.h"

class TListeSelec;

// The check picture of a state, inactive when the check cannot change.
TypeCocheSelec ImageCoche(TypeEtatCoche AEtat, bool AInactive);

class TInfoColonneListeSelec final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TInfoColonneListeSelec, TAbstractInfoColonneBase);

public:
  TInfoColonneListeSelec(TListeSelec* AListeSelec, const String& ANom, Integer AColContenu, Integer ALargeur,
                         const String& ADefaultHintCelluleTitre, bool AEditable);

  Integer GetColContenu() const { return FColContenu; }
  // The last picture's width plus 8 pixels (scaled), for the grid's fitting of widths.
  Integer GetMargeLargeurMaxCol() const { return FMargeLargeurMaxCol; }

  Integer CalculerLargeurDefaultAuDPI() override { return FLargeurDefaut; }
  void DessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  void DessinerCelluleTitre(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;
  void DessinerCelluleCreation(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override;

protected:
  ~TInfoColonneListeSelec() override = default;

private:
  void DessinerCoche(Integer ALigne, const TRect& ARect, TListKivDrawState AState);

  TListeSelec* FListeSelec;
  Integer FColContenu;
  Integer FLargeurDefaut;
  Integer FMargeLargeurMaxCol = 0;
};
