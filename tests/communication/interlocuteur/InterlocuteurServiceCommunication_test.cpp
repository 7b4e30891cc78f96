// Interlocutors over communication services, over TCP on loopback and over a local pipe: the routes of
// each reach the other through the intermediaries, the channel secret finds its channel, the service's
// errors reach the subscribers with their kinds, and the channel nearest on an itinerary.

#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"

#include "communication/DeclarationsMetaInfos.h"
#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "objets/invocation/ProxyGeneriqueServiceInvocable.h"
#include "plateforme/ALaSortie.h"
#include "support/CommunicationEssai.h"
#include "support/ExempleInvocable.h"
#include "support/Leve.h"

#include <QtEndian>

namespace {

IRef<IInterlocuteur> ImageDe(TInterlocuteur& AInterlocuteur, const TGUID& AIdOrig) {
  for (const IRef<IInterlocuteur>& Local : AInterlocuteur.GetInterlocuteursLocaux())
    if (Local->GetIdOrig() == AIdOrig) return Local;
  return nullptr;
}

class TEssaiInterlocuteurService : public TEssaiCommunication {
protected:
  void SetUp() override {
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
  }
  void TearDown() override {
    for (const IRef<TInterlocuteurServiceCommunication>& Interlocuteur : {Client, Serveur})
      if (Interlocuteur) Interlocuteur->Fermer();
    Client = nullptr;
    Serveur = nullptr;
    TEssaiCommunication::TearDown();
  }
  // Both ends active; true once each knows the other.
  // AClient is made once the server listens.
  bool Relier(const IRef<IConnecteurServiceCommunication>& AServeur,
              const std::function<IRef<IConnecteurServiceCommunication>()>& AClient) {
    Serveur = Creer<TInterlocuteurServiceCommunication>(1024, AServeur, nullptr, false);
    Serveur->ActiverConnecteur(true);
    Client = Creer<TInterlocuteurServiceCommunication>(2, AClient(), nullptr, false);
    Client->ActiverConnecteur(true);
    return Servir(
        [&] { return ImageDe(*Client, Serveur->GetIdentifiant()) && ImageDe(*Serveur, Client->GetIdentifiant()); });
  }

  IRef<TInterlocuteurServiceCommunication> Serveur;
  IRef<TInterlocuteurServiceCommunication> Client;
};

TEST_F(TEssaiInterlocuteurService, LesRoutesPassentParTcpEtLeSecretTrouveSonCanal) {
  const IRef<TConnecteurServeurSocket> Ecoute = Creer<TConnecteurServeurSocket>(
      Attente, AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s), nullptr, CodeProtocoleLots);
  ASSERT_TRUE(Relier(Ecoute, [&] {
    const IRef<IConnecteurSockets> Connexion =
        Creer<TConnecteurClientSocket>(Attente, Ecoute->AdresseEcoute(), nullptr, CodeProtocoleLots);
    return IRef<IConnecteurServiceCommunication>(Connexion);
  }));
  EXPECT_EQ(Client->NombreIntermediairesSansDonnees(), 0);
  DefinirSecretCanalVersOuErreur(ImageDe(*Client, Serveur->GetIdentifiant()), "secret de canal");
  DefinirSecretCanalVersOuErreur(ImageDe(*Serveur, Client->GetIdentifiant()), "secret de canal");
  EXPECT_LEVE(DefinirSecretCanalVersOuErreur(Client, "secret"), Exception, String(RS_CanalAChiffrerInconnu));
  EXPECT_FALSE(RetirerSecretCanalVers(Client));
  RetirerSecretCanalVersOuErreur(ImageDe(*Client, Serveur->GetIdentifiant()));

  // Closing the server's side withdraws its routes from the client.
  Serveur->Fermer();
  EXPECT_TRUE(Servir([&] { return !ImageDe(*Client, Serveur->GetIdentifiant()); }));
}

TEST_F(TEssaiInterlocuteurService, LesRoutesPassentParUnTubeLocal) {
  const String Nom = u"\\\\.\\pipe\\essai\\interlocuteur"_s;
  ASSERT_TRUE(Relier(Creer<TConnecteurServeurTubesNommes>(Attente, Nom, nullptr, CodeProtocoleLots, 0),
                     [&] { return Creer<TConnecteurClientTubeNomme>(Attente, Nom, nullptr, CodeProtocoleLots, 0); }));
  EXPECT_EQ(Serveur->NombreIntermediairesSansDonnees(), 0);
}

// Under the compatibility protocol (code 3), as with the update service: each intermediary answers its own
// interlocutor's declaration without writing it, so that each end knows the other as the stand-in its
// intermediary made; each request then crosses as one frame, reaches the peer's interlocutor, and its
// response comes back to the caller.
TEST_F(TEssaiInterlocuteurService, SousLeProtocoleDeCompatibiliteSeulesLesRequetesPassent) {
  DeclarerExemple();
  const auto ImageSeule = [](TInterlocuteur& AInterlocuteur) -> IRef<IInterlocuteur> {
    for (const IRef<IInterlocuteur>& Local : AInterlocuteur.GetInterlocuteursLocaux())
      if (Local->EstImage()) return Local;
    return nullptr;
  };
  const IRef<TConnecteurServeurSocket> Ecoute = Creer<TConnecteurServeurSocket>(
      Attente, AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s), nullptr, CodeProtocoleCompatibilite);
  TAbonneEnregistreur Recus;
  Ecoute->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(&Recus), true);
  const TALaSortie Desabonnement(
      [&] { Ecoute->GetInvocateurCommunication().Desabonner(IRef<IAbonneCommunication>(&Recus)); });
  Serveur = Creer<TInterlocuteurServiceCommunication>(1024, Ecoute, nullptr, false);
  const IRef<TExemple> Exemple = Creer<TExemple>();
  const auto Proxy = Creer<TProxyGeneriqueServiceInvocable>(ServiceInvocable(IExemple::IID).Description, Cardinal{128},
                                                            false, nullptr);
  Proxy->SetService(Exemple->CommeInterface());
  Serveur->GetListeProxies().AjouterProxy(Proxy);
  Serveur->ActiverConnecteur(true);
  const IRef<IConnecteurSockets> Connexion = Creer<TConnecteurClientSocket>(
      Attente, Ecoute->AdresseEcoute(),
      Creer<TFabriqueInvocateursInterlocuteurs>(128, Attente, Creer<TTimeoutInterlocuteur>()),
      CodeProtocoleCompatibilite);
  Client = Creer<TInterlocuteurServiceCommunication>(2, Connexion, nullptr, false);
  Client->ActiverConnecteur(true);
  ASSERT_TRUE(Servir([&] { return ImageSeule(*Client) && ImageSeule(*Serveur); }));
  const IRef<IInterlocuteur> ImageServeur = ImageSeule(*Client);
  EXPECT_NE(ImageServeur->GetIdOrig(), Serveur->GetIdentifiant());
  EXPECT_NE(ImageSeule(*Serveur)->GetIdOrig(), Client->GetIdentifiant());

  // Loading the proxies makes two requests, the proxies' and the constraints', both under the initial cipher:
  // two bodies, each one frame of protocol 3, and the answers reach the console.
  ImageServeur->ChargerProxies(nullptr);
  EXPECT_TRUE(ImageServeur->ProxiesCharges());
  EXPECT_TRUE(ImageServeur->GetListeProxies().ProxyRecense(IExemple::IID));
  const QList<TBytes> Corps = Recus.CorpsRecus();
  EXPECT_EQ(Corps.size(), 2);
  for (const TBytes& Trame : Corps) {
    ASSERT_GE(Trame.size(), 4);
    EXPECT_EQ(qFromLittleEndian<Cardinal>(Trame.constData()), CodeProtocoleCompatibilite);
  }
}

TEST(GenresErreurInterlocuteurService, SuiventLaGravite) {
  using enum TypeGenreErreurInterlocuteur;
  using enum TypeGraviteErreurCommunication;
  const std::pair<TypeGraviteErreurCommunication, TypeGenresErreurInterlocuteur> Cas[] = {
      {gecPonctuelle, {}},
      {gecFatale, {gei_ReconnexionInutile}},
      {gecIncompatibilite, {gei_ReconnexionInutile}},
      {gecProtocoleCommunicationNorvikObsolete, {gei_ReconnexionInutile, gei_ConnecteAServeurNorvikProtocoleObsolete}},
      {gecProtocoleCommunicationNorvikNonEncoreSupporte,
       {gei_ReconnexionInutile, gei_ConnecteAServeurNorvikProcoleNonEncoreSupporte}},
  };
  for (const auto& [Gravite, Genres] : Cas)
    EXPECT_EQ(GenresErreurSelonGravite(Gravite), Genres) << int(Gravite);
}

TEST(VoisinCanalItineraire, LeCanalLePlusProcheEtSonExtremite) {
  const TGUID Local = CreateGUID();
  const TGUID Relais = CreateGUID();
  const auto Interlocuteur = [](const TGUID& AId) {
    TypeInfoEtapeItineraire Etape;
    Etape.EstInterlocuteur = true;
    Etape.IDInterlocuteur = AId;
    return Etape;
  };
  const TypeInfoEtapeItineraire Bout;
  EXPECT_EQ(VoisinCanalItineraire({Interlocuteur(CreateGUID()), Bout, Bout}, Local), Local);
  EXPECT_EQ(VoisinCanalItineraire({Bout, Bout, Interlocuteur(Relais)}, Local), Relais);
  EXPECT_EQ(VoisinCanalItineraire({Bout, Interlocuteur(Relais), Bout}, Local), std::nullopt);
  EXPECT_EQ(VoisinCanalItineraire({Interlocuteur(Relais)}, Local), std::nullopt);
  EXPECT_EQ(VoisinCanalItineraire({}, Local), std::nullopt);
}

}  // namespace
