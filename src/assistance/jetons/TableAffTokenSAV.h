#pragma once
// The rows of the support-token window: the tokens that a manager puts in, ordered by the window's sort column,
// the rows the manager hides left out, and the user's ticks.
//
// Created with Creer<...>() without automatic freeing; its creator frees it with Free. Main thread only.

#include "assistance/jetons/TokenSAV.h"
#include "listes/listes/tables/XiTableAffListe.h"

class TTableAffTokenSAV final : public TXiTableAffListe<TypeTokenSAV> {
  NORVIK_CLASSE(TTableAffTokenSAV, TXiTableAffListe<TypeTokenSAV>);

  TTableAffTokenSAV();

  // The view is sorted again; a column without comparison leaves the rows in their order.
  void SetColonneTri(TypeColonneListeTokenSAV AColonne);
  TypeColonneListeTokenSAV GetColonneTri() const { return FColonneTri; }

  // Inverts the tick of that row; nothing for a row that is not there.
  void BasculerCoche(Cardinal ANumero);
  // The token numbers of the ticked rows, in the order of the table's rows.
  QList<Cardinal> GetNumerosCoches() const;

  bool EstAffichable(const TypeTokenSAV& ALigne) override { return ALigne.Visible; }
  Integer ComparerLignes(const TypeTokenSAV& A, const TypeTokenSAV& B) override;

protected:
  ~TTableAffTokenSAV() override = default;

private:
  TypeColonneListeTokenSAV FColonneTri = TypeColonneListeTokenSAV::colValidite;
};
