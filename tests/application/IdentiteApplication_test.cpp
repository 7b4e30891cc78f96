/*
 * Checks that an application's identity survives being written to JSON and read back, and that the
 * reader answers an unusable identity with an empty reference instead of an exception. The refusal
 * tests start from a valid identity and damage one field at a time.
 */
#include "application/IdentiteApplication.h"

#include "application/ImplInformationApplication.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace {

IRef<IInformationApplication> Relais() {
  return Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                        TypeVersion::Create({2024, 1, 0, 5}), TypePlateforme::win64,
                                        TypePaysDistribution::BELGIQUE,
                                        TypeOrigineEnvironnementDeploiement::OED_Aucune);
}

TEST(IdentiteApplication, AllerRetour) {
  const IRef<IInformationApplication> Lue = LireIdentiteApplication(CreerIdentiteApplication(*Relais()));
  // Stops here on failure, since the lines below dereference the result.
  ASSERT_TRUE(Lue);
  EXPECT_EQ(Lue->GetCodeProduit(), u"KIV"_s);
  EXPECT_EQ(Lue->GetProduit(), TypeProduitNorvik::PZV_KIV);
  EXPECT_EQ(Lue->GetGenreApplication(), TypeGenreApplicationNorvik::GAN_Relais);
  EXPECT_EQ(Lue->GetVersion(), TypeVersion::Create({2024, 1, 0, 5}));
  EXPECT_EQ(Lue->GetPlateforme(), TypePlateforme::win64);
  EXPECT_EQ(Lue->GetPaysDistribution(), TypePaysDistribution::BELGIQUE);
  // The label is computed from product, kind and version together, so it also shows that the
  // restored object works as a whole.
  EXPECT_EQ(Lue->GetLibelleVersion(4, OLV_NomApplication), Relais()->GetLibelleVersion(4, OLV_NomApplication));
}

// A peer of another program, or a damaged identity, gives nothing.
TEST(IdentiteApplication, IdentiteIncomplete) {
  EXPECT_FALSE(LireIdentiteApplication(nullptr));
  EXPECT_FALSE(LireIdentiteApplication(TRefJsonObject::CreerDepuisChaine(u"{}"_s)));
  // The entry exists but holds a number where an object is needed.
  EXPECT_FALSE(LireIdentiteApplication(TRefJsonObject::CreerDepuisChaine(u"{\"Application\": 3}"_s)));
  struct LCas {
    const char* Cle;
    boost::json::value Valeur;
  };
  // Mixes values of the wrong type with values that have no meaning: 999 is no product and -1 no
  // kind. "Version" comes twice, as text that is no version and as a number.
  const LCas Cas[] = {{"Produit", 999},         {"Genre", -1},         {"Pays", "FRANCE"}, {"Plateforme", 3},
                      {"Version", "pas de n°"}, {"Version", 20241005}, {"CodeProduit", 1}};
  for (const LCas& Un : Cas) {
    SCOPED_TRACE(Un.Cle);
    // Built afresh for each case, so that the damaged field is the only possible reason for the
    // refusal.
    const IRef<IRefJsonObject> Identite = CreerIdentiteApplication(*Relais());
    Identite->GetJsonObject()[CleJsonApplication].as_object()[Un.Cle] = Un.Valeur;
    EXPECT_FALSE(LireIdentiteApplication(Identite));
    // The same field is then removed altogether: absent must be refused just like invalid.
    Identite->GetJsonObject()[CleJsonApplication].as_object().erase(Un.Cle);
    EXPECT_FALSE(LireIdentiteApplication(Identite));
  }
}

}  // namespace
