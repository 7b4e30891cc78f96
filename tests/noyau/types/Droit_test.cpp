/*
 * Checks that an object derived from TDroit is destroyed when its last interface reference goes.
 */
#include "noyau/types/Droit.h"

#include <gtest/gtest.h>

namespace {

struct IDroitEssai : IInterface {
  static constexpr TGUID IID = TGUID::De("{5D0C7A31-8E2B-4F6A-9C1D-3B7E2A4F6C81}");

protected:
  ~IDroitEssai() = default;
};

class TDroitEssai final : public TImplemente<TDroit, IDroitEssai> {
  NORVIK_CLASSE(TDroitEssai, TDroit);

  explicit TDroitEssai(bool* ADetruit) : FDetruit(ADetruit) {}

private:
  ~TDroitEssai() override { *FDetruit = true; }

  // Points outside the object, so the flag can still be read after the destruction.
  bool* FDetruit;
};

TEST(Droit, LibereALaDerniereReference) {
  bool Detruit = false;
  {
    const IRef<IDroitEssai> Droit(Creer<TDroitEssai>(&Detruit));
    EXPECT_FALSE(Detruit);
  }
  EXPECT_TRUE(Detruit);
}

}  // namespace
