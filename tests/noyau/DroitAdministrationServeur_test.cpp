/*
 * Checks how an integer is turned into five separate rights, bit N giving right N. Each object is
 * read through the interface into an array, so that one comparison covers all five answers. The
 * super administrator is a distinct class with fixed answers.
 */
#include "noyau/DroitAdministrationServeur.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

std::array<bool, 5> Droits(const IDroitAdministrationServeur& ADroit) {
  return {ADroit.GetDroit0(), ADroit.GetDroit1(), ADroit.GetDroit2(), ADroit.GetDroit3(), ADroit.GetDroit4()};
}

TEST(DroitAdministrationServeur, BitsDeLaValeur) {
  const struct {
    Integer Valeur;
    std::array<bool, 5> Attendus;
  } Cas[] = {
      {0, {false, false, false, false, false}},
      {31, {true, true, true, true, true}},
      {8, {false, false, false, true, false}},
      {16, {false, false, false, false, true}},
      // Bits above 4 are ignored.
      {-1 & ~8, {true, true, true, false, true}},
      {32 | 64 | 1, {true, false, false, false, false}},
  };
  for (const auto& C : Cas) EXPECT_EQ(Droits(TDroitAdministrationServeur(C.Valeur)), C.Attendus) << C.Valeur;
}

TEST(DroitAdministrationServeur, SuperAdministrateur) {
  const std::unique_ptr<IDroitAdministrationServeur> Droit =
      std::make_unique<TDroitAdministrationServeurSuperAdministrateur>();
  // Right 4 is refused here, so this class is not equivalent to the value 31.
  EXPECT_EQ(Droits(*Droit), (std::array<bool, 5>{true, true, true, true, false}));
}

}  // namespace
