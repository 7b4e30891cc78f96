/*
 * Feeds made-up command lines to the remote-launch detection and checks what it concludes from
 * them. Lancer drops the state finalised early and then installs the parameters behind a fixed
 * program path, after which the tests query the static accessors. TearDown finalises again and
 * gives the process its own command line back.
 */
#include "noyau/systeme/LancementADistance.h"

#include "noyau/systeme/LigneDeCommande.h"

#include <gtest/gtest.h>

namespace {

class LancementADistance : public ::testing::Test {
protected:
  static void Lancer(const QStringList& AParametres) {
    // Finalising comes before the new line is installed, so no answer from the previous launch
    // survives: LancementLocal calls Lancer twice and expects opposite answers.
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/norvik/admin"_s} + AParametres);
  }
  void TearDown() override {
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
  }
};

// The tests run from a local disk.
TEST_F(LancementADistance, LancementLocal) {
  Lancer({u"-autre"_s});
  EXPECT_FALSE(TSingletonLancementADistance::EstLanceSurDisqueDistant());
  EXPECT_FALSE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
  EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), u""_s);
  Lancer({u"-DebugSimulerDistant"_s});
  EXPECT_TRUE(TSingletonLancementADistance::EstLanceSurDisqueDistant());
}

TEST_F(LancementADistance, CopieLocaleEtLigneOriginale) {
  Lancer(
      {u"-CopieLocale"_s, u"-ExeOriginal"_s, u"/mnt/partage/admin"_s, u"-AdresseServeur"_s, u"-Contexte"_s, u"S1"_s});
  EXPECT_TRUE(TSingletonLancementADistance::EstInitialementLanceSurDisqueDistant());
  EXPECT_EQ(TSingletonLancementADistance::ExeOriginalDistant(), u"/mnt/partage/admin"_s);
  // The original path replaces the program; -CopieLocale, -ExeOriginal, -Contexte and the values
  // of the last two are dropped, and the separator after -AdresseServeur stays.
  EXPECT_EQ(TSingletonLancementADistance::LigneDeCommandeOriginale(), u"/mnt/partage/admin -AdresseServeur "_s);
}

}  // namespace
