// The console's side of the discovery without the network: the rows that answers make, their order and
// expiry, and the choice between the IPv4 group and the broadcast address. The sockets are exercised against
// the stand-in relay in DecouverteRelaisEssai.

#include "serveurs/decouverte/RechercheServeursUDP.h"

#include "application/ImplInformationApplication.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"

#include <gtest/gtest.h>

namespace {

Int64 GHorloge = 0;

constexpr Cardinal Bit(auto AValeur) { return 1u << static_cast<Byte>(AValeur); }

TBytes Reponse(const String& AHote, Word APort, const TypeVersion& AVersion,
               TypeProduitNorvik AProduit = TypeProduitNorvik::PZV_KIV) {
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = AProduit;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_Relais;
  Hote->Version = AVersion;
  Hote->StrVersion = AVersion.VersChaine();
  Hote->Host = AHote;
  Hote->PortTCP = APort;
  Hote->NomFichier = u"base-"_s + AHote;
  Hote->IdentifiantBase = u"Base"_s;
  return ConstruireReponseDecouverte(Hote->Serialiser());
}

class RechercheServeursUDP : public ::testing::Test {
protected:
  void SetUp() override {
    GHorloge = 1000;
    THorlogeApplication::Definir([] { return GHorloge; });
    FCriteres.NombreNumeros = 3;
    FCriteres.Produits = Bit(TypeProduitNorvik::PZV_KIV);
    FCriteres.Genres = Bit(TypeGenreApplicationNorvik::GAN_Relais);
    FRecherche = std::make_unique<TRechercheServeursUDP>(FConsole.Get(), FCriteres,
                                                         TypeParametresRechercheUDPClient::Create(55200));
    FRecherche->SurServeursChanges = [this] { ++FChangements; };
  }
  void TearDown() override { THorlogeApplication::Definir(nullptr); }

  // The rows in display order, as "host address port".
  QStringList Lignes() {
    QStringList Resultat;
    TXiServeurSignaleUDP& Serveurs = FRecherche->Serveurs();
    for (Integer Position = 0; Position < Serveurs.NombreAffiche(); ++Position) {
      const TypeAffichageServeurUDP* const Serveur = Serveurs.AfficheEn(Position);
      Resultat << u"%1 %2 %3"_s.arg(Serveur->Hote, Serveur->StrAdresseIp).arg(Serveur->PortTCP);
    }
    return Resultat;
  }

  const TypeVersion FVersion = TypeVersion::Create({1, 2, 3});
  const IRef<IInformationApplication> FConsole{Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, FVersion,
      TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune)};
  TypeCriteresCompatibilite FCriteres;
  std::unique_ptr<TRechercheServeursUDP> FRecherche;
  Integer FChangements = 0;
};

}  // namespace

// One row per source address and TCP port; the display order is by host descending, without case, then by
// address and port ascending.
TEST_F(RechercheServeursUDP, UneLigneParAdresseEtPort) {
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"alpha"_s, 9000, FVersion), u"10.0.0.2"_s, true));
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"Zeta"_s, 9000, FVersion), u"10.0.0.9"_s, true));
  // The same server from a second address, and on a second port.
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"alpha"_s, 9000, FVersion), u"fd00::2"_s, false));
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"alpha"_s, 8000, FVersion), u"10.0.0.2"_s, true));
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"beta"_s, 9000, FVersion), u"10.0.0.3"_s, true));
  EXPECT_EQ(Lignes(), (QStringList{u"Zeta 10.0.0.9 9000"_s, u"beta 10.0.0.3 9000"_s, u"alpha 10.0.0.2 8000"_s,
                                   u"alpha 10.0.0.2 9000"_s, u"alpha fd00::2 9000"_s}));
  // A second answer from one address and port replaces its row: the claimed host changes nothing of the key.
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"gamma"_s, 9000, FVersion), u"10.0.0.3"_s, true));
  EXPECT_EQ(FRecherche->Serveurs().NombreAffiche(), 5);
  EXPECT_EQ(Lignes().value(1), u"gamma 10.0.0.3 9000"_s);
  EXPECT_EQ(FChangements, 6);
  const TypeAffichageServeurUDP* const Gamma = FRecherche->Serveurs().AfficheEn(1);
  EXPECT_EQ(Gamma->NomBase, u"base-gamma"_s);
  EXPECT_EQ(Gamma->StrVersion, u"1.2.3"_s);
  EXPECT_EQ(Gamma->GenreProduit, TypeProduitNorvik::PZV_KIV);
  EXPECT_EQ(Gamma->TickcountMax, 1000 + DureeVieServeurUDP);
}

// Each row is rated against the console without tolerance; only some ratings may be chosen.
TEST_F(RechercheServeursUDP, CompatibiliteDesLignes) {
  using enum TypeCompatibiliteApplications;
  const struct {
    TypeVersion Version;
    TypeProduitNorvik Produit;
    TypeCompatibiliteApplications Attendu;
    bool Selectionnable;
  } Cas[] = {
      {TypeVersion::Create({1, 2, 3}), TypeProduitNorvik::PZV_KIV, CA_MiseAJourInutile, true},
      {TypeVersion::Create({1, 2, 4}), TypeProduitNorvik::PZV_KIV, CA_MiseAJourObligatoire, true},
      {TypeVersion::Create({1, 2, 2}), TypeProduitNorvik::PZV_KIV, CA_VersionsIncompatibles, false},
      {TypeVersion::Create({1, 2, 3}), TypeProduitNorvik::PZV_AUTRE5, CA_ApplicationsIncompatibles, false},
  };
  for (const auto& LCas : Cas) {
    FRecherche->Serveurs().Vider();
    ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"hote"_s, 9000, LCas.Version, LCas.Produit), u"::1"_s, false));
    const TypeCompatibiliteApplications Compatibilite = FRecherche->Serveurs().AfficheEn(0)->VersionCompatible;
    EXPECT_EQ(Compatibilite, LCas.Attendu) << LCas.Version.VersChaine().toStdString();
    EXPECT_EQ(EstServeurUDPSelectionnable(Compatibilite), LCas.Selectionnable);
  }
}

// What is not a well-formed answer makes no row and changes nothing.
TEST_F(RechercheServeursUDP, ReponsesMalFormeesIgnorees) {
  const TBytes Bonne = Reponse(u"hote"_s, 9000, FVersion);
  TBytes Signature = Bonne;
  Signature[0] = static_cast<char>(Signature[0] ^ 1);
  TBytes Controle = Bonne;
  Controle[8] = static_cast<char>(Controle[8] ^ 1);
  for (const TBytes& Datagramme : {Bonne.left(12), Signature, Controle, ConstruireReponseDecouverte("pas du XML"),
                                   ConstruireDemandeDecouverte(u"autre console"_s), TBytes()})
    EXPECT_FALSE(FRecherche->TraiterReponse(Datagramme, u"10.0.0.1"_s, true)) << Datagramme.toHex().toStdString();
  EXPECT_EQ(FRecherche->Serveurs().GetNombreArticles(), 0);
  EXPECT_EQ(FChangements, 0);
  // An unread answer does not count as the group's answer either.
  EXPECT_TRUE(FRecherche->GroupeIPv4SansReponse());
}

// A row lives 7 s after its last answer: with requests every 5 s, a silent server goes 7 to 12 s after it
// last answered; one that answers again stays.
TEST_F(RechercheServeursUDP, ExpirationDesLignes) {
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"muet"_s, 9000, FVersion), u"10.0.0.1"_s, true));
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"bavard"_s, 9000, FVersion), u"10.0.0.2"_s, true));
  GHorloge += 5000;
  FRecherche->Relancer();
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"bavard"_s, 9000, FVersion), u"10.0.0.2"_s, true));
  EXPECT_EQ(FRecherche->Serveurs().NombreAffiche(), 2);
  GHorloge += 2000;
  EXPECT_FALSE(FRecherche->SupprimerExpires());
  GHorloge += 1;
  const Integer Avant = FChangements;
  FRecherche->Relancer();
  EXPECT_EQ(Lignes(), QStringList{u"bavard 10.0.0.2 9000"_s});
  EXPECT_EQ(FChangements, Avant + 1);
}

// Until a request to the IPv4 group is answered, the IPv4 requests alternate between the group and the
// broadcast address; an answer to a broadcast request does not stop it; from the group's first answer on,
// only the group is asked.
TEST_F(RechercheServeursUDP, AlternanceGroupeEtDiffusion) {
  using enum TypeDestinationUDP;
  EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), duGroupeIPv4);
  FRecherche->Relancer();
  EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), duDiffusionIPv4);
  // The broadcast's answer.
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"hote"_s, 9000, FVersion), u"10.0.0.1"_s, true));
  EXPECT_TRUE(FRecherche->GroupeIPv4SansReponse());
  FRecherche->Relancer();
  EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), duGroupeIPv4);
  // An answer on the IPv6 socket is not the IPv4 group's.
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"hote"_s, 9000, FVersion), u"fd00::1"_s, false));
  EXPECT_TRUE(FRecherche->GroupeIPv4SansReponse());
  FRecherche->Relancer();
  EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), duDiffusionIPv4);
  FRecherche->Relancer();
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"hote"_s, 9000, FVersion), u"10.0.0.1"_s, true));
  EXPECT_FALSE(FRecherche->GroupeIPv4SansReponse());
  for (Integer Tour = 0; Tour < 3; ++Tour) {
    FRecherche->Relancer();
    EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), duGroupeIPv4) << Tour;
  }
}

// New settings drop the rows and ask the group again, as not answered yet.
TEST_F(RechercheServeursUDP, RedemarrageSurNouveauxParametres) {
  ASSERT_TRUE(FRecherche->TraiterReponse(Reponse(u"hote"_s, 9000, FVersion), u"10.0.0.1"_s, true));
  ASSERT_FALSE(FRecherche->GroupeIPv4SansReponse());
  const TypeParametresRechercheUDPClient Nouveaux = TypeParametresRechercheUDPClient::Create(49300);
  FRecherche->Redemarrer(Nouveaux);
  EXPECT_EQ(FRecherche->Parametres(), Nouveaux);
  EXPECT_EQ(FRecherche->Serveurs().NombreAffiche(), 0);
  EXPECT_EQ(FRecherche->DerniereDestinationIPv4(), TypeDestinationUDP::duGroupeIPv4);
  EXPECT_TRUE(FRecherche->GroupeIPv4SansReponse());
}
