// Against the local SMTP server (aiosmtpd): transports, authentications and failures of a whole dialogue.
#include "courrier/smtp/ClientSmtp.h"

#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/Leve.h"
#include "support/PairSmtpMemoire.h"

#include <gtest/gtest.h>

#include <QJsonArray>

namespace {

// Fixture for dialogues over real connections to a server on localhost. The tests start a
// TServeurSmtpEssai, run Envoyer against its port, then compare what the callback collected with
// the events the server reports.
class ClientSmtp : public TEssaiEnvironnementPrive {
protected:
  // A server certificate for localhost under a root of the ROOT store, in serveur.pem and cle.pem.
  void SetUp() override {
    // The root goes into the ROOT store so that the client accepts serveur.pem, which it signs.
    // Without it, the encrypted cases of TransportsEtAuthentifications would fail like the unknown
    // root of PasDIdentificationSansChiffrementSur.
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(FRacine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), FRacine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
  }

  // AMode is "aucun", "starttls" or "implicite". The certificate and key are passed in each mode,
  // even when no encryption is used.
  QStringList OptionsTls(const char* AMode) const {
    return {u"--tls"_s, QString::fromLatin1(AMode), u"--certificat"_s, Chemin(u"serveur.pem"_s),
            u"--cle"_s, Chemin(u"cle.pem"_s)};
  }

  // Initialised with the fixture object, hence before SetUp signs the server certificate with it.
  // One test reuses it to sign a certificate for another name.
  const PContexteCertificat FRacine = CreerCertificatSigne(OptionsAutorite("Racine essai smtp"));

  // The two flags select the transport: true/false talks in clear, false/false asks for STARTTLS,
  // false/true encrypts from the first byte. The time-out of 5000 keeps a blocked dialogue from
  // holding up the test for long.
  static TypeConfigSmtp Config(quint16 APort, bool ASansChiffrement = true, bool ATLSImplicite = false) {
    TypeConfigSmtp Resultat;
    Resultat.NomServeur = u"localhost"_s;
    Resultat.PortTcpServeur = APort;
    Resultat.NomClient = u"poste.essai"_s;
    Resultat.SansChiffrement = ASansChiffrement;
    Resultat.TLSImplicite = ATLSImplicite;
    Resultat.TimeOut = 5000;
    Resultat.Confirmes = true;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }

  // Works on its own copy of the settings. VerifierTracesMasquees looks for these same
  // credentials, so changing the login or the password here means changing its list too.
  static TypeConfigSmtp AvecMotDePasse(TypeConfigSmtp AConfig, const String& AMotDePasse = u"secret"_s) {
    AConfig.AvecAuthentification = true;
    AConfig.Identifiant.SetValeur(u"alice"_s);
    AConfig.MotDePasse.SetValeur(AMotDePasse);
    return AConfig;
  }

  // Runs a whole dialogue and returns once EnvoyerTout is done. The callback supplies the mails
  // and gathers successes, failures, errors and traces; it outlives the client, which is destroyed
  // on return.
  static IRef<TCallBackEssai> Envoyer(const TypeConfigSmtp& AConfig, const TypeCourriersSmtp& ACourriers) {
    const IRef<TCallBackEssai> CallBack = Creer<TCallBackEssai>(ACourriers);
    const TPossede<TClientSmtp> Client(new TClientSmtp(AConfig, CallBack, false));
    Client->EnvoyerTout();
    return CallBack;
  }
};

// Credentials leave only masked in the traces.
void VerifierTracesMasquees(const QStringList& ATraces, const char* ACas) {
  const QString Tout = ATraces.join(u'\n');
  // AUTH carries credentials in base64, which hides nothing, so encoded strings are searched for
  // along with the plain password.
  for (const char* Secret : {"secret", "c2VjcmV0", "AGCosOOtRXHhM2JgsP==", "YWxpY2U="})
    EXPECT_FALSE(Tout.contains(QString::fromLatin1(Secret))) << ACas << " : " << Secret;
  // Requires the mask itself, otherwise a dialogue that traced no credentials at all would pass
  // the checks above.
  EXPECT_TRUE(Tout.contains(u"********"_s)) << ACas;
}

}  // namespace

// Each transport and password mechanism carries two mails that the server reads back intact: subject
// encoded, attachment unchanged, lines within the limit.
TEST_F(ClientSmtp, TransportsEtAuthentifications) {
  // The client takes PLAIN when the server offers it; excluding PLAIN in the STARTTLS case is what
  // brings LOGIN into play.
  const struct {
    const char* Nom;
    const char* Tls;
    bool SansChiffrement;
    bool Implicite;
    const char* Exclure;
    const char* Mecanisme;
  } Cas[] = {
      {"en clair", "aucun", true, false, nullptr, "PLAIN"},
      {"STARTTLS", "starttls", false, false, "PLAIN", "LOGIN"},
      {"TLS implicite", "implicite", false, true, nullptr, "PLAIN"},
  };
  TBytes PieceJointe;
  // As 7 and 256 share no factor, each run of 256 steps gives every byte value once: 3000 bytes
  // hold eleven full cycles, with line breaks, dots and zeros among them. For I = 37, 259 % 256
  // gives 3.
  for (int I = 0; I < 3000; ++I)
    PieceJointe.append(char(I * 7 % 256));
  // Accents and length together force the subject to be both encoded and folded; the server must
  // give back exactly this text.
  const String Objet = u"Relevé de l'été — n° 5 : très long objet qui dépasse la ligne, vraiment très très long"_s;
  for (const auto& LCas : Cas) {
    QStringList Options = OptionsTls(LCas.Tls) << u"--auth"_s;
    if (LCas.Exclure) Options << u"--exclure"_s << QString::fromLatin1(LCas.Exclure);
    // A new server for each case, so no event of an earlier case is left to be read.
    TServeurSmtpEssai Serveur(Options);
    const IRef<TCallBackEssai> CallBack =
        Envoyer(AvecMotDePasse(Config(Serveur.Port(), LCas.SansChiffrement, LCas.Implicite)),
                {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s}, Objet, PieceJointe),
                 CourrierEssai(u"m2"_s, {u"zoe@exemple.fr"_s, u"bob@exemple.fr"_s})});
    EXPECT_EQ(CallBack->Erreurs, QStringList()) << LCas.Nom;
    EXPECT_TRUE(CallBack->Echecs.isEmpty()) << LCas.Nom;
    EXPECT_EQ(CallBack->Succes, QStringList({u"m1"_s, u"m2"_s})) << LCas.Nom;
    // Events are consumed in the order they occurred: the authentication, then one for each mail.
    // The calls to Evenement below rely on that order.
    const QJsonObject Auth = Serveur.Evenement();
    EXPECT_EQ(Auth[u"auth"_s].toString(), QString::fromLatin1(LCas.Mecanisme)) << LCas.Nom;
    EXPECT_EQ(Auth[u"login"_s].toString(), u"alice"_s) << LCas.Nom;
    const QJsonObject Premier = Serveur.Evenement();
    EXPECT_EQ(Premier[u"de"_s].toString(), u"moi@exemple.fr"_s) << LCas.Nom;
    EXPECT_EQ(Premier[u"objet"_s].toString(), Objet) << LCas.Nom;
    EXPECT_TRUE(Premier[u"html"_s].toString().contains(u"<p>Bonjour</p>"_s)) << LCas.Nom;
    const QJsonArray Pieces = Premier[u"pieces"_s].toArray();
    ASSERT_EQ(Pieces.size(), 1) << LCas.Nom;
    EXPECT_EQ(Pieces[0].toArray()[0].toString(), u"donnees.bin"_s) << LCas.Nom;
    EXPECT_EQ(QByteArray::fromBase64(Pieces[0].toArray()[1].toString().toLatin1()), PieceJointe) << LCas.Nom;
    // 998 characters, line end excluded, is the longest line the Internet message format allows.
    EXPECT_LE(Premier[u"longueurMax"_s].toInt(), 998) << LCas.Nom;
    const QJsonObject Second = Serveur.Evenement();
    // The mail names zoe before bob, but the event lists bob first: the expected order is not that
    // of the mail.
    EXPECT_EQ(Second[u"a"_s].toArray(), QJsonArray({u"bob@exemple.fr"_s, u"zoe@exemple.fr"_s})) << LCas.Nom;
    VerifierTracesMasquees(CallBack->Traces, LCas.Nom);
    // One line of TLS information for each encrypted session, none in clear. The prefix stops at
    // "1." so that the minor version stays free.
    EXPECT_EQ(CallBack->Traces.filter(u"Info TLS : TLS 1."_s).size(), LCas.SansChiffrement ? 0 : 1) << LCas.Nom;
  }
}

// A refused recipient fails its mail with the server's reply; the next mail goes after RSET.
TEST_F(ClientSmtp, DestinataireRefuse) {
  TServeurSmtpEssai Serveur;
  const IRef<TCallBackEssai> CallBack =
      Envoyer(Config(Serveur.Port()), {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s, u"refuse@exemple.fr"_s}),
                                       CourrierEssai(u"m2"_s, {u"lea@exemple.fr"_s})});
  ASSERT_EQ(CallBack->Echecs.size(), 1);
  EXPECT_EQ(CallBack->Echecs[0].second, u"m1"_s);
  // The failure text starts with the client's own message, then a line break, then the server's
  // reply; what follows the code is left open.
  EXPECT_TRUE(CallBack->Echecs[0].first.startsWith(ClientSmtp_RS_EchecEchange.Chaine() + u"\r\n550 5.1.1"_s))
      << CallBack->Echecs[0].first.toStdString();
  EXPECT_EQ(CallBack->Succes, QStringList({u"m2"_s}));
  EXPECT_TRUE(CallBack->Erreurs.isEmpty());
  EXPECT_EQ(CallBack->Traces.filter(u">> RSET"_s).size(), 1);
  // The only delivered mail is m2. The first one had lea as an accepted recipient too, but a
  // single refusal stops the whole mail, so she does not receive it either.
  EXPECT_EQ(Serveur.Evenement()[u"a"_s].toArray(), QJsonArray({u"lea@exemple.fr"_s}));
  // An empty event after the short wait means that the server has nothing more to report.
  EXPECT_TRUE(Serveur.Evenement(300).isEmpty());
}

// A server that stops in the middle of its greeting does not hold the client beyond the time-out.
TEST_F(ClientSmtp, ServeurMuetAuMilieuDUneReponse) {
  TServeurSmtpEssai Serveur({u"--muet"_s});
  TypeConfigSmtp LConfig = Config(Serveur.Port());
  LConfig.TimeOut = 800;
  // The server closes the connection after a minute of silence: only the time-out ends the wait sooner.
  const IRef<TCallBackEssai> CallBack = Envoyer(LConfig, {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s})});
  EXPECT_EQ(CallBack->Erreurs, QStringList({ClientSmtp_RS_DelaiDepasse.Chaine()}));
  // A failure of the dialogue itself goes to Erreurs, and the mail it prevented is listed with an
  // empty text. Only a mail refused by the server carries a text of its own, as in
  // DestinataireRefuse.
  EXPECT_EQ(CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  // The hyphen after 220 announces that more lines follow. The client has received and traced this
  // one, and is still waiting for the last line of the reply when the time runs out.
  EXPECT_EQ(CallBack->Traces.filter(u"<< 220-essai en cours"_s).size(), 1);
}

// Credentials never go in clear when encryption was asked and the server offers no STARTTLS, nor to a
// server whose certificate the trusted roots or its name do not vouch for.
TEST_F(ClientSmtp, PasDIdentificationSansChiffrementSur) {
  // This root is not added to the ROOT store, so the certificate it signs has no trusted end to
  // its chain.
  const PContexteCertificat Inconnue = CreerCertificatSigne(OptionsAutorite("Racine inconnue"));
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Inconnue.get()), Chemin(u"inconnu.pem"_s), Chemin(u"cle2.pem"_s));
  // The opposite case: the chain ends at the trusted root, but the certificate is for autre.test
  // while the client connects to localhost. Only the check of the name can refuse it.
  EcrirePem(
      CreerCertificatSigne({"autre.test", -3600, 86400, {{NID_subject_alt_name, "DNS:autre.test"}}}, FRacine.get()),
      Chemin(u"autre.pem"_s), Chemin(u"cle3.pem"_s));
  const struct {
    const char* Nom;
    QStringList Options;
    String Erreur;
  } Cas[] = {
      {"sans STARTTLS", {u"--auth"_s}, ClientSmtp_RS_AuthentificationEnClair.Chaine()},
      {"racine inconnue",
       {u"--tls"_s, u"starttls"_s, u"--certificat"_s, Chemin(u"inconnu.pem"_s), u"--cle"_s, Chemin(u"cle2.pem"_s)},
       u"Impossible de sécuriser l'échange avec TLS"_s},
      {"autre nom",
       {u"--tls"_s, u"implicite"_s, u"--certificat"_s, Chemin(u"autre.pem"_s), u"--cle"_s, Chemin(u"cle3.pem"_s)},
       u"Impossible de sécuriser l'échange avec TLS"_s},
  };
  for (const auto& LCas : Cas) {
    TServeurSmtpEssai Serveur(LCas.Options);
    // The client's implicit mode is derived from the server's options, so both sides agree on who
    // starts the handshake and the refusal comes from the certificate alone.
    const TypeConfigSmtp LConfig = AvecMotDePasse(Config(Serveur.Port(), false, LCas.Options.contains(u"implicite"_s)));
    const IRef<TCallBackEssai> CallBack = Envoyer(LConfig, {CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s})});
    ASSERT_EQ(CallBack->Erreurs.size(), 1) << LCas.Nom;
    EXPECT_TRUE(CallBack->Erreurs[0].startsWith(LCas.Erreur))
        << LCas.Nom << " : " << CallBack->Erreurs[0].toStdString();
    EXPECT_EQ(CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}})) << LCas.Nom;
    // Neither the client's traces nor the server's events, checked next, may show an attempt to
    // authenticate or a mail.
    EXPECT_TRUE(CallBack->Traces.filter(u">> AUTH"_s).isEmpty()) << LCas.Nom;
    EXPECT_TRUE(Serveur.Evenement(300).isEmpty()) << LCas.Nom;
  }
}

// A line break in the client's name or in an address cannot add a command of its own.
TEST_F(ClientSmtp, FinDeLigneDansLesArguments) {
  TServeurSmtpEssai Serveur;
  TypeConfigSmtp LConfig = Config(Serveur.Port());
  LConfig.NomClient = u"poste\r\nRSET"_s;
  // The client's name is checked in the constructor, so the exception comes before any dialogue
  // starts.
  EXPECT_LEVE(TPossede<TClientSmtp>(new TClientSmtp(LConfig, Creer<TCallBackEssai>(), false)), Exception,
              Format(ClientSmtp_RS_NomClientIncorrect.Chaine(), {LConfig.NomClient}));
  TypeCourrierSmtp Courrier = CourrierEssai(u"m1"_s, {u"lea@exemple.fr"_s});
  // Placed unchecked between the angle brackets of the command, this text would make two complete
  // lines, one RCPT TO for lea and one for pirate.
  const String Adresse = u"lea@exemple.fr>\r\nRCPT TO: <pirate@exemple.fr"_s;
  Courrier.Destinataires[TypeGenreDestinataireEMail::gdeDirect] = {{{}, Adresse}};
  const IRef<TCallBackEssai> CallBack = Envoyer(Config(Serveur.Port()), {Courrier});
  // Unlike the client's name, an address is checked during the sending: it ends as an error in the
  // callback and not as an exception.
  EXPECT_EQ(CallBack->Erreurs, QStringList({Format(ClientSmtp_RS_AdresseIncorrecte.Chaine(), {Adresse})}));
  EXPECT_EQ(CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  EXPECT_TRUE(CallBack->Traces.filter(u"pirate"_s).isEmpty());
  EXPECT_TRUE(Serveur.Evenement(300).isEmpty());
}

// Discovery: what the server offers comes back in the settings; nothing is sent, no authentication tried.
TEST_F(ClientSmtp, Decouverte) {
  // Without PLAIN and LOGIN, the mechanisms left in the server's offer lead the client to conclude
  // on OAuth.
  TServeurSmtpEssai Serveur(OptionsTls("starttls")
                            << u"--auth"_s << u"--exclure"_s << u"PLAIN"_s << u"--exclure"_s << u"LOGIN"_s);
  TypeConfigSmtp LConfig = Config(Serveur.Port(), true);
  LConfig.SansChiffrement = false;
  const IRef<TCallBackEssai> CallBack = Creer<TCallBackEssai>();
  // The last argument, true, asks for discovery; Envoyer passes false to send. The results are
  // then read from the client's ConfigSmtp().
  const TPossede<TClientSmtp> Client(new TClientSmtp(LConfig, CallBack, true));
  Client->EnvoyerTout();
  EXPECT_TRUE(CallBack->Erreurs.isEmpty()) << CallBack->Erreurs.join(u'\n').toStdString();
  EXPECT_TRUE(Client->ConfigSmtp().AvecAuthentification);
  EXPECT_EQ(Client->ConfigSmtp().GenreAuthentification, TypeGenreAuthentificationSmtp::gasOAuth);
  EXPECT_FALSE(Client->ConfigSmtp().AccepterAnciennesVersionsTLS);
  EXPECT_EQ(CallBack->Approvisionnements, 0);
  EXPECT_EQ(CallBack->Traces.filter(u"Info TLS : TLS 1.3"_s).size(), 1);
  EXPECT_TRUE(Serveur.Evenement(300).isEmpty());
}

namespace {

// A scripted SMTP peer on the in-memory byte path: it answers each command line, refuses the recipients
// named "refuse…" and keeps what it received.
struct TPairScripte {
  // The complete reply to EHLO, line ends included, with a hyphen after 250 on all lines but the
  // last. By default it offers neither AUTH nor STARTTLS; tests replace it before Executer.
  QByteArray Capacites = "250-essai\r\n250-PIPELINING\r\n250 8BITMIME\r\n";
  // Whole writes exactly as the client made them, while Commandes holds them cut into lines. Only
  // this list can show that several commands left together.
  QList<QByteArray> Ecritures;
  QList<QByteArray> Commandes;
  // Mail content as it went over the wire, with dots still doubled and without the final dot line.
  // Successive mails are appended to one another.
  QByteArray Donnees;

  // Called with each write of the client. It cuts the bytes into lines, advances the state held in
  // the private fields, and returns the replies to all complete lines together, with true as
  // second value when the connection must close.
  TReponseMemoire Repondre(const QByteArray& AEcriture) {
    if (AEcriture.isEmpty()) return {};
    Ecritures.append(AEcriture);
    // The TLS handshake after STARTTLS: the peer goes away.
    if (FApresStartTls) return {{}, true};
    // A line may arrive in several writes: what has no line end yet stays in the buffer until the
    // next call.
    FTampon += AEcriture;
    TReponseMemoire Reponse;
    // The search starts again after each line is removed. Four commands in one write thus give
    // four replies in the same order, as PIPELINING requires.
    for (qsizetype Fin = FTampon.indexOf("\r\n"); Fin >= 0; Fin = FTampon.indexOf("\r\n")) {
      const QByteArray Ligne = FTampon.left(Fin + 2);
      FTampon.remove(0, Fin + 2);
      if (FEnDonnees) {
        // Only a line made of a single dot ends the data. A dot line of the mail arrives as "..",
        // so it is kept as content.
        FEnDonnees = Ligne != ".\r\n";
        if (FEnDonnees)
          Donnees += Ligne;
        else
          Reponse.Octets += "250 ok\r\n";
        continue;
      }
      Commandes.append(Ligne.trimmed());
      // Must come before the command tests, because the lines after AUTH LOGIN are credentials and
      // not commands. The counter starts at 2: the first line brings it to 1 and gets the second
      // 334, the next brings it to 0 and gets 235.
      if (FReponsesLogin > 0) {
        Reponse.Octets += --FReponsesLogin > 0 ? "334 UGFzc3dvcmQ6\r\n" : "235 ok\r\n";
      } else if (Ligne.startsWith("AUTH LOGIN")) {
        // Tested ahead of the general AUTH branch below, which would match this line too and
        // accept it at once without asking for anything.
        FReponsesLogin = 2;
        Reponse.Octets += "334 VXNlcm5hbWU6\r\n";
      } else if (Ligne.startsWith("STARTTLS")) {
        FApresStartTls = true;
        // Sends a whole line and the start of another behind the reply, all in clear.
        // RienEnClairApresStartTls checks that the client drops both.
        Reponse.Octets += "220 go\r\n250-AUTH PLAIN\r\n250 inject";
      } else if (Ligne.startsWith("EHLO")) {
        Reponse.Octets += Capacites;
      } else if (Ligne.startsWith("RCPT") && Ligne.contains("refuse")) {
        Reponse.Octets += "550 5.1.1 refuse\r\n";
      } else if (Ligne.startsWith("DATA")) {
        FEnDonnees = true;
        Reponse.Octets += "354 go\r\n";
      } else if (Ligne.startsWith("AUTH")) {
        Reponse.Octets += "235 ok\r\n";
      } else if (Ligne.startsWith("QUIT")) {
        // Keeps the replies already gathered for earlier commands of the same write, then asks for
        // the connection to close.
        Reponse = {Reponse.Octets + "221 bye\r\n", true};
      } else {
        // Reached by HELO, MAIL FROM, accepted recipients and RSET, which all succeed.
        Reponse.Octets += "250 ok\r\n";
      }
    }
    return Reponse;
  }

private:
  QByteArray FTampon;
  bool FEnDonnees = false;
  // The challenges still due to AUTH LOGIN.
  int FReponsesLogin = 0;
  bool FApresStartTls = false;
};

// One dialogue with the scripted peer. Config and Pair->Capacites are set before Executer;
// CallBack exists only after it, and Pair can then be examined.
struct TDialogueMemoire {
  std::shared_ptr<TPairScripte> Pair = std::make_shared<TPairScripte>();
  IRef<TCallBackEssai> CallBack;
  TypeConfigSmtp Config;

  // Runs the dialogue with AAnnonce as the greeting.
  void Executer(const QByteArray& AAnnonce, const TypeCourriersSmtp& ACourriers) {
    CallBack = Creer<TCallBackEssai>(ACourriers);
    // The lambda keeps its own shared pointer rather than this, so the peer exists for as long as
    // the attachment point can call it.
    const auto LPair = Pair;
    const TPossede<TClientSmtp> Client(new TClientSmtp(
        Config, CallBack, false, Creer<TPointDAttacheMemoire>(AAnnonce, [LPair](const QByteArray& AEcriture) {
          return LPair->Repondre(AEcriture);
        })));
    Client->EnvoyerTout();
  }
};

// Minimal settings in clear without authentication. No port is given, as the bytes pass through
// memory.
TypeConfigSmtp ConfigMemoire() {
  TypeConfigSmtp Resultat;
  Resultat.NomServeur = u"essai"_s;
  Resultat.NomClient = u"poste.essai"_s;
  Resultat.SansChiffrement = true;
  Resultat.Confirmes = true;
  Resultat.CompleterValeursParDefaut();
  return Resultat;
}

// Uses the same login and password as the fixture; the AUTH PLAIN arguments expected in
// AnnonceEtCapacites depend on them.
TypeConfigSmtp ConfigMotDePasse() {
  TypeConfigSmtp Resultat = ConfigMemoire();
  Resultat.AvecAuthentification = true;
  Resultat.Identifiant.SetValeur(u"alice"_s);
  Resultat.MotDePasse.SetValeur(u"secret"_s);
  return Resultat;
}

// Takes the mail's data already built, so a test decides exactly which bytes follow DATA. The data
// given here end with a line break.
TypeCourrierSmtp CourrierBrut(const String& AIdentifiant, const String& ADestinataire, const String& ADonnees) {
  TypeDestinatairesEMail Destinataires;
  Destinataires[TypeGenreDestinataireEMail::gdeDirect] = {{{}, ADestinataire}};
  return TypeCourrierSmtp::Create(AIdentifiant, {u"Moi"_s, u"moi@exemple.fr"_s}, Destinataires, u"Essai"_s, false,
                                  ADonnees, {});
}

}  // namespace

// The greeting and the capabilities decide the dialogue.
TEST(ClientSmtpMemoire, AnnonceEtCapacites) {
  // "ESMTP" in the greeting leads to EHLO, even when it comes in a second 220 line behind a proxy.
  // Without it the client says HELO, unless it must authenticate: then it still says EHLO, and
  // tries PLAIN although no mechanism is announced. PLAIN is preferred even when listed after
  // LOGIN, including in the "AUTH=" spelling.
  const struct {
    const char* Nom;
    QByteArray Annonce;
    QByteArray Capacites;
    TypeConfigSmtp Config;
    QByteArray PremiereCommande;
    QByteArray Auth;
  } Cas[] = {
      {"proxy puis ESMTP",
       "220 relais proxy pret\r\n220 essai ESMTP\r\n",
       "250 essai\r\n",
       ConfigMemoire(),
       "EHLO poste.essai",
       {}},
      {"sans ESMTP", "220 essai\r\n", "250 essai\r\n", ConfigMemoire(), "HELO poste.essai", {}},
      {"sans ESMTP avec identification", "220 essai\r\n", "250 essai\r\n", ConfigMotDePasse(), "EHLO poste.essai",
       "AUTH PLAIN AGCosOOtRXHhM2JgsP=="},
      {"AUTH=", "220 essai ESMTP\r\n", "250-essai\r\n250-AUTH=LOGIN PLAIN\r\n250 HELP\r\n", ConfigMotDePasse(),
       "EHLO poste.essai", "AUTH PLAIN AGCosOOtRXHhM2JgsP=="},
      {"LOGIN seul", "220 essai ESMTP\r\n", "250-essai\r\n250 AUTH LOGIN\r\n", ConfigMotDePasse(), "EHLO poste.essai",
       "AUTH LOGIN"},
  };
  for (const auto& LCas : Cas) {
    TDialogueMemoire Dialogue;
    Dialogue.Pair->Capacites = LCas.Capacites;
    Dialogue.Config = LCas.Config;
    Dialogue.Executer(LCas.Annonce, {CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"Subject: a\r\n\r\nb\r\n"_s)});
    ASSERT_FALSE(Dialogue.Pair->Commandes.isEmpty()) << LCas.Nom;
    EXPECT_EQ(Dialogue.Pair->Commandes[0], LCas.PremiereCommande) << LCas.Nom;
    // The second command must be an AUTH exactly when the case expects one; the size test protects
    // the index.
    EXPECT_EQ(Dialogue.Pair->Commandes.size() > 1 && Dialogue.Pair->Commandes[1].startsWith("AUTH"),
              !LCas.Auth.isEmpty())
        << LCas.Nom;
    if (!LCas.Auth.isEmpty()) {
      EXPECT_EQ(Dialogue.Pair->Commandes[1], LCas.Auth) << LCas.Nom;
    }
    EXPECT_EQ(Dialogue.CallBack->Succes, QStringList({u"m1"_s})) << LCas.Nom;
    EXPECT_EQ(Dialogue.Pair->Commandes.last(), "QUIT") << LCas.Nom;
  }
}

// OAuth settings towards a server that announces no mechanism: the connection ends at once, no QUIT.
TEST(ClientSmtpMemoire, AucuneMethodeOAuth) {
  TDialogueMemoire Dialogue;
  // Starts from settings with a login and password, which must not serve as a fallback once the
  // kind is OAuth. The endpoints, scope and client identifier are filled in, so what stops the
  // dialogue is the absence of AUTH in the default capabilities.
  Dialogue.Config = ConfigMotDePasse();
  Dialogue.Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
  Dialogue.Config.ConfigOAuth.PointTermJeton = u"https://localhost/jeton"_s;
  Dialogue.Config.ConfigOAuth.PointTermAutorisation = u"https://localhost/autorisation"_s;
  Dialogue.Config.ConfigOAuth.Etendue = u"smtp"_s;
  Dialogue.Config.ConfigOAuth.IdClient.SetValeur(u"client"_s);
  Dialogue.Config.ConfigOAuth.AvecJetons = true;
  Dialogue.Executer("220 essai ESMTP\r\n", {CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"x\r\n"_s)});
  EXPECT_EQ(Dialogue.CallBack->Erreurs, QStringList({ClientSmtp_RS_MethodeAuthNonSupportee.Chaine()}));
  EXPECT_EQ(Dialogue.CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  EXPECT_FALSE(Dialogue.Pair->Commandes.contains("QUIT"));
}

// With PIPELINING, MAIL FROM and the RCPT TO go in one write; a refused recipient fails its mail, the other
// replies are consumed, and the next mail starts with RSET. Dot lines are doubled.
TEST(ClientSmtpMemoire, PipeliningEtPoints) {
  TDialogueMemoire Dialogue;
  Dialogue.Config = ConfigMemoire();
  // The refused recipient stands between two accepted ones. If the reply for zoe were left unread,
  // the following commands would each take the reply of the one before.
  TypeCourrierSmtp Refuse = CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"x\r\n"_s);
  Refuse.Destinataires[TypeGenreDestinataireEMail::gdeEnCopie] = {{{}, u"refuse@exemple.fr"_s},
                                                                  {{}, u"zoe@exemple.fr"_s}};
  Dialogue.Executer("220 essai ESMTP\r\n",
                    {Refuse, CourrierBrut(u"m2"_s, u"lea@exemple.fr"_s, u".debut\r\n.\r\nfin\r\n"_s)});
  EXPECT_TRUE(Dialogue.Pair->Ecritures.contains(
      "MAIL FROM: <moi@exemple.fr>\r\nRCPT TO: <lea@exemple.fr>\r\nRCPT TO: <refuse@exemple.fr>\r\n"
      "RCPT TO: <zoe@exemple.fr>\r\n"));
  ASSERT_EQ(Dialogue.CallBack->Echecs.size(), 1);
  EXPECT_EQ(Dialogue.CallBack->Echecs[0].second, u"m1"_s);
  EXPECT_EQ(Dialogue.CallBack->Succes, QStringList({u"m2"_s}));
  // Counted from 0: EHLO, MAIL FROM, three RCPT TO, then RSET at 5 and the MAIL FROM of the second
  // mail at 6.
  EXPECT_EQ(Dialogue.Pair->Commandes.mid(5, 2), QList<QByteArray>({"RSET", "MAIL FROM: <moi@exemple.fr>"}));
  // The "x" of the first mail is absent, since its refusal comes before DATA. In the second,
  // ".debut" and the single dot each gain a dot, and "fin" is unchanged.
  EXPECT_EQ(Dialogue.Pair->Donnees, "..debut\r\n..\r\nfin\r\n");
  EXPECT_TRUE(Dialogue.CallBack->Erreurs.isEmpty());
}

// Accented addresses: IDN form of both parts, or unchanged with SMTPUTF8.
TEST(ClientSmtpMemoire, AdressesAccentuees) {
  // With SMTPUTF8 announced, the keyword follows the address in the command and the address
  // travels as UTF-8. The expected bytes therefore rely on this source being UTF-8 as well.
  const struct {
    QByteArray Capacites;
    QByteArray Rcpt;
  } Cas[] = {
      {"250 essai\r\n", "RCPT TO: <xn--jrme-bpa1e@xn--exmple-cva.fr>"},
      {"250-essai\r\n250 SMTPUTF8\r\n", "RCPT TO: <jérôme@exémple.fr> SMTPUTF8"},
  };
  for (const auto& LCas : Cas) {
    TDialogueMemoire Dialogue;
    Dialogue.Pair->Capacites = LCas.Capacites;
    Dialogue.Config = ConfigMemoire();
    // As a parameter file without the value gives it: the default limit applies.
    Dialogue.Config.TimeOut = 0;
    Dialogue.Executer("220 essai ESMTP\r\n", {CourrierBrut(u"m1"_s, u"jérôme@exémple.fr"_s, u"x\r\n"_s)});
    EXPECT_TRUE(Dialogue.Pair->Commandes.contains(LCas.Rcpt)) << LCas.Rcpt.toStdString();
    EXPECT_EQ(Dialogue.CallBack->Succes, QStringList({u"m1"_s}));
  }
}

// An interruption asked before the dialogue stops it at its first step: the mail is dropped, QUIT still sent.
TEST(ClientSmtpMemoire, Interruption) {
  const IRef<TCallBackEssai> CallBack =
      Creer<TCallBackEssai>(TypeCourriersSmtp{CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"x\r\n"_s)});
  const auto Pair = std::make_shared<TPairScripte>();
  const TPossede<TClientSmtp> Client(new TClientSmtp(
      ConfigMemoire(), CallBack, false,
      Creer<TPointDAttacheMemoire>("220 essai ESMTP\r\n",
                                   [Pair](const QByteArray& AEcriture) { return Pair->Repondre(AEcriture); })));
  // The request comes before EnvoyerTout and the client must remember it. The peer's greeting is
  // ready, yet no EHLO is sent.
  Client->DemanderInterruption(u"essai"_s);
  Client->EnvoyerTout();
  EXPECT_EQ(CallBack->Erreurs, QStringList({Format(ClientSmtp_RS_Interruption.Chaine(), {u"essai"_s})}));
  EXPECT_EQ(CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  EXPECT_EQ(Pair->Commandes, QList<QByteArray>({"QUIT"}));
}

// What the server sends in clear behind its reply to STARTTLS is dropped, whole lines and pieces alike.
TEST(ClientSmtpMemoire, RienEnClairApresStartTls) {
  TDialogueMemoire Dialogue;
  // AUTH is missing from this list and appears only in the clear text sent behind the STARTTLS
  // reply, so a client that believed that text would find a mechanism there.
  Dialogue.Pair->Capacites = "250-essai\r\n250 STARTTLS\r\n";
  Dialogue.Config = ConfigMotDePasse();
  Dialogue.Config.SansChiffrement = false;
  Dialogue.Executer("220 essai ESMTP\r\n", {CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"x\r\n"_s)});
  EXPECT_EQ(Dialogue.CallBack->Traces.filter(u"[Info] Message ignoré avant la négociation TLS"_s).size(), 1);
  // The peer closes at the first bytes of the handshake, so the dialogue stops after STARTTLS and
  // the mail fails without any credentials having left.
  EXPECT_EQ(Dialogue.Pair->Commandes, QList<QByteArray>({"EHLO poste.essai", "STARTTLS"}));
  EXPECT_EQ(Dialogue.CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  EXPECT_TRUE(Dialogue.CallBack->Traces.filter(u">> AUTH"_s).isEmpty());
}

// A server that sends without end of line does not make the client hold all of it.
TEST(ClientSmtpMemoire, LigneSansFin) {
  TDialogueMemoire Dialogue;
  Dialogue.Config = ConfigMemoire();
  // 70000 bytes without a line break exceed the limit of 65536 that the message reports, so the
  // client gives up instead of waiting for the end of the line.
  Dialogue.Executer(QByteArray(70000, 'x'), {CourrierBrut(u"m1"_s, u"lea@exemple.fr"_s, u"x\r\n"_s)});
  EXPECT_EQ(Dialogue.CallBack->Erreurs, QStringList({Format(ClientSmtp_RS_LigneTropLongue.Chaine(), {65536})}));
  EXPECT_EQ(Dialogue.CallBack->Echecs, (QList<std::pair<String, String>>{{String(), u"m1"_s}}));
  // The failure happens while reading the greeting, hence before any command, and no QUIT follows.
  EXPECT_TRUE(Dialogue.Pair->Commandes.isEmpty());
}
