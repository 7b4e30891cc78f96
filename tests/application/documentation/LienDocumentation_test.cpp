/*
 * Checks the redirect links built for documentation, downloads and security advice, and the lookup
 * of the application's information among the registered extensions. A link joins the configured
 * web host with the product, page, version, country and language, then an optional flag and type.
 * The fixture supplies the host; the tests without it expect empty links. The last test changes
 * the process-wide extension registry and puts it back.
 */
#include "application/documentation/LienDocumentation.h"

#include "application/ImplInformationApplication.h"
#include "application/documentation/InfosNorvik.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/Environnement.h"
#include "support/RegistreEssai.h"

#include <gtest/gtest.h>

namespace {

// The version matters here because it is written into the links, unlike the fields that are fixed
// below.
IRef<IInformationApplication> Information(TypeProduitNorvik AProduit, const TypeVersion& AVersion,
                                          TypePaysDistribution APays) {
  return IRef<IInformationApplication>(
      Creer<TInformationApplication>(u"KIV"_s, AProduit, TypeGenreApplicationNorvik::GAN_AdminRelais, AVersion,
                                     TypePlateforme::win64, APays, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

class LienDocumentation : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    // Without this host no link can be built, as the tests of the second group show.
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"HoteServicesWeb"_s, u"ws.exemple.test"_s);
  }
};

TEST_F(LienDocumentation, Requetes) {
  const auto Kiv =
      Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({2026, 1}), TypePaysDistribution::FRANCE);
  // The two-number version 2026.1 is filled up to four numbers, 2026.1.0.0. The caller passes no
  // language, yet the link carries lg=fr.
  EXPECT_EQ(GetLienTelechargementMiseAJour(*Kiv, u"ServiceAssistance"_s),
            u"https://ws.exemple.test/redirect.php?produit=kiv&page=TelechMAJ&version=2026.1.0.0&distrib=FR&lg=fr&"
            u"flag=ServiceAssistance"_s);
  // A product without a name of its own is sent as "inconnu", and with an empty last argument the
  // link ends after the language.
  EXPECT_EQ(ConstruireLienDoc(TypeProduitNorvik::PZV_AUTRE5, TypeVersion::Create({2026, 1, 0, 0}),
                              TypePaysDistribution::MAROC, u"p"_s, u"fr"_s, {}),
            u"https://ws.exemple.test/redirect.php?produit=inconnu&page=p&version=2026.1.0.0&distrib=MA&lg=fr"_s);
  // A version longer than four numbers is cut.
  const auto Suisse =
      Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({2026, 2, 3, 4, 5}), TypePaysDistribution::SUISSE);
  // Going through the product link adds the type parameter, which ConstruireLienDoc alone did not
  // add above.
  EXPECT_EQ(GetLienDocProduit(*Suisse, u"p"_s, u"fr"_s, {}),
            u"https://ws.exemple.test/redirect.php?produit=kiv&page=p&version=2026.2.3.4&distrib=CH&lg=fr&"
            u"type=LienDocProduit"_s);
  // The flag goes before the type, so the order of the parameters is part of what is compared.
  EXPECT_EQ(GetLienRenforcerSecurite(*Suisse, u"fr"_s, u"clientlourd"_s),
            u"https://ws.exemple.test/redirect.php?produit=kiv&page=comment-renforcer-securite&version=2026.2.3.4&"
            u"distrib=CH&lg=fr&flag=clientlourd&type=LienDocProduit"_s);
}

TEST(LienDocumentationSansServeur, AucunLien) {
  // Stands in for the fixture for the length of the test, but no host is written, so both links
  // must be empty rather than half built.
  const TEnvironnementPrive Environnement;
  const auto Kiv =
      Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({2026, 1}), TypePaysDistribution::FRANCE);
  EXPECT_EQ(GetLienDocProduit(*Kiv, u"p"_s, u"fr"_s, {}), String());
  EXPECT_EQ(GetLienTelechargementMiseAJour(*Kiv, u"ServiceAssistance"_s), String());
}

TEST(LienDocumentationSansServeur, InformationApplicationDesExtensions) {
  // Starts out non-null so that the failed lookup below is seen to clear it.
  IRef<IInformationApplication> Trouvee =
      Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({1}), TypePaysDistribution::FRANCE);
  // The registry is shared by the whole process: an entry left by another test would make the
  // failing lookup meaningless, so the test stops here.
  ASSERT_FALSE(TSingletonDictionnaireExtensions::Connait(IInformationApplication::IID));
  EXPECT_FALSE(TryGetInformationApplication(Trouvee));
  EXPECT_EQ(Trouvee, nullptr);
  const auto Enregistree =
      Information(TypeProduitNorvik::PZV_KIV, TypeVersion::Create({2026}), TypePaysDistribution::ITALIE);
  TSingletonDictionnaireExtensions::AjouterExtensions({IInformationApplication::IID}, Enregistree);
  EXPECT_TRUE(TryGetInformationApplication(Trouvee));
  // The same object comes back, not an equal copy.
  EXPECT_EQ(Trouvee, Enregistree);
  // Takes the entry out again, so that later tests in this process start from an empty lookup.
  TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
}

}  // namespace
