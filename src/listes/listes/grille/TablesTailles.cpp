/*
 * Keeps a table of sizes in step with its grid by resizing it, moving one entry or rescaling them
 * all.
 */
#include "listes/listes/grille/TablesTailles.h"

#include <algorithm>

void TTableTailles::Modifier(Integer APosition, Integer AQuantite, Integer ADefaut) {
  if (AQuantite == 0) return;
  const Integer Ancien = Nombre();
  if (APosition < 0 || APosition > Ancien) throw EInvalidListOperation(TablesTailles_RS_IndexHorsLimites);
  // The sum is widened so that it can't overflow before the limits are checked.
  const qint64 Nouveau = qint64(Ancien) + AQuantite;
  if (Nouveau < 0) throw EInvalidListOperation(TablesTailles_RS_TropSupprimees);
  if (Nouveau > NombreMaximum) throw EInvalidListOperation(TablesTailles_RS_GrilleTropGrande);
  FTailles.resize(std::size_t(Nouveau));
  if (APosition < Nouveau) std::fill(FTailles.begin() + APosition, FTailles.end(), ADefaut);
}

void TTableTailles::Deplacer(Integer ADe, Integer AVers) {
  if (!Existe() || ADe == AVers) return;
  const auto De = FTailles.begin() + ADe;
  const auto Vers = FTailles.begin() + AVers;
  // Moving 0 to 2 turns 10, 20, 30 into 20, 30, 10.
  if (ADe < AVers)
    std::rotate(De, De + 1, Vers + 1);
  else
    std::rotate(Vers, De, De + 1);
}

void TTableTailles::Echelonner(Integer AM, Integer AD) {
  // Division truncates: 25 at 3/2 gives 37, and 2/3 brings back 24.
  for (Integer& Taille : FTailles)
    Taille = Integer(qint64(Taille) * AM / AD);
}
