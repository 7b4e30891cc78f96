/*
 * Checks the five-sheet limit of a mailing. Two-sided printing puts two pages on a sheet, rounded
 * up, and landscape adds one sheet.
 */
#include "noyau/types/UtilitairesMaileva.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(UtilitairesMaileva, CinqFeuilles) {
  const struct {
    Integer Pages;
    bool RectoVerso;
    bool Paysage;
    bool Depasse;
  } Cas[] = {
      {5, false, false, false}, {5, false, true, true},  // landscape costs a sheet
      {4, false, true, false},  {6, false, false, true},
      {10, true, false, false},  // 5 sheets
      {10, true, true, true},   {8, true, true, false},
      {11, true, false, true},  // 6 sheets, rounded up
      {0, false, true, false},  {std::numeric_limits<Integer>::max(), false, false, true},
  };
  // Five sheets still fit. Two-sided landscape gives 8 / 2 + 1 = 5 for 8 pages, which passes, and
  // 10 / 2 + 1 = 6 for 10 pages, which does not.
  for (const auto& C : Cas) {
    EXPECT_EQ(DepasseCinqFeuillesMaileva(C.Pages, C.RectoVerso, C.Paysage), C.Depasse)
        << C.Pages << " pages, recto-verso " << C.RectoVerso << ", paysage " << C.Paysage;
  }
}

}  // namespace
