/*
 * Exercises CalculerCompatibilite, which weighs a peer's version, country, product and kind
 * against the console's own information and a set of criteria, and gives back a verdict and a
 * reason byte. The first test varies versions and tolerances while everything else is acceptable.
 * The second keeps the versions equal and spoils one criterion at a time, then lifts the country
 * check through the options shared by the products.
 */
#include "serveurs/decouverte/CompatibiliteApplications.h"

#include "application/ImplInformationApplication.h"
#include "objets/options/OptionsCommunProduits.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

namespace {

// Accepted products and kinds are masks holding one bit per enumerator, at its numeric value. The
// shift is defined only for values below 32, the width of 1u.
constexpr Cardinal Bit(auto AValeur) { return 1u << static_cast<Byte>(AValeur); }

IRef<IInformationApplication> Console(const TypeVersion& AVersion) {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, AVersion,
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

TypeCriteresCompatibilite Criteres() {
  TypeCriteresCompatibilite Resultat;
  Resultat.NombreNumeros = 3;
  Resultat.Produits = Bit(TypeProduitNorvik::PZV_KIV);
  Resultat.Genres = Bit(TypeGenreApplicationNorvik::GAN_Relais) | Bit(TypeGenreApplicationNorvik::GAN_AdminRelais);
  return Resultat;
}

}  // namespace

TEST(CompatibiliteApplications, VersionsEtTolerances) {
  using enum TypeCompatibiliteApplications;
  // Avance is how far the peer may be ahead, Retard how far behind. With Avance 1, a console at
  // 1.2.3 may update to 1.2.4 but must update for 1.2.5; Avance does nothing for a peer that is
  // behind. A different first number asks for a new installation even with both tolerances at 5.
  const struct {
    TypeVersion Console, Pair;
    Integer Avance, Retard;
    TypeCompatibiliteApplications Attendu;
    Byte Raison;
  } Cas[] = {
      {TypeVersion::Create({1, 2, 3}), TypeVersion::Create({1, 2, 3}), 0, 0, CA_MiseAJourInutile, 0},
      {TypeVersion::Create({1, 2, 3}), TypeVersion::Create({1, 2, 4}), 0, 0, CA_MiseAJourObligatoire, RCA_Version},
      {TypeVersion::Create({1, 2, 3}), TypeVersion::Create({1, 2, 4}), 1, 0, CA_MiseAJourPossible, 0},
      {TypeVersion::Create({1, 2, 3}), TypeVersion::Create({1, 2, 5}), 1, 0, CA_MiseAJourObligatoire, RCA_Version},
      {TypeVersion::Create({1, 2, 4}), TypeVersion::Create({1, 2, 3}), 0, 0, CA_VersionsIncompatibles, RCA_Version},
      {TypeVersion::Create({1, 2, 4}), TypeVersion::Create({1, 2, 3}), 0, 1, CA_VersionsCompatibles, 0},
      {TypeVersion::Create({1, 2, 4}), TypeVersion::Create({1, 2, 3}), 1, 0, CA_VersionsIncompatibles, RCA_Version},
      {TypeVersion::Create({1, 2, 3, 9}), TypeVersion::Create({1, 2, 3, 1}), 0, 0, CA_VersionsCompatibles, 0},
      {TypeVersion::Create({1, 2, 3}), TypeVersion::Create({2, 2, 3}), 5, 5, CA_InstallationMillesimeObligatoire,
       RCA_Version},
      {TypeVersion::Create({1, 0x100, 3}), TypeVersion::Create({1, 0x1FF, 3}), 0, 0, CA_MiseAJourObligatoire,
       RCA_Version},
  };
  for (const auto& LCas : Cas) {
    // Built afresh for each row, so that no tolerance carries over to the next.
    TypeCriteresCompatibilite LCriteres = Criteres();
    LCriteres.ToleranceAvance = LCas.Avance;
    LCriteres.ToleranceRetard = LCas.Retard;
    Byte Raison = 0;
    EXPECT_EQ(
        CalculerCompatibilite(Console(LCas.Console).Get(), LCas.Pair, TypePaysDistribution::FRANCE,
                              TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais, LCriteres, Raison),
        LCas.Attendu)
        << LCas.Console.VersChaine().toStdString() << " / " << LCas.Pair.VersChaine().toStdString();
    EXPECT_EQ(Raison, LCas.Raison);
  }
}

TEST(CompatibiliteApplications, ApplicationsRefusees) {
  // Equal versions on both sides leave the product, the kind and the country as the only grounds
  // for refusal.
  const IRef<IInformationApplication> LConsole = Console(TypeVersion::Create({1, 2, 3}));
  const TypeVersion Version = TypeVersion::Create({1, 2, 3});
  const struct {
    const char* Cas;
    TypeCriteresCompatibilite Criteres;
    TypeProduitNorvik Produit;
    TypeGenreApplicationNorvik Genre;
    TypePaysDistribution Pays;
    Byte Raison;
  } Cas[] = {
      {"aucun produit accepté",
       [] {
         // Clears only the product mask; kind and country stay acceptable, so the reason can only
         // be the product.
         auto C = Criteres();
         C.Produits = 0;
         return C;
       }(),
       TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais, TypePaysDistribution::FRANCE,
       RCA_ProduitRefuse},
      {"un genre qui n'est pas un serveur", Criteres(), TypeProduitNorvik::PZV_KIV,
       TypeGenreApplicationNorvik::GAN_AdminRelais, TypePaysDistribution::FRANCE, RCA_GenreRefuse},
      {"un genre de serveur non accepté", Criteres(), TypeProduitNorvik::PZV_KIV,
       TypeGenreApplicationNorvik::GAN_Controleur, TypePaysDistribution::FRANCE, RCA_GenreRefuse},
      {"un autre pays", Criteres(), TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
       TypePaysDistribution::SUISSE, RCA_PaysRefuse},
  };
  for (const auto& LCas : Cas) {
    Byte Raison = 0;
    EXPECT_EQ(
        CalculerCompatibilite(LConsole.Get(), Version, LCas.Pays, LCas.Produit, LCas.Genre, LCas.Criteres, Raison),
        TypeCompatibiliteApplications::CA_ApplicationsIncompatibles)
        << LCas.Cas;
    EXPECT_EQ(Raison, LCas.Raison) << LCas.Cas;
  }
  // The products' common options let the country go unchecked.
  OptionsCommunProduits().ControlerPays = false;
  // The options outlive this test, so the check is restored on leaving the scope, however the test
  // ends.
  const TALaSortie Retablir([] { OptionsCommunProduits().ControlerPays = true; });
  Byte Raison = 0;
  // The Swiss peer refused above now gets the verdict of equal versions.
  EXPECT_EQ(CalculerCompatibilite(LConsole.Get(), Version, TypePaysDistribution::SUISSE, TypeProduitNorvik::PZV_KIV,
                                  TypeGenreApplicationNorvik::GAN_Relais, Criteres(), Raison),
            TypeCompatibiliteApplications::CA_MiseAJourInutile);
}
