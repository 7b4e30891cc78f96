#include "objets/serialisation/FormatSerialisation.h"

#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// Freed as its creator chooses.
class TAuChoix final : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TAuChoix, TObjetSerialisable);
  explicit TAuChoix(bool ALiberer) : TObjetSerialisable(ALiberer) {}
};

// Always freed at its last release; its number must not receive the factory's choice.
class TFixe final : public TObjetSerialisable {
  NORVIK_CLASSE_SERIALISABLE(TFixe, TObjetSerialisable);
  explicit TFixe(Integer AValeur = 7) : TObjetSerialisable(true), Valeur(AValeur) {}
  Integer Valeur;
};

TEST(CreerPourFabrique, LeChoixNeVaQuAUnConstructeurQuiLePrend) {
  for (const bool LLiberer : {false, true}) {
    const TPossede AuChoix(CreerPourFabrique<TAuChoix>(LLiberer));
    EXPECT_EQ(AuChoix->GetLibererAutomatiquement(), LLiberer);
    const TPossede Fixe(CreerPourFabrique<TFixe>(LLiberer));
    EXPECT_TRUE(Fixe->GetLibererAutomatiquement()) << LLiberer;
    EXPECT_EQ(Fixe->Valeur, 7) << LLiberer;
  }
}

}  // namespace
