/*
 * Checks two controls on a form that is created but not shown: a page control whose tabs are
 * hidden and removed, and a track bar whose limits and position must stay consistent after each
 * setter.
 */
#include "vcl/controles/ComCtrls.h"

#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

TEST(ComCtrls, PagesOngletsCachesEtRetrait) {
  ApplicationWidgets();
  const TPossede<TForm> Fiche(new TForm(nullptr));
  auto* const Pages = new TPageControl(Fiche.Get());
  Pages->SetParent(Fiche.Get());
  Pages->SetTabHeight(24);
  std::vector<TTabSheet*> Feuilles;
  for (const char16_t* Titre : {u"Un", u"Deux", u"Trois"}) {
    auto* const Feuille = new TTabSheet(Pages);
    Feuille->SetCaption(String::fromUtf16(Titre));
    Feuille->SetPageControl(Pages);
    Feuilles.push_back(Feuille);
  }
  // The first sheet added becomes active without being asked.
  EXPECT_EQ(Pages->GetActivePageIndex(), 0);
  EXPECT_EQ(Feuilles[0]->BoundsRect(), Rect(0, 24, Pages->Width(), Pages->Height()));
  Feuilles[1]->SetTabVisible(false);
  // Indexes count hidden pages too: page 1 keeps its number with an empty rectangle, and index 2
  // below still means the third sheet.
  EXPECT_EQ(Pages->TabRect(1), TRect{});
  EXPECT_EQ(Pages->TabRect(2).Left, Pages->TabRect(0).Right) << "l'onglet caché ne prend pas de place";
  Pages->SetActivePageIndex(2);
  Feuilles[2]->Free();
  EXPECT_EQ(Pages->PageCount(), 2);
  // The hidden second sheet is not chosen as the replacement.
  EXPECT_EQ(Pages->GetActivePage(), Feuilles[0]) << "la page active retirée, la première la remplace";
  EXPECT_TRUE(Feuilles[0]->GetVisible());
}

TEST(ComCtrls, RegletteBornee) {
  ApplicationWidgets();
  const TPossede<TForm> Fiche(new TForm(nullptr));
  auto* const Reglette = new TTrackBar(Fiche.Get());
  Reglette->SetParent(Fiche.Get());
  Reglette->SetMax(5);
  Reglette->SetPosition(9);
  EXPECT_EQ(Reglette->GetPosition(), 5);
  Reglette->SetMax(3);
  EXPECT_EQ(Reglette->GetPosition(), 3) << "un maximum abaissé ramène la position";
  Reglette->SetMin(4);
  // A minimum of 4 above the maximum of 3 pushes the maximum up to 4, and the position follows.
  EXPECT_EQ(Reglette->GetMax(), 4);
  EXPECT_EQ(Reglette->GetPosition(), 4);
}
