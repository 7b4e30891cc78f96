/*
 * Checks drawn buttons, drawn images and click zones by painting them on a test canvas and reading
 * the result back. Controls come from CreerControle, are given a caption, glyph or picture, and
 * are then placed, which paints them. Later state changes (hover, press, down, inactive) are
 * checked either by the colour of chosen pixels or by the sizes and rectangles the control
 * reports. Clicks follow the host's order, a press and then Cliquer, and handlers record what
 * happened in counters or in the button's event list.
 */
#include "controles/controlesdessines/ZvDrawButton.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "vcl/menus/Menus.h"

#include "support/HoteControlesEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using enum EnumFBITypeImage;

// A button that shows its text and picture rectangles and notes where its menu opens.
class TBoutonEssai final : public TDrawButton {
  NORVIK_CLASSE(TBoutonEssai, TDrawButton);
  using TDrawButton::TDrawButton;

  TRect RectTexte() const { return FRectTexte; }
  TRect RectImage() const { return FRectImage; }
  // Notes the point and does not call the base class, so the test can check where the menu would
  // open.
  void OuvrirMenu(Integer AX, Integer AY) override { Evenements.push_back("menu " + Texte(AX, AY)); }
  static std::string Texte(Integer AX, Integer AY) { return std::to_string(AX) + "," + std::to_string(AY); }

  // Shared by OuvrirMenu and the test's own click handler, so that one list shows the order of the
  // two.
  std::vector<std::string> Evenements;
};

class TEssaiBoutonsDessines : public TEssaiHoteControles {
protected:
  // The grey face's fill just inside the octagon's top-left corner.
  unsigned Fond(TDrawControl* AControle) {
    // The corners of the face are cut, so the corner pixel itself would show the background. Three
    // pixels right and two down is already inside the outline.
    const TRect R = AControle->GetRectangle();
    return Pixel(R.Left + 3, R.Top + 2);
  }
  unsigned Cadre(TDrawControl* AControle) {
    // Four pixels right of the left edge on the top row itself: past the cut corner, but still on
    // the outline and not on the fill.
    const TRect R = AControle->GetRectangle();
    return Pixel(R.Left + 4, R.Top);
  }
};

}  // namespace

TEST(EtatBouton, TableDesEtats) {
  struct Cas {
    bool Actif, Enfonce, Down, Chaud;
    EnumFBITypeImage Attendu;
  };
  // The order of the rows shows the priorities. Inactive wins over the other three flags. A
  // pressed button gives FBITI_Click when it is not down, but FBITI_Down when it is, even if hot.
  // Hover counts once the press is gone: down and hot gives FBITI_DownMouseOn, hot alone
  // FBITI_MouseOn.
  const Cas LCas[] = {{false, true, true, true, FBITI_Disabled}, {true, true, false, false, FBITI_Click},
                      {true, true, true, true, FBITI_Down},      {true, false, false, true, FBITI_MouseOn},
                      {true, false, false, false, FBITI_Normal}, {true, false, true, true, FBITI_DownMouseOn},
                      {true, false, true, false, FBITI_Down}};
  for (const Cas& C : LCas)
    EXPECT_EQ(EtatBouton(C.Actif, C.Enfonce, C.Down, C.Chaud), C.Attendu) << C.Actif << C.Enfonce << C.Down << C.Chaud;
}

// The six faces of a captioned button, each reached the way a user or its owner reaches it.
TEST_F(TEssaiBoutonsDessines, LesSixFacesDUnBoutonALibelle) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  Bouton->SetLibelle(u"Valider"_s);
  struct Cas {
    const char* Nom;
    // Brings the button into the row's state. It works on the one button shared by the whole
    // table, so its effects last until the loop undoes them.
    std::function<void()> Amener;
    TColor Fond;
    TColor Cadre;
  };
  const Cas LCas[] = {{"normal", [] {}, Gris(2), Gris(7)},
                      {"survolé", [&] { Bouton->SetEtatSouris(true, Canvas().TextExtent(u"0"_s)); }, Gris(3), Gris(8)},
                      {"enfoncé", [&] { Bouton->SourisEnfoncee({TShiftStateItem::ssLeft}, 12, 12); }, Gris(5), clBlack},
                      {"bas",
                       [&] {
                         Bouton->SetDown(true);
                         Bouton->Redessiner();
                       },
                       Gris(5), clBlack},
                      {"bas survolé",
                       [&] {
                         // A hovered down button is expected in the colours of plain hover,
                         // Gris(3) and Gris(8), and not in the black-framed Gris(5) of the down
                         // state.
                         Bouton->SetDown(true);
                         Bouton->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
                       },
                       Gris(3), Gris(8)},
                      {"inactif", [&] { Bouton->SetActif(false); }, Gris(1), Gris(4)}};
  for (const Cas& C : LCas) {
    // The same button serves each row, so the active, down and pressed states left by the previous
    // row are undone before it is placed again. Without this, the row after "bas" would start from
    // a down button.
    Effacer();
    Bouton->SetActif(true);
    Bouton->SetDown(false);
    Bouton->RelacherSouris();
    Placer(Bouton, {10, 10});
    // Runs after the placement, so the pixels below also prove that the state change repainted a
    // button already on the canvas.
    C.Amener();
    EXPECT_EQ(Fond(Bouton), Rgb(C.Fond)) << C.Nom;
    EXPECT_EQ(Cadre(Bouton), Rgb(C.Cadre)) << C.Nom;
  }
}

TEST_F(TEssaiBoutonsDessines, TaillesEtRectanglesDuLibelle) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  // The height of "0" is the unit of the button's sizes: an empty button is that height plus 4.
  const Integer HauteurCaractere = Canvas().TextExtent(u"0"_s).cy;
  EXPECT_EQ(Bouton->GetHauteur(), HauteurCaractere + 4);
  Bouton->SetLibelle(u"Valider"_s);
  EXPECT_TRUE(Bouton->GetAvecCadre());
  Placer(Bouton, {10, 10});
  // The expected width is the character height, the caption's width and the caption's height
  // together. With characters 13 high and a caption 40 wide, that makes 13 + 40 + 13 = 66.
  const TSize Texte = Canvas().TextExtent(u"Valider"_s);
  // Caption and its height, then the picture square (the character height) after the first paint.
  EXPECT_EQ(Bouton->GetLargeur(), HauteurCaractere + Texte.cx + Texte.cy);
  EXPECT_EQ(Bouton->RectTexte().Width(), Texte.cx);
  EXPECT_EQ(Bouton->RectTexte().Top, 10);
  // With neither glyph nor picture set, the picture rectangle stays empty even though the width
  // reserves room for it.
  EXPECT_EQ(Bouton->RectImage(), TRect{});
  EXPECT_EQ(Bouton->GetTexteHint(0, 0), String());

  auto* const Glyphe = CreerControle<TBoutonEssai>();
  Glyphe->SetCaractere(C_icon_cog, 24, 0);
  EXPECT_EQ(Glyphe->GetLargeurPicto(), 24);
  EXPECT_EQ(Glyphe->GetHauteur(), 24);
  // The factor is applied when a size is asked for: without a new placement, 24 becomes 24 * 1.5 =
  // 36 in both directions.
  Glyphe->Zoom = [](TDrawControl*) { return 1.5; };
  EXPECT_EQ(Glyphe->GetHauteur(), 36);
  EXPECT_EQ(Glyphe->GetLargeur(), 36);
}

// The caption's box holds the caption as the text drawing measures it, so that it is never cut.
TEST_F(TEssaiBoutonsDessines, LeLibelleTientDansSaBoite) {
  for (const char16_t* Libelle : {u"Inactif", u"Mar", u"Valider", u"Enfoncé", u"Jeu", u"Mercredi"}) {
    auto* const Bouton = CreerControle<TBoutonEssai>();
    Bouton->SetLibelle(QString::fromUtf16(Libelle));
    Placer(Bouton, {10, 10});
    // Here the box is compared with the rectangle returned by the drawing routine, not with
    // TextExtent as in the test above. A wider box passes; a narrower one would cut the caption.
    const TRect Mesure =
        DessinerTexteXY(Canvas(), 0, 0, 0, Bouton->GetLibelle(), ktGauche, {}, {TOptionTexte::otLigneUnique});
    EXPECT_GE(Bouton->RectTexte().Width(), Mesure.Width()) << Bouton->GetLibelle().toStdString();
  }
}

TEST_F(TEssaiBoutonsDessines, LeGlyphePasseAuGlypheBasDansLesEtatsBas) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  // Both states use the same character and size and differ in colour alone, so counting red and
  // blue pixels tells which of the two glyphs was painted.
  Bouton->SetInfoChars(
      TypeInfoChar::CreateBasic(C_icon_cog, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rGrand),
      TypeInfoChar::CreateBasic(C_icon_cog, clBlue, TypePelmFontState::efsNormal, TypePelmFontRatio::rGrand), 30, 0);
  // Counts exact matches over the 30 by 30 square that the button covers at (10, 10). Blended edge
  // pixels match neither colour, hence the loose lower bound of 10 instead of an exact count.
  auto Compter = [&](unsigned ACouleur) {
    Integer Nombre = 0;
    for (int Y = 10; Y < 40; ++Y)
      for (int X = 10; X < 40; ++X)
        Nombre += Pixel(X, Y) == ACouleur;
    return Nombre;
  };
  Placer(Bouton, {10, 10});
  EXPECT_GT(Compter(0xFF0000u), 10);
  EXPECT_EQ(Compter(0x0000FFu), 0);
  Bouton->SetDown(true);
  Bouton->Redessiner();
  // No red pixel may remain: the repaint has to cover the first glyph before it draws the second.
  EXPECT_EQ(Compter(0xFF0000u), 0);
  EXPECT_GT(Compter(0x0000FFu), 10);
  EXPECT_FALSE(Bouton->RectImage().IsEmpty());
}

TEST_F(TEssaiBoutonsDessines, PlusMontreTroisPoints) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  Bouton->SetTaillePicto(20, 0);
  Bouton->SetPlus(true);
  EXPECT_EQ(Bouton->GetInfoChar().FCodeChar, C_icon_ellipsis_horizontal);
  Placer(Bouton, {0, 0});
  // Three dots in the font colour across the middle row of the grey face.
  Integer Changements = 0;
  // Compares neighbouring pixels along row 10, the middle of a 20 pixel high button. A dot gives
  // one change where the row enters it and one where it leaves, so three dots give 3 * 2 = 6.
  for (int X = 2; X < 17; ++X)
    Changements += (Pixel(X, 10) == Rgb(Gris(2))) != (Pixel(X + 1, 10) == Rgb(Gris(2)));
  EXPECT_EQ(Changements, 6);
}

TEST_F(TEssaiBoutonsDessines, MenuApresLeGestionnaireSousLeBordGauche) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  Bouton->SetLibelle(u"Actions"_s);
  // Created without an owner, so the test frees it itself at the end.
  auto* const Menu = new TPopupMenu(nullptr);
  Bouton->SetMenu(Menu);
  Bouton->SetSurClic([&](TObject*) { Bouton->Evenements.push_back("clic"); });
  // The expected menu point is the button's position (10, 20) moved by (100, 200) for the host,
  // with the button's height added to y so that the menu opens under its left edge.
  Placer(Bouton, {10, 20});
  Bouton->SourisEnfoncee({TShiftStateItem::ssLeft}, 15, 25);
  Bouton->Cliquer();
  EXPECT_EQ(Bouton->Evenements,
            (std::vector<std::string>{"clic", "menu " + TBoutonEssai::Texte(110, 220 + Bouton->GetHauteur())}));
  EXPECT_FALSE(Bouton->EstEnfonce());

  // A handler that throws must still leave the button released, but the menu must not open: the
  // event list keeps its two entries from the first click.
  Bouton->SetSurClic([](TObject*) { throw Exception(u"refusé"_s); });
  Bouton->SourisEnfoncee({TShiftStateItem::ssLeft}, 15, 25);
  EXPECT_LEVE(Bouton->Cliquer(), Exception, u"refusé"_s);
  EXPECT_FALSE(Bouton->EstEnfonce());
  EXPECT_EQ(Bouton->Evenements.size(), 2u);
  Menu->Free();
}

TEST_F(TEssaiBoutonsDessines, UnBoutonInactifIgnoreAppuiEtRelachement) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  Bouton->SetLibelle(u"OK"_s);
  Integer Clics = 0;
  Bouton->SetSurClic([&](TObject*) { ++Clics; });
  Placer(Bouton, {10, 10});
  Bouton->SetActif(false);
  // SetActif has repainted the button by itself, since nothing else was called after the
  // placement.
  EXPECT_EQ(Fond(Bouton), Rgb(Gris(1)));
  Bouton->SourisEnfoncee({TShiftStateItem::ssLeft}, 12, 12);
  Bouton->Cliquer();
  // The false result tells the host that the release was not used, in line with the press that the
  // inactive button ignored.
  EXPECT_FALSE(Bouton->SourisRelachee({TShiftStateItem::ssLeft}, 12, 12));
  EXPECT_EQ(Clics, 0);
}

TEST_F(TEssaiBoutonsDessines, ImagesPngEtImageDeRemplacement) {
  auto* const Bouton = CreerControle<TBoutonEssai>();
  Bouton->ChargerPng(u"BANDE70"_s);
  EXPECT_EQ(Bouton->GetLargeurPicto(), 11);
  EXPECT_EQ(Bouton->GetHauteurPicto(), 10);
  // A loaded picture stands in place of a glyph, so no character may be set.
  EXPECT_FALSE(Bouton->GetInfoChar().Initialized());
  Placer(Bouton, {10, 10});
  // The normal picture of the strip, centred in the face.
  const TRect Image = Bouton->RectImage();
  ASSERT_EQ(Image.Width(), 11);
  // The mask drops the alpha byte of the picture's pixel, which the canvas pixel does not carry.
  EXPECT_EQ(Pixel(Image.Left + 5, Image.Top + 5), Bouton->GetImage()->Image().pixel(5, 5) & 0xFFFFFF);
  Bouton->SetActif(false);
  ASSERT_NE(Bouton->GetImageEtat(FBITI_Disabled), nullptr);
  // The inactive picture is the second of the strip. Pictures are 11 wide, so its point (5, 5)
  // lies at x = 11 + 5 = 16 in the whole strip.
  EXPECT_EQ(Pixel(Image.Left + 5, Image.Top + 5), Bouton->GetImage()->Image().pixel(16, 5) & 0xFFFFFF);

  // An unknown name does not fail: a replacement strip is loaded. It is 96 wide, which holds six
  // pictures of 16, one for each value of the state table at the top.
  Bouton->ChargerPng(u"ABSENTE"_s);
  EXPECT_EQ(Bouton->GetImage()->Width(), 96);
  EXPECT_EQ(Bouton->GetLargeurPicto(), 16);
  Bouton->SetActif(true);
  EXPECT_EQ(Bouton->GetImageEtat(FBITI_Normal)->Width(), 16);
  EXPECT_EQ(Pixel(Bouton->RectImage().Left + 8, Bouton->RectImage().Top + 3), 0xC0DCC0u);

  auto* const Image2 = CreerControle<TDrawImage>();
  Image2->ChargerPng(u"ESSAI20"_s);
  EXPECT_EQ(Image2->GetLargeurNaturelle(), 20);
  EXPECT_EQ(Image2->GetHauteur(), 20);
  EXPECT_FALSE(Image2->CaptureSouris());
  // Encre reports the box around everything painted, so the button must be wiped before the image
  // is measured.
  Effacer();
  Placer(Image2, {30, 40});
  EXPECT_EQ(Encre(), "30,40,50,60");
}

TEST_F(TEssaiBoutonsDessines, ImageAGlypheCentree) {
  auto* const Image = CreerControle<TDrawImage>();
  EXPECT_EQ(Image->GetHauteur(), 0);
  Image->SetCaractere(C_icon_cog, 30, 0);
  EXPECT_EQ(Image->GetHauteur(), 30);
  EXPECT_EQ(Image->GetLargeurNaturelle(), 30);
  // White does not count as ink, so the ink box below holds the red glyph and not its ground.
  Image->SetCouleurs(TCtrlColors::CreateMulti(clRed, clWhite, clNone, 0));
  Placer(Image, {20, 20});
  const TRect Encrage = BoiteEncre();
  EXPECT_FALSE(Encrage.IsEmpty());
  // A 30 pixel square placed at 20 has its centre at 20 + 15 = 35. The tolerance of 2 allows for a
  // glyph whose drawn shape does not fill its square evenly.
  EXPECT_NEAR((Encrage.Left + Encrage.Right) / 2, 35, 2);
  EXPECT_NEAR((Encrage.Top + Encrage.Bottom) / 2, 35, 2);
  Integer Rouges = 0;
  for (int Y = Encrage.Top; Y < Encrage.Bottom; ++Y)
    for (int X = Encrage.Left; X < Encrage.Right; ++X)
      Rouges += Pixel(X, Y) == 0xFF0000u;
  EXPECT_GT(Rouges, 30);
}

TEST_F(TEssaiBoutonsDessines, ZoneDeClicInvisible) {
  auto* const Zone = CreerControle<TTransparentZoneClick>();
  Zone->SetHint(u"Ouvrir la fiche"_s);
  Integer Clics = 0;
  Zone->SetSurClic([&](TObject*) { ++Clics; });
  Zone->PlacerRect(Rect(10, 10, 60, 30));
  // Entering and leaving paint nothing as long as the zone has no colours.
  Zone->SetEtatSouris(true, {});
  Zone->SetEtatSouris(false, {});
  EXPECT_EQ(Encre(), "");
  EXPECT_EQ(Zone->GetLargeurNaturelle(), 0);
  // The right edge is excluded: with a rectangle from 10 to 60, x = 59 is inside and x = 60 is
  // not.
  EXPECT_TRUE(Zone->EstDansZone({59, 29}));
  EXPECT_FALSE(Zone->EstDansZone({60, 29}));
  EXPECT_EQ(Zone->GetTexteHint(20, 20), u"Ouvrir la fiche"_s);
  EXPECT_EQ(Zone->GetCurseurEn(20, 20, crDefault), crHandPoint);
  Zone->SourisEnfoncee({TShiftStateItem::ssLeft}, 20, 20);
  Zone->Cliquer();
  EXPECT_EQ(Clics, 1);
  EXPECT_EQ(Encre(), "");

  Zone->SetCouleurs(TCtrlColors::CreateOne(clNone, clYellow));
  // Takes a left, a top, a width and a height, unlike PlacerRect above: 10 + 50 and 10 + 20 give
  // the same box, 10,10,60,30. Placing alone paints nothing; the ground appears with the next
  // SetEtatSouris.
  Zone->Placer(10, 10, 50, 20);
  EXPECT_EQ(Encre(), "");
  Zone->SetEtatSouris(false, {});
  EXPECT_EQ(Encre(), "10,10,60,30");
  EXPECT_EQ(Pixel(30, 20), 0xFFFF00u);
}
