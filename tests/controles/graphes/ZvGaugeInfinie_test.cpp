#include "controles/graphes/ZvGaugeInfinie.h"

#include "graphisme/fondation/CouleursTheme.h"

#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace {

class TEssaiJauge : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TForm(nullptr);
    FJauge = new TZvGaugeInfinie(FFiche);
    FJauge->SetParent(FFiche);
  }
  // Frees the gauge with the form.
  void TearDown() override { FFiche->Free(); }
  QImage Peindre() { return FJauge->grab().toImage(); }

  TForm* FFiche;
  TZvGaugeInfinie* FJauge;
};

TParametresProgression ParametresCarres() {
  TParametresProgression Parametres;
  Parametres.ResoudreTheme();
  Parametres.Background = clWhite;
  return Parametres;
}

}  // namespace

TEST_F(TEssaiJauge, BornesEtValeur) {
  struct TCas {
    Integer Min, Max, Value;
    Integer MinAttendu, MaxAttendu, ValueAttendue;
  };
  const TCas Cas[] = {
      {100, 0, 150, 0, 100, 100}, {5, 5, 9, 5, 5, 9}, {0, 100, -3, 0, 100, 0}, {10, 20, 15, 10, 20, 15}};
  for (const TCas& LCas : Cas) {
    FJauge->SetProgress(LCas.Min, LCas.Max, LCas.Value);
    EXPECT_EQ(FJauge->GetMin(), LCas.MinAttendu);
    EXPECT_EQ(FJauge->GetMax(), LCas.MaxAttendu);
    EXPECT_EQ(FJauge->GetValue(), LCas.ValueAttendue);
  }
}

TEST_F(TEssaiJauge, TexteDeProgression) {
  struct TCas {
    TProgressCaptions Legendes;
    Integer Value;
    String Texte;
  };
  const TCas Cas[] = {
      {{TProgressCaption::pcPerCent}, 0, String()},
      {{TProgressCaption::pcPerCent}, 1, u"01%"_s},
      {{TProgressCaption::pcPerCent}, 100, u"100%"_s},
      {{TProgressCaption::pcMinMax}, 40, u"40 / 100"_s},
      {{TProgressCaption::pcMinMax, TProgressCaption::pcPerCent}, 40, u"40%"_s},
      // Without a start time, no elapsed time.
      {{TProgressCaption::pcElapsed}, 40, String()},
      {{}, 40, String()},
  };
  for (const TCas& LCas : Cas) {
    TParametresProgression Parametres;
    Parametres.Captions = LCas.Legendes;
    Parametres.Value = LCas.Value;
    Integer Lignes = -1;
    EXPECT_EQ(TexteProgression(Parametres, Lignes), LCas.Texte);
    EXPECT_EQ(Lignes, LCas.Texte.isEmpty() ? 0 : 1);
  }
  TParametresProgression Parametres;
  Parametres.Captions = {TProgressCaption::pcElapsed, TProgressCaption::pcPerCent};
  Parametres.Value = 25;
  Parametres.StartTime = Now() - 10.6 / SecsPerDay;
  Integer Lignes = 0;
  EXPECT_EQ(TexteProgression(Parametres, Lignes), u"11/43 s\r\n25%"_s);
  EXPECT_EQ(Lignes, 2);
}

// Three squares of 16 pixels on 100 × 20, moving 2 pixels per picture, back at -48 after the right edge.
TEST_F(TEssaiJauge, CarresQuiGlissent) {
  TBitmap Image(100, 20);
  const TParametresProgression Parametres = ParametresCarres();
  const QRgb Rouge = CouleurVersQColor(Parametres.Rouge).rgb();
  TEtatAnimation Etat;
  Etat.Phase = 10;
  DrawProgression(Image.Canvas(), Rect(0, 0, 100, 20), Parametres, Etat, nullptr);
  EXPECT_EQ(Etat.Phase, 12);
  const QImage Pixels = Image.Image();
  for (const Integer Carre : {0, 1, 2}) {
    const int X = 10 + Carre * 18;
    EXPECT_EQ(Pixels.pixel(X + 8, 12), Rouge) << Carre;
    EXPECT_EQ(Pixels.pixel(X, 12), CouleurVersQColor(0x000080).rgb()) << Carre;
    EXPECT_EQ(Pixels.pixel(X + 8, 3), CouleurVersQColor(Parametres.RougeClair).rgb()) << Carre;
  }
  EXPECT_EQ(Pixels.pixel(10 + 16 + 1, 12), qRgb(255, 255, 255));
  EXPECT_EQ(Pixels.pixel(0, 0), CouleurVersQColor(Parametres.CouleurCadre).rgb());
  Etat.Phase = 98;
  DrawProgression(Image.Canvas(), Rect(0, 0, 100, 20), Parametres, Etat, nullptr);
  EXPECT_EQ(Etat.Phase, -48);
}

TEST_F(TEssaiJauge, LesSequencesSansImagesPrennentLeGlypheDeRemplacement) {
  const TSize Taille = LogoSize(200, 60);
  EXPECT_EQ(Taille, (TSize{96, 48}));
  const auto Images = PreparerImages(TProgressionAnimation::atCarreNorvik, Taille, clWhite);
  ASSERT_EQ(Images.size(), 26u);
  for (const auto& Image : Images) {
    bool Encre = false;
    const QImage Pixels = Image->Image();
    for (int Y = 0; Y < Pixels.height() && !Encre; ++Y)
      for (int X = 0; X < Pixels.width() && !Encre; ++X)
        Encre = (Pixels.pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
    EXPECT_TRUE(Encre);
  }
  EXPECT_EQ(PreparerImages(TProgressionAnimation::atComboPapillon, {20, 20}, clWhite).size(), 10u);
  EXPECT_TRUE(PreparerImages(TProgressionAnimation::atRotate, {20, 20}, clWhite).empty());
}

// With its frames prepared as the gauge prepares them, each kind draws on a picture of its size, and a
// picture too small for anything is left alone without fault.
TEST_F(TEssaiJauge, ChaqueGenreSeDessineMemeSansPlace) {
  TParametresProgression Parametres = ParametresCarres();
  Parametres.Captions = {TProgressCaption::pcPerCent, TProgressCaption::pcElapsed};
  Parametres.Value = 30;
  Parametres.StartTime = Now();
  // The colours of a gauge that nobody has coloured.
  Parametres.JeuCouleur = JeuCouleursNeutre();
  for (Integer Genre = 0; Genre <= Integer(TProgressionAnimation::atCarreNorvik); ++Genre) {
    Parametres.AnimationType = TProgressionAnimation(Genre);
    for (const TSize Taille : {TSize{0, 0}, TSize{1, 1}, TSize{120, 110}}) {
      const auto Images = PreparerImages(Parametres.AnimationType, TailleImages(Parametres.AnimationType, Taille),
                                         Parametres.Background);
      TBitmap Image(Taille.cx, Taille.cy);
      Image.Canvas().Brush().SetColor(clWhite);
      Image.Canvas().FillRect(Rect(0, 0, Taille.cx, Taille.cy));
      TEtatAnimation Etat;
      for (Integer Passe = 0; Passe < 3; ++Passe)
        DrawProgression(Image.Canvas(), Rect(0, 0, Taille.cx, Taille.cy), Parametres, Etat,
                        Images.empty() ? nullptr : Images[std::size_t(Passe) % Images.size()].get());
      if (Taille.cx < 100) continue;
      const QImage Pixels = Image.Image();
      Integer Encre = 0;
      for (int Y = 0; Y < Pixels.height(); ++Y)
        for (int X = 0; X < Pixels.width(); ++X)
          Encre += (Pixels.pixel(X, Y) & 0xFFFFFF) != 0xFFFFFF;
      EXPECT_GT(Encre, 100) << "genre " << Genre;
    }
  }
}

TEST_F(TEssaiJauge, SansFenetreRienNeDemarre) {
  FJauge->StartAnimation();
  EXPECT_FALSE(FJauge->IsAnimating());
}

// Started, stopped, hidden, shown and freed while its thread draws: once stopped the gauge shows its still
// picture.
TEST_F(TEssaiJauge, CycleDeVieSousAnimation) {
  FJauge->SetParentColor(false);
  FJauge->SetColor(clWhite);
  FJauge->Hide();
  FFiche->Show();
  FJauge->SetStartAuto(true);
  for (const TProgressionAnimation Genre : {TProgressionAnimation::at3CarresAdmin, TProgressionAnimation::atAlternate,
                                            TProgressionAnimation::atComboAbeille}) {
    FJauge->SetAnimationType(Genre);
    const QImage ImmobileGenre = Peindre();
    for (Integer I = 0; I < 5; ++I) {
      FJauge->Show();
      ASSERT_TRUE(FJauge->IsAnimating());
      FJauge->SetProgress(0, 100, 50);
      // The thread draws at the lowest priority: on a busy machine its first picture may take seconds.
      ASSERT_TRUE(TraiterEvenementsJusqua([&] { return Peindre() != ImmobileGenre; }, 60000));
      FJauge->Hide();
      EXPECT_FALSE(FJauge->IsAnimating());
      // The publications already queued are handled, and show nothing.
      QCoreApplication::processEvents();
      EXPECT_EQ(Peindre(), ImmobileGenre);
      FJauge->Show();
      EXPECT_EQ(FJauge->GetValue(), 0);
      FJauge->StartAnimation();
      FJauge->StopAnimation();
      FJauge->StartAnimation();
      EXPECT_TRUE(FJauge->IsAnimating());
      FJauge->Hide();
    }
  }
  FJauge->Show();
  EXPECT_TRUE(FJauge->IsAnimating());
  // Freed while running (TearDown).
}

// Hidden while its thread is held inside a picture: Hide returns before that picture ends, and the stopped
// thread, released afterwards, is joined when the gauge is freed.
TEST_F(TEssaiJauge, CacherNAttendPasLImageEnCours) {
  struct TLoquet {
    std::mutex Verrou;
    std::condition_variable Condition;
    bool DansImage = false;
    bool Relache = false;
    bool ImageReprise = false;
  };
  // Shared with the thread, which may outlive the test's body until the gauge is freed.
  const auto Loquet = std::make_shared<TLoquet>();
  // Holds the first picture until the test releases it; the bound only ends a hang.
  FJauge->SetCrochetImage([Loquet] {
    std::unique_lock Verrou(Loquet->Verrou);
    if (Loquet->DansImage) return;
    Loquet->DansImage = true;
    Loquet->Condition.notify_all();
    Loquet->Condition.wait_for(Verrou, std::chrono::seconds(30), [&] { return Loquet->Relache; });
    Loquet->ImageReprise = true;
  });
  FJauge->Hide();
  FFiche->Show();
  FJauge->SetStartAuto(true);
  FJauge->Show();
  ASSERT_TRUE(FJauge->IsAnimating());
  {
    std::unique_lock Verrou(Loquet->Verrou);
    ASSERT_TRUE(Loquet->Condition.wait_for(Verrou, std::chrono::seconds(60), [&] { return Loquet->DansImage; }));
  }
  FJauge->Hide();
  EXPECT_FALSE(FJauge->IsAnimating());
  {
    const std::lock_guard Verrou(Loquet->Verrou);
    EXPECT_FALSE(Loquet->ImageReprise) << "Hide a attendu la fin de l'image en cours";
    Loquet->Relache = true;
  }
  Loquet->Condition.notify_all();
  // Shown again while the stopped thread may still be ending its picture; both freed with the gauge (TearDown).
  FJauge->Show();
  EXPECT_TRUE(FJauge->IsAnimating());
}
