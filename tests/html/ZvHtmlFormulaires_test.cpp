#include "html/ZvDrawHTML.h"

#include "html/DocumentHtmlEssai.h"

#include <gtest/gtest.h>

TEST_F(TEssaiDispositionHtml, SaisiesDeFormulaire) {
  Document->SetCouleursAuto(false);
  const auto Noeud = [this](size_t AIndice) { return Document->Noeuds()[AIndice]; };
  // A hidden input takes no room.
  Disposer(u"a<input type=\"hidden\" value=\"x\">b"_s, 300);
  EXPECT_TRUE(Noeud(1)->FRects.empty());
  EXPECT_EQ(Noeud(2)->FRects.front().Left, Noeud(0)->FRects.front().Right);
  // A select is cut at the rectangle's right.
  Disposer(u"<select><option>un texte d'option bien plus long que la zone</option></select>"_s, 100);
  ASSERT_EQ(Noeud(0)->FRects.size(), 2u);
  EXPECT_LE(Noeud(0)->FRects[1].Right, 100);
  // A button with a glyph and no caption is at least as wide as high.
  Disposer(u"<input type=\"button\" pelmcode=\"X\">"_s, 300);
  ASSERT_FALSE(Noeud(0)->FRects.empty());
  EXPECT_GE(Noeud(0)->FRects[0].Width(), Noeud(0)->FRects[0].Height());
  // An input that no longer fits on the line goes to the next one.
  Disposer(u"un texte qui remplit la ligne<input type=\"text\" size=\"10\">"_s, 200);
  ASSERT_FALSE(Noeud(1)->FRects.empty());
  EXPECT_GT(Noeud(1)->FRects[0].Top, Noeud(0)->FRects.front().Top);
  // A switch and a chip are drawn only anti-aliased: not when printing.
  const auto Encre = [this](const TRect& ARect) {
    Integer Nombre = 0;
    for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (Integer X = ARect.Left; X < ARect.Right; ++X)
        if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) != 0xFFFFFFu) ++Nombre;
    return Nombre;
  };
  for (const char16_t* Genre : {u"toggleswitch", u"chips"}) {
    const String Source = u"<input type=\""_s + QString::fromUtf16(Genre) + u"\" value=\"puce\" checked>"_s;
    Disposer(Source, 300);
    ASSERT_FALSE(Noeud(0)->FRects.empty());
    const TRect Controle = Noeud(0)->FRects[0];
    EXPECT_GT(Encre(Controle), 0) << Source.toStdString();
    FBitmap.Canvas().Brush().SetColor(clWhite);
    FBitmap.Canvas().FillRect(Rect(0, 0, 400, 400));
    Disposer(Source, 300, {TypeDrawOption::doPrintMode});
    EXPECT_EQ(Encre(Controle), 0) << Source.toStdString();
  }
  // A chip shows its picture beside its caption.
  QImage Rouge(16, 16, QImage::Format_ARGB32);
  Rouge.fill(Qt::red);
  TPngImage Logo;
  Logo.LoadFromData(QByteArray::fromBase64(Base64Image(Rouge, "PNG").toLatin1()));
  Document->ChercherImage = [&Logo](const String& ANom) { return ANom == u"logo" ? &Logo : nullptr; };
  Disposer(u"<input type=\"chips\" value=\"puce\" resourceid=\"logo\">"_s, 300);
  ASSERT_FALSE(Noeud(0)->FRects.empty());
  const TRect Puce = Noeud(0)->FRects[0];
  Integer Rouges = 0;
  for (Integer Y = Puce.Top; Y < Puce.Bottom; ++Y)
    for (Integer X = Puce.Left; X < Puce.Right; ++X)
      if ((FBitmap.Image().pixel(X, Y) & 0xFFFFFF) == 0xFF0000u) ++Rouges;
  EXPECT_GT(Rouges, 0) << "l'image de la puce est dessinée";
  Document->ChercherImage = nullptr;
  // A disabled text area is drawn on its own grey with the neutral frame.
  Disposer(u"<textarea disabled rows=\"2\" cols=\"5\"></textarea>"_s, 300);
  ASSERT_FALSE(Noeud(0)->FRects.empty());
  const TRect Boite = Noeud(0)->FRects[0];
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Right - 3, Boite.Bottom - 3) & 0xFFFFFF, 0xF5F5F5u);
  EXPECT_EQ(FBitmap.Image().pixel(Boite.Left, (Boite.Top + Boite.Bottom) / 2) & 0xFFFFFF, 0x808080u);
}
