#include "noyau/types/UtilitairesMaileva.h"

namespace {

constexpr Int64 CFeuillesMaximum = 5;

}  // namespace

bool DepasseCinqFeuillesMaileva(Integer ANombrePages, bool ARectoVerso, bool APaysage) {
  // 64 bits: the added sheet must not overflow the largest page count.
  Int64 Feuilles = ARectoVerso ? ANombrePages / 2 + ANombrePages % 2 : ANombrePages;
  if (Feuilles > CFeuillesMaximum || APaysage) {
    ++Feuilles;
  }
  return Feuilles > CFeuillesMaximum;
}
