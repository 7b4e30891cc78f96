/*
 * Checks how distributor details are assembled from machine configuration and from rules fixed by
 * country. SetUp writes the values shared by all countries, the tests add values under a key named
 * after a country code, and GetInfosNorvikPays or GetInfosNorvik reads both back. Service
 * addresses come from the shared values alone, while name, telephone and mail address come from
 * the country's own key. A value that was not written reads as an empty string.
 */
#include "application/documentation/InfosNorvik.h"

#include "application/ImplInformationApplication.h"

#include "support/Environnement.h"
#include "support/RegistreEssai.h"

#include <gtest/gtest.h>

namespace {

class InfosNorvik : public TEssaiEnvironnementPrive {
protected:
  // Runs before each test, so the shared addresses and the after-sales host are in place when the
  // details are read.
  void SetUp() override {
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceNorvik"_s, u"https://contact.exemple.test"_s);
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"UrlAssistanceItalie"_s, u"https://contatto.esempio.test"_s);
    EcrireConfigurationMachine(ConfigurationInfosNorvik, u"HoteServiceApresVente"_s, u"sav.exemple.test"_s);
  }
};

// Which countries have a contact service and which an after-sales service, whatever the configuration holds.
TEST_F(InfosNorvik, AdressesDesServicesParPays) {
  using enum TypePaysDistribution;
  // The configuration gives only the host; the scheme, the FR or IT folder and the page name are
  // added by the code under test.
  const String Francais = u"https://sav.exemple.test/FR/InterventionSAVClient.asmx"_s;
  const struct {
    TypePaysDistribution Pays;
    String UrlAssistance, UrlServiceWebRGPD;
  } Cas[] = {
      {FRANCE, u"https://contact.exemple.test"_s, Francais},
      {SUISSE, u"https://contact.exemple.test"_s, Francais},
      {ALLEMAGNE, u"https://contact.exemple.test"_s, Francais},
      {ANGLETERRE, u"https://contact.exemple.test"_s, Francais},
      {MAROC, u"https://contact.exemple.test"_s, Francais},
      {USA, u"https://contact.exemple.test"_s, Francais},
      {ITALIE, u"https://contatto.esempio.test"_s, u"https://sav.exemple.test/IT/InterventionSAVClient.asmx"_s},
      {BELGIQUE, {}, {}},
      {PAYSBAS, {}, {}},
      {CANADA, {}, {}},
  };
  // The countries that expect empty strings run under the same shared configuration, so it is the
  // country that withholds the address, not a missing value.
  for (const auto& C : Cas) {
    // Plants an address under the country's own key, which must not show up in the result: for
    // Belgium the expected address stays empty, and for France it stays the shared one.
    EcrireConfigurationMachine(ConfigurationInfosNorvik + u'\\' + GetCodePaysDistribution(C.Pays), u"UrlAssistance"_s,
                               u"https://ignore.exemple.test"_s);
    const TypeInfosNorvik Infos = GetInfosNorvikPays(C.Pays);
    EXPECT_EQ(Infos.UrlAssistance, C.UrlAssistance) << GetCodePaysDistribution(C.Pays).toStdString();
    EXPECT_EQ(Infos.UrlServiceWebRGPD, C.UrlServiceWebRGPD) << GetCodePaysDistribution(C.Pays).toStdString();
  }
}

TEST_F(InfosNorvik, LigneDuPaysDeLApplication) {
  // The key of a country is the shared key followed by a backslash and its code, here CA for
  // Canada.
  const String Cle = ConfigurationInfosNorvik + u"\\CA"_s;
  EcrireConfigurationMachine(Cle, u"Nom"_s, u"Distributeur"_s);
  EcrireConfigurationMachine(Cle, u"Telephone"_s, u"+1 555 0100"_s);
  // The product is part of the value's name, so each product can have its own after-sales mail
  // address.
  EcrireConfigurationMachine(Cle, u"AdresseMailSAV_KIV"_s, u"sav@distributeur.test"_s);
  // GetInfosNorvik takes no country: it uses that of the application, so CANADA here must select
  // the CA key written above.
  const IRef<IInformationApplication> Information(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion::Create({2026}),
      TypePlateforme::win64, TypePaysDistribution::CANADA, TypeOrigineEnvironnementDeploiement::OED_Aucune));
  const TypeInfosNorvik Infos = GetInfosNorvik(*Information);
  EXPECT_EQ(Infos.Nom, u"Distributeur"_s);
  EXPECT_EQ(Infos.Telephone, u"+1 555 0100"_s);
  // Never written above, so it reads as empty.
  EXPECT_EQ(Infos.Fax, String());
  // The array is indexed by the product's enumeration value; the KIV address must not spill into
  // the slot of another product.
  EXPECT_EQ(Infos.AdresseMailSAV[size_t(TypeProduitNorvik::PZV_KIV)], u"sav@distributeur.test"_s);
  EXPECT_EQ(Infos.AdresseMailSAV[size_t(TypeProduitNorvik::PZV_OMBRIX)], String());
  // No contact service there: the service falls back to its default address.
  EXPECT_EQ(Infos.UrlAssistance, String());
  // Another country's row is not mixed in.
  EXPECT_EQ(GetInfosNorvikPays(TypePaysDistribution::FRANCE).Nom, String());
}

}  // namespace
