/*
 * Checks fonts, shapes, clipping, text layout and bitmap drawing through the pixels and measures
 * they produce. The fixture tests draw on a 200 by 100 surface and read back single pixels or the
 * box of the ink. Text tests usually call DrawText with DT_CALCRECT, which rewrites the rectangle,
 * and then compare it with Qt's own metrics or with a second call in that rectangle. Canvas state
 * carries over between calls, so loops set the font, pen or brush again before each measure.
 */
#include "vcl/graphiques/CanvasQt.h"
#include "vcl/graphiques/Images.h"

#include "support/ApplicationWidgets.h"
#include "support/CanvasEssai.h"

#include <gtest/gtest.h>

#include <QImage>

// A negative height is a pixel size: 8 points at 96 pixels per inch are 8 × 96 / 72 = 10.67,
// rounded to 11. At 144 pixels per inch they are exactly 16.
TEST(TFont, TailleEnPointsEtHauteurEnPixels) {
  TFont Police;
  EXPECT_EQ(Police.GetHeight(), -11);
  EXPECT_EQ(Police.GetSize(), 8);
  Police.SetPixelsPerInch(144);
  // The size is set again after the resolution, so the height is computed from the new pixels per
  // inch.
  Police.SetSize(8);
  EXPECT_EQ(Police.GetHeight(), -16);
  EXPECT_EQ(Police.VersQFont().pixelSize(), 16);
  Police.SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  EXPECT_TRUE(Police.VersQFont().bold());
  EXPECT_TRUE(Police.VersQFont().italic());
}

// Right and bottom are exclusive: for 10 to 20 the last pen pixel is 19, and the brush fills 11 to
// 18.
TEST_F(TEssaiCanvas, RectangleRemplitEtEntoureDansSesBords) {
  Canvas().Pen().SetColor(clRed);
  Canvas().Brush().SetColor(clBlue);
  Canvas().Rectangle(Rect(10, 10, 20, 20));
  EXPECT_EQ(Encre(), "10,10,20,20");
  EXPECT_EQ(Pixel(10, 15), 0xFF0000u);
  EXPECT_EQ(Pixel(19, 19), 0xFF0000u);
  EXPECT_EQ(Pixel(15, 15), 0x0000FFu);
}

// A dotted pen leaves gaps along the same outline, where the brush's fill shows.
TEST_F(TEssaiCanvas, RectanglePointilleGardeSonMotif) {
  Canvas().Pen().SetColor(clRed);
  Canvas().Pen().SetStyle(TPenStyle::psDot);
  Canvas().Brush().SetColor(clBlue);
  Canvas().Rectangle(Rect(10, 10, 40, 20));
  EXPECT_EQ(Encre(), "10,10,40,20");
  QList<unsigned> Haut;
  // Row 10 is the top edge, where both colours must appear: red for the dots and blue for the
  // gaps.
  for (Integer X = 10; X < 40; ++X)
    Haut.append(Pixel(X, 10));
  EXPECT_TRUE(Haut.contains(0xFF0000u));
  EXPECT_TRUE(Haut.contains(0x0000FFu));
  EXPECT_EQ(Pixel(25, 15), 0x0000FFu);
}

// A pen of width w covers w pixels around each edge of the inside outline, (w - 1) / 2 of them outside; the
// brush fills what the edges leave, down to rectangles too small to leave anything.
TEST_F(TEssaiCanvas, RectangleCrayonLargeEtPetitsRectangles) {
  // The first three squares leave little or no inside. The last rectangle, 20 by 8, keeps some
  // inside even with the widest pen, of 4 pixels.
  const TRect Rectangles[] = {Rect(10, 10, 11, 11), Rect(10, 10, 12, 12), Rect(10, 10, 13, 13), Rect(10, 10, 16, 13),
                              Rect(10, 10, 30, 18)};
  for (const Integer W : {1, 2, 3, 4})
    for (const TRect& R : Rectangles) {
      Effacer();
      Canvas().Pen().SetColor(clRed);
      Canvas().Pen().SetWidth(W);
      Canvas().Brush().SetColor(clBlue);
      Canvas().Rectangle(R);
      // With W = 3 and the rectangle 10,10,30,18, Avant is 1, Bord is 9,9,31,19 and Dedans is
      // 12,12,28,16. An even width puts its extra pixel on the right and bottom side of the
      // outline: W = 2 gives Avant 0.
      const Integer Avant = (W - 1) / 2;
      const TRect Bord = Rect(R.Left - Avant, R.Top - Avant, R.Right - Avant + W - 1, R.Bottom - Avant + W - 1);
      // When the edges meet, this rectangle is empty or inverted and contains no point. For W = 3
      // and a 3 by 3 rectangle it runs from 12 to 11, so the whole of Bord is expected red.
      const TRect Dedans = Rect(Bord.Left + W, Bord.Top + W, Bord.Right - W, Bord.Bottom - W);
      for (Integer Y = 0; Y < 30; ++Y)
        for (Integer X = 0; X < 40; ++X) {
          const TPoint P{X, Y};
          const unsigned Attendu = !Bord.Contains(P) ? 0xFFFFFFu : Dedans.Contains(P) ? 0x0000FFu : 0xFF0000u;
          ASSERT_EQ(Pixel(X, Y), Attendu)
              << "crayon " << W << ", rectangle " << R.Width() << " × " << R.Height() << ", pixel " << X << "," << Y;
        }
    }
}

// With both tools clear, neither Rectangle nor FillRect leaves ink. Giving the brush a colour then
// makes it solid again, so code that wants a clear brush must set the style after the colour.
TEST_F(TEssaiCanvas, PinceauVideEtCrayonVide) {
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  Canvas().Pen().SetStyle(TPenStyle::psClear);
  Canvas().Rectangle(Rect(10, 10, 20, 20));
  Canvas().FillRect(Rect(10, 10, 20, 20));
  EXPECT_EQ(Encre(), "");
  Canvas().Brush().SetColor(clGreen);
  EXPECT_EQ(Canvas().Brush().GetStyle(), TBrushStyle::bsSolid);
}

TEST_F(TEssaiCanvas, DecoupageEtEtatsSauves) {
  // Saved before the clip and the brush change, so RestoreDC has to bring back both: the full 200
  // by 100 area and the white brush.
  const Integer Etat = Canvas().SaveDC();
  Canvas().IntersectClipRect(Rect(0, 0, 50, 50));
  Canvas().Brush().SetColor(clBlack);
  Canvas().FillRect(Rect(40, 40, 60, 60));
  // The fill covers 40 to 60, the clip ends at 50, and ink remains from 40 to 50.
  EXPECT_EQ(Encre(), "40,40,50,50");
  EXPECT_EQ(Canvas().ClipRect(), Rect(0, 0, 50, 50));
  Canvas().RestoreDC(Etat);
  EXPECT_EQ(Canvas().ClipRect(), Rect(0, 0, 200, 100));
  EXPECT_EQ(Canvas().Brush().GetColor(), clWhite);
}

// Each row gives the rectangle that DT_CALCRECT must leave and the height it must return, from
// Qt's metrics for the same font. The measured width is that of the widest line, not of the zone:
// a word too wide for its 10 pixels widens the rectangle, and a broken line does not count the
// space at its end.
TEST_F(TEssaiCanvas, DrawTextTableDeDrapeaux) {
  Canvas().Font().SetColor(clBlack);
  const QFontMetrics M(Canvas().Font().VersQFont());
  const Integer L = M.height();
  const Integer Bonjour = M.horizontalAdvance(u"Bonjour"_s);
  struct Cas {
    const char* Nom;
    String Texte;
    TRect Zone;
    Cardinal Flags;
    // The rectangle of DT_CALCRECT, then the returned height.
    TRect Calcul;
    Integer Hauteur;
  };
  const Cas LesCas[] = {
      {"une ligne", u"Bonjour"_s, Rect(0, 0, 100, 50), DT_SINGLELINE, Rect(0, 0, Bonjour, L), L},
      {"retours à la ligne sans coupure", u"Bonjour\nBonjour"_s, Rect(0, 0, 10, 50), 0, Rect(0, 0, Bonjour, 2 * L),
       2 * L},
      {"coupure aux espaces", u"Bonjour Bonjour Bonjour"_s, Rect(0, 0, Bonjour + 5, 50), DT_WORDBREAK,
       Rect(0, 0, Bonjour, 3 * L), 3 * L},
      {"mot plus large que la zone", u"Bonjour"_s, Rect(0, 0, 10, 50), DT_WORDBREAK, Rect(0, 0, Bonjour, L), L},
      {"points de suspension hors du calcul", u"Bonjour Bonjour"_s, Rect(0, 0, Bonjour, 50),
       DT_SINGLELINE | DT_END_ELLIPSIS, Rect(0, 0, M.horizontalAdvance(u"Bonjour Bonjour"_s), L), L},
      {"préfixe", u"&Fichier"_s, Rect(0, 0, 100, 50), DT_SINGLELINE, Rect(0, 0, M.horizontalAdvance(u"Fichier"_s), L),
       L},
      {"sans préfixe", u"&Fichier"_s, Rect(0, 0, 100, 50), DT_SINGLELINE | DT_NOPREFIX,
       Rect(0, 0, M.horizontalAdvance(u"&Fichier"_s), L), L},
      {"double esperluette", u"A&&B"_s, Rect(0, 0, 100, 50), DT_SINGLELINE,
       Rect(0, 0, M.horizontalAdvance(u"A&B"_s), L), L},
  };
  for (const Cas& C : LesCas) {
    // A copy, because DT_CALCRECT overwrites the rectangle it is given.
    TRect Zone = C.Zone;
    EXPECT_EQ(Canvas().DrawText(C.Texte, Zone, C.Flags | DT_CALCRECT), C.Hauteur) << C.Nom;
    EXPECT_EQ(Zone, C.Calcul) << C.Nom;
  }
}

// A box sized by TextExtent holds the line that DrawText lays out, also when the last glyph overhangs its
// advance.
TEST_F(TEssaiCanvas, DrawTextMesureUneLigneCommeTextExtent) {
  for (Integer Pixels = 8; Pixels <= 19; ++Pixels) {
    Canvas().Font().SetHeight(-Pixels);
    for (const String& Texte : {u"Inactif"_s, u"Valider"_s, u"Annuler"_s, u"Mar"_s, u"AVATAR Tôt"_s, u"fin "_s}) {
      // An empty rectangle shows that a single line's measured width does not depend on the room
      // offered.
      TRect Zone = Rect(0, 0, 0, 0);
      Canvas().DrawText(Texte, Zone, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
      EXPECT_EQ(Zone.Width(), Canvas().TextExtent(Texte).cx) << Texte.toStdString() << " à " << Pixels << " px";
    }
  }
}

// Measures and layouts kept from one call to the next follow the font: a text measured again after its font
// changed, and back, has each time the font's own extent.
TEST_F(TEssaiCanvas, MesuresSuiventLaPolice) {
  const String Texte = u"Élément 42"_s;
  // Takes the measure by both routes, TextExtent and DT_CALCRECT, with whatever font the canvas
  // has at the time of the call.
  const auto Mesurer = [&] {
    TRect Zone = Rect(0, 0, 200, 0);
    Canvas().DrawText(Texte, Zone, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    return std::pair{Canvas().TextExtent(Texte), Zone.Width()};
  };
  // Builds new metrics from the current font on each call, so the expected value cannot come from
  // anything the canvas kept.
  const auto Attendu = [&] {
    const QFontMetrics M(Canvas().Font().VersQFont());
    return TSize{M.horizontalAdvance(Texte), M.height()};
  };
  const auto [Normale, LargeurNormale] = Mesurer();
  EXPECT_EQ(Normale, Attendu());
  Canvas().Font().SetStyle({TFontStyle::fsBold});
  const auto [Grasse, LargeurGrasse] = Mesurer();
  EXPECT_EQ(Grasse, Attendu());
  EXPECT_EQ(LargeurGrasse, Grasse.cx);
  EXPECT_GT(Grasse.cx, Normale.cx);
  Canvas().Font().SetStyle({});
  Canvas().Font().SetHeight(-20);
  const auto [Haute, LargeurHaute] = Mesurer();
  EXPECT_EQ(Haute, Attendu());
  EXPECT_EQ(LargeurHaute, Haute.cx);
  // A new TFont supplies the default height, so the font is back in its first state and both first
  // measures must return.
  Canvas().Font().SetHeight(TFont().GetHeight());
  EXPECT_EQ(Mesurer(), std::pair(Normale, LargeurNormale));
}

// A rectangle sized by DT_CALCRECT keeps its words on the lines it was sized for: bold and italic glyphs
// reach past their advance, and the last word must not fall onto a line that the rectangle cuts.
TEST_F(TEssaiCanvas, DrawTextGardeSesMotsDansLeRectangleCalcule) {
  const TFontStyles Styles[] = {
      {TFontStyle::fsBold}, {TFontStyle::fsItalic}, {TFontStyle::fsBold, TFontStyle::fsItalic}};
  for (const TFontStyles& Style : Styles)
    for (Integer Pixels = 8; Pixels <= 19; ++Pixels) {
      Canvas().Font().SetStyle(Style);
      Canvas().Font().SetHeight(-Pixels);
      for (const String& Texte :
           {u"Connexion perdue avec le serveur"_s, u"Votre mot de passe expire"_s, u"Wf Vy ff"_s}) {
        // At 1000 pixels each text fits on one line, so Une is the height of one line. That call
        // narrows Zone to the text, and the next two calls must still fit it on one line there.
        TRect Zone = Rect(0, 0, 1000, 0);
        const Integer Une = Canvas().DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        EXPECT_EQ(Canvas().DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT), Une)
            << Texte.toStdString() << " à " << Pixels << " px";
        EXPECT_EQ(Canvas().DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX), Une);
      }
    }
}

// At any width, a text drawn in the rectangle that DT_CALCRECT gave keeps the lines it was measured on, also
// where a glyph reaches further past its advance than its font declares: the icons that a text font takes from
// the icon font, slanted and emboldened by the engine.
TEST_F(TEssaiCanvas, DrawTextCoupeSurLaLargeurMesuree) {
  // Words of four icons.
  String Icones;
  for (char16_t I = 0; I < 24; ++I) {
    Icones += QChar(char16_t(0xF000 + I * 5));
    Icones += QChar(char16_t(0xF002 + I * 5));
    // Two icons are added per pass and a space after every second pass, so 24 passes give 12 words
    // of four icons.
    if (I % 2 != 0) Icones += u' ';
  }
  Canvas().Font().SetName(u"Liberation Mono"_s);
  Canvas().Font().SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  for (Integer Pixels = 8; Pixels <= 19; ++Pixels) {
    Canvas().Font().SetHeight(-Pixels);
    for (const String& Texte : {Icones, u"Paramètres enregistrés sur le serveur relais"_s})
      for (Integer Largeur = 30; Largeur < 420; Largeur += 3) {
        TRect Zone = Rect(0, 0, Largeur, 0);
        const Integer Hauteur = Canvas().DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
        // A word wider than Largeur widens the rectangle beyond the width its lines were broken
        // for. Short words measured on separate lines could then share one, so such widths are
        // left out.
        if (Zone.Width() > Largeur) continue;
        EXPECT_EQ(Canvas().DrawText(Texte, Zone, DT_WORDBREAK | DT_NOPREFIX), Hauteur)
            << Texte.left(8).toStdString() << " à " << Pixels << " px dans " << Largeur;
      }
  }
}

TEST_F(TEssaiCanvas, DrawTextAlignementsEtCentrageVertical) {
  Canvas().Font().SetColor(clBlack);
  Canvas().Brush().SetStyle(TBrushStyle::bsClear);
  const QFontMetrics M(Canvas().Font().VersQFont());
  const Integer Largeur = M.horizontalAdvance(u"MMM"_s);
  struct Cas {
    Cardinal Flags;
    // The ink must lie in these columns and rows.
    Integer MinX, MaxX, MinY, MaxY;
  };
  const Cas LesCas[] = {
      {DT_SINGLELINE, 0, Largeur + 1, 0, M.height()},
      {DT_SINGLELINE | DT_RIGHT, 200 - Largeur - 1, 200, 0, M.height()},
      {DT_SINGLELINE | DT_CENTER, (200 - Largeur) / 2 - 1, (200 + Largeur) / 2 + 1, 0, M.height()},
      {DT_SINGLELINE | DT_VCENTER, 0, Largeur + 1, (100 - M.height()) / 2, (100 + M.height()) / 2 + 1},
      {DT_SINGLELINE | DT_BOTTOM, 0, Largeur + 1, 100 - M.height(), 100},
  };
  for (const Cas& C : LesCas) {
    Effacer();
    Canvas().Font().SetColor(clBlack);
    Canvas().Brush().SetStyle(TBrushStyle::bsClear);
    TRect Zone = Rect(0, 0, 200, 100);
    Canvas().DrawText(u"MMM"_s, Zone, C.Flags);
    const TRect Boite = BoiteEncre();
    // Checked first, since the box of a missing text would say nothing about its place.
    ASSERT_FALSE(Boite.IsEmpty()) << C.Flags;
    EXPECT_GE(Boite.Left, C.MinX) << C.Flags;
    EXPECT_LE(Boite.Right, C.MaxX) << C.Flags;
    EXPECT_GE(Boite.Top, C.MinY) << C.Flags;
    EXPECT_LE(Boite.Bottom, C.MaxY) << C.Flags;
  }
}

// The zone is narrower than six capitals and lower than a line, and without DT_NOCLIP the ink must
// stop at its right and bottom edges.
TEST_F(TEssaiCanvas, TexteHorsZoneCoupe) {
  Canvas().Font().SetColor(clBlack);
  TRect Zone = Rect(0, 0, 20, 5);
  Canvas().DrawText(u"MMMMMM"_s, Zone, DT_SINGLELINE);
  const TRect Boite = BoiteEncre();
  ASSERT_FALSE(Boite.IsEmpty());
  EXPECT_LE(Boite.Right, 20);
  EXPECT_LE(Boite.Bottom, 5);
}

// Without a device there is no painter, yet text can be measured. Drawing calls do nothing and the
// clip rectangle is empty.
TEST(TCanvasQt, SansPeripheriqueMesureSansDessiner) {
  ApplicationWidgets();
  TCanvasQt Canvas;
  EXPECT_FALSE(Canvas.HandleAllocated());
  EXPECT_EQ(Canvas.Peintre(), nullptr);
  EXPECT_GT(Canvas.TextWidth(u"Texte"_s), 0);
  Canvas.Rectangle(Rect(0, 0, 10, 10));
  EXPECT_EQ(Canvas.ClipRect(), TRect{});
}

// Draw keeps the 2 by 2 size, so ink at 5,5 ends at 7,7. StretchDraw fills its target, whose last
// pixel is 59,69 because right and bottom are exclusive.
TEST_F(TEssaiCanvas, DrawEtStretchDraw) {
  TBitmap Source(2, 2);
  Source.Canvas().Brush().SetColor(clRed);
  Source.Canvas().FillRect(Rect(0, 0, 2, 2));
  Canvas().Draw(5, 5, Source);
  EXPECT_EQ(Encre(), "5,5,7,7");
  Canvas().StretchDraw(Rect(50, 50, 60, 70), Source);
  EXPECT_EQ(Pixel(59, 69), 0xFF0000u);
}
