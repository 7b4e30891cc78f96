/*
 * Checks the five server administration rights, first as bits of an integer, then on the super
 * administrator's object reached through its interface. Both tests read the rights through the
 * same helper, so they compare whole sets.
 */
#include "noyau/types/DroitAdministrationServeur.h"

#include <gtest/gtest.h>

#include <array>

namespace {

std::array<bool, 5> Droits(const IRef<IDroitAdministrationServeur>& ADroit) {
  return {ADroit->GetDroit0(), ADroit->GetDroit1(), ADroit->GetDroit2(), ADroit->GetDroit3(), ADroit->GetDroit4()};
}

TEST(DroitAdministrationServeur, BitsDeLaValeur) {
  // Bit n answers GetDroitn: 8 is bit 3 and grants only the fourth right, while -1 & ~8 grants the
  // others.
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
  for (const auto& C : Cas)
    EXPECT_EQ(Droits(IRef<IDroitAdministrationServeur>(Creer<TDroitAdministrationServeur>(C.Valeur))), C.Attendus)
        << C.Valeur;
}

// How the console finds the rights of a session: by QueryInterface on what the session holds.
TEST(DroitAdministrationServeur, SuperAdministrateurTrouveParSonInterface) {
  TDroitAdministrationServeurSuperAdministrateur* Objet = Creer<TDroitAdministrationServeurSuperAdministrateur>();
  const IRef<IInterface> Extension(Objet->CommeInterface());
  const IRef<IDroitAdministrationServeur> Droit = Interroger<IDroitAdministrationServeur>(Extension);
  // Stops here if the interface is not found, since Droits dereferences the reference.
  ASSERT_TRUE(Droit);
  // The last right, GetDroit4, is refused even to the super administrator.
  EXPECT_EQ(Droits(Droit), (std::array<bool, 5>{true, true, true, true, false}));
}

}  // namespace
