/*
 * Draws icon glyphs, plain texts and the small marks laid over them, and checks the result by
 * counting pixels, by the box of the ink and by the rectangles returned. The icons come from a
 * font the program loads itself, while plain digits and letters use ordinary fonts. The tests go
 * from the font to colours, overlays, alignment and images, and end with the placing of a caption
 * and its picture. Measuring and drawing are separate calls, and measuring has to leave the canvas
 * blank.
 */
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "support/CanvasEssai.h"

#include <QFontDatabase>

namespace {

class TEssaiPelmFont : public TEssaiCanvas {
protected:
  // The pixels of ACouleur within ARect.
  int Compter(const TRect& ARect, unsigned ACouleur) {
    int Nombre = 0;
    for (int Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (int X = ARect.Left; X < ARect.Right; ++X)
        if (Pixel(X, Y) == ACouleur) ++Nombre;
    return Nombre;
  }
  static TypeInfoChar Glyphe(TypeCodeChar ACode, TColor ACouleur = clNone) {
    return TypeInfoChar::CreateBasic(ACode, ACouleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  }
};

TEST_F(TEssaiPelmFont, LaPoliceConstruiteEstChargeeAvecSesGlyphes) {
  // The assertion stops the test here because the glyph checks mean nothing without the font; a
  // second load has to succeed as well.
  ASSERT_TRUE(ChargerPolicePelmFont());
  EXPECT_TRUE(ChargerPolicePelmFont());
  EXPECT_TRUE(QFontDatabase::families().contains(u"Pelm-Font"_s));
  for (const TypeGlyphePelmFont& G : ListeGlyphesPelmFont())
    EXPECT_TRUE(PolicePelmFontContient(G.Code)) << G.Nom.toStdString();
  EXPECT_FALSE(PolicePelmFontContient(0xE001));
}

TEST_F(TEssaiPelmFont, UnGlypheEstDessineDansSaCouleurEtDansSonRectangle) {
  const TRect Zone = Rect(10, 10, 50, 50);
  const TColor CouleurInitiale = Canvas().Font().GetColor();
  const TRect Utilise = DessinerInfoChar(Canvas(), Zone, Glyphe(C_icon_bug, clRed), TAlignment::taCenter,
                                         TVerticalAlignment::taVerticalCenter, clNone);
  // The zone has 40 * 40 = 1600 pixels, of which over 100 must be pure red; blended edge pixels do
  // not count.
  EXPECT_GT(Compter(Zone, 0xFF0000), 100);
  const TRect Encre = BoiteEncre();
  EXPECT_GE(Encre.Left, Zone.Left);
  EXPECT_LE(Encre.Right, Zone.Right);
  // Ink may pass the zone by one pixel above and below, but not to the left or right.
  EXPECT_GE(Encre.Top, Zone.Top - 1);
  EXPECT_LE(Encre.Bottom, Zone.Bottom + 1);
  EXPECT_LE(Utilise.Width(), Zone.Width());
  EXPECT_EQ(Canvas().Font().GetColor(), CouleurInitiale);
  EXPECT_NE(Canvas().Font().GetName(), u"Pelm-Font"_s);
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
}

TEST_F(TEssaiPelmFont, UnTexteVideNeDessineRienEtRendLaZone) {
  const TRect Zone = Rect(5, 5, 40, 30);
  EXPECT_EQ(DessinerTextePelmFont(Canvas(), Zone, {}, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                                  clNone, clRed),
            Zone);
  EXPECT_EQ(Encre(), "");
}

TEST_F(TEssaiPelmFont, UnCodeAbsentDeLaPoliceMontreLeRemplacant) {
  DessinerTextePelmFont(Canvas(), Rect(0, 0, 40, 40), QString(QChar(0xE001)), TAlignment::taLeftJustify,
                        TVerticalAlignment::taAlignTop, clNone, clNone);
  EXPECT_GT(Compter(Rect(0, 0, 40, 40), 0x000000), 50);
}

TEST_F(TEssaiPelmFont, PolicesDesTextesSimples) {
  EXPECT_EQ(NomPoliceTexte({}), u"Calibri"_s);
  EXPECT_EQ(NomPoliceTexte(u"12"_s), u"Calibri"_s);
  EXPECT_EQ(NomPoliceTexte(u"AB"_s), u"Tahoma"_s);
  // One character of the icon font is enough for the whole text; U+E000 is not taken for one.
  EXPECT_TRUE(EstTextePelmFont(u"a\uF188"_s));
  EXPECT_FALSE(EstTextePelmFont(u"\uE000"_s));
  // Letters fill the box's height with their ink.
  DessinerInfoChar(Canvas(), Rect(0, 0, 100, 40),
                   TypeInfoChar::CreateBaseString(u"AB"_s, clBlack, TypePelmFontState::efsNormal),
                   TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, clNone);
  EXPECT_GE(BoiteEncre().Height(), 36);
}

TEST_F(TEssaiPelmFont, CouleursSelonEtat) {
  using enum TypePelmFontColor;
  using enum TypePelmFontState;
  struct Cas {
    TypePelmFontColor Couleur;
    TypePelmFontState Etat;
    Cardinal Attendue;
  };
  // efsDisabled overrides the colour asked for, so red becomes gray. fcBaseColor turns white when
  // down.
  for (const Cas& C :
       {Cas{fcRed, efsNormal, 0xDC001E}, Cas{fcRed, efsDown, 0xF58B91}, Cas{fcGreen, efsNormal, 0x008000},
        Cas{fcBlue, efsDown, 0x87CEFA}, Cas{fcOrange, efsNormal, 0xFFA500}, Cas{fcGrayed, efsNormal, 0x6B6E77},
        Cas{fcNone, efsNormal, 0x4B4B4B}, Cas{fcBaseColor, efsDown, 0xFFFFFF}, Cas{fcRed, efsDisabled, 0xC5C5C5}})
    EXPECT_EQ(GetCouleurPelmFont(C.Couleur, C.Etat), CouleurHtml(C.Attendue)) << int(C.Couleur) << " " << int(C.Etat);
}

TEST_F(TEssaiPelmFont, CouleurDesSuperpositions) {
  using enum TypePelmFontSuperposition;
  using enum TypePelmFontColor;
  // The base colour handed over is blue in all these cases, so a blue answer shows that the mark
  // took it.
  auto Couleur = [](TypePelmFontSuperposition AGenre, TypePelmFontColor ACouleur, TypePelmFontState AEtat) {
    TypeInfoSuperposition Info;
    Info.Superposition = AGenre;
    Info.SuperposClr = ACouleur;
    return ResoudreSuperposition(Info, AEtat, clBlue).SuperposTColor;
  };
  // The check mark ignores the red asked for and stays green, yet it does follow fcBaseColor.
  EXPECT_EQ(Couleur(fsCheckAll, fcRed, TypePelmFontState::efsNormal), CouleurHtml(0x008000));
  EXPECT_EQ(Couleur(fsCheckAll, fcBaseColor, TypePelmFontState::efsNormal), clBlue);
  EXPECT_EQ(Couleur(fsCheckAll, fcBaseColor, TypePelmFontState::efsDisabled), CouleurHtml(0xC5C5C5));
  // A lock is red when no colour is given and takes the one that is; an open lock without a colour
  // gets the same dark gray as a glyph without one.
  EXPECT_EQ(Couleur(fsLock, fcNone, TypePelmFontState::efsNormal), CouleurHtml(0xDC001E));
  EXPECT_EQ(Couleur(fsLock, fcGreen, TypePelmFontState::efsNormal), CouleurHtml(0x008000));
  EXPECT_EQ(Couleur(fsUnlock, fcNone, TypePelmFontState::efsNormal), CouleurHtml(0x4B4B4B));
  TypeInfoChar Info = Glyphe(C_icon_user);
  EXPECT_FALSE(SuperpositionEstColoree(Info));
  // fcNone still makes the overlay coloured here, as a lock then resolves to red.
  Info.UpdateSuperposition(fsLock, fcNone, TVerticalAlignment::taAlignTop);
  EXPECT_TRUE(SuperpositionEstColoree(Info));
}

TEST_F(TEssaiPelmFont, LaSuperpositionEstDessineeEnHautADroite) {
  const TRect Zone = Rect(0, 0, 60, 60);
  DessinerInfoChar(
      Canvas(), Zone,
      TypeInfoChar::CreateFull(C_icon_user, TypePelmFontSuperposition::fsCheckAll, TVerticalAlignment::taAlignTop,
                               TypePelmFontColor::fcRed, TypePelmFontState::efsNormal),
      TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, clNone);
  // The glyph itself is red, so green pixels belong to the mark alone.
  EXPECT_GT(Compter(Rect(30, 0, 60, 30), 0x008000), 20);
  EXPECT_EQ(Compter(Rect(0, 30, 30, 60), 0x008000), 0);
}

TEST_F(TEssaiPelmFont, UnTexteSuperposeACoteElargitLeRectangle) {
  TypeInfoChar Info = TypeInfoChar::CreateFullSupText(C_icon_user, u"12"_s, TVerticalAlignment::taAlignBottom,
                                                      TypePelmFontColor::fcRed, TypePelmFontState::efsNormal);
  const TRect Dedans = MesurerInfoChar(Canvas(), Rect(0, 0, 40, 40), Info);
  // hcACote moves the text out of the frame, so the rectangle grows to the right while its left
  // side stays.
  Info.InfoSuperposition.SuperposHorsCadre = TypePelmFontHorsCadre::hcACote;
  const TRect ACote = MesurerInfoChar(Canvas(), Rect(0, 0, 40, 40), Info);
  EXPECT_EQ(ACote.Left, Dedans.Left);
  EXPECT_GT(ACote.Right, Dedans.Right);
  EXPECT_EQ(Encre(), "");
}

TEST_F(TEssaiPelmFont, Alignements) {
  struct Cas {
    TAlignment H;
    TypePelmFontHorsCadre HC;
    TVerticalAlignment V;
    TRect Attendu;
  };
  using enum TAlignment;
  using enum TypePelmFontHorsCadre;
  using enum TVerticalAlignment;
  // The zone is 80 by 40 and the size 10 by 6. Centred, the left is 10 + (80 - 10) / 2 = 45 and
  // the top 20 + (40 - 6) / 2 = 37, while the bottom keeps the zone's 60. The hc values place the
  // left edge from the zone's right: 90 - 26 = 64, a third of 80 being cut to 26, then 90 - 20 =
  // 70, and 90 itself for hcACote.
  for (const Cas& C : {Cas{taLeftJustify, hcNone, taAlignTop, Rect(10, 20, 20, 26)},
                       Cas{taCenter, hcNone, taVerticalCenter, Rect(45, 37, 55, 60)},
                       Cas{taRightJustify, hcNone, taAlignBottom, Rect(80, 54, 90, 60)},
                       Cas{taRightJustify, hcMoins1_3, taAlignTop, Rect(64, 20, 74, 26)},
                       Cas{taRightJustify, hcMoins1_4, taAlignTop, Rect(70, 20, 80, 26)},
                       Cas{taRightJustify, hcACote, taAlignTop, Rect(90, 20, 100, 26)}}) {
    TypeDrawInfo Info;
    Info.ZoneRect = Rect(10, 20, 90, 60);
    Info.Size = {10, 6};
    Info.VAlign(C.V);
    Info.HAlign(C.H, C.HC);
    EXPECT_EQ(Info.ZoneRect, C.Attendu) << int(C.H) << " " << int(C.HC) << " " << int(C.V);
  }
}

TEST_F(TEssaiPelmFont, ImagesDUnGlyphe) {
  // An empty description gives a null pointer, not a blank image.
  EXPECT_EQ(InfoCharVersPng({16, 16}, TypeInfoChar::Empty(), true, clBlack), nullptr);
  // Too wide even at the smallest height.
  const auto Large = InfoCharVersPng({2, 40}, Glyphe(C_icon_bug), false, clBlack);
  ASSERT_NE(Large, nullptr);
  EXPECT_EQ(Large->Width(), 2);
  const auto Png = InfoCharVersPng({20, 20}, Glyphe(C_icon_bug), true, clBlack);
  EXPECT_EQ(qAlpha(Png->Image().pixel(0, 0)), 0);
  const auto Bitmap = InfoCharVersBitmap(Glyphe(C_icon_bug, clRed), {24, 24}, clWhite);
  EXPECT_EQ(Bitmap->Width(), 24);
  EXPECT_EQ(qAlpha(Bitmap->Image().pixel(0, 0)), 0);
}

TEST_F(TEssaiPelmFont, DispositionDeLaLegendeEtDeLImage) {
  // The picture is measured, then placed: the PNG cut to the zone's height, the more mark a square of the
  // caption's height, the glyph as it is drawn.
  TypeParametresLegendeImage P;
  P.AlignImage = TAlignment::taCenter;
  const TRect Zone = Rect(0, 0, 100, 20);
  const TypeInfoChar Vide = TypeInfoChar::Empty();
  TBitmap Image(16, 40);
  // The 16 by 40 picture is cut to 20 high and centred: (100 - 16) / 2 = 42.
  EXPECT_EQ(DisposerLegendeEtImage(Canvas(), Zone, {}, {}, Vide, &Image, P).RectImage, Rect(42, 0, 58, 20));
  P.AvecPlus = true;
  // The caption is 14 high, so the mark is 14 by 14, at (100 - 14) / 2 = 43 and (20 - 14) / 2 = 3;
  // it takes the place of the picture.
  EXPECT_EQ(DisposerLegendeEtImage(Canvas(), Zone, {}, {30, 14}, Vide, &Image, P).RectImage, Rect(43, 3, 57, 17));
  P.AvecPlus = false;
  const TRect Mesure = MesurerInfoChar(Canvas(), Zone, Glyphe(C_icon_bug));
  // A glyph goes before the picture, which is still passed.
  EXPECT_EQ(DisposerLegendeEtImage(Canvas(), Zone, {}, {}, Glyphe(C_icon_bug), &Image, P).RectImage.Width(),
            Mesure.Width());
}

}  // namespace
