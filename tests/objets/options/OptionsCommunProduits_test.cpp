/*
 * The tests check the options record shared by the products from two sides: its run-time type
 * description, which lists the options by path, and the values it holds at start-up. The
 * description must follow the order of the fields in memory, and the live options must start equal
 * to the defaults. A field added, moved or given another default has to be reflected here.
 */
#include "objets/options/OptionsCommunProduits.h"

#include "support/CheminsOptions.h"
#include "objets/metainfo/DescriptionTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(OptionsCommunProduits, ChaqueChampEstUneOptionDansLOrdre) {
  const PTypeInfo Type = TypeInfo<TypeOptionsCommunProduits>();
  EXPECT_EQ(Type->Attributs.NomOptions->Description(), u"Options CommunProduits"_s);
  QList<QPair<QString, QString>> LOptions;
  CollecterOptions(Type, QString(), LOptions);
  // The count exceeds the 71 fields of the record because nested records are expanded into their
  // own options, each with a dotted path such as tracetacheauto.compactagebase.
  EXPECT_EQ(LOptions.size(), 149);
  EXPECT_EQ(LOptions.first().first, u"debug"_s);
  EXPECT_EQ(LOptions[2].first, u"tracetacheauto.compactagebase"_s);
  EXPECT_EQ(LOptions.last().first, u"MenuTransfererMail"_s);

  // The fields declared in the base come first, in order, and the record's own follow them in memory.
  ASSERT_EQ(Type->Champs.size(), 71u);
  // Indexes 39 and 40 straddle the boundary: the base supplies the first 40 fields, the record
  // itself the remaining 31.
  EXPECT_STREQ(Type->Champs[39].Nom, "ApiNotifMail");
  EXPECT_STREQ(Type->Champs[40].Nom, "NotifPushMobile");
  // Starts at 1 because each field is compared with the one before. The strict comparison also
  // rejects two fields at the same offset.
  for (std::size_t I = 1; I < Type->Champs.size(); ++I) {
    EXPECT_GT(Type->Champs[I].Offset, Type->Champs[I - 1].Offset) << Type->Champs[I].Nom;
    EXPECT_GT(Type->Champs[I].OffsetNominal, Type->Champs[I - 1].OffsetNominal) << Type->Champs[I].Nom;
  }
}

TEST(OptionsCommunProduits, ValeursParDefautAuDemarrage) {
  const PTypeInfo Type = TypeInfo<TypeOptionsCommunProduits>();
  // Compares the contents through the type description, so all described fields are covered, not
  // only those listed below. It holds only while no earlier test has left the live options
  // modified.
  EXPECT_EQ(ContenuDe(Type, &OptionsCommunProduits()), ContenuDe(Type, &OptionsCommunProduitsParDefaut()));

  const TypeOptionsCommunProduits& LOptions = OptionsCommunProduitsParDefaut();
  EXPECT_FALSE(LOptions.debug);
  EXPECT_EQ(LOptions.tracetacheauto.niveausauvegardebase, 1);
  EXPECT_TRUE(LOptions.SMS.EnvoiServeur);
  EXPECT_EQ(LOptions.SMS.PortServeurTest, 443);
  EXPECT_EQ(LOptions.SMS.NbSMSIDEnvoyesParPaquet, 50);
  EXPECT_TRUE(LOptions.SMS.NomServeurTest.isEmpty());
  EXPECT_EQ(LOptions.ApiMaileva.NiveauTrace, typeNiveauTrace::ont_Mini);
  EXPECT_EQ(LOptions.ApiEmargement, typeNiveauTrace::ont_Mini);
  EXPECT_EQ(LOptions.Partenaires.repertoireFichiers, u"C:\\TestDonneesExternesPartenaires"_s);
  EXPECT_EQ(LOptions.ClientCASTest.nompartenaire, u"ClientCASTest"_s);
  EXPECT_TRUE(LOptions.DemandeAccesForum.actif);
  EXPECT_TRUE(LOptions.RechercheAdressesServeurs.active);
  EXPECT_EQ(LOptions.TemporisationCourrierSmtpARetenter, 15);
  EXPECT_EQ(LOptions.Cloud.SimulerAccident, TypeAccidentCloud::cAccidentCloudAucun);
  EXPECT_EQ(LOptions.ApiCPRO.urlApiCPRO, TypeURLCpro::urlcpro_Production);
  EXPECT_EQ(LOptions.DelaiGraceMotDePasseExpire, 30);
  EXPECT_TRUE(LOptions.AccueilENT_ChiffrerAttributPage);
  EXPECT_TRUE(LOptions.MenuTransfererMail);
  EXPECT_TRUE(LOptions.ControlerPays);
  EXPECT_EQ(LOptions.AideContextuelleDyn.ProduitsActifs.Nombre(), 4);
  EXPECT_FALSE(LOptions.AideContextuelleDyn.ProduitsActifs.Contient(TypeProduitNorvik::PZV_NONASSIGNE));
  const TypePaysDistributions SansPays{TypePaysDistribution::ALLEMAGNE, TypePaysDistribution::ANGLETERRE,
                                       TypePaysDistribution::MAROC};
  EXPECT_EQ(LOptions.AideContextuelleDyn.PaysDistributionActifs.Nombre(), 7);
  // The product of two sets is their intersection: being empty, it shows that none of the three
  // countries is active.
  EXPECT_TRUE((LOptions.AideContextuelleDyn.PaysDistributionActifs * SansPays).EstVide());
}

}  // namespace
