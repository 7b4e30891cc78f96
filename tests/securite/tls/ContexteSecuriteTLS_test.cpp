#include "securite/tls/ContexteSecuriteTLS.h"

#include "support/Environnement.h"
#include "support/ChaineEssai.h"
#include "support/Leve.h"
#include "plateforme/Exceptions.h"
#include "securite/certificats/MagasinCertificats.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using enum TypeEtatContexteTLS;

constexpr Cardinal ExigencesClient = ISC_REQ_REPLAY_DETECT | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_CONFIDENTIALITY | ISC_REQ_STREAM;
constexpr Cardinal ExigencesServeur = ASC_REQ_REPLAY_DETECT | ASC_REQ_SEQUENCE_DETECT | ASC_REQ_CONFIDENTIALITY | ASC_REQ_STREAM;

// A root in the machine's "ROOT" store and a server certificate it issued.
class ContexteSecuriteTLS : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    FRacine = CreerCertificatSigne(OptionsAutorite("Racine essai"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(FRacine), {});
    FServeur = CreerCertificatSigne(OptionsServeur(), FRacine.get());
  }

  IRef<IContexteSecuriteTLS> Client(const String& ANom = u"localhost"_s) {
    return CreerContexteSecuriteTLS(CreerIdentificationTLSClient(ANom, false, nullptr, ExigencesClient));
  }
  IRef<IContexteSecuriteTLS> Serveur() {
    return CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(CreerCertificat(FServeur), false, ExigencesServeur));
  }

  static void Pomper(IContexteSecuriteTLS& A, IContexteSecuriteTLS& B) {
    for (bool deplace = true; deplace;) {
      const TBytes versB = A.GetDonneesAEnvoyer();
      if (!versB.isEmpty())
        B.TraiterDonneesRecues(versB);
      const TBytes versA = B.GetDonneesAEnvoyer();
      if (!versA.isEmpty())
        A.TraiterDonneesRecues(versA);
      deplace = !versB.isEmpty() || !versA.isEmpty();
    }
  }

  PContexteCertificat FRacine;
  PContexteCertificat FServeur;
};

const QString EchecTls = u"Impossible de sécuriser l'échange avec TLS (0x"_s;

} // namespace

// A whole exchange, with a handshake message cut into single bytes and two records read at once.
TEST_F(ContexteSecuriteTLS, EchangeEnMemoire) {
  const IRef<IContexteSecuriteTLS> client = Client();
  const IRef<IContexteSecuriteTLS> serveur = Serveur();
  EXPECT_EQ(client->GetEtat(), ectCree);
  client->DemarrerNegociation();
  serveur->DemarrerNegociation();
  EXPECT_EQ(client->GetEtat(), ectNegociation);
  const TBytes bonjour = client->GetDonneesAEnvoyer();
  ASSERT_GT(bonjour.size(), 2);
  for (qsizetype i = 0; i + 1 < bonjour.size(); ++i)
    ASSERT_FALSE(serveur->TraiterDonneesRecues(bonjour.mid(i, 1))) << i;
  EXPECT_TRUE(serveur->GetDonneesAEnvoyer().isEmpty());
  EXPECT_TRUE(serveur->TraiterDonneesRecues(bonjour.right(1)));
  client->TraiterDonneesRecues(serveur->GetDonneesAEnvoyer());
  Pomper(*client, *serveur);
  EXPECT_EQ(client->GetEtat(), ectEtabli);
  EXPECT_EQ(serveur->GetEtat(), ectEtabli);
  bool obsolete = true;
  EXPECT_EQ(client->GetDescriptionProtocole(obsolete), u"TLS 1.3, TLS_AES_256_GCM_SHA384 (0x1302)"_s);
  EXPECT_FALSE(obsolete);

  client->ChiffrerDonnees("un ");
  client->ChiffrerDonnees(TBytes(40000, 'x'));
  TBytes deux = client->GetDonneesAEnvoyer();
  EXPECT_FALSE(serveur->TraiterDonneesRecues(deux.left(deux.size() - 1)));
  EXPECT_TRUE(serveur->TraiterDonneesRecues(deux.right(1)));
  EXPECT_EQ(serveur->GetDonneesRecues(), "un " + TBytes(40000, 'x'));
  EXPECT_TRUE(serveur->GetDonneesRecues().isEmpty());

  client->Fermer();
  EXPECT_EQ(client->GetEtat(), ectFerme);
  EXPECT_TRUE(serveur->TraiterDonneesRecues(client->GetDonneesAEnvoyer()));
  EXPECT_EQ(serveur->GetEtat(), ectFerme);
  serveur->Fermer();
  EXPECT_EQ(serveur->GetEtat(), ectFerme);
  // A closed context negotiates again.
  client->DemarrerNegociation();
  EXPECT_EQ(client->GetEtat(), ectNegociation);
}

TEST_F(ContexteSecuriteTLS, Etats) {
  const IRef<IContexteSecuriteTLS> client = Client();
  EXPECT_LEVE(client->ChiffrerDonnees("x"), Exception,
              CommencePar(u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est "
                          u"pas dans l'état attendu (0)."_s));
  EXPECT_EQ(client->GetEtat(), ectAbandonne);
  EXPECT_LEVE(client->DemarrerNegociation(), Exception, CommencePar(u"L'échange ne peut pas"_s) && Contient(u"(5)."_s));

  const IRef<IContexteSecuriteTLS> negociant = Client();
  negociant->DemarrerNegociation();
  EXPECT_LEVE(negociant->Fermer(), Exception, CommencePar(u"L'échange ne peut pas"_s) && Contient(u"(1)."_s));
  EXPECT_EQ(negociant->GetEtat(), ectAbandonne);
  EXPECT_TRUE(negociant->GetDonneesAEnvoyer().isEmpty());
  bool obsolete = false;
  EXPECT_LEVE(negociant->GetDescriptionProtocole(obsolete), Exception, CommencePar(EchecTls));

  // Garbage instead of a server's answer.
  const IRef<IContexteSecuriteTLS> trompe = Client();
  trompe->DemarrerNegociation();
  EXPECT_LEVE(trompe->TraiterDonneesRecues(TBytes(64, '\x42')), Exception,
              CommencePar(EchecTls) && Contient(u"wrong version number"_s));
  EXPECT_EQ(trompe->GetEtat(), ectAbandonne);
}

// The client checks the server's name and roots: only the machine's roots and the system's are trusted.
TEST_F(ContexteSecuriteTLS, VerificationDuServeur) {
  struct TCas {
    const char* Nom;
    QString Attendu;
  } cas[] = {{"localhost", {}}, {"127.0.0.1", {}}, {"autre.norvik.test", u"hostname mismatch"_s}};
  for (const TCas& c : cas) {
    const IRef<IContexteSecuriteTLS> client = Client(QString::fromLatin1(c.Nom));
    const IRef<IContexteSecuriteTLS> serveur = Serveur();
    client->DemarrerNegociation();
    serveur->DemarrerNegociation();
    if (c.Attendu.isEmpty()) {
      Pomper(*client, *serveur);
      EXPECT_EQ(client->GetEtat(), ectEtabli) << c.Nom;
    } else
      EXPECT_LEVE(Pomper(*client, *serveur), Exception, CommencePar(EchecTls) && Contient(c.Attendu));
  }
  QDir(Chemin(u"machine/certificats/ROOT"_s)).removeRecursively();
  const IRef<IContexteSecuriteTLS> client = Client();
  const IRef<IContexteSecuriteTLS> serveur = Serveur();
  client->DemarrerNegociation();
  serveur->DemarrerNegociation();
  EXPECT_LEVE(Pomper(*client, *serveur), Exception,
              CommencePar(EchecTls) && Contient(u"unable to get local issuer certificate"_s));
}

// The server asked again for a client certificate after the retry without one: the message names the
// authority of the server's certificate.
TEST_F(ContexteSecuriteTLS, CertificatClientIntrouvable) {
  const IRef<IInfoIdentificationTLS> sansCertificat = CreerIdentificationTLSClient(
      u"localhost"_s, false, nullptr, ExigencesClient | ISC_REQ_USE_SUPPLIED_CREDS);
  EXPECT_LEVE(sansCertificat->IdentificationPourCertificatClient(nullptr), Exception,
              CommencePar(u"Impossible de trouver un certificat client pour poursuivre l'échange TLS - Autorité de "
                          u"certification : "_s));
  const IRef<IInfoIdentificationTLS> serveur =
      CreerIdentificationTLSServeur(CreerCertificat(FServeur), false, ExigencesServeur);
  EXPECT_LEVE(serveur->IdentificationPourCertificatClient(nullptr), Exception,
              CommencePar(u"On ne gère pas encore côté serveur la présence d'un certificat client."_s));
}

namespace {

// `openssl s_server` on a free loopback port, answering each line reversed; stopped with the object.
class TServeurOpenssl {
public:
  TServeurOpenssl(const QString& ADossier, const PContexteCertificat& ACertificat, const QString& AVersion) {
    EcrirePem(ACertificat, ADossier + u"/serveur.pem"_s, ADossier + u"/serveur.key"_s);
    FProcessus.setProcessChannelMode(QProcess::MergedChannels);
    FProcessus.start(u"openssl"_s, {u"s_server"_s, u"-accept"_s, u"127.0.0.1:0"_s, u"-cert"_s,
                                    ADossier + u"/serveur.pem"_s, u"-key"_s, ADossier + u"/serveur.key"_s, AVersion,
                                    u"-rev"_s, u"-naccept"_s, u"1"_s});
    const QRegularExpression accepte(u"ACCEPT 127\\.0\\.0\\.1:(\\d+)"_s);
    QString sortie;
    while (Port == 0 && FProcessus.waitForReadyRead(10000)) {
      sortie += QString::fromUtf8(FProcessus.readAll());
      if (const QRegularExpressionMatch trouve = accepte.match(sortie); trouve.hasMatch())
        Port = trouve.captured(1).toUShort();
    }
  }
  ~TServeurOpenssl() {
    FProcessus.kill();
    FProcessus.waitForFinished(5000);
  }

  quint16 Port = 0;

private:
  QProcess FProcessus;
};

// A blocking loopback connection that the test drives through the context.
class TConnexion {
public:
  explicit TConnexion(quint16 APort) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(APort);
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Connectee = ::connect(FSocket, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) == 0;
  }
  ~TConnexion() { ::close(FSocket); }

  void Envoyer(IContexteSecuriteTLS& AContexte) {
    const TBytes octets = AContexte.GetDonneesAEnvoyer();
    if (!octets.isEmpty()) {
      ASSERT_EQ(::send(FSocket, octets.constData(), octets.size(), MSG_NOSIGNAL), octets.size());
    }
  }
  // Sends, then gives the context what arrives until ATermine or 10 s of silence.
  void Echanger(IContexteSecuriteTLS& AContexte, const std::function<bool()>& ATermine) {
    Envoyer(AContexte);
    pollfd attente{FSocket, POLLIN, 0};
    char tampon[4096];
    while (!ATermine() && ::poll(&attente, 1, 10000) == 1) {
      const ssize_t lu = ::recv(FSocket, tampon, sizeof tampon, 0);
      if (lu <= 0)
        return;
      AContexte.TraiterDonneesRecues(TBytes(tampon, lu));
      Envoyer(AContexte);
    }
  }

  bool Connectee = false;

private:
  int FSocket = -1;
};

} // namespace

// Handshake and data with a real peer, in both versions; a server certificate that fails the client's check
// gives the check's verdict.
TEST_F(ContexteSecuriteTLS, AvecOpensslSServer) {
  const PContexteCertificat autreRacine = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
  struct TCas {
    const char* Nom;
    QString Version;
    PContexteCertificat Certificat;
    QString Attendu;
  } cas[] = {
      {"localhost", u"-tls1_2"_s, FServeur, u"TLS 1.2, TLS_ECDHE_ECDSA_WITH_AES_256_GCM_SHA384 (0xC02C)"_s},
      {"localhost", u"-tls1_3"_s, FServeur, u"TLS 1.3, TLS_AES_256_GCM_SHA384 (0x1302)"_s},
      {"autre.norvik.test", u"-tls1_3"_s, FServeur, u"hostname mismatch"_s},
      {"localhost", u"-tls1_2"_s, CreerCertificatSigne(OptionsServeur("localhost", -3 * 86400, 86400), FRacine.get()),
       u"certificate has expired"_s},
      {"localhost", u"-tls1_3"_s, CreerCertificatSigne(OptionsServeur(), autreRacine.get()),
       u"unable to get local issuer certificate"_s},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Attendu.toStdString());
    TServeurOpenssl serveur(Environnement.Dossier.path(), c.Certificat, c.Version);
    ASSERT_NE(serveur.Port, 0);
    TConnexion connexion(serveur.Port);
    ASSERT_TRUE(connexion.Connectee);
    const IRef<IContexteSecuriteTLS> client = Client(QString::fromLatin1(c.Nom));
    client->DemarrerNegociation();
    const auto etabli = [&] { return client->GetEtat() != ectNegociation; };
    if (!c.Attendu.startsWith(u"TLS"_s)) {
      EXPECT_LEVE(connexion.Echanger(*client, etabli), Exception, CommencePar(EchecTls) && Contient(c.Attendu));
      EXPECT_EQ(client->GetEtat(), ectAbandonne);
      continue;
    }
    connexion.Echanger(*client, etabli);
    ASSERT_EQ(client->GetEtat(), ectEtabli);
    bool obsolete = true;
    EXPECT_EQ(client->GetDescriptionProtocole(obsolete), c.Attendu);
    EXPECT_FALSE(obsolete);
    client->ChiffrerDonnees("Bonjour serveur\n");
    TBytes recu;
    connexion.Echanger(*client, [&] {
      recu += client->GetDonneesRecues();
      return recu.contains('\n');
    });
    EXPECT_EQ(recu, "ruevres ruojnoB\n");
    client->Fermer();
    connexion.Envoyer(*client);
    EXPECT_EQ(client->GetEtat(), ectFerme);
  }
}
