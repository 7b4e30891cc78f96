/*
 * Drives the TLS context through its byte-buffer interface: one side's GetDonneesAEnvoyer gives
 * what the other side's TraiterDonneesRecues takes, so a client and a server can talk without a
 * socket. The fixture supplies the certificates and both kinds of context, and Pomper carries
 * bytes between two of them until they fall silent. The last test swaps the in-memory server for a
 * real `openssl s_server` process, reached over a loopback connection that feeds the same two
 * methods. Throughout, the state returned by GetEtat shows where a context stands, and a failed or
 * misplaced call leaves it abandoned.
 */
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

constexpr Cardinal ExigencesClient = ISC_REQ_REPLAY_DETECT | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_CONFIDENTIALITY |
                                     ISC_REQ_STREAM;
constexpr Cardinal ExigencesServeur = ASC_REQ_REPLAY_DETECT | ASC_REQ_SEQUENCE_DETECT | ASC_REQ_CONFIDENTIALITY |
                                      ASC_REQ_STREAM;

// A root in the machine's "ROOT" store and a server certificate it issued.
class ContexteSecuriteTLS : public TEssaiEnvironnementPrive {
protected:
  // The root has to be in the store before a client negotiates, since the client looks for the
  // issuer there. The server certificate is signed directly by that root, so no intermediate is
  // needed to complete its chain.
  void SetUp() override {
    FRacine = CreerCertificatSigne(OptionsAutorite("Racine essai"));
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(FRacine), {});
    FServeur = CreerCertificatSigne(OptionsServeur(), FRacine.get());
  }

  // ANom is the name the client expects in the server's certificate; a test passes another one to
  // provoke a mismatch.
  IRef<IContexteSecuriteTLS> Client(const String& ANom = u"localhost"_s) {
    return CreerContexteSecuriteTLS(CreerIdentificationTLSClient(ANom, false, nullptr, ExigencesClient));
  }
  IRef<IContexteSecuriteTLS> Serveur() {
    return CreerContexteSecuriteTLS(CreerIdentificationTLSServeur(CreerCertificat(FServeur), false, ExigencesServeur));
  }

  // Alternates both directions until a full round moves nothing: if A sends and B has no answer,
  // Deplace is still true and one more round runs, which ends the loop once both buffers are
  // empty. An exception from either side passes straight through, which the tests of refused
  // certificates rely on.
  static void Pomper(IContexteSecuriteTLS& A, IContexteSecuriteTLS& B) {
    for (bool Deplace = true; Deplace;) {
      const TBytes VersB = A.GetDonneesAEnvoyer();
      if (!VersB.isEmpty()) B.TraiterDonneesRecues(VersB);
      const TBytes VersA = B.GetDonneesAEnvoyer();
      if (!VersA.isEmpty()) A.TraiterDonneesRecues(VersA);
      Deplace = !VersB.isEmpty() || !VersA.isEmpty();
    }
  }

  PContexteCertificat FRacine;
  PContexteCertificat FServeur;
};

// Stops just before the error code, so that the tests fix the wording and leave the code free; the
// precise reason is matched separately with Contient.
const QString EchecTls = u"Impossible de sécuriser l'échange avec TLS (0x"_s;

}  // namespace

// A whole exchange, with a handshake message cut into single bytes and two records read at once.
TEST_F(ContexteSecuriteTLS, EchangeEnMemoire) {
  const IRef<IContexteSecuriteTLS> LClient = Client();
  const IRef<IContexteSecuriteTLS> LServeur = Serveur();
  EXPECT_EQ(LClient->GetEtat(), ectCree);
  LClient->DemarrerNegociation();
  LServeur->DemarrerNegociation();
  EXPECT_EQ(LClient->GetEtat(), ectNegociation);
  const TBytes Bonjour = LClient->GetDonneesAEnvoyer();
  // The message must be long enough for the cut below to leave a real incomplete part.
  ASSERT_GT(Bonjour.size(), 2);
  for (qsizetype I = 0; I + 1 < Bonjour.size(); ++I)
    ASSERT_FALSE(LServeur->TraiterDonneesRecues(Bonjour.mid(I, 1))) << I;
  // The server must stay silent until the whole message is there; the last byte then turns the
  // answer to true.
  EXPECT_TRUE(LServeur->GetDonneesAEnvoyer().isEmpty());
  EXPECT_TRUE(LServeur->TraiterDonneesRecues(Bonjour.right(1)));
  LClient->TraiterDonneesRecues(LServeur->GetDonneesAEnvoyer());
  Pomper(*LClient, *LServeur);
  EXPECT_EQ(LClient->GetEtat(), ectEtabli);
  EXPECT_EQ(LServeur->GetEtat(), ectEtabli);
  // Starts at the opposite of the expected value, so the check below also proves that the call
  // writes it.
  bool Obsolete = true;
  EXPECT_EQ(LClient->GetDescriptionProtocole(Obsolete), u"TLS 1.3, TLS_AES_256_GCM_SHA384 (0x1302)"_s);
  EXPECT_FALSE(Obsolete);

  LClient->ChiffrerDonnees("un ");
  // A TLS record holds at most 16384 bytes of plaintext, so 40000 bytes need at least three
  // records (16384 + 16384 + 7232), in addition to the one for the first text.
  LClient->ChiffrerDonnees(TBytes(40000, 'x'));
  TBytes Deux = LClient->GetDonneesAEnvoyer();
  // With only the final byte missing, the answer is false even though the earlier records are
  // whole; that byte alone makes it true.
  EXPECT_FALSE(LServeur->TraiterDonneesRecues(Deux.left(Deux.size() - 1)));
  EXPECT_TRUE(LServeur->TraiterDonneesRecues(Deux.right(1)));
  EXPECT_EQ(LServeur->GetDonneesRecues(), "un " + TBytes(40000, 'x'));
  // Reading empties the buffer: a second call returns nothing rather than the same data.
  EXPECT_TRUE(LServeur->GetDonneesRecues().isEmpty());

  // Closing takes effect at once on this side, without waiting for the peer. The bytes it leaves
  // to send are what closes the server, whose own Fermer is then accepted although it is already
  // closed.
  LClient->Fermer();
  EXPECT_EQ(LClient->GetEtat(), ectFerme);
  EXPECT_TRUE(LServeur->TraiterDonneesRecues(LClient->GetDonneesAEnvoyer()));
  EXPECT_EQ(LServeur->GetEtat(), ectFerme);
  LServeur->Fermer();
  EXPECT_EQ(LServeur->GetEtat(), ectFerme);
  // A closed context negotiates again.
  LClient->DemarrerNegociation();
  EXPECT_EQ(LClient->GetEtat(), ectNegociation);
}

// The number in brackets in the message is the state the context was in: 0 when just created, 1
// while negotiating, 5 once abandoned. A call made in the wrong state does more than throw: it
// abandons the context.
TEST_F(ContexteSecuriteTLS, Etats) {
  const IRef<IContexteSecuriteTLS> LClient = Client();
  EXPECT_LEVE(LClient->ChiffrerDonnees("x"), Exception,
              CommencePar(u"L'échange ne peut pas être sécurisé avec TLS car le contexte de sécurité SChannel n'est "
                          u"pas dans l'état attendu (0)."_s));
  EXPECT_EQ(LClient->GetEtat(), ectAbandonne);
  // Unlike a closed context, an abandoned one cannot negotiate again; a new one has to be created.
  EXPECT_LEVE(LClient->DemarrerNegociation(), Exception,
              CommencePar(u"L'échange ne peut pas"_s) && Contient(u"(5)."_s));

  const IRef<IContexteSecuriteTLS> Negociant = Client();
  Negociant->DemarrerNegociation();
  EXPECT_LEVE(Negociant->Fermer(), Exception, CommencePar(u"L'échange ne peut pas"_s) && Contient(u"(1)."_s));
  EXPECT_EQ(Negociant->GetEtat(), ectAbandonne);
  // The opening message queued by DemarrerNegociation is gone too, so nothing of an abandoned
  // exchange can still be sent.
  EXPECT_TRUE(Negociant->GetDonneesAEnvoyer().isEmpty());
  bool Obsolete = false;
  EXPECT_LEVE(Negociant->GetDescriptionProtocole(Obsolete), Exception, CommencePar(EchecTls));

  // Garbage instead of a server's answer.
  const IRef<IContexteSecuriteTLS> Trompe = Client();
  Trompe->DemarrerNegociation();
  // Bytes of 0x42 do not form a TLS record header, and the TLS library's own reason is carried
  // into the message.
  EXPECT_LEVE(Trompe->TraiterDonneesRecues(TBytes(64, '\x42')), Exception,
              CommencePar(EchecTls) && Contient(u"wrong version number"_s));
  EXPECT_EQ(Trompe->GetEtat(), ectAbandonne);
}

// The client checks the server's name and roots: only the machine's roots and the system's are trusted.
TEST_F(ContexteSecuriteTLS, VerificationDuServeur) {
  // An empty Attendu means that the handshake must succeed; otherwise it is a part of the expected
  // error. The certificate is accepted for an IP address as well as for a name.
  struct TCas {
    const char* Nom;
    QString Attendu;
  } Cas[] = {{"localhost", {}}, {"127.0.0.1", {}}, {"autre.norvik.test", u"hostname mismatch"_s}};
  for (const TCas& C : Cas) {
    const IRef<IContexteSecuriteTLS> LClient = Client(QString::fromLatin1(C.Nom));
    const IRef<IContexteSecuriteTLS> LServeur = Serveur();
    LClient->DemarrerNegociation();
    LServeur->DemarrerNegociation();
    if (C.Attendu.isEmpty()) {
      Pomper(*LClient, *LServeur);
      EXPECT_EQ(LClient->GetEtat(), ectEtabli) << C.Nom;
    } else
      EXPECT_LEVE(Pomper(*LClient, *LServeur), Exception, CommencePar(EchecTls) && Contient(C.Attendu));
  }
  // Takes the root away after the successful cases; contexts created from here on no longer find
  // the issuer of the same server certificate.
  QDir(Chemin(u"machine/certificats/ROOT"_s)).removeRecursively();
  const IRef<IContexteSecuriteTLS> LClient = Client();
  const IRef<IContexteSecuriteTLS> LServeur = Serveur();
  LClient->DemarrerNegociation();
  LServeur->DemarrerNegociation();
  EXPECT_LEVE(Pomper(*LClient, *LServeur), Exception,
              CommencePar(EchecTls) && Contient(u"unable to get local issuer certificate"_s));
}

// The server asked again for a client certificate after the retry without one: the message names the
// authority of the server's certificate.
TEST_F(ContexteSecuriteTLS, CertificatClientIntrouvable) {
  // The added flag together with a null certificate represents the retry already made without one,
  // so asking once more has to fail.
  const IRef<IInfoIdentificationTLS> SansCertificat =
      CreerIdentificationTLSClient(u"localhost"_s, false, nullptr, ExigencesClient | ISC_REQ_USE_SUPPLIED_CREDS);
  EXPECT_LEVE(SansCertificat->IdentificationPourCertificatClient(nullptr), Exception,
              CommencePar(u"Impossible de trouver un certificat client pour poursuivre l'échange TLS - Autorité de "
                          u"certification : "_s));
  const IRef<IInfoIdentificationTLS> Serveur =
      CreerIdentificationTLSServeur(CreerCertificat(FServeur), false, ExigencesServeur);
  EXPECT_LEVE(Serveur->IdentificationPourCertificatClient(nullptr), Exception,
              CommencePar(u"On ne gère pas encore côté serveur la présence d'un certificat client."_s));
}

namespace {

// `openssl s_server` on a free loopback port, answering each line reversed; stopped with the object.
class TServeurOpenssl {
public:
  // Port 0 lets the system choose a free port, which is then read from the process's output; both
  // output channels are merged so that the line is found on either. The process accepts a single
  // connection, so each case needs its own server.
  TServeurOpenssl(const QString& ADossier, const PContexteCertificat& ACertificat, const QString& AVersion) {
    EcrirePem(ACertificat, ADossier + u"/serveur.pem"_s, ADossier + u"/serveur.key"_s);
    FProcessus.setProcessChannelMode(QProcess::MergedChannels);
    FProcessus.start(u"openssl"_s,
                     {u"s_server"_s, u"-accept"_s, u"127.0.0.1:0"_s, u"-cert"_s, ADossier + u"/serveur.pem"_s,
                      u"-key"_s, ADossier + u"/serveur.key"_s, AVersion, u"-rev"_s, u"-naccept"_s, u"1"_s});
    const QRegularExpression Accepte(u"ACCEPT 127\\.0\\.0\\.1:(\\d+)"_s);
    QString Sortie;
    // Ends without a port if the process stops or stays silent for 30 s; Port is then still 0,
    // which the test checks.
    while (Port == 0 && FProcessus.waitForReadyRead(30000)) {
      Sortie += QString::fromUtf8(FProcessus.readAll());
      if (const QRegularExpressionMatch Trouve = Accepte.match(Sortie); Trouve.hasMatch())
        Port = Trouve.captured(1).toUShort();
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
  // A constructor cannot use the fatal ASSERT macros, so the outcome is kept in Connectee for the
  // test to check.
  explicit TConnexion(quint16 APort) {
    FSocket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in Adresse{};
    Adresse.sin_family = AF_INET;
    Adresse.sin_port = htons(APort);
    Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Connectee = ::connect(FSocket, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse) == 0;
  }
  ~TConnexion() { ::close(FSocket); }

  void Envoyer(IContexteSecuriteTLS& AContexte) {
    const TBytes Octets = AContexte.GetDonneesAEnvoyer();
    if (!Octets.isEmpty()) {
      // MSG_NOSIGNAL turns a connection closed by the peer into an error result instead of a
      // SIGPIPE that would end the whole test program.
      ASSERT_EQ(::send(FSocket, Octets.constData(), Octets.size(), MSG_NOSIGNAL), Octets.size());
    }
  }
  // Sends, then gives the context what arrives until ATermine or 10 s of silence.
  void Echanger(IContexteSecuriteTLS& AContexte, const std::function<bool()>& ATermine) {
    Envoyer(AContexte);
    pollfd Attente{FSocket, POLLIN, 0};
    char Tampon[4096];
    // ATermine is called before each wait, so a condition already met does not cost 10 s. It may
    // also do work, as the callback that collects the answer does.
    while (!ATermine() && ::poll(&Attente, 1, 10000) == 1) {
      const ssize_t Lu = ::recv(FSocket, Tampon, sizeof Tampon, 0);
      // Zero means that the peer closed, a negative value an error; the caller's checks on the
      // context then tell what was missing.
      if (Lu <= 0) return;
      AContexte.TraiterDonneesRecues(TBytes(Tampon, Lu));
      Envoyer(AContexte);
    }
  }

  bool Connectee = false;

private:
  int FSocket = -1;
};

}  // namespace

// Handshake and data with a real peer, in both versions; a server certificate that fails the client's check
// gives the check's verdict.
TEST_F(ContexteSecuriteTLS, AvecOpensslSServer) {
  const PContexteCertificat AutreRacine = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
  // Attendu serves two purposes: text starting with "TLS" is the protocol description of a
  // successful exchange, anything else a part of the error. The expired certificate begins 3 ×
  // 86400 s before now and lasts 86400 s, so it ended two days ago.
  struct TCas {
    const char* Nom;
    QString Version;
    PContexteCertificat Certificat;
    QString Attendu;
  } Cas[] = {
      {"localhost", u"-tls1_2"_s, FServeur, u"TLS 1.2, TLS_ECDHE_ECDSA_WITH_AES_256_GCM_SHA384 (0xC02C)"_s},
      {"localhost", u"-tls1_3"_s, FServeur, u"TLS 1.3, TLS_AES_256_GCM_SHA384 (0x1302)"_s},
      {"autre.norvik.test", u"-tls1_3"_s, FServeur, u"hostname mismatch"_s},
      {"localhost", u"-tls1_2"_s, CreerCertificatSigne(OptionsServeur("localhost", -3 * 86400, 86400), FRacine.get()),
       u"certificate has expired"_s},
      {"localhost", u"-tls1_3"_s, CreerCertificatSigne(OptionsServeur(), AutreRacine.get()),
       u"unable to get local issuer certificate"_s},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Attendu.toStdString());
    TServeurOpenssl Serveur(Environnement.Dossier.path(), C.Certificat, C.Version);
    ASSERT_NE(Serveur.Port, 0);
    TConnexion Connexion(Serveur.Port);
    ASSERT_TRUE(Connexion.Connectee);
    const IRef<IContexteSecuriteTLS> LClient = Client(QString::fromLatin1(C.Nom));
    LClient->DemarrerNegociation();
    // True as soon as negotiation is over, whatever the outcome; the state is checked afterwards.
    const auto Etabli = [&] { return LClient->GetEtat() != ectNegociation; };
    if (!C.Attendu.startsWith(u"TLS"_s)) {
      EXPECT_LEVE(Connexion.Echanger(*LClient, Etabli), Exception, CommencePar(EchecTls) && Contient(C.Attendu));
      EXPECT_EQ(LClient->GetEtat(), ectAbandonne);
      continue;
    }
    Connexion.Echanger(*LClient, Etabli);
    ASSERT_EQ(LClient->GetEtat(), ectEtabli);
    bool Obsolete = true;
    EXPECT_EQ(LClient->GetDescriptionProtocole(Obsolete), C.Attendu);
    EXPECT_FALSE(Obsolete);
    // The peer reverses line by line, so the newline is needed to get an answer, and it also marks
    // the end of that answer.
    LClient->ChiffrerDonnees("Bonjour serveur\n");
    TBytes Recu;
    Connexion.Echanger(*LClient, [&] {
      Recu += LClient->GetDonneesRecues();
      return Recu.contains('\n');
    });
    EXPECT_EQ(Recu, "ruevres ruojnoB\n");
    LClient->Fermer();
    // No exchange loop is running any more, so the closing bytes have to be sent explicitly.
    Connexion.Envoyer(*LClient);
    EXPECT_EQ(LClient->GetEtat(), ectFerme);
  }
}
