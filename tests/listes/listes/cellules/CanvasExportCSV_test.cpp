#include "listes/listes/cellules/CanvasExportCSV.h"

#include "html/ZvHTMLUtils.h"
#include "graphisme/images/ZvPNGImage.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

class TEssaiCanvasExport : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FPolice.SetName(u"Arial"_s);
    FPolice.SetSize(8);
    FImage.LoadFromResourceNameNoDPI(u"ESSAI16"_s);
  }
  TFont FPolice;
  TZvPngImage FImage;
};

}  // namespace

// Texts are trimmed and joined with one space; blanks alone give nothing.
TEST_F(TEssaiCanvasExport, TextesJoints) {
  for (const TModeExport Mode : {TModeExport::meCSV, TModeExport::meInfosCell}) {
    TCanvasExportCSV Export(FPolice, 4, 2, Mode);
    Export.PrepareNextCellExportCSV(Rect(0, 0, 100, 20));
    EXPECT_FALSE(Export.HandleAllocated());
    Export.TextOut(0, 0, u" 12 "_s);
    EXPECT_EQ(Export.AjouterTexte(30, 0, u"kg"_s).cx, 0);
    EXPECT_EQ(Export.GetTexte(), u"12 kg"_s);
    Export.PrepareNextCellExportCSV(Rect(0, 0, 100, 20));
    Export.TextOut(0, 0, u"   "_s);
    EXPECT_EQ(Export.GetTexte(), String());
    Export.Draw(0, 0, FImage);
    EXPECT_EQ(Export.Graphic(), &FImage);
    EXPECT_TRUE(Export.InfoCell().FLeftElementInfos.empty());
  }
}

// A cell that made the canvas's font bold and larger still measures with the font of creation; TextRect
// collects its text at its rectangle's corner, as TextOut does at its point.
TEST_F(TEssaiCanvasExport, PoliceDeCreationEtTextRect) {
  TCanvasExportCSV Export(FPolice, 4, 2, TModeExport::meCalcSize);
  Export.PrepareNextCellExportCSV(Rect(10, 0, 200, 20));
  const Integer Largeur = Export.TextWidth(u"Quarante"_s);
  Export.Font().SetStyle({TFontStyle::fsBold});
  Export.Font().SetSize(14);
  EXPECT_EQ(Export.TextWidth(u"Quarante"_s), Largeur);
  Export.TextRect(Rect(13, 2, 100, 20), 40, 5, u"Quarante"_s);
  EXPECT_EQ(Export.GetWidth(), Largeur + 3);
  TCanvasExportCSV Textes(FPolice, 4, 2, TModeExport::meCSV);
  Textes.PrepareNextCellExportCSV(Rect(0, 0, 100, 20));
  Textes.TextRect(Rect(0, 0, 50, 20), 0, 0, u" 12 "_s);
  Textes.TextOut(30, 0, u"kg"_s);
  EXPECT_EQ(Textes.GetTexte(), u"12 kg"_s);
}

TEST_F(TEssaiCanvasExport, LargeurDepuisLeBordDeLaCellule) {
  TCanvasExportCSV Export(FPolice, 4, 2, TModeExport::meCalcSize);
  Export.PrepareNextCellExportCSV(Rect(10, 0, 200, 20));
  const TSize Taille = Export.AjouterTexte(13, 2, u"Quarante"_s);
  ASSERT_GT(Taille.cx, 0);
  EXPECT_EQ(Export.GetWidth(), Taille.cx + 3);
  EXPECT_EQ(Export.GetTexte(), String());
  // A second text on the same line widens by itself and a gap of one character height.
  const TSize Seconde = Export.AjouterTexte(13, 2, u"x"_s);
  EXPECT_EQ(Export.GetWidth(), Taille.cx + Seconde.cx + Seconde.cy + 3);
}

// A picture after a text goes to the right, before any text to the left.
TEST_F(TEssaiCanvasExport, ImagesDUneDescription) {
  TCanvasExportCSV Export(FPolice, 4, 2, TModeExport::meCalcInfoCell);
  Export.PrepareNextCellExportCSV(Rect(0, 0, 100, 20));
  Export.Draw(0, 0, FImage);
  Export.AjouterTexte(20, 0, u"texte"_s);
  Export.Draw(60, 0, FImage);
  ASSERT_EQ(Export.InfoCell().FLeftElementInfos.size(), 1u);
  ASSERT_EQ(Export.InfoCell().FRightElementInfos.size(), 1u);
  EXPECT_EQ(Export.InfoCell().FLeftElementInfos[0].FText, u"ESSAI16"_s);
  EXPECT_EQ(Export.GetWidth(), 60 + FImage.Width() + 2);
}

TEST_F(TEssaiCanvasExport, HtmlMarqueALaLargeurDuContenu) {
  TCanvasExportCSV Export(FPolice, 4, 2, TModeExport::meCalcInfoCell);
  Export.PrepareNextCellExportCSV(Rect(0, 0, 100, 20));
  const TSize Taille = Export.AjouterTexte(0, 0, u"a<b"_s);
  Export.AjouterHtml(u"<b>gras</b>"_s);
  Export.AjouterTexte(0, 0, u"c&d"_s);
  EXPECT_EQ(Export.GetTexte(), MarquerHtmlNorvik(u"a&lt;b <b>gras</b> c&amp;d"_s, Taille.cx));
  EXPECT_EQ(Export.InfoCell().FDrawCell, TypeDrawCell::dwHtml);
}
