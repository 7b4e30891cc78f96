/*
 * Checks the list of request topics that GetFonctionsDemandes derives from an application's
 * product and country. Information builds the application, the function under test turns it into
 * code and label pairs, and Codes strips the labels so that a whole list can be compared at once.
 * The tests pin the codes by country, a few labels with their positions, and the empty list for a
 * null application or a product without topics.
 */
#include "application/assistance/Type_FonctionDemande.h"

#include "application/ImplInformationApplication.h"

#include <gtest/gtest.h>

namespace {

// Product and country are the two inputs under test; the remaining fields are fixed.
IRef<IInformationApplication> Information(TypeProduitNorvik AProduit, TypePaysDistribution APays) {
  return Creer<TInformationApplication>(u"KIV"_s, AProduit, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                        TypeVersion::Create({4, 2}), TypePlateforme::win64, APays,
                                        TypeOrigineEnvironnementDeploiement::OED_Aucune);
}

// Keeps the order of the list, so comparing two results also checks the order in which the topics
// are offered.
QList<Integer> Codes(const TypeFonctionsDemandesWDI& AFonctions) {
  QList<Integer> Resultat;
  for (const TypeFonctionDemandeWDI& Fonction : AFonctions)
    Resultat.append(Fonction.CodeWDI);
  return Resultat;
}

}  // namespace

TEST(Type_FonctionDemande, DomainesDeKivSelonLePays) {
  using enum TypePaysDistribution;
  // The rows differ by a few codes: 34 is for France and Belgium, 267 for France, Switzerland and
  // Morocco, 29 is absent in the Netherlands, Canada and the USA, 992 in the Netherlands and the
  // USA, and 33 in Canada.
  const std::pair<TypePaysDistribution, QList<Integer>> Cas[] = {
      {FRANCE, {29, 30, 31, 32, 33, 34, 991, 267, 992, 993, 913}},
      {BELGIQUE, {29, 30, 31, 32, 33, 34, 991, 992, 993, 913}},
      {ITALIE, {29, 30, 31, 32, 33, 991, 992, 993, 913}},
      {SUISSE, {29, 30, 31, 32, 33, 991, 267, 992, 993, 913}},
      {PAYSBAS, {30, 31, 32, 33, 991, 993, 913}},
      {CANADA, {30, 31, 32, 991, 992, 993, 913}},
      {USA, {30, 31, 32, 33, 991, 993, 913}},
      {MAROC, {29, 30, 31, 32, 33, 991, 267, 992, 993, 913}},
  };
  for (const auto& [Pays, Attendus] : Cas)
    EXPECT_EQ(Codes(GetFonctionsDemandes(Information(TypeProduitNorvik::PZV_KIV, Pays).Get())), Attendus)
        << GetCodePaysDistribution(Pays).toStdString();
}

TEST(Type_FonctionDemande, LibellesDansLOrdre) {
  const TypeFonctionsDemandesWDI Fonctions =
      GetFonctionsDemandes(Information(TypeProduitNorvik::PZV_KIV, TypePaysDistribution::FRANCE).Get());
  // Stops the test on a wrong size, because the checks below index into the list.
  ASSERT_EQ(Fonctions.size(), 11);
  EXPECT_EQ(Fonctions.first(), (TypeFonctionDemandeWDI{29, u"Prérentrée"_s}));
  // Index 7 is the eighth entry, the place right after 991 in the French row above.
  EXPECT_EQ(Fonctions[7], (TypeFonctionDemandeWDI{267, u"Connecté à Quelmar"_s}));
  EXPECT_EQ(Fonctions.last(), (TypeFonctionDemandeWDI{913, u"Autre"_s}));
}

TEST(Type_FonctionDemande, AucunDomaineSansProduitConnu) {
  // A null application gives an empty list instead of a crash.
  EXPECT_TRUE(GetFonctionsDemandes(nullptr).isEmpty());
  EXPECT_TRUE(
      GetFonctionsDemandes(Information(TypeProduitNorvik::PZV_OMBRIX, TypePaysDistribution::FRANCE).Get()).isEmpty());
  EXPECT_TRUE(
      GetFonctionsDemandes(Information(TypeProduitNorvik::PZV_AUTRE3, TypePaysDistribution::FRANCE).Get()).isEmpty());
}
