/*
 * Checks the flag resource name of each listed country and which of them counts as filled in.
 */
#include "noyau/types/Type_PaysDistribution.h"

#include <gtest/gtest.h>

namespace {

using P = TypePaysDistribution;

TEST(Type_PaysDistribution, DrapeauEtPaysRenseigne) {
  const struct {
    P Pays;
    const char16_t* Drapeau;
  } Cas[] = {
      {P::FRANCE, u"flagFR"},  {P::ITALIE, u"flagIT"},    {P::BELGIQUE, u"flagBE"},   {P::SUISSE, u"flagCH"},
      {P::PAYSBAS, u"flagNL"}, {P::ALLEMAGNE, u"flagDE"}, {P::ANGLETERRE, u"flagGB"}, {P::MAROC, u"flagMA"},
      {P::CANADA, u"flagCA"},  {P::USA, u"flagUS"},
  };
  for (const auto& C : Cas) {
    EXPECT_EQ(GetNomRessourceDrapeau(C.Pays), QString::fromUtf16(C.Drapeau));
    // FRANCE is treated as no country filled in, so the answer is false for it and true for the
    // nine others.
    EXPECT_EQ(EstPaysDistributionRenseigne(C.Pays), C.Pays != P::FRANCE) << int(C.Pays);
  }
}

}  // namespace
