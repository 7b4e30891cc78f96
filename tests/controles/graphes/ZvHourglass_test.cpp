/*
 * Feeds the hourglass dial a start time, a range and a position, then reads back its ticks, its
 * remaining-time text and whether it wants repainting. The application clock is frozen ten seconds
 * after the start, so each estimate has one exact answer. That override is shared state, so both
 * fixtures clear it in their tear-down. The last test records the drawing in a metafile, plays it
 * on a PDF page and measures where the words land.
 */
#include "controles/graphes/ZvHourglass.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"

#include "vcl/graphiques/Metafile.h"

#include "support/ApplicationWidgets.h"
#include "support/DossierTemporaire.h"

#include "controles/graphes/EssaisGraphes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr TDateTime Debut(46000.5);
// TDateTime counts days, so ten seconds are 10 / SecsPerDay.
TDateTime DixSecondesPlusTard() { return Debut + 10.0 / SecsPerDay; }

class TEssaiSablier : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    THorlogeApplication::DefinirNow(&DixSecondesPlusTard);
    FSablier = new THourglass(nullptr);
    FSablier->SetBounds(0, 0, 100, 100);
  }
  void TearDown() override {
    FSablier->Free();
    THorlogeApplication::DefinirNow(nullptr);
  }
  // '1' for each tick of the ring that is drawn, from 12 o'clock clockwise.
  std::string Graduations() {
    const QImage Image = FSablier->grab().toImage();
    std::string Resultat;
    for (Integer I = 0; I < 36; ++I) {
      // 270 degrees is 12 o'clock because Y grows downwards, and the extra 4 degrees sample past
      // the start of each ten-degree step. For I = 0 the angle is 274 and the pixel is (53, 11).
      const double Angle = (270 + 10 * I + 4) * std::numbers::pi / 180;
      const int X = int(std::lround(50 + 39 * std::cos(Angle))), Y = int(std::lround(50 + 39 * std::sin(Angle)));
      Resultat += (Image.pixel(X, Y) & 0xFFFFFF) == (QColor(CouleurVersQColor(Gris(5))).rgb() & 0xFFFFFF) ? '1' : '0';
    }
    return Resultat;
  }

  THourglass* FSablier;
};

}  // namespace

TEST_F(TEssaiSablier, LeCadranNeSeReconstruitQueTousLesQuatreDegres) {
  FSablier->grab();
  // 1% is 3.6 degrees and 1.1% is 3.96, both short of the four-degree step; 1.2% is 4.32 and
  // dirties the buffer that grab had left clean.
  FSablier->SetProgress(Debut, 0, 100, 1.0);
  EXPECT_FALSE(FSablier->IsBufferDirty());
  FSablier->SetProgress(Debut, 0, 100, 1.1);
  EXPECT_FALSE(FSablier->IsBufferDirty());
  FSablier->SetProgress(Debut, 0, 100, 1.2);
  EXPECT_TRUE(FSablier->IsBufferDirty());
  FSablier->grab();
  // Going back does not repaint.
  FSablier->SetProgress(Debut, 0, 100, 0.5);
  EXPECT_FALSE(FSablier->IsBufferDirty());
  FSablier->ResetLastPainted();
  FSablier->SetProgress(Debut, 0, 100, 1.2);
  EXPECT_TRUE(FSablier->IsBufferDirty());
}

TEST_F(TEssaiSablier, GraduationsEtTempsRestant) {
  struct TCas {
    double Position;
    std::string Graduations;
    String Texte;
  };
  // Ten seconds spent at half way leave ten more, and the text shows one second above the
  // estimate: 11s, then 1s at the end.
  const TCas Cas[] = {
      {50, std::string(18, '1') + std::string(18, '0'), u"11s restante(s)"_s},
      {100, std::string(36, '1'), u"1s restante(s)"_s},
      // Nothing moved yet: no estimate.
      {0, std::string(36, '0'), String()},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Position);
    FSablier->SetProgress(Debut, 0, 100, LCas.Position);
    // The last case falls from 100 to 0, and a backward move does not dirty the dial by itself.
    FSablier->Invalidate();
    EXPECT_EQ(Graduations(), LCas.Graduations);
    EXPECT_EQ(FSablier->TexteTempsRestant(), LCas.Texte);
  }
}

TEST_F(TEssaiSablier, NombresManquantsEtTailleNulle) {
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  const std::array<double, 3> Cas[] = {{NaN, 100, 50}, {0, NaN, 50}, {0, 100, NaN}, {0, 100, -20}};
  for (const auto& [Min, Max, Position] : Cas) {
    FSablier->SetProgress(Debut, Min, Max, Position);
    EXPECT_EQ(FSablier->TexteTempsRestant(), String());
    // The rebuilds carry no expectation: they only have to get through, at size zero too.
    FSablier->RebuildBuffer(100, 100);
    FSablier->RebuildBuffer(0, 0);
  }
}

TEST_F(TEssaiSablier, SansEtendueSeulLeCadranVide) {
  FSablier->SetProgress(Debut, 10, 10, 10);
  FSablier->grab();
  // With Min equal to Max there is no span to divide by, so even position 50 neither dirties the
  // dial nor lights a tick.
  FSablier->SetProgress(Debut, 10, 10, 50);
  EXPECT_FALSE(FSablier->IsBufferDirty());
  EXPECT_EQ(Graduations(), std::string(36, '0'));
}

namespace {

class TEssaiSablierPdf : public TEssaiDossierTemporaire {
protected:
  void SetUp() override {
    ApplicationWidgets();
    THorlogeApplication::DefinirNow(&DixSecondesPlusTard);
  }
  void TearDown() override { THorlogeApplication::DefinirNow(nullptr); }
};

}  // namespace

// Drawn through a metafile canvas in target pixels, then played back on a PDF page at 600 DPI: the text
// stands where it was drawn, at its size, ten times larger as the page rectangle is.
TEST_F(TEssaiSablierPdf, DessinVectorielSurUnePagePdf) {
  TMetafile Metafichier;
  Metafichier.SetSize(300, 300);
  THourglass* const Sablier = new THourglass(nullptr);
  const TALaSortie Liberer([Sablier] { Sablier->Free(); });
  TSize Caractere;
  {
    TMetafileCanvas Canvas(Metafichier);
    Sablier->SetExternalCanvas(&Canvas);
    EXPECT_TRUE(Sablier->IsMetafileOutput());
    EXPECT_TRUE(Sablier->IsPlainGdi());
    Sablier->SetProgress(Debut, 0, 100, 50);
    Sablier->RebuildBuffer(300, 300);
    Caractere = Sablier->GetCharSize();
    // The canvas is local to this block, so the control must let go of it before the block ends.
    Sablier->SetExternalCanvas(nullptr);
  }
  const String Texte = MotsPdf(Metafichier, Rect(0, 0, 3000, 3000), Chemin(u"sablier.pdf"_s));
  const QRegularExpressionMatch Mot =
      QRegularExpression(uR"re(yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">restante\(s\))re"_s).match(Texte);
  ASSERT_TRUE(Mot.hasMatch()) << Texte.toStdString();
  // The band under the glyph, from the dial's geometry, in points: 10 page pixels per drawn pixel at 600 DPI.
  const double Echelle = 10 * 72.0 / 600;
  // The integer divisions give 300 / 7 = 42 and 300 / 3 = 100, so the top is (138 + cy) * 1.2
  // points: 183.6 for a text 15 pixels high.
  const double HautBande = (4 + 300 / 7 + Caractere.cy + 300 - 2 * (4 + 300 / 3)) * Echelle;
  const double BasBande = HautBande + (Caractere.cy + Caractere.cy / 2) * Echelle;
  EXPECT_GE(Mot.captured(1).toDouble(), HautBande - 2);
  EXPECT_LE(Mot.captured(2).toDouble(), BasBande + 2);
  EXPECT_NEAR(Mot.captured(2).toDouble() - Mot.captured(1).toDouble(), Caractere.cy * Echelle, 3);
}
