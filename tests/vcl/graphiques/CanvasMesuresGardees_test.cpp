// A control's canvas keeps its texts' measures and layout from one painting to the next: what it draws
// after a change of text, font or width must be what a new canvas draws.

#include "vcl/graphiques/CanvasQt.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QImage>

#include <utility>

namespace {

// Centred, wrapped lines shift with the width, so a layout kept from another width would show in
// the pixels. DT_NOPREFIX keeps an ampersand as an ordinary character.
constexpr Cardinal FlagsRetour = DT_WORDBREAK | DT_NOPREFIX | DT_CENTER;
const String TexteLong = u"Serveurs relais de l'établissement principal et de ses annexes"_s;

// Largeur is the width given to the drawing rectangle. Hauteur is a positive pixel height that
// PeindreTexte negates for the font, 11 unless a case sets it.
struct TTexteDessine {
  String Texte;
  Integer Largeur;
  Integer Hauteur = 11;
  TFontStyles Style{};
};

// One painting on a picture of its own, as a control paints on a new device each time.
QImage PeindreTexte(TCanvasQt& ACanvas, const TTexteDessine& ADessin) {
  QImage Image(200, 100, QImage::Format_RGB32);
  Image.fill(Qt::white);
  ACanvas.SetPeripherique(&Image);
  ACanvas.Font().SetHeight(-ADessin.Hauteur);
  ACanvas.Font().SetStyle(ADessin.Style);
  TRect Zone = Rect(0, 0, ADessin.Largeur, 100);
  ACanvas.DrawText(ADessin.Texte, Zone, FlagsRetour);
  // The canvas outlives the local picture, so it must let go of its address before the picture is
  // returned.
  ACanvas.SetPeripherique(nullptr);
  return Image;
}

// The reference picture: a canvas made for this one call has no measure or layout from an earlier
// painting.
QImage PeindreTexteNeuf(const TTexteDessine& ADessin) {
  TCanvasQt Canvas;
  return PeindreTexte(Canvas, ADessin);
}

// Each case paints Avant and then Apres on one canvas. The second picture must equal what a new
// canvas gives for Apres and differ from what it gives for Avant. Without the second check, a case
// whose two states look alike would pass even if a stale layout were drawn.
TEST(TCanvasQtMesuresGardees, ChangementApresUnePeintureCommeUnCanvasNeuf) {
  ApplicationWidgets();
  struct LCas {
    const char* Nom;
    TTexteDessine Avant, Apres;
  };
  const LCas Cas[] = {
      {"texte", {u"Serveurs"_s, 150}, {u"Annexes"_s, 150}},
      {"hauteur de police", {TexteLong, 150}, {TexteLong, 150, 16}},
      {"style de police", {TexteLong, 150}, {TexteLong, 150, 11, {TFontStyle::fsBold}}},
      {"plus étroit que la ligne la plus large", {TexteLong, 150}, {TexteLong, 70}},
      {"plus large que la mise en page", {TexteLong, 90}, {TexteLong, 190}},
      {"une ligne devenue trop large", {u"Serveurs relais"_s, 190}, {u"Serveurs relais"_s, 50}},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // One canvas per case, so no case inherits measures from the one before.
    TCanvasQt Canvas;
    PeindreTexte(Canvas, C.Avant);
    const QImage Apres = PeindreTexte(Canvas, C.Apres);
    EXPECT_EQ(Apres, PeindreTexteNeuf(C.Apres));
    EXPECT_NE(Apres, PeindreTexteNeuf(C.Avant)) << "le cas ne change pas l'image";
  }
}

TEST(TCanvasQtMesuresGardees, TexteMesurePuisDessineDansSonRectangle) {
  ApplicationWidgets();
  // As a caption: measured in the whole width, drawn in the rectangle the measure gave, at each painting.
  auto Peindre = [](TCanvasQt& ACanvas, Integer ALargeur) {
    QImage Image(200, 100, QImage::Format_RGB32);
    Image.fill(Qt::white);
    ACanvas.SetPeripherique(&Image);
    TRect Mesure = Rect(0, 0, ALargeur, 100);
    // DT_CALCRECT draws nothing and rewrites Mesure with the extent of the text. The next call
    // then draws inside that smaller rectangle, so the two calls lay out the same text in
    // different widths.
    ACanvas.DrawText(TexteLong, Mesure, FlagsRetour | DT_CALCRECT);
    ACanvas.DrawText(TexteLong, Mesure, FlagsRetour);
    ACanvas.SetPeripherique(nullptr);
    return std::pair{Image, Mesure};
  };
  TCanvasQt Canvas;
  const auto [Premiere, Mesure] = Peindre(Canvas, 150);
  ASSERT_GT(Mesure.Height(), 11) << "le texte tient sur plusieurs lignes";
  // The measured width must be below the 150 pixels offered, or the drawing would reuse the
  // measuring width and the test would prove nothing about the change of width.
  ASSERT_LT(Mesure.Width(), 150);
  EXPECT_EQ(Peindre(Canvas, 150).first, Premiere) << "seconde peinture";

  // Laid out in the measured width directly by a new canvas: the same lines.
  TCanvasQt Neuf;
  QImage Image(200, 100, QImage::Format_RGB32);
  Image.fill(Qt::white);
  Neuf.SetPeripherique(&Image);
  // DrawText needs a rectangle it may modify, and Mesure is const here.
  TRect Zone = Mesure;
  Neuf.DrawText(TexteLong, Zone, FlagsRetour);
  Neuf.SetPeripherique(nullptr);
  EXPECT_EQ(Premiere, Image);

  // The same canvas goes from 150 to 80 pixels, so lines kept for the wider layout would give too
  // small a height.
  const auto [Etroite, MesureEtroite] = Peindre(Canvas, 80);
  EXPECT_GT(MesureEtroite.Height(), Mesure.Height()) << "plus de lignes dans moins de place";
}

// The font changes once between two paintings, with no device attached, and once during a
// painting. TextExtent must follow both changes.
TEST(TCanvasQtMesuresGardees, TextExtentSuitLaPoliceDUnePeintureALAutre) {
  ApplicationWidgets();
  TCanvasQt Canvas;
  QImage Image(10, 10, QImage::Format_RGB32);
  Canvas.SetPeripherique(&Image);
  const TSize Petite = Canvas.TextExtent(u"Serveurs"_s);
  Canvas.SetPeripherique(nullptr);
  Canvas.Font().SetHeight(-22);
  Canvas.SetPeripherique(&Image);
  const TSize Grande = Canvas.TextExtent(u"Serveurs"_s);
  EXPECT_GT(Grande.cx, Petite.cx);
  EXPECT_GT(Grande.cy, Petite.cy);
  Canvas.Font().SetHeight(-11);
  // Back at 11 pixels the first size returns exactly. The next line drops one letter at the same
  // font, which shows that the text counts as well as the font.
  EXPECT_EQ(Canvas.TextExtent(u"Serveurs"_s), Petite);
  EXPECT_NE(Canvas.TextExtent(u"Serveur"_s), Petite);
}

TEST(TCanvasQtMesuresGardees, TextOutSuitLaPoliceDUnePeintureALAutre) {
  ApplicationWidgets();
  auto Ecrire = [](TCanvasQt& ACanvas, Integer AHauteur, TFontStyles AStyle) {
    QImage Image(120, 40, QImage::Format_RGB32);
    Image.fill(Qt::white);
    ACanvas.SetPeripherique(&Image);
    ACanvas.Font().SetHeight(-AHauteur);
    ACanvas.Font().SetStyle(AStyle);
    ACanvas.TextOut(2, 2, u"Serveurs"_s);
    ACanvas.SetPeripherique(nullptr);
    return Image;
  };
  TCanvasQt Canvas;
  const QImage Petite = Ecrire(Canvas, 11, {});
  // The kept canvas goes from 11 to 16 pixels, then to bold 11, then to plain 11. Height and style
  // thus change separately, and each step is compared with a new canvas.
  for (const auto& [Hauteur, Style] :
       {std::pair{16, TFontStyles{}}, std::pair{11, TFontStyles{TFontStyle::fsBold}}, std::pair{11, TFontStyles{}}}) {
    TCanvasQt Neuf;
    EXPECT_EQ(Ecrire(Canvas, Hauteur, Style), Ecrire(Neuf, Hauteur, Style)) << Hauteur;
  }
  EXPECT_EQ(Ecrire(Canvas, 11, {}), Petite);
}

}  // namespace
