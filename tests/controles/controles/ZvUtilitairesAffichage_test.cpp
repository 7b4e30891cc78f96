/*
 * Checks two display helpers: the screen rectangle of a control, worked out through its parent,
 * and the width of a text in a given font.
 */
#include "controles/controles/ZvUtilitairesAffichage.h"

#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

TEST(ZvUtilitairesAffichage, RectangleEcranParLeParent) {
  ApplicationWidgets();
  const TPossede<TForm> Fiche(new TForm(nullptr));
  Fiche->SetBounds(300, 400, 500, 300);
  auto* const Panneau = new TWinControl(Fiche.Get());
  Panneau->SetParent(Fiche.Get());
  Panneau->SetBounds(10, 20, 100, 30);
  // The origin is asked of the form, since a window frame can shift its client area. From it, the
  // panel at (10, 20) sized 100 x 30 ends at +110 and +50.
  const TPoint Origine = Fiche->ClientToScreen({0, 0});
  EXPECT_EQ(GetRectEcranControle(Panneau), Rect(Origine.X + 10, Origine.Y + 20, Origine.X + 110, Origine.Y + 50));
  auto* const Seul = new TWinControl(Fiche.Get());
  Seul->SetBounds(7, 8, 9, 10);
  EXPECT_EQ(GetRectEcranControle(Seul), Rect(7, 8, 16, 18)) << "sans parent, ses bornes telles quelles";
}

TEST(ZvUtilitairesAffichage, LargeurDuTexteSelonLaPolice) {
  ApplicationWidgets();
  TFont Police;
  Police.SetName(u"Arial"_s);
  Police.SetSize(8);
  const Integer Court = TZvRetaillageObjet::LargeurTexteSelonPolice(Police, u"abc"_s);
  EXPECT_GT(Court, 0);
  Police.SetStyle({TFontStyle::fsBold});
  // Only compared with the smaller width, because exact pixel widths depend on the fonts
  // installed.
  Police.SetSize(16);
  EXPECT_GT(TZvRetaillageObjet::LargeurTexteSelonPolice(Police, u"abc"_s), Court);
  EXPECT_EQ(TZvRetaillageObjet::LargeurTexteSelonPolice(Police, String()), 0);
}
