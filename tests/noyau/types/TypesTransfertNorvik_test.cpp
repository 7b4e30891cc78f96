/*
 * Checks that the two "Selec" requests count as selection requests, in either direction, and the
 * two "Tout" requests do not.
 */
#include "noyau/types/TypesTransfertNorvik.h"

#include <gtest/gtest.h>

namespace {

using R = TypeRequete;

TEST(TypesTransfertNorvik, RequetesDeSelection) {
  const struct {
    R Requete;
    bool Selection;
  } Cas[] = {{R::SelecVersOrig, true}, {R::SelecVersDest, true}, {R::ToutVersOrig, false}, {R::ToutVersDest, false}};
  for (const auto& C : Cas) {
    EXPECT_EQ(EstRequeteSelection(C.Requete), C.Selection) << int(C.Requete);
  }
}

}  // namespace
