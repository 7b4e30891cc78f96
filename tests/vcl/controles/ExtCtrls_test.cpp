/*
 * Checks the panels on a form: the room their borders take, their bevels and caption as painted,
 * and the layouts of the flow and grid panels. Layouts are compared as exact child bounds, while
 * painting is checked on an image of the form cropped to the panel. Cases in a table build a fresh
 * panel and free it at the end, so no case inherits settings or children from the one before.
 */
#include "vcl/controles/ExtCtrls.h"

#include "support/CanvasEssai.h"
#include "support/FicheEssai.h"

#include <QImage>

namespace {

class ExtCtrls : public TEssaiSurFiche {
protected:
  TCustomPanel* Panneau() {
    auto* const LPanneau = Creer<TPanel>();
    LPanneau->SetBounds(10, 10, 100, 60);
    return LPanneau;
  }
  // The form's pixels under the panel.
  QImage Image(TCustomPanel* APanneau) {
    // Renders the form rather than the panel alone, so what lies behind a see-through panel is in
    // the picture. After the crop, pixel 0,0 is the panel's corner.
    QImage Resultat(FFiche->size(), QImage::Format_RGB32);
    FFiche->render(&Resultat);
    return Resultat.copy(APanneau->BoundsRect().VersQRect());
  }
  // Drops the alpha byte, as the tests do with the pixels they read.
  static unsigned Rgb(TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; }
};

TEST_F(ExtCtrls, BordsRetiresDeLAlignement) {
  struct LCas {
    TBevelCut Exterieur;
    TBevelCut Interieur;
    Integer LargeurBiseau;
    Integer LargeurBord;
    TBorderStyle Style;
    TRect Attendu;
  };
  // The inset adds one bevel width for each bevel that is not bvNone, the border width, and 1 for
  // bsSingle. The third case gives 2 + 2 + 3 = 7. In the last, a border of 40 is limited to 30,
  // half the smaller side, so the rectangle has no height but stays 40 wide.
  const LCas Cas[] = {
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 0, TBorderStyle::bsNone, Rect(0, 0, 100, 60)},
      {TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, TBorderStyle::bsNone, Rect(1, 1, 99, 59)},
      {TBevelCut::bvRaised, TBevelCut::bvLowered, 2, 3, TBorderStyle::bsNone, Rect(7, 7, 93, 53)},
      {TBevelCut::bvNone, TBevelCut::bvSpace, 1, 0, TBorderStyle::bsSingle, Rect(2, 2, 98, 58)},
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 40, TBorderStyle::bsNone, Rect(30, 30, 70, 30)},
  };
  for (const LCas& C : Cas) {
    TCustomPanel* const LPanneau = Panneau();
    auto* const Enfant = new TWinControl(LPanneau);
    Enfant->SetParent(LPanneau);
    Enfant->SetAlign(TAlign::alClient);
    // The child is already aligned when these properties change, so each setter has to lead to a
    // new layout.
    LPanneau->SetBevelOuter(C.Exterieur);
    LPanneau->SetBevelInner(C.Interieur);
    LPanneau->SetBevelWidth(C.LargeurBiseau);
    LPanneau->SetBorderWidth(C.LargeurBord);
    LPanneau->SetBorderStyle(C.Style);
    EXPECT_EQ(Enfant->BoundsRect(), C.Attendu) << int(C.Exterieur) << " " << int(C.Interieur) << " " << C.LargeurBord;
    EXPECT_EQ(LPanneau->RectInterieur(), C.Attendu);
    LPanneau->Free();
  }
}

TEST_F(ExtCtrls, BiseauxEtFond) {
  TCustomPanel* const LPanneau = Panneau();
  LPanneau->SetParentBackground(false);
  LPanneau->SetColor(clWhite);
  LPanneau->SetBevelOuter(TBevelCut::bvRaised);
  LPanneau->SetBevelInner(TBevelCut::bvLowered);
  QImage Rendu = Image(LPanneau);
  // A raised bevel is light at the top left and dark at the bottom right. The lowered one, one
  // pixel further in, is the reverse.
  EXPECT_EQ(Rendu.pixel(0, 0) & 0xFFFFFF, Rgb(clBtnHighlight));
  EXPECT_EQ(Rendu.pixel(99, 59) & 0xFFFFFF, Rgb(clBtnShadow));
  EXPECT_EQ(Rendu.pixel(1, 1) & 0xFFFFFF, Rgb(clBtnShadow)) << "le biseau intérieur est creux";
  EXPECT_EQ(Rendu.pixel(98, 58) & 0xFFFFFF, Rgb(clBtnHighlight));
  EXPECT_EQ(Rendu.pixel(50, 30) & 0xFFFFFF, 0xFFFFFFu);

  FFiche->SetColor(clRed);
  LPanneau->SetParentBackground(true);
  Rendu = Image(LPanneau);
  EXPECT_EQ(Rendu.pixel(50, 30) & 0xFFFFFF, 0xFF0000u) << "le fond du parent se voit au travers";
}

TEST_F(ExtCtrls, LegendeAligneeOuCachee) {
  struct LCas {
    TAlignment Horizontal;
    TVerticalAlignment Vertical;
    bool Afficher;
    // Where the ink goes: -1 the left or top third, 0 the middle, 1 the right or bottom third; none when empty.
    Integer ColonneAttendue;
    Integer LigneAttendue;
  };
  const LCas Cas[] = {
      {TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, true, 0, 0},
      {TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, true, -1, -1},
      {TAlignment::taRightJustify, TVerticalAlignment::taAlignBottom, true, 1, 1},
      {TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, false, 2, 2},
  };
  // Sorts the middle of the ink into thirds, with integer divisions. For a width of 100, below 33
  // gives -1, from 66 gives 1 and the rest 0; for a height of 60 the limits are 20 and 40.
  auto Tiers = [](Integer ADebut, Integer AFin, Integer ATaille) {
    const Integer Milieu = (ADebut + AFin) / 2;
    return Milieu < ATaille / 3 ? -1 : Milieu >= 2 * ATaille / 3 ? 1 : 0;
  };
  for (const LCas& C : Cas) {
    TCustomPanel* const LPanneau = Panneau();
    // A white panel without bevel or parent background leaves the caption as the only ink.
    LPanneau->SetParentBackground(false);
    LPanneau->SetColor(clWhite);
    LPanneau->SetBevelOuter(TBevelCut::bvNone);
    LPanneau->SetCaption(u"Ab"_s);
    LPanneau->SetAlignment(C.Horizontal);
    LPanneau->SetVerticalAlignment(C.Vertical);
    LPanneau->SetShowCaption(C.Afficher);
    const TRect Encre = BoiteEncreImage(Image(LPanneau));
    // 2 is outside what Tiers returns and stands for a hidden caption.
    if (C.ColonneAttendue == 2)
      EXPECT_TRUE(Encre.IsEmpty());
    else {
      EXPECT_EQ(Tiers(Encre.Left, Encre.Right, 100), C.ColonneAttendue) << int(C.Horizontal);
      EXPECT_EQ(Tiers(Encre.Top, Encre.Bottom, 60), C.LigneAttendue) << int(C.Vertical);
    }
    LPanneau->Free();
  }
}

// Three controls of 40 × 20, 30 × 10 and 40 × 20 in a 100 × 60 panel: two fit in a row (or column).
TEST_F(ExtCtrls, FluxSelonLeStyle) {
  struct LCas {
    TFlowStyle Style;
    bool AutoWrap;
    std::vector<TRect> Attendus;
  };
  // In rows, 40 + 30 + 40 = 110 exceeds 100, so the third control wraps past the tallest of the
  // first row, 20. In columns, 20 + 10 + 20 = 50 fits in 60 and all three share one column. Styles
  // starting from the right or bottom align the controls to that edge. Without wrapping, the third
  // goes from 70 to 110, beyond the panel.
  const LCas Cas[] = {
      {TFlowStyle::fsLeftRightTopBottom, true, {Bounds(0, 0, 40, 20), Bounds(40, 0, 30, 10), Bounds(0, 20, 40, 20)}},
      {TFlowStyle::fsRightLeftTopBottom, true, {Bounds(60, 0, 40, 20), Bounds(30, 0, 30, 10), Bounds(60, 20, 40, 20)}},
      {TFlowStyle::fsLeftRightBottomTop, true, {Bounds(0, 40, 40, 20), Bounds(40, 50, 30, 10), Bounds(0, 20, 40, 20)}},
      {TFlowStyle::fsRightLeftBottomTop, true, {Bounds(60, 40, 40, 20), Bounds(30, 50, 30, 10), Bounds(60, 20, 40, 20)}},
      {TFlowStyle::fsTopBottomLeftRight, true, {Bounds(0, 0, 40, 20), Bounds(0, 20, 30, 10), Bounds(0, 30, 40, 20)}},
      {TFlowStyle::fsBottomTopLeftRight, true, {Bounds(0, 40, 40, 20), Bounds(0, 30, 30, 10), Bounds(0, 10, 40, 20)}},
      {TFlowStyle::fsTopBottomRightLeft, true, {Bounds(60, 0, 40, 20), Bounds(70, 20, 30, 10), Bounds(60, 30, 40, 20)}},
      {TFlowStyle::fsLeftRightTopBottom, false, {Bounds(0, 0, 40, 20), Bounds(40, 0, 30, 10), Bounds(70, 0, 40, 20)}},
  };
  for (const LCas& C : Cas) {
    auto* const Flux = Creer<TCustomFlowPanel>();
    Flux->SetBevelOuter(TBevelCut::bvNone);
    Flux->SetBounds(0, 0, 100, 60);
    std::vector<TWinControl*> Enfants;
    for (const TSize Taille : {TSize{40, 20}, TSize{30, 10}, TSize{40, 20}}) {
      auto* const Enfant = new TWinControl(Flux);
      Enfant->SetBounds(0, 0, Taille.cx, Taille.cy);
      Enfant->SetParent(Flux);
      Enfants.push_back(Enfant);
    }
    // Set once the children are in place, so the final bounds come from a new layout and not from
    // the insertion.
    Flux->SetAutoWrap(C.AutoWrap);
    Flux->SetFlowStyle(C.Style);
    for (std::size_t I = 0; I < Enfants.size(); ++I)
      EXPECT_EQ(Enfants[I]->BoundsRect(), C.Attendus[I]) << int(C.Style) << " contrôle " << I;
    Flux->Free();
  }
}

TEST_F(ExtCtrls, GrilleCellulesEtPlacement) {
  auto* const Grille = Creer<TCustomGridPanel>();
  Grille->SetBevelOuter(TBevelCut::bvNone);
  Grille->SetBounds(0, 0, 200, 100);
  // The percentages share what the absolute column leaves: 25% of 150 is 37.5, rounded to 38, and
  // the last column gets the remaining 112.
  Grille->SetColumns({{TSizeStyle::ssAbsolute, 50}, {TSizeStyle::ssPercent, 25}, {TSizeStyle::ssPercent, 75}});
  Grille->SetRows({{TSizeStyle::ssAuto, 0}, {TSizeStyle::ssPercent, 100}});
  auto Enfant = [&](Integer AW, Integer AH) {
    auto* const LEnfant = new TWinControl(Grille);
    LEnfant->SetBounds(0, 0, AW, AH);
    // Entering the grid gives the control the next free cell, row by row, so creation order
    // decides the cells: three controls fill the first row and Etire opens the second.
    LEnfant->SetParent(Grille);
    return LEnfant;
  };
  TWinControl* const Coin = Enfant(20, 30);
  TWinControl* const Centre = Enfant(10, 10);
  Centre->SetAnchors({});
  TWinControl* const Rempli = Enfant(10, 10);
  Rempli->SetAlign(TAlign::alClient);
  TWinControl* const Etire = Enfant(10, 10);
  Etire->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akRight, TAnchorKind::akBottom});
  Grille->Realign();
  EXPECT_EQ(Grille->ColumnSize(1), 38);
  EXPECT_EQ(Grille->ColumnSize(2), 112);
  EXPECT_EQ(Grille->RowSize(0), 30) << "la ligne automatique prend la hauteur de son contrôle";
  EXPECT_EQ(Coin->BoundsRect(), Bounds(0, 0, 20, 30));
  // The cell is 38 × 30 from x = 50, which leaves (38 - 10) / 2 = 14 on the left and (30 - 10) / 2
  // = 10 above.
  EXPECT_EQ(Centre->BoundsRect(), Bounds(50 + 14, 10, 10, 10)) << "sans ancre, centré";
  EXPECT_EQ(Rempli->BoundsRect(), Bounds(88, 0, 112, 30));
  // The second row ends at 100, so a height of 10 held to the bottom starts at 90; left and right
  // anchors stretch it to the column's 50.
  EXPECT_EQ(Etire->BoundsRect(), Bounds(0, 90, 50, 10)) << "la ligne suivante, étiré et contre le bas";

  // Column 1, row 1, spanning two columns: this fills the second row beside Etire and frees the
  // first cell.
  Grille->SetControlCell(Coin, 1, 1, 2, 1);
  EXPECT_EQ(Grille->ItemDe(Coin)->ColumnSpan, 2);
  EXPECT_EQ(Coin->BoundsRect(), Bounds(50, 30, 20, 30));
  // The first of these takes the cell Coin left; the second finds none and adds the third row.
  Enfant(5, 5);
  Enfant(5, 5);
  EXPECT_EQ(Grille->GetRows().size(), 3u) << "une grille pleine gagne une ligne";
  EXPECT_EQ(Grille->ItemDe(Grille->Controls(5))->Row, 2);
  // Freed while the grid does not realign: its item goes at the next layout, unread.
  Grille->DisableAlign();
  Grille->Controls(4)->Free();
  Grille->EnableAlign();
  // Six controls were added and one was freed.
  EXPECT_EQ(Grille->ControlItems().size(), 5u);
}

}  // namespace
