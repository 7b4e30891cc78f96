/*
 * Checks the dial of a progress hourglass: when it must be rebuilt, which ticks it draws and what
 * remaining time it announces. The clock is replaced by one frozen ten seconds after the start, so
 * the estimate depends on the position alone. SetProgress decides whether the buffer is dirty and
 * a grab paints it clean again, which is why the tests grab between steps.
 */
#include "gui/graphes/ZvHourglass.h"

#include "gui/fondation/ZvJeuxCouleurs.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr TDateTime Debut(46000.5);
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
      // Angles start at the right and grow clockwise, as Y goes down, so 270 is the top. Each
      // sample sits 4 degrees into its 10-degree step: tick 0 is read at 274 degrees, pixel (53,
      // 11).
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
  // On a range of 100 one unit is 3.6 degrees: 1.0 and 1.1 stay under 4 degrees (3.6 and 3.96),
  // 1.2 passes it (4.32).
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
  // Half done after 10 s leaves 10 s, and the text shows one second more: 11. Once complete, 0
  // becomes 1.
  const TCas Cas[] = {
      {50, std::string(18, '1') + std::string(18, '0'), u"11s restante(s)"_s},
      {100, std::string(36, '1'), u"1s restante(s)"_s},
      // Nothing moved yet: no estimate.
      {0, std::string(36, '0'), String()},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Position);
    FSablier->SetProgress(Debut, 0, 100, LCas.Position);
    FSablier->Invalidate();
    EXPECT_EQ(Graduations(), LCas.Graduations);
    EXPECT_EQ(FSablier->TexteTempsRestant(), LCas.Texte);
  }
}

TEST_F(TEssaiSablier, SansEtendueSeulLeCadranVide) {
  FSablier->SetProgress(Debut, 10, 10, 10);
  FSablier->grab();
  FSablier->SetProgress(Debut, 10, 10, 50);
  EXPECT_FALSE(FSablier->IsBufferDirty());
  EXPECT_EQ(Graduations(), std::string(36, '0'));
}
