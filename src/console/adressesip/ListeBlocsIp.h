#pragma once
// A list of IP blocks in a list component, as the security and remote-administration pages show them: one
// column as wide as the list, each block's name in bold, its description as hint; the creation row adds a
// block and a data row edits its own, through the page. The list keeps the column; this object keeps the rows
// and must outlive the list's use of them. Main thread only.

#include "console/adressesip/EditionBlocsIp.h"

#include "gui/securite/ListeTextes.h"

#include <functional>

class TListeBlocsIp {
public:
  // The title row and the creation row.
  static constexpr Integer NombreLignesFixes = 2;

  // AEdition gives the blocks shown; ACouleur, when given, the colour of their names; AEditer is called with
  // the index of a data row's block, or a negative index for the creation row, and answers whether the block
  // was written.
  TListeBlocsIp(TZvSkinListe& AListe, std::function<const TypeEditionBlocsIp&()> AEdition,
                std::function<TColor()> ACouleur, std::function<bool(Integer AIndex)> AEditer);
  ~TListeBlocsIp();
  TListeBlocsIp(const TListeBlocsIp&) = delete;
  TListeBlocsIp& operator=(const TListeBlocsIp&) = delete;

  // One row per block of the edition, the column rebuilt.
  void MettreAJour();
  // The index of the first selected block, -1 when none.
  Integer GetBlocSelectionne() const;

private:
  TZvSkinListe& FListe;
  std::function<const TypeEditionBlocsIp&()> FEdition;
  std::function<TColor()> FCouleur;
  std::function<bool(Integer)> FEditer;
  TPossede<TTableLignesTextes> FLignes;
};
