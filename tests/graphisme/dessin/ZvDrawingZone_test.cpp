/*
 * Drives a drawing zone with and without its buffer and checks when its custom content is painted
 * again. The fixture hangs the zone on a 200 by 100 parent and counts the calls of the drawing
 * handler, so a test learns from the counter whether a grab reused the buffer. Further tests
 * follow the buffer's size, the drag image and the hint request.
 */
#include "graphisme/dessin/ZvDrawingZone.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

// Its hint request is reachable.
class TZoneEssai final : public TZvDrawingZone {
  NORVIK_CLASSE(TZoneEssai, TZvDrawingZone);
  using TZvDrawingZone::HintShow;
  using TZvDrawingZone::TZvDrawingZone;
};

class TEssaiZone : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FParent = new TCustomControl(nullptr);
    FParent->SetBounds(0, 0, 200, 100);
    FZone = new TZoneEssai(FParent);
    FZone->SetParent(FParent);
    FZone->SetColor(clWhite);
    // The red square covers the top left corner and leaves the rest to the zone's colour, so one
    // pixel of each kind tells the content from the background.
    FZone->OnCustomDraw = [this](TZvDrawingZone*, TCanvas& ACanvas, TDrawContexts) {
      ++FDessins;
      ACanvas.Brush().SetColor(clRed);
      ACanvas.FillRect(Rect(0, 0, 5, 5));
    };
  }
  void TearDown() override { FParent->Free(); }
  QImage Peindre() { return FZone->grab().toImage(); }

  TCustomControl* FParent;
  TZoneEssai* FZone;
  Integer FDessins = 0;
};

}  // namespace

TEST_F(TEssaiZone, LeContenuNEstRedessineQueQuandIlAChange) {
  EXPECT_EQ(FZone->BoundsRect(), Rect(0, 0, 65, 17));
  const QImage Image = Peindre();
  EXPECT_EQ(Image.pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Image.pixel(30, 10) & 0xFFFFFF, 0xFFFFFFu);
  Peindre();
  EXPECT_EQ(FDessins, 1);
  TFont Police;
  Police.SetSize(12);
  FZone->SetFont(Police);
  // A new font drops the content at once, but the handler runs again at the next grab.
  EXPECT_FALSE(FZone->EstContenuDessine());
  Peindre();
  EXPECT_EQ(FDessins, 2);
  FZone->InvaliderContenu();
  Peindre();
  EXPECT_EQ(FDessins, 3);
}

TEST_F(TEssaiZone, LeTamponSuitLaTaille) {
  Peindre();
  FZone->SetBounds(0, 0, 30, 10);
  EXPECT_FALSE(FZone->EstContenuDessine());
  Peindre();
  EXPECT_EQ(FZone->GetLargeurTampon(), 30);
  EXPECT_EQ(FZone->GetHauteurTampon(), 10);
  // The growth is relative, 30 + 20 = 50; the red square survives it and the added strip is
  // opaque.
  FZone->AgrandirTampon(20, 5);
  EXPECT_EQ(FZone->GetLargeurTampon(), 50);
  EXPECT_EQ(FZone->Tampon().Image().pixel(2, 2) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(qAlpha(FZone->Tampon().Image().pixel(45, 12)), 255);
  FZone->DimensionnerTampon(10, 5);
  EXPECT_EQ(FZone->GetLargeurTampon(), 10);
  EXPECT_EQ(FZone->GetHauteurTampon(), 5);
  // The width is capped at 65535, while the height of 20 goes through unchanged.
  FZone->DimensionnerTampon(100000, 20);
  EXPECT_EQ(FZone->GetLargeurTampon(), 65535);
  EXPECT_EQ(FZone->GetHauteurTampon(), 20);
}

TEST_F(TEssaiZone, SansTamponAligneeGardeSesBornes) {
  FZone->SetTampon(false);
  FZone->SetAlign(TAlign::alClient);
  // While aligned, the zone keeps its parent's 200 by 100; the same call resizes it once the
  // alignment is gone.
  FZone->DimensionnerTampon(10, 10);
  EXPECT_EQ(FZone->BoundsRect(), Rect(0, 0, 200, 100));
  FZone->SetAlign(TAlign::alNone);
  FZone->DimensionnerTampon(10, 10);
  EXPECT_EQ(FZone->BoundsRect(), Rect(0, 0, 10, 10));
  EXPECT_EQ(&FZone->GetCanvasDessin(), &static_cast<TGraphicControl*>(FZone)->Canvas());
}

TEST_F(TEssaiZone, ImageDeGlisserDessineeAvecSonContexte) {
  std::vector<bool> Contextes;
  FZone->OnCustomDraw = [&](TZvDrawingZone*, TCanvas&, TDrawContexts AContextes) {
    Contextes.push_back(AContextes.Contient(TDrawContext::dcDrag));
  };
  EXPECT_EQ(FZone->GetDragImages().Width(), 65);
  // The content is drawn twice, first with dcDrag among the contexts, then without it.
  EXPECT_EQ(Contextes, (std::vector<bool>{true, false}));
}

TEST_F(TEssaiZone, UnGestionnaireDAideQuiRendUnTexteVideNeMontreRien) {
  FZone->SetHint(u"aide"_s);
  THintInfo Infos;
  EXPECT_TRUE(FZone->HintShow(Infos));
  EXPECT_EQ(Infos.HintStr, u"aide"_s);
  EXPECT_EQ(Infos.ReshowTimeout, 300);
  EXPECT_EQ(Infos.HideTimeout, 5000);
  FZone->SetSurHint([](TControl*, Integer AX, Integer, String& ATexte) {
    if (AX > 10) ATexte.clear();
  });
  Infos = THintInfo();
  // At X = 20 the handler empties the text and the hint is refused; at X = 5 the text is left
  // alone and the hint is shown.
  Infos.CursorPos = {20, 5};
  EXPECT_FALSE(FZone->HintShow(Infos));
  Infos.CursorPos = {5, 5};
  EXPECT_TRUE(FZone->HintShow(Infos));
  EXPECT_EQ(Infos.HintColor, clWhite);
}
