// Channel intermediaries over TCP on loopback: routes exchanged through enciphered batches, records kept
// back for one batch, messages handed back, the negotiated close, and the inactivity watch with an injected
// clock (keep-alive of a channel that has heard its peer, rejection of one that never has), and the initial
// key taken from the settings.

#include "communication/interlocuteur/IntermediaireServiceCommunication.h"

#include "communication/DeclarationsMetaInfos.h"
#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurServeurSocket.h"
#include "communication/interlocuteur/Interlocuteur.h"
#include "communication/protocole/ChargesMessages.h"
#include "communication/services/ServiceCommunication.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/texte/Hexa.h"
#include "objets/options/OptionsLibrairies.h"
#include "securite/identifiants/OffuscationMemoire.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"

#include <boost/json.hpp>

#include <QtEndian>

#include <algorithm>

namespace {

// Real time moved forward by the test, so that the bounded waits still end.
Int64 AvanceHorloge = 0;
Int64 LireHorlogeEssai() { return TickCountCourant() + AvanceHorloge; }
// The same, twenty times slower from DebutRalenti: a deadline of 3 s then lasts a minute.
Int64 DebutRalenti = 0;
Int64 LireHorlogeRalentie() { return DebutRalenti + (LireHorlogeEssai() - DebutRalenti) / 20; }

// Makes the intermediary of each new channel for its interlocutor, as the interlocutor of a service does;
// every report is also written down.
class TOuvreurCanaux final : public IAbonneCommunication {
public:
  TOuvreurCanaux(IRef<TInterlocuteur> AInterlocuteur, IRef<IConnecteurServiceCommunication> AConnecteur)
      : Interlocuteur(std::move(AInterlocuteur)), FConnecteur(std::move(AConnecteur)) {}
  virtual ~TOuvreurCanaux() = default;
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }
  Integer _AddRef() override { return 1; }
  Integer _Release() override { return 1; }

  void TraiterActivation() override { Enregistreur.TraiterActivation(); }
  void TraiterDesactivation() override { Enregistreur.TraiterDesactivation(); }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override {
    Enregistreur.TraiterOuvertureCanal(ACanal, ANomCanal);
    if (!Ouvrir) return;
    if (!CleCanal.isEmpty()) OptionsLibrairies().reseau.CleCanalInitiale = CleCanal;
    Intermediaire =
        Creer<TIntermediaireServiceCommunication>(Interlocuteur, SansDonnees, FConnecteur, ACanal, ANomCanal);
    Interlocuteur->DeclarerConnectes(Intermediaire);
  }
  void TraiterFermetureCanal(THandleCanal ACanal) override { Enregistreur.TraiterFermetureCanal(ACanal); }
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) override {
    Enregistreur.TraiterEnvoiDonnees(ACanal, AIdEchange);
  }
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    Enregistreur.TraiterReceptionDonnees(ACanal, ADonnees);
  }
  void TraiterErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override {
    Enregistreur.TraiterErreur(ACanal, AMessage, AGravite);
  }
  void TraiterTrace(const String& ATrace) override { Enregistreur.TraiterTrace(ATrace); }

  bool Connait(const TGUID& AIdentifiant) {
    for (const IRef<IInterlocuteur>& Local : Interlocuteur->GetInterlocuteursLocaux())
      if (Local->GetIdOrig() == AIdentifiant) return true;
    return false;
  }

  IRef<TInterlocuteur> Interlocuteur;
  TIntermediairesSansDonnees SansDonnees = std::make_shared<QList<IRef<IIntermediaire>>>();
  IRef<TIntermediaireServiceCommunication> Intermediaire;
  // Without, the channel stays silent.
  bool Ouvrir = true;
  // When given, the setting of the initial key as this end's intermediary is made.
  String CleCanal;
  TAbonneEnregistreur Enregistreur;

private:
  IRef<IConnecteurServiceCommunication> FConnecteur;
};

class TEssaiIntermediaire : public TEssaiCommunication {
protected:
  void SetUp() override {
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    THorlogeApplication::Definir(LireHorlogeEssai);
  }
  void TearDown() override {
    Arreter();
    THorlogeApplication::Definir(nullptr);
    OptionsLibrairies().reseau.CleCanalInitiale = OptionsLibrairiesParDefaut().reseau.CleCanalInitiale;
    TEssaiCommunication::TearDown();
  }
  // Both services stopped, the intermediaries closed, everything let go.
  void Arreter() {
    if (Client) Client->Activer(false);
    if (Serveur) Serveur->Activer(false);
    // The closings reach the intermediaries, which let go of their connector and interlocutor.
    Servir([&] { return Ferme(OuvreurClient.get()) && Ferme(OuvreurServeur.get()); }, 3000);
    if (Client) Client->GetInvocateurCommunication().Desabonner(IRef<IAbonneCommunication>(OuvreurClient.get()));
    if (Serveur) Serveur->GetInvocateurCommunication().Desabonner(IRef<IAbonneCommunication>(OuvreurServeur.get()));
    // Its own route holds an interlocutor until it is closed, as the manager closes its own.
    for (const TOuvreurCanaux* Ouvreur : {OuvreurClient.get(), OuvreurServeur.get()})
      if (Ouvreur) Ouvreur->Interlocuteur->Fermer();
    OuvreurClient.reset();
    OuvreurServeur.reset();
    Client = nullptr;
    Serveur = nullptr;
  }
  // AClesCanal: the initial keys of the client's end and of the server's, when given.
  void Relier(bool AOuvrirServeur = true, const std::pair<String, String>& AClesCanal = {}) {
    Serveur = Creer<TConnecteurServeurSocket>(Attente, AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s), nullptr,
                                              CodeProtocoleLots);
    OuvreurServeur = std::make_unique<TOuvreurCanaux>(Creer<TInterlocuteur>(1, nullptr, nullptr, false), Serveur);
    OuvreurServeur->Ouvrir = AOuvrirServeur;
    OuvreurServeur->CleCanal = AClesCanal.second;
    Serveur->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(OuvreurServeur.get()), true);
    Serveur->Activer(true);
    Client = Creer<TConnecteurClientSocket>(Attente, Serveur->AdresseEcoute(), nullptr, CodeProtocoleLots);
    OuvreurClient = std::make_unique<TOuvreurCanaux>(Creer<TInterlocuteur>(2, nullptr, nullptr, false), Client);
    OuvreurClient->CleCanal = AClesCanal.first;
    Client->GetInvocateurCommunication().Abonner(IRef<IAbonneCommunication>(OuvreurClient.get()), true);
    Client->Activer(true);
    ASSERT_TRUE(Servir([&] {
      return (OuvreurServeur->Intermediaire || !AOuvrirServeur) && OuvreurClient->Intermediaire &&
             !OuvreurServeur->Enregistreur.Lignes().filter(u"ouverture"_s).isEmpty();
    }));
  }
  static bool Ferme(const TOuvreurCanaux* AOuvreur) {
    return !AOuvreur || !AOuvreur->Intermediaire || AOuvreur->Intermediaire->Canal() == CanalAucun;
  }
  // Passes of the idle services after the clock moved on.
  void Avancer(Int64 ADuree) {
    AvanceHorloge += ADuree;
    ServirPendant(200);
  }

  IRef<TConnecteurServeurSocket> Serveur;
  IRef<IConnecteurSockets> Client;
  std::unique_ptr<TOuvreurCanaux> OuvreurServeur;
  std::unique_ptr<TOuvreurCanaux> OuvreurClient;
};

TEST_F(TEssaiIntermediaire, LesRoutesPassentDansUnLotChiffreEtLesEnregistrementsRetenusPartentEnsemble) {
  Relier();
  const TGUID IdServeur = OuvreurServeur->Interlocuteur->GetIdentifiant();
  const TGUID IdClient = OuvreurClient->Interlocuteur->GetIdentifiant();
  ASSERT_TRUE(Servir([&] { return OuvreurClient->Connait(IdServeur) && OuvreurServeur->Connait(IdClient); }));
  EXPECT_TRUE(OuvreurClient->SansDonnees->isEmpty());
  EXPECT_EQ(OuvreurClient->Intermediaire->GetInfoProtection()->GetJsonObject().at("role").as_string(), "client");

  // Two records kept back, then one sent: one body holds the three records.
  OuvreurServeur->Enregistreur.Vider();
  const Integer Flags = CMessageChiffrementInitial | CMessageRoutageSilencieux | CMessageSonde;
  const TGUID Inconnu = CreateGUID();
  OuvreurClient->Intermediaire->Transmettre(nullptr, IdClient, Inconnu, 0, Flags | CMessageAttenteLot, {});
  OuvreurClient->Intermediaire->Transmettre(nullptr, IdClient, Inconnu, 0, Flags | CMessageAttenteLot, {});
  OuvreurClient->Intermediaire->Transmettre(nullptr, IdClient, Inconnu, 0, Flags, {});
  const auto Nombres = [&] {
    QList<Cardinal> Resultat;
    for (const TBytes& Corps : OuvreurServeur->Enregistreur.CorpsRecus())
      Resultat << qFromLittleEndian<Cardinal>(Corps.constData() + 4);
    return Resultat;
  };
  // Records the routing layer kept back just before may share the batch, and its own traffic may follow.
  EXPECT_TRUE(Servir([&] { return std::ranges::any_of(Nombres(), [](Cardinal ANombre) { return ANombre >= 3; }); }));
}

// Both ends take the initial key from the setting: with the same other key the routes pass; with two
// different keys the first batch cannot be deciphered and the channel is closed as incompatible.
TEST_F(TEssaiIntermediaire, LaCleInitialeVientDuReglageEtDoitEtreLaMemeDesDeuxCotes) {
  const String Autre = TableauOctetsVersHexa(Offusquer(TBytes(32, 'k')), true);
  Relier(true, {Autre, Autre});
  const TGUID IdServeur = OuvreurServeur->Interlocuteur->GetIdentifiant();
  const TGUID IdClient = OuvreurClient->Interlocuteur->GetIdentifiant();
  EXPECT_TRUE(Servir([&] { return OuvreurClient->Connait(IdServeur) && OuvreurServeur->Connait(IdClient); }));
}

TEST_F(TEssaiIntermediaire, DesClesInitialesDifferentesFermentLeCanalCommeIncompatible) {
  Relier(true, {CleCanalInitialeParDefaut(), TableauOctetsVersHexa(Offusquer(TBytes(32, 'k')), true)});
  // Whoever reads first closes the channel: its error carries the cipher's failure, or zlib's in the rare case
  // where the wrong key still gives a well-padded text.
  const String Incompatible = u"erreur "_s + String::number(int(TypeGraviteErreurCommunication::gecIncompatibilite)) +
                              u' ';
  EXPECT_TRUE(Servir([&] {
    const QStringList Lignes = OuvreurServeur->Enregistreur.Lignes() + OuvreurClient->Enregistreur.Lignes();
    return !Lignes.filter(Incompatible).isEmpty() && Ferme(OuvreurClient.get()) && Ferme(OuvreurServeur.get());
  }));
  EXPECT_FALSE(OuvreurClient->Connait(OuvreurServeur->Interlocuteur->GetIdentifiant()));
  EXPECT_FALSE(OuvreurServeur->Connait(OuvreurClient->Interlocuteur->GetIdentifiant()));
}

// A request enciphered with the channel key reaches a peer that has none: the peer closes the channel as
// incompatible for the missing key, and both services still stop without being forced, whether the stop
// comes after the closing or races it. Looped, since the closing and the stop race each other.
TEST_F(TEssaiIntermediaire, UnPairSansCleFermeLeCanalCommeIncompatibleEtLesServicesSArretent) {
  const String Incompatible = u"erreur "_s + String::number(int(TypeGraviteErreurCommunication::gecIncompatibilite)) +
                              u' ' + String(RS_CleNonDefinie);
  for (Integer I = 0; I < 40; ++I) {
    Relier();
    const TGUID IdServeur = OuvreurServeur->Interlocuteur->GetIdentifiant();
    const TGUID IdClient = OuvreurClient->Interlocuteur->GetIdentifiant();
    ASSERT_TRUE(Servir([&] { return OuvreurClient->Connait(IdServeur) && OuvreurServeur->Connait(IdClient); }));
    OuvreurClient->Intermediaire->DefinirSecretCanal("secret");
    OuvreurClient->Intermediaire->Transmettre(nullptr, IdClient, IdServeur, 1, CMessageRequete, {});
    if (I % 2 == 0)
      ASSERT_TRUE(Servir([&] {
        return OuvreurServeur->Enregistreur.Lignes().contains(Incompatible) && Ferme(OuvreurClient.get()) &&
               Ferme(OuvreurServeur.get());
      })) << I;
    else
      Servir([] { return false; }, I % 10);
    // The stop is forced once its deadline has passed on the application's clock: slowed, the clock leaves
    // a busy machine a minute, and a stop that ends before the deadline was not forced.
    DebutRalenti = LireHorlogeEssai();
    THorlogeApplication::Definir(LireHorlogeRalentie);
    Arreter();
    EXPECT_LT(THorlogeApplication::Maintenant() - DebutRalenti, DelaiArretServiceCommunication) << I;
    THorlogeApplication::Definir(LireHorlogeEssai);
  }
}

TEST_F(TEssaiIntermediaire, SansCleDeCanalUnMessageOrdinaireEstRefuseEtUneNotificationSupprimableOubliee) {
  Relier();
  const TGUID Id = CreateGUID();
  EXPECT_LEVE(OuvreurClient->Intermediaire->Transmettre(nullptr, Id, Id, 1, CMessageRequete, {}), Exception,
              String(RS_CleNonDefinie));
  OuvreurClient->Intermediaire->Transmettre(nullptr, Id, Id, 0, CMessageNotification | CMessageSupprimableAvantCle, {});
  OuvreurClient->Intermediaire->DefinirSecretCanal("secret");
  OuvreurClient->Intermediaire->DefinirSecretCanal({});
  EXPECT_LEVE(OuvreurClient->Intermediaire->Transmettre(nullptr, Id, Id, 1, CMessageRequete, {}), Exception,
              String(RS_CleNonDefinie));
}

TEST_F(TEssaiIntermediaire, LaFermetureNegocieeFermeLeCanalApresLEcriture) {
  Relier();
  const TGUID Id = CreateGUID();
  OuvreurClient->Intermediaire->Transmettre(
      nullptr, Id, Id, 0, CMessageChiffrementInitial | CMessageSignalIntermediaire | CMessageRoutageSilencieux, {});
  ASSERT_TRUE(Servir([&] { return OuvreurClient->Intermediaire->Canal() == CanalAucun; }));
  ASSERT_TRUE(Servir(OuvreurServeur->Enregistreur, u"fermeture"_s));
  // Closed, the intermediary is held by its maker alone: neither the connector nor the interlocutor keeps it.
  EXPECT_EQ(OuvreurClient->Intermediaire->RefCount(), 1);
  EXPECT_LEVE(OuvreurClient->Intermediaire->Transmettre(nullptr, Id, Id, 1, CMessageRequete, {}), Exception,
              String(RS_CanalFerme));
  OuvreurClient->Intermediaire->Transmettre(nullptr, Id, Id, 0, CAutorisationsRetrait, {});
  EXPECT_FALSE(OuvreurClient->Connait(OuvreurServeur->Interlocuteur->GetIdentifiant()));
}

// Both ends of a TCP channel watch it: the one whose period ends first sends the empty batch, and the
// listener, hearing it, starts its period again.
TEST_F(TEssaiIntermediaire, UnCanalInactifEnvoieUnLotVideToutesLesTroisMinutes) {
  Relier();
  ASSERT_TRUE(Servir([&] { return OuvreurClient->Connait(OuvreurServeur->Interlocuteur->GetIdentifiant()); }));
  Avancer(1);
  const auto Recus = [&] {
    return OuvreurServeur->Enregistreur.CorpsRecus() + OuvreurClient->Enregistreur.CorpsRecus();
  };
  OuvreurServeur->Enregistreur.Vider();
  OuvreurClient->Enregistreur.Vider();
  Avancer(DelaiInactiviteCanal - 2000);
  EXPECT_TRUE(Recus().isEmpty());
  Avancer(DelaiInactiviteCanal);
  ASSERT_TRUE(Servir([&] { return !Recus().isEmpty(); }));
  EXPECT_EQ(Recus()[0].size(), 8);
  EXPECT_NE(OuvreurClient->Intermediaire->Canal(), CanalAucun);
}

// What the client hears does not put off its own keep-alive: an idle client speaks once a period, which is how
// the listener tells it from a peer gone silent.
TEST_F(TEssaiIntermediaire, UnClientInactifParleAChaquePeriodeMemeQuandLEcouteParle) {
  Relier();
  const TGUID IdServeur = OuvreurServeur->Interlocuteur->GetIdentifiant();
  const TGUID IdClient = OuvreurClient->Interlocuteur->GetIdentifiant();
  ASSERT_TRUE(Servir([&] { return OuvreurClient->Connait(IdServeur) && OuvreurServeur->Connait(IdClient); }));
  Avancer(1);
  // Half a period on, the listener speaks.
  Avancer(DelaiInactiviteCanal / 2);
  OuvreurClient->Enregistreur.Vider();
  // A response that no exchange awaits: the client hears it and answers nothing.
  OuvreurServeur->Enregistreur.Vider();
  OuvreurServeur->Intermediaire->Transmettre(nullptr, IdServeur, IdClient, 12345,
                                             CMessageChiffrementInitial | CMessageReponse | CMessageRoutageSilencieux,
                                             EcrireChargeReponse({false, {}}));
  ASSERT_TRUE(Servir([&] { return !OuvreurClient->Enregistreur.CorpsRecus().isEmpty(); }));
  ServirPendant(200);
  ASSERT_TRUE(OuvreurServeur->Enregistreur.CorpsRecus().isEmpty());
  ASSERT_NE(OuvreurClient->Intermediaire->Canal(), CanalAucun);
  // The client's period, counted from before it heard the listener, ends first.
  Avancer(DelaiInactiviteCanal / 2);
  ASSERT_TRUE(Servir([&] { return !OuvreurServeur->Enregistreur.CorpsRecus().isEmpty(); }));
  EXPECT_EQ(OuvreurServeur->Enregistreur.CorpsRecus()[0].size(), 8);
}

TEST_F(TEssaiIntermediaire, UnPairMuetEstRejeteApresTroisMinutes) {
  Relier(false);
  Avancer(1);
  EXPECT_EQ(OuvreurClient->SansDonnees->size(), 1);
  Avancer(DelaiInactiviteCanal);
  ASSERT_TRUE(Servir([&] { return OuvreurClient->Intermediaire->Canal() == CanalAucun; }));
  EXPECT_TRUE(OuvreurClient->SansDonnees->isEmpty());
  ASSERT_TRUE(Servir(OuvreurServeur->Enregistreur, u"fermeture"_s));
}

}  // namespace
