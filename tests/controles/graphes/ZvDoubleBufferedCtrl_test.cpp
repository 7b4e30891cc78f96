#include "controles/graphes/ZvDoubleBufferedCtrl.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"
#include "support/CanvasEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <chrono>
#include <thread>

namespace {

// Counts its rebuilds and settlings and draws what the test asks.
class TControleTampon final : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(TControleTampon, TZvDoubleBufferedCtrl);

public:
  using TZvDoubleBufferedCtrl::Ellipse;
  using TZvDoubleBufferedCtrl::HintShow;
  using TZvDoubleBufferedCtrl::LineTo;
  using TZvDoubleBufferedCtrl::MoveTo;
  using TZvDoubleBufferedCtrl::TZvDoubleBufferedCtrl;

  Integer Reconstructions = 0;
  std::vector<bool> Stabilisations;
  std::function<void()> Dessin;

protected:
  void DrawBuffer(Integer, Integer) override {
    ++Reconstructions;
    if (Dessin) Dessin();
  }
  void BufferSettled(bool AFirstPaint) override { Stabilisations.push_back(AFirstPaint); }
};

// A drawn control over the picture: a square that counts its clicks.
class TCarreDessine final : public TDrawControl {
  NORVIK_CLASSE(TCarreDessine, TDrawControl);

public:
  using TDrawControl::TDrawControl;
  void Dessiner() override {}
  Integer GetLargeurNaturelle() override { return 20; }
};

class TEssaiControleTampon : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FControle = new TControleTampon(nullptr);
    FControle->SetColor(clWhite);
    FControle->OnEndUpdate = [this] { ++FFinsMiseAJour; };
  }
  void TearDown() override { FControle->Free(); }
  // A paint of the window, as the screen asks for it.
  QImage Peindre() { return FControle->grab().toImage(); }

  TControleTampon* FControle;
  Integer FFinsMiseAJour = 0;
};

}  // namespace

TEST_F(TEssaiControleTampon, LaPremierePeintureActiveReconstruitEtNotifieUneFois) {
  FControle->Invalidate();
  FControle->Repaint();
  EXPECT_FALSE(FControle->IsReady());
  EXPECT_EQ(FControle->Reconstructions, 0);
  Peindre();
  EXPECT_TRUE(FControle->IsReady());
  EXPECT_EQ(FControle->Reconstructions, 1);
  EXPECT_EQ(FFinsMiseAJour, 1);
  EXPECT_EQ(FControle->Stabilisations, std::vector<bool>{true});
  Peindre();
  EXPECT_EQ(FControle->Reconstructions, 1);
  FControle->Invalidate();
  Peindre();
  EXPECT_EQ(FControle->Reconstructions, 2);
  EXPECT_EQ(FFinsMiseAJour, 1);
  EXPECT_EQ(FControle->Stabilisations.size(), 1u);
}

TEST_F(TEssaiControleTampon, SeulLeDernierEndUpdateRedessine) {
  Peindre();
  FControle->EndUpdate();
  EXPECT_EQ(FFinsMiseAJour, 1);
  FControle->BeginUpdate();
  FControle->BeginUpdate();
  FControle->Invalidate();
  FControle->Repaint();
  EXPECT_FALSE(FControle->IsBufferDirty());
  FControle->EndUpdate();
  EXPECT_EQ(FFinsMiseAJour, 1);
  EXPECT_FALSE(FControle->IsBufferDirty());
  FControle->EndUpdate();
  EXPECT_EQ(FFinsMiseAJour, 2);
  EXPECT_FALSE(FControle->IsUpdating());
  Peindre();
  EXPECT_EQ(FControle->Reconstructions, 2);
}

TEST_F(TEssaiControleTampon, TroisRedimensionnementsRapprochesDonnentUneReconstruction) {
  Peindre();
  QElapsedTimer Chrono;
  for (Integer I = 1; I <= 3; ++I) {
    // The gaps are the point: 120 ms in all, more than the delay. No event is handled meanwhile, so that a
    // busy machine cannot make the delay run out between two sizes; only a delay not restarted by each size
    // would end at once after the last one.
    if (I > 1) std::this_thread::sleep_for(std::chrono::milliseconds(60));
    Chrono.start();
    FControle->SetBounds(0, 0, 200 + 10 * I, 100);
    EXPECT_TRUE(FControle->IsResizePending());
  }
  // The old picture stays meanwhile.
  EXPECT_FALSE(FControle->IsBufferDirty());
  Peindre();
  EXPECT_EQ(FControle->Buffer().Width(), 200);
  ASSERT_TRUE(TraiterEvenementsJusqua([this] { return !FControle->IsResizePending(); }));
  // Restarted by the last size, the delay ends about 100 ms after it (a coarse timer may end a few ms early); not
  // restarted, it would have been due 20 ms before it and would end at once. A lower bound between the two: load
  // can only lengthen the wait.
  EXPECT_GE(Chrono.elapsed(), 50);
  EXPECT_EQ(FControle->Stabilisations, (std::vector<bool>{true, false}));
  Peindre();
  EXPECT_EQ(FControle->Reconstructions, 2);
  EXPECT_EQ(FControle->Buffer().Width(), 230);
}

TEST_F(TEssaiControleTampon, MontreEnCoursDeRedimensionnementIlPrendLaNouvelleTailleAussitot) {
  Peindre();
  FControle->SetVisible(false);
  FControle->SetBounds(0, 0, 150, 80);
  FControle->SetVisible(true);
  EXPECT_FALSE(FControle->IsResizePending());
  EXPECT_TRUE(FControle->IsBufferDirty());
  FControle->SetVisible(false);
}

TEST_F(TEssaiControleTampon, TaillesNulleEtExcessive) {
  FControle->RebuildBuffer(0, -5);
  EXPECT_EQ(FControle->Buffer().Width(), 1);
  EXPECT_EQ(FControle->Buffer().Height(), 1);
  EXPECT_TRUE(FControle->GetBufferRect().IsEmpty());
  FControle->RebuildBuffer(70000, 1);
  EXPECT_EQ(FControle->Buffer().Width(), 65535);
  EXPECT_EQ(FControle->GetBufferRect(), Rect(0, 0, 65535, 1));
}

TEST_F(TEssaiControleTampon, UneExceptionDuDessinLaisseLeTamponPropre) {
  FControle->Dessin = [this] {
    EXPECT_TRUE(FControle->UseGdiPlus());
    throw Exception(u"dessin impossible"_s);
  };
  EXPECT_LEVE(FControle->RebuildBuffer(50, 50), Exception, u"dessin impossible"_s);
  EXPECT_FALSE(FControle->IsBufferDirty());
  EXPECT_FALSE(FControle->UseGdiPlus());
  FControle->Dessin = nullptr;
  FControle->RebuildBuffer(50, 50);
  EXPECT_EQ(FControle->Reconstructions, 2);
}

// A dashed pen 3 pixels wide: one pixel in plain drawing, so that its dashes show; three anti-aliased.
TEST_F(TEssaiControleTampon, CrayonPointilleEpais) {
  FControle->Dessin = [this] {
    TCanvas& Dessin = FControle->DrawCanvas();
    Dessin.Pen().SetStyle(TPenStyle::psDash);
    Dessin.Pen().SetWidth(3);
    Dessin.Pen().SetColor(clBlack);
    FControle->MoveTo(10, 20);
    FControle->LineTo(150, 20);
    EXPECT_EQ(Dessin.Pen().GetWidth(), 3);
  };
  for (const bool Simple : {true, false}) {
    SCOPED_TRACE(Simple);
    FControle->SetForceGdi(Simple);
    FControle->RebuildBuffer(200, 40);
    const TRect Boite = BoiteEncreImage(FControle->Buffer().Image());
    EXPECT_EQ(Boite.Height(), Simple ? 1 : 3);
    EXPECT_LT(Boite.Left, 12);
    EXPECT_GT(Boite.Right, 140);
  }
}

// Translucency in plain drawing is a diagonal hatch, and the brush is solid afterwards.
TEST_F(TEssaiControleTampon, TransparenceEnDessinSimple) {
  FControle->Dessin = [this] {
    TCanvas& Dessin = FControle->DrawCanvas();
    Dessin.Pen().SetStyle(TPenStyle::psClear);
    Dessin.Brush().SetColor(clRed);
    FControle->Ellipse(Rect(0, 0, 40, 40), 128, 53);
    EXPECT_EQ(Dessin.Brush().GetStyle(), TBrushStyle::bsSolid);
  };
  for (const bool Simple : {true, false}) {
    SCOPED_TRACE(Simple);
    FControle->SetForceGdi(Simple);
    FControle->RebuildBuffer(40, 40);
    const QImage Image = FControle->Buffer().Image();
    Integer Rouges = 0, Blancs = 0;
    for (int X = 14; X < 26; ++X)
      for (int Y = 14; Y < 26; ++Y) {
        const QRgb P = Image.pixel(X, Y);
        if ((P & 0xFFFFFF) == 0xFF0000) ++Rouges;
        if ((P & 0xFFFFFF) == 0xFFFFFF) ++Blancs;
      }
    // Hatched: red lines over white. Translucent: neither pure red nor white.
    EXPECT_EQ(Rouges > 0 && Blancs > 0, Simple);
    if (!Simple) {
      EXPECT_EQ(qRed(Image.pixel(20, 20)), 255);
      EXPECT_NEAR(qGreen(Image.pixel(20, 20)), 127, 2);
    }
  }
}

TEST_F(TEssaiControleTampon, ControlesDessinesSurvolClicEtAide) {
  auto* const Carre =
      Creer<TCarreDessine>(FControle, &FControle->DrawCanvas(), &FControle->DrawCanvas(), false, crHandPoint);
  FControle->DrawControls().emplace_back(Carre);
  Integer Clics = 0;
  Carre->SetSurClic([&](TObject*) { ++Clics; });
  Carre->SetHint(u"Carré"_s);
  FControle->Dessin = [&] {
    Carre->SetVisible(true);
    Carre->SetHauteur(20);
    Carre->SetPosition({10, 10});
  };
  Peindre();
  FControle->MouseMove({}, 15, 15);
  EXPECT_TRUE(Carre->EstChaud());
  EXPECT_EQ(FControle->GetCursor(), crHandPoint);
  FControle->MouseMove({}, 100, 100);
  EXPECT_EQ(FControle->GetCursor(), crDefault);
  FControle->MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 15, 15);
  EXPECT_TRUE(Carre->EstEnfonce());
  FControle->MouseUp(TMouseButton::mbLeft, {}, 15, 15);
  EXPECT_EQ(Clics, 1);
  EXPECT_FALSE(Carre->EstEnfonce());
  // Released away from it: no click.
  FControle->MouseDown(TMouseButton::mbLeft, {TShiftStateItem::ssLeft}, 15, 15);
  FControle->MouseUp(TMouseButton::mbLeft, {}, 100, 100);
  EXPECT_EQ(Clics, 1);
  EXPECT_FALSE(Carre->EstEnfonce());
  THintInfo Aide;
  Aide.CursorPos = {15, 15};
  Aide.HintStr = u"du contrôle"_s;
  EXPECT_TRUE(FControle->HintShow(Aide));
  EXPECT_EQ(Aide.HintStr, u"Carré"_s);
  EXPECT_EQ(Aide.ReshowTimeout, 200);
  Aide.CursorPos = {100, 100};
  EXPECT_TRUE(FControle->HintShow(Aide));
  EXPECT_EQ(Aide.HintStr, String());
}
