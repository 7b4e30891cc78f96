/*
 * Runs an SMTP session as a queue of tasks, each giving commands to send and consuming the reply
 * lines. The constructor fills the queue from the settings and EnvoyerTout runs the sequencer,
 * whose events reach a subscriber: received bytes are decrypted if need be, cut into lines and
 * given to the first unfinished task, then the next commands are collected and sent. Tasks inform
 * one another through the client's fields, such as the capabilities and the TLS context, so their
 * order matters. A refused command leads to QUIT, while a transport failure or time-out stops the
 * sequencer.
 */
#include "courrier/smtp/ClientSmtp.h"

#include "communication/adresses/AdressesSocket.h"
#include "communication/pointsattache/PointDAttacheClientSocket.h"
#include "communication/transport/SequenceurCommunication.h"
#include "noyau/dates/ZvTickCount.h"
#include "noyau/traces/MasquageSecrets.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Format.h"
#include "securite/chiffrement/Hachage.h"

#include <QUrl>

#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <vector>

namespace {

const String FinLigne = u"\r\n"_s;
// The longest wait for the server to close the connection after QUIT, in milliseconds.
constexpr Int64 DelaiApresQuit = 1000;
// A reply line is at most 512 bytes (RFC 5321); a server that sends far more without an end of line is
// not answering.
constexpr qsizetype TailleMaxLigneRecue = 64 * 1024;

// A reply code followed by a hyphen: more lines of the same reply follow.
bool EstLigneContinuation(const String& ALigne) {
  // "250-SIZE" qualifies because "250" is a number; "250 a-b" does not, since "250 a" is not one,
  // and a line starting with a hyphen is excluded by the next test.
  const qsizetype Tiret = ALigne.indexOf(u'-');
  if (Tiret <= 0) return false;
  bool Nombre = false;
  (void)ALigne.left(Tiret).toInt(&Nombre);
  return Nombre;
}

// Applied to addresses and the client name, which are put into command lines: a CR or LF inside
// one would end the command early and start another.
bool ContientCaractereControle(const String& ATexte) {
  return std::any_of(ATexte.begin(), ATexte.end(), [](QChar C) { return C.unicode() < 32 || C.unicode() == 127; });
}

Exception EchecEchange(const String& AMessages) {
  return Exception(ClientSmtp_RS_EchecEchange.Chaine() + FinLigne + AMessages);
}

String EncoderBase64Utf8(const String& ATexte) { return QString::fromLatin1(ATexte.toUtf8().toBase64()); }

// The IDN (ASCII) form of one part of an address; empty when it has none.
String EncoderNomDomaineIdn(const String& APartie) { return QString::fromLatin1(QUrl::toAce(APartie)); }

struct TypeNomMethode {
  TypeMethodeAuthSmtp Methode;
  const char16_t* Nom;
};
// Searched, with their spaces, in the server's AUTH capability.
constexpr TypeNomMethode NomsMethodes[] = {{TypeMethodeAuthSmtp::masPlain, u" PLAIN "},
                                           {TypeMethodeAuthSmtp::masLogin, u" LOGIN "},
                                           {TypeMethodeAuthSmtp::masOauthBearer, u" OAUTHBEARER "},
                                           {TypeMethodeAuthSmtp::masXOAuth2, u" XOAUTH2 "}};

}  // namespace

// Any kind other than OAuth2 gets the two password methods.
TypeMethodesAuthSmtp MethodesAuthAcceptees(TypeGenreAuthentificationSmtp AGenre) {
  if (AGenre == TypeGenreAuthentificationSmtp::gasOAuth)
    return {TypeMethodeAuthSmtp::masOauthBearer, TypeMethodeAuthSmtp::masXOAuth2};
  return {TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin};
}

// ---------------------------------------------------------------------------------------------------------
// Tasks

class TClientSmtp::TTacheClientSmtp {
public:
  explicit TTacheClientSmtp(TClientSmtp& AClientSmtp) : FClientSmtp(AClientSmtp) {}
  TTacheClientSmtp(const TTacheClientSmtp&) = delete;
  TTacheClientSmtp& operator=(const TTacheClientSmtp&) = delete;
  virtual ~TTacheClientSmtp() = default;

  // Asked again at each step of the dialogue, and not a mere test: some tasks use the call to
  // report a result or prepare their next commands.
  virtual bool GetTerminee() = 0;
  virtual void TraiterMessage(const String& AMessage) = 0;
  // Called repeatedly while the task waits for its reply, so a command must be given once and
  // empty text afterwards.
  virtual String GetMessageAEnvoyer() = 0;
  // ADeconnexion: the connection is gone or must be abandoned; otherwise the dialogue goes on to its end.
  virtual void Annuler(bool ADeconnexion) = 0;

protected:
  TClientSmtp& FClientSmtp;
};

// A queue in which the first unfinished task receives the replies. Since a server answers in the
// order of the commands, this stays right even when several commands left together.
class TClientSmtp::TListeTachesClientSmtp {
public:
  TListeTachesClientSmtp(TClientSmtp& AClientSmtp, bool APipelining)
      : FClientSmtp(AClientSmtp), FPipelining(APipelining) {}

  void Ajouter(std::unique_ptr<TTacheClientSmtp> ATache) { FTaches.push_back(std::move(ATache)); }

  // Tasks that are done leave the head; a task's GetTerminee may purge its own sub-list.
  void Purger() {
    // Stops at the first unfinished task; those behind it are not asked, which matters because
    // asking may have effects.
    while (!FTaches.empty() && FTaches.front()->GetTerminee())
      FTaches.erase(FTaches.begin());
  }
  bool Terminee() {
    Purger();
    return FTaches.empty();
  }
  // The caller has purged just before.
  void TraiterMessage(const String& AMessage) {
    if (!FTaches.empty()) FTaches.front()->TraiterMessage(AMessage);
  }
  String GetMessageAEnvoyer() {
    Purger();
    if (FTaches.empty()) return {};
    String Texte = FTaches.front()->GetMessageAEnvoyer();
    // Both the list and the server must allow it. A mail with two recipients then sends MAIL FROM
    // and two RCPT TO in one text, and the three replies finish the three tasks in turn; otherwise
    // each command waits for the reply to the one before.
    if (FPipelining && FClientSmtp.FSupportePipeLining)
      for (std::size_t I = 1; I < FTaches.size(); ++I)
        Texte += FTaches[I]->GetMessageAEnvoyer();
    return Texte;
  }
  void Annuler(bool ADeconnexion) {
    // Finished tasks leave first, so that they are not cancelled after the fact.
    Purger();
    for (const auto& Tache : FTaches)
      Tache->Annuler(ADeconnexion);
  }

private:
  TClientSmtp& FClientSmtp;
  const bool FPipelining;
  std::vector<std::unique_ptr<TTacheClientSmtp>> FTaches;
};

// One command and its reply.
class TClientSmtp::TTacheSimpleClientSmtp : public TTacheClientSmtp {
public:
  // The expected code includes its space: "250 " accepts the last line of a reply but not
  // "250-...", which is handled as a continuation.
  TTacheSimpleClientSmtp(TClientSmtp& AClientSmtp, const String& ACommande, const String& ACodeAttendu)
      : TTacheClientSmtp(AClientSmtp), FCommande(ACommande), FCodeAttendu(ACodeAttendu) {}

  bool GetTerminee() override { return FTerminee; }
  String GetMessageAEnvoyer() override {
    if (FCommande.isEmpty()) return {};
    FEmise = true;
    // Emptying the command is what keeps it from being sent twice.
    return std::exchange(FCommande, {});
  }
  void TraiterMessage(const String& AMessage) override {
    if (FAnnulee) FClientSmtp.Tracer(u"[Info] Message ignoré car la tâche est annulée"_s);
    if (AMessage.startsWith(FCodeAttendu)) {
      FTerminee = true;
    } else if (!EstLigneContinuation(AMessage)) {
      // Set before raising: the handler cancels the remaining tasks, and this one must not wait
      // for another reply.
      FTerminee = true;
      // Earlier lines of the same reply are put in front, so the error shows the server's whole
      // explanation.
      if (!FAnnulee) throw EchecEchange(FDebutMessage + AMessage);
    } else if (!FAnnulee) {
      FDebutMessage += AMessage;
    }
  }
  // The reply to a command already sent is still consumed, without error.
  void Annuler(bool) override {
    if (FEmise)
      FAnnulee = true;
    else
      FTerminee = true;
  }

private:
  String FCommande;
  const String FCodeAttendu;
  String FDebutMessage;
  bool FEmise = false;
  bool FAnnulee = false;
  bool FTerminee = false;
};

// Done at once when the server does not offer STARTTLS: the dialogue then goes on in clear, and the
// authentication refuses to run.
class TClientSmtp::TTacheStartTls final : public TTacheSimpleClientSmtp {
public:
  explicit TTacheStartTls(TClientSmtp& AClientSmtp)
      : TTacheSimpleClientSmtp(AClientSmtp, u"STARTTLS\r\n"_s, u"220 "_s) {}
  // Decided when the task is reached, not when the queue is built, because the capability is known
  // only after the reply to EHLO.
  bool GetTerminee() override { return TTacheSimpleClientSmtp::GetTerminee() || !FClientSmtp.FSupporteStartTLS; }
};

// After an error the QUIT is still sent; only a lost connection drops it.
class TClientSmtp::TTacheQuit final : public TTacheSimpleClientSmtp {
public:
  explicit TTacheQuit(TClientSmtp& AClientSmtp) : TTacheSimpleClientSmtp(AClientSmtp, u"QUIT\r\n"_s, u"221 "_s) {}
  String GetMessageAEnvoyer() override {
    String Texte = TTacheSimpleClientSmtp::GetMessageAEnvoyer();
    // From here on Signaler merely traces errors and VerifierDelai applies the short wait, since
    // the mails have been dealt with.
    if (!Texte.isEmpty()) FClientSmtp.FApresQuit = true;
    return Texte;
  }
  void Annuler(bool ADeconnexion) override {
    // A cancellation without disconnection is ignored, which is how a refused command still ends
    // with a regular QUIT.
    if (ADeconnexion) TTacheSimpleClientSmtp::Annuler(ADeconnexion);
  }
};

// Waits for the server's greeting and sends nothing. What it sees there chooses between EHLO and
// HELO for the next task.
class TClientSmtp::TTacheAnnonceServeur final : public TTacheClientSmtp {
public:
  using TTacheClientSmtp::TTacheClientSmtp;
  bool GetTerminee() override { return FTerminee; }
  String GetMessageAEnvoyer() override { return {}; }
  // A greeting line of a proxy in front of the server is not the server's.
  void TraiterMessage(const String& AMessage) override {
    if (AMessage.startsWith(u"220 "_s)) {
      // The task stays unfinished, so the next "220 " line is awaited as the real greeting.
      if (AMessage.toLower().contains(u"proxy"_s)) return;
      if (AMessage.contains(u"ESMTP"_s)) FClientSmtp.FESmtp = true;
      FTerminee = true;
    } else if (EstLigneContinuation(AMessage)) {
      // A greeting of several lines is taken as a sign of an extended server, whatever its text.
      FClientSmtp.FESmtp = true;
    } else {
      FTerminee = true;
      throw EchecEchange(AMessage);
    }
  }
  void Annuler(bool) override { FTerminee = true; }

private:
  bool FTerminee = false;
};

// Queued once at the start and, when STARTTLS is planned, once more after the handshake; the
// second one is done at once if the server did not offer STARTTLS.
class TClientSmtp::TTacheEhlo final : public TTacheClientSmtp {
public:
  TTacheEhlo(TClientSmtp& AClientSmtp, bool AApresStartTls)
      : TTacheClientSmtp(AClientSmtp), FApresStartTls(AApresStartTls) {}
  bool GetTerminee() override { return FTerminee || (FApresStartTls && !FClientSmtp.FSupporteStartTLS); }
  String GetMessageAEnvoyer() override {
    if (FMessageEnvoye) return {};
    FMessageEnvoye = true;
    // FESmtp comes from the greeting, or from the constructor when authentication methods are
    // accepted.
    return (FClientSmtp.FESmtp ? u"EHLO "_s : u"HELO "_s) + FClientSmtp.FConfigSmtp.NomClient + FinLigne;
  }
  void TraiterMessage(const String& AMessage) override {
    if (AMessage.startsWith(u"250 "_s)) {
      FTerminee = true;
      // The final line can carry a capability too: "250 STARTTLS" with its line end gives
      // "STARTTLS" and CR LF, the form compared in AjouterCapacite.
      AjouterCapacite(AMessage.mid(4));
    } else if (EstLigneContinuation(AMessage)) {
      AjouterCapacite(AMessage.mid(AMessage.indexOf(u'-') + 1));
    } else {
      FTerminee = true;
      throw EchecEchange(AMessage);
    }
  }
  void Annuler(bool) override { FTerminee = true; }

private:
  // The capability still ends with CR LF. Flags are only ever set: the EHLO after STARTTLS adds to the first.
  void AjouterCapacite(const String& ACapacite) {
    TClientSmtp& Client = FClientSmtp;
    if (ACapacite == u"PIPELINING\r\n"_s) {
      Client.FSupportePipeLining = true;
    } else if (ACapacite == u"STARTTLS\r\n"_s) {
      Client.FSupporteStartTLS = true;
    } else if (ACapacite == u"SMTPUTF8\r\n"_s) {
      Client.FSupporteSmtpUtf8 = true;
    } else if (!Client.FMethodesAuthAcceptees.EstVide() && ACapacite.startsWith(u"AUTH"_s)) {
      String Methodes = ACapacite.mid(4);
      const qsizetype Fin = Methodes.indexOf(FinLigne);
      // The line end becomes a space so that the last name is also enclosed: " PLAIN LOGIN" with
      // CR LF turns into " PLAIN LOGIN ", in which both " PLAIN " and " LOGIN " are found.
      if (Fin >= 0) Methodes.replace(Fin, 2, u" "_s);
      // The older form "AUTH=LOGIN PLAIN".
      if (Methodes.startsWith(u'=')) Methodes[0] = u' ';
      for (const TypeNomMethode& LMethode : NomsMethodes)
        if (Methodes.contains(QStringView(LMethode.Nom))) Client.FMethodesAuthSupportees.Include(LMethode.Methode);
    }
  }

  const bool FApresStartTls;
  bool FMessageEnvoye = false;
  bool FTerminee = false;
};

// Negotiates TLS either as the first step of the session or after the reply to STARTTLS. The
// handshake bytes do not pass through this task: Recevoir feeds them to the context and Traiter
// collects the answers.
class TClientSmtp::TTacheDebutTLS final : public TTacheClientSmtp {
public:
  TTacheDebutTLS(TClientSmtp& AClientSmtp, bool AApresStartTls)
      : TTacheClientSmtp(AClientSmtp), FApresStartTls(AApresStartTls) {}
  bool GetTerminee() override {
    TClientSmtp& Client = FClientSmtp;
    if (FTerminee || (FApresStartTls && !Client.FSupporteStartTLS)) return true;
    // FDernierEchangeTLSComplet is updated by Recevoir after each reception, so the next task
    // starts only once the context reports itself established.
    if (!Client.FContexteSecurite || !Client.FDernierEchangeTLSComplet) return false;
    FTerminee = true;
    bool Obsolete = false;
    Client.Tracer(u"Info TLS : "_s + Client.FContexteSecurite->GetDescriptionProtocole(Obsolete));
    // Discovery allows old versions during the negotiation, then records in the settings whether
    // one was really used.
    if (Client.FModeDecouverte) Client.FConfigSmtp.AccepterAnciennesVersionsTLS = Obsolete;
    return true;
  }
  // Starts the handshake; its first bytes leave with the next flush.
  String GetMessageAEnvoyer() override {
    TClientSmtp& Client = FClientSmtp;
    // An existing context means that the handshake is already under way; it must not be started
    // again.
    if (Client.FContexteSecurite) return {};
    Client.Tracer(u"(Négociation TLS)"_s);
    // The certificate is checked against the trusted roots and the server's name, which also goes as SNI.
    const IRef<IInfoIdentificationTLS> Identification = CreerIdentificationTLSClient(
        Client.FConfigSmtp.NomServeur, Client.FConfigSmtp.AccepterAnciennesVersionsTLS || Client.FModeDecouverte,
        nullptr, ISC_REQ_REPLAY_DETECT | ISC_REQ_SEQUENCE_DETECT | ISC_REQ_CONFIDENTIALITY | ISC_REQ_STREAM);
    // Clear bytes received after the reply to STARTTLS are not the server's: nothing of them may pass for
    // an encrypted reply.
    Client.FDonneesRecues.clear();
    // From this assignment on, Recevoir decrypts incoming bytes and Traiter encrypts outgoing
    // text, so the buffer of clear bytes has to be emptied beforehand.
    Client.FContexteSecurite = CreerContexteSecuriteTLS(Identification);
    Client.FContexteSecurite->DemarrerNegociation();
    return {};
  }
  // Clear lines after the "220 " of STARTTLS are not the server's replies to what follows: dropped.
  void TraiterMessage(const String&) override {
    FClientSmtp.Tracer(u"[Info] Message ignoré avant la négociation TLS"_s);
  }
  void Annuler(bool) override { FTerminee = true; }

private:
  const bool FApresStartTls;
  bool FTerminee = false;
};

// Logs in with one of the methods shared by the client and the server. In discovery it sends
// nothing and updates the settings from what the server offers.
class TClientSmtp::TTacheAuth final : public TTacheClientSmtp {
public:
  using TTacheClientSmtp::TTacheClientSmtp;

  bool GetTerminee() override {
    TClientSmtp& Client = FClientSmtp;
    if (Client.FModeDecouverte) {
      // Reached when the task comes to the head of the queue, after the replies to EHLO. Returning
      // true removes the task, so the work is done once.
      Decouvrir();
      return true;
    }
    // Before the commands exist, cancellation alone ends the task; afterwards their sub-list
    // decides.
    return FSousTaches ? FSousTaches->Terminee() : FAnnulee;
  }
  void TraiterMessage(const String& AMessage) override {
    if (FSousTaches) FSousTaches->TraiterMessage(AMessage);
  }
  // The commands are made when they are due, so that their failure stops the processing step.
  String GetMessageAEnvoyer() override {
    if (FAnnulee && !FSousTaches) return {};
    if (!FSousTaches) Construire();
    return FSousTaches->GetMessageAEnvoyer();
  }
  void Annuler(bool ADeconnexion) override {
    FAnnulee = true;
    if (FSousTaches) FSousTaches->Annuler(ADeconnexion);
  }

private:
  // What the server offers decides whether authentication is needed and of which kind.
  void Decouvrir() {
    TypeConfigSmtp& Config = FClientSmtp.FConfigSmtp;
    const TypeMethodesAuthSmtp Supportees = FClientSmtp.FMethodesAuthSupportees;
    Config.AvecAuthentification = !Supportees.EstVide();
    // The current kind is kept when the server offers one of its methods. With OAuth2 set and a
    // server offering LOGIN alone, the loop below switches to the password kind, which is tried
    // first. When nothing was offered the kind stays as it was.
    if (!(Supportees * MethodesAuthAcceptees(Config.GenreAuthentification)).EstVide()) return;
    for (const TypeGenreAuthentificationSmtp Genre :
         {TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse, TypeGenreAuthentificationSmtp::gasOAuth})
      if (!(Supportees * MethodesAuthAcceptees(Genre)).EstVide()) {
        Config.GenreAuthentification = Genre;
        return;
      }
  }

  TypeMethodeAuthSmtp ChoisirMethode() const {
    const TypeMethodesAuthSmtp Acceptees = FClientSmtp.FMethodesAuthAcceptees;
    const TypeMethodesAuthSmtp Supportees = FClientSmtp.FMethodesAuthSupportees;
    // The table order is the order of preference: PLAIN before LOGIN, and OAUTHBEARER before
    // XOAUTH2.
    for (const TypeNomMethode& LMethode : NomsMethodes)
      if (Acceptees.Contient(LMethode.Methode) && Supportees.Contient(LMethode.Methode)) return LMethode.Methode;
    // Supportees is also empty when the server lists only methods unknown to the table. PLAIN is
    // then tried for the password kind, whereas OAuth2 raises.
    if (Supportees.EstVide() && Acceptees.Contient(TypeMethodeAuthSmtp::masPlain)) return TypeMethodeAuthSmtp::masPlain;
    throw Exception(ClientSmtp_RS_MethodeAuthNonSupportee);
  }

  void Ajouter(const String& ACommande, const String& ASecret, const String& ACodeAttendu) {
    // Recorded before the command can be sent, and in its encoded form, because FormeTrace
    // searches for that exact text to mask it.
    FClientSmtp.FSecrets.append(ASecret);
    FSousTaches->Ajouter(
        std::make_unique<TTacheSimpleClientSmtp>(FClientSmtp, ACommande + ASecret + FinLigne, ACodeAttendu));
  }

  void Construire() {
    TClientSmtp& Client = FClientSmtp;
    const TypeConfigSmtp& Config = Client.FConfigSmtp;
    // Encryption was asked for: credentials never leave in clear.
    if (!Config.SansChiffrement && !Client.FContexteSecurite) throw Exception(ClientSmtp_RS_AuthentificationEnClair);
    // Chosen before the sub-list is created, so a failure leaves no empty list that would pass for
    // a finished authentication.
    const TypeMethodeAuthSmtp Methode = ChoisirMethode();
    FSousTaches = std::make_unique<TListeTachesClientSmtp>(Client, true);
    const String Identifiant = Config.Identifiant.EnClair();
    switch (Methode) {
    case TypeMethodeAuthSmtp::masPlain:
      // Login and password each follow a zero character: "a" and "b" give the bytes 00 61 00 62,
      // sent as AGEAYg==.
      Ajouter(u"AUTH PLAIN "_s, EncoderBase64Utf8(QChar(0) + Identifiant + QChar(0) + Config.MotDePasse.EnClair()),
              u"235 "_s);
      break;
    case TypeMethodeAuthSmtp::masLogin:
      // Three exchanges: the server answers 334 to the command and to the login, then 235 to the
      // password. Both texts go on lines of their own, encoded by a different helper from the one
      // PLAIN uses.
      FSousTaches->Ajouter(std::make_unique<TTacheSimpleClientSmtp>(Client, u"AUTH LOGIN\r\n"_s, u"334 "_s));
      Ajouter({}, EncoderBase64Ansi(Identifiant), u"334 "_s);
      Ajouter({}, EncoderBase64Ansi(Config.MotDePasse.EnClair()), u"235 "_s);
      break;
    case TypeMethodeAuthSmtp::masOauthBearer:
      // The fields are separated by the character 1 and closed by two of them. The literal is
      // split before "auth" because \x01 followed by "a" would be read as one longer hexadecimal
      // escape.
      Ajouter(u"AUTH OAUTHBEARER "_s,
              EncoderBase64Utf8(Format(u"n,a=%0:s,\x01host=%1:s\x01port=%2:d\x01"
                                       u"auth=Bearer %3:s\x01\x01"_s,
                                       {Identifiant, Config.NomServeur, Integer(Config.PortTcpServeur),
                                        Config.ConfigOAuth.JetonAcces.EnClair()})),
              u"235 "_s);
      break;
    case TypeMethodeAuthSmtp::masXOAuth2:
      // Split before "auth" for the same reason as the OAUTHBEARER text; here neither server name
      // nor port is sent.
      Ajouter(u"AUTH XOAUTH2 "_s,
              EncoderBase64Utf8(Format(u"user=%0:s\x01"
                                       u"auth=Bearer %1:s\x01\x01"_s,
                                       {Identifiant, Config.ConfigOAuth.JetonAcces.EnClair()})),
              u"235 "_s);
      break;
    }
  }

  std::unique_ptr<TListeTachesClientSmtp> FSousTaches;
  bool FAnnulee = false;
};

// MAIL FROM and every RCPT TO of one mail, in one write when the server offers PIPELINING. The commands
// are made when they are due, so that a bad address stops the processing step.
class TClientSmtp::TTacheMailFromRcptTo final : public TTacheClientSmtp {
public:
  TTacheMailFromRcptTo(TClientSmtp& AClientSmtp, const TypeCourrierSmtp& ACourrier)
      : TTacheClientSmtp(AClientSmtp), FCourrier(ACourrier), FSousTaches(AClientSmtp, true) {}
  // An unbuilt sub-list is empty and would look finished, hence the test of FConstruite.
  bool GetTerminee() override { return FAnnulee || (FConstruite && FSousTaches.Terminee()); }
  void TraiterMessage(const String& AMessage) override { FSousTaches.TraiterMessage(AMessage); }
  String GetMessageAEnvoyer() override {
    if (!FConstruite) Construire();
    return FSousTaches.GetMessageAEnvoyer();
  }
  void Annuler(bool ADeconnexion) override {
    // Once built, replies to commands already sent must still be consumed; before that there is
    // nothing to wait for.
    if (FConstruite)
      FSousTaches.Annuler(ADeconnexion);
    else
      FAnnulee = true;
  }

private:
  void Construire() {
    // Set before the commands are made: if an address raises halfway, the cancellation goes to the
    // sub-list, whose unsent commands end at once.
    FConstruite = true;
    FSousTaches.Ajouter(std::make_unique<TTacheSimpleClientSmtp>(
        FClientSmtp, u"MAIL FROM: "_s + FClientSmtp.CheminAdresse(FCourrier.Expediteur.Adresse) + FinLigne, u"250 "_s));
    // One command for each recipient, each needing its own 250, so a single refused address fails
    // the whole mail.
    for (const String& Adresse : FCourrier.AdressesDestinataires())
      FSousTaches.Ajouter(std::make_unique<TTacheSimpleClientSmtp>(
          FClientSmtp, u"RCPT TO: "_s + FClientSmtp.CheminAdresse(Adresse) + FinLigne, u"250 "_s));
  }

  const TypeCourrierSmtp FCourrier;
  TListeTachesClientSmtp FSousTaches;
  bool FConstruite = false;
  bool FAnnulee = false;
};

// Every mail in turn; a failed mail does not stop the next, which starts with RSET.
class TClientSmtp::TTacheEnvoiCourriers final : public TTacheClientSmtp {
public:
  using TTacheClientSmtp::TTacheClientSmtp;

  // Drives the sending: when the sub-list runs empty, it reports the finished mail, fetches the
  // next one and queues its commands. The task ends when no mail is left.
  bool GetTerminee() override {
    TClientSmtp& Client = FClientSmtp;
    bool Terminee = true;
    if (FSousTaches) {
      Terminee = FSousTaches->Terminee();
      if (Terminee && !FAnnulee && !FEchec && FCourrierEnCours) {
        FCourrierEnCours = false;
        // Must come before CourrierSuivant, which overwrites FCourrier with the next mail.
        Client.FCallBack->TraiterSuccesCourrierEnvoye(FCourrier);
      }
    } else if (!FAnnulee) {
      // No pipelining at this level: DATA has to wait for the replies on the sender and
      // recipients, and the text for the reply to DATA.
      FSousTaches = std::make_unique<TListeTachesClientSmtp>(Client, false);
    }
    if (Terminee && !FAnnulee && Client.CourrierSuivant(FCourrier)) {
      Terminee = false;
      FCourrierEnCours = true;
      if (FEchec) {
        // Clears on the server what remains of the failed mail before a new MAIL FROM.
        FSousTaches->Ajouter(std::make_unique<TTacheSimpleClientSmtp>(Client, u"RSET\r\n"_s, u"250 "_s));
        FEchec = false;
      }
      FSousTaches->Ajouter(std::make_unique<TTacheMailFromRcptTo>(Client, FCourrier));
      FSousTaches->Ajouter(std::make_unique<TTacheSimpleClientSmtp>(Client, u"DATA\r\n"_s, u"354 "_s));
      // The whole text is handled as one command, whose 250 means that the server took the mail.
      FSousTaches->Ajouter(std::make_unique<TTacheSimpleClientSmtp>(Client, BlocDonnees(FCourrier), u"250 "_s));
    }
    return Terminee;
  }
  void TraiterMessage(const String& AMessage) override {
    if (!FSousTaches) return;
    try {
      FSousTaches->TraiterMessage(AMessage);
    } catch (const Exception& AErreur) {
      // The error stops here instead of reaching Recevoir, so the session continues. If a first
      // recipient is refused after pipelining, the replies to the others are still consumed, and
      // RSET precedes the next mail.
      FEchec = true;
      FCourrierEnCours = false;
      FClientSmtp.FCallBack->TraiterEchecCourrierEnvoye(AErreur.Message(), FCourrier);
      FSousTaches->Annuler(false);
    }
  }
  String GetMessageAEnvoyer() override { return FSousTaches ? FSousTaches->GetMessageAEnvoyer() : String(); }
  // The current mail and every further one are reported dropped, with an empty message.
  void Annuler(bool ADeconnexion) override {
    if (FAnnulee) return;
    // Set first, so that GetTerminee no longer reports a success or fetches a mail.
    FAnnulee = true;
    TClientSmtp& Client = FClientSmtp;
    if (FSousTaches) {
      FSousTaches->Annuler(ADeconnexion);
      if (FCourrierEnCours) Client.FCallBack->TraiterEchecCourrierEnvoye({}, FCourrier);
      FCourrierEnCours = false;
    }
    TypeCourrierSmtp Courrier;
    // Empties the supply as well as the current batch, so the callback must return an empty list
    // at some point for this loop to end.
    while (Client.CourrierSuivant(Courrier))
      Client.FCallBack->TraiterEchecCourrierEnvoye({}, Courrier);
  }

private:
  // The text with its lines beginning with a dot doubled, then the closing dot line.
  static String BlocDonnees(const TypeCourrierSmtp& ACourrier) {
    // ".a" CR LF ".b" becomes "..a", "..b" and a last line with a lone dot. The missing line end
    // is added first, so the closing dot stands on its own line; the first line needs its own test
    // because no CR LF precedes it.
    String Bloc = ACourrier.Donnees;
    if (!Bloc.endsWith(FinLigne)) Bloc += FinLigne;
    if (Bloc.startsWith(u'.')) Bloc.prepend(u'.');
    Bloc.replace(u"\r\n."_s, u"\r\n.."_s);
    return Bloc + u".\r\n"_s;
  }

  std::unique_ptr<TListeTachesClientSmtp> FSousTaches;
  TypeCourrierSmtp FCourrier;
  // FCourrier was handed to the server and is neither reported nor finished.
  bool FCourrierEnCours = false;
  bool FAnnulee = false;
  bool FEchec = false;
};

class TClientSmtp::TTacheFinTLS final : public TTacheClientSmtp {
public:
  using TTacheClientSmtp::TTacheClientSmtp;
  // Done at once when the session is in clear.
  bool GetTerminee() override { return FTerminee || !FClientSmtp.FContexteSecurite; }
  String GetMessageAEnvoyer() override {
    FTerminee = true;
    FClientSmtp.Tracer(u"(Fin TLS)"_s);
    // Traiter collects the context's outgoing bytes right after this call, so a closing message
    // leaves in the same step.
    FClientSmtp.FContexteSecurite->Fermer();
    return {};
  }
  void TraiterMessage(const String&) override {}
  void Annuler(bool ADeconnexion) override {
    if (ADeconnexion) FTerminee = true;
  }

private:
  bool FTerminee = false;
};

// ---------------------------------------------------------------------------------------------------------
// Events of the sequencer

class TClientSmtp::TAbonneCommunicationClientSmtp final : public TImplemente<TObjetInterfacable, IAbonneCommunication> {
  NORVIK_CLASSE(TAbonneCommunicationClientSmtp, TObjetInterfacable);

  // The main queue does not pipeline: what a later task sends, or whether it runs at all, depends
  // on the replies to the earlier ones.
  TAbonneCommunicationClientSmtp(TClientSmtp& AClientSmtp)
      : TImplemente(true), FClientSmtp(AClientSmtp), FListeTaches(AClientSmtp, false) {}

  TListeTachesClientSmtp& ListeTaches() { return FListeTaches; }

  void TraiterActivation() override { FClientSmtp.FDebutAttenteReponse = TickCountCourant(); }
  void TraiterDesactivation() override {}
  void TraiterOuvertureCanal(THandleCanal ACanal, const String&) override {
    FClientSmtp.FCanal = ACanal;
    // Starts the dialogue: with implicit TLS this launches the handshake, otherwise the greeting
    // is awaited.
    Traiter();
  }
  void TraiterFermetureCanal(THandleCanal) override {
    FClientSmtp.FCanal = CanalAucun;
    // Zero switches off VerifierDelai, as no reply can come any more.
    FClientSmtp.FDebutAttenteReponse = 0;
    FListeTaches.Annuler(true);
  }
  void TraiterEnvoiDonnees(THandleCanal, Integer) override { FClientSmtp.FDebutAttenteReponse = TickCountCourant(); }
  void TraiterReceptionDonnees(THandleCanal, TBytes& ADonnees) override {
    // The time-out is checked after the processing, and reception does not restart it: a command
    // sent in answer does, through TraiterEnvoiDonnees.
    if (Recevoir(ADonnees)) Traiter();
    VerifierDelai();
  }
  void TraiterErreur(THandleCanal, const String& AMessage, TypeGraviteErreurCommunication) override {
    // What the closing asked by the client brings about adds nothing to the error that caused it.
    if (FClientSmtp.FFermetureCanalDemandee) {
      FClientSmtp.Tracer(u"Exception ignorée : "_s + AMessage);
      return;
    }
    Signaler(AMessage, true);
    FListeTaches.Annuler(true);
  }
  void TraiterTrace(const String& ATrace) override { FClientSmtp.Tracer(ATrace); }

  // The sequencer's command call: an interruption asked meanwhile, or a wait that ended without event.
  void TraiterCommandes(Integer ACode) {
    // An interruption asked before the connection is left for TraiterOuvertureCanal, whose call to
    // Traiter finds the flag.
    if (FClientSmtp.FInterruptionDemandee && !FInterrompu && FClientSmtp.FCanal != CanalAucun) Traiter();
    if (ACode == CodeAttenteDepassee) VerifierDelai();
  }

private:
  // False when the received bytes cut the dialogue short: no processing step follows.
  bool Recevoir(const TBytes& ADonnees) {
    TClientSmtp& Client = FClientSmtp;
    Client.Tracer(Format(u"<- %d octets reçus"_s, {Integer(ADonnees.size())}));
    try {
      if (Client.FContexteSecurite) {
        Client.FContexteSecurite->TraiterDonneesRecues(ADonnees);
        Client.FDernierEchangeTLSComplet = Client.FContexteSecurite->GetEtat() == TypeEtatContexteTLS::ectEtabli;
        Client.FDonneesRecues += Client.FContexteSecurite->GetDonneesRecues();
      } else {
        Client.FDonneesRecues += ADonnees;
      }
    } catch (const Exception& AErreur) {
      Signaler(AErreur.Message(), true);
      FListeTaches.Annuler(true);
      return false;
    }
    for (;;) {
      // Only complete lines are handled: from "250-A", CR LF, "25", the first line is taken out
      // and "25" waits for the next reception.
      const qsizetype Fin = Client.FDonneesRecues.indexOf("\r\n");
      if (Fin < 0) {
        if (Client.FDonneesRecues.size() <= TailleMaxLigneRecue) return true;
        Signaler(Format(ClientSmtp_RS_LigneTropLongue.Chaine(), {Integer(TailleMaxLigneRecue)}), true);
        FListeTaches.Annuler(true);
        return false;
      }
      // The line keeps its CR LF, which the comparisons of AjouterCapacite rely on.
      const String Ligne = Client.Decoder(Client.FDonneesRecues.left(Fin + 2));
      Client.FDonneesRecues.remove(0, Fin + 2);
      Client.Tracer(u"<< "_s + Client.FormeTrace(Ligne));
      // This call also removes finished tasks, which the list's TraiterMessage needs for the line
      // to reach the right one.
      if (FListeTaches.Terminee()) {
        Client.Tracer(u"[Info] Message reçu alors que les tâches sont terminées"_s);
        continue;
      }
      try {
        FListeTaches.TraiterMessage(Ligne);
      } catch (const Exception& AErreur) {
        // The connection is kept: unsent tasks are dropped except QUIT and the end of TLS, and
        // returning true lets Traiter send QUIT. Lines still in the buffer wait for the next
        // reception.
        Signaler(AErreur.Message(), false);
        FListeTaches.Annuler(false);
        return true;
      }
    }
  }

  // Hands out what the tasks want to send, then flushes.
  void Traiter() {
    TClientSmtp& Client = FClientSmtp;
    if (Client.FFermetureCanalDemandee || Client.FCanal == CanalAucun) return;
    try {
      if (Client.FInterruptionDemandee && !FInterrompu) {
        FInterrompu = true;
        String Message;
        {
          // The lock covers the copy alone, so the callback is called without holding it.
          const std::lock_guard Verrou(Client.FVerrouInterruption);
          Message = Client.FMessageInterruption;
        }
        Signaler(Message, false);
        FListeTaches.Annuler(false);
      }
      // Comes before the tests of the context, because the TLS task may create it during this
      // call.
      const String Texte = FListeTaches.GetMessageAEnvoyer();
      if (!Texte.isEmpty()) {
        Client.Tracer(u">> "_s + Client.FormeTrace(Texte));
        if (Client.FContexteSecurite)
          Client.FContexteSecurite->ChiffrerDonnees(Client.Encoder(Texte));
        else
          Client.FDonneesAEnvoyer += Client.Encoder(Texte);
      }
      // Done even without text to send, since handshake messages come from the context alone.
      if (Client.FContexteSecurite) Client.FDonneesAEnvoyer += Client.FContexteSecurite->GetDonneesAEnvoyer();
      if (!Client.FDonneesAEnvoyer.isEmpty()) {
        Client.Tracer(Format(u"-> %d octets émis"_s, {Integer(Client.FDonneesAEnvoyer.size())}));
        Client.FSequenceur->DemanderEnvoiDonnees(Client.FCanal, std::exchange(Client.FDonneesAEnvoyer, {}), 1);
      }
    } catch (const Exception& AErreur) {
      // Reached by commands that cannot be made, such as a bad address or credentials without the
      // encryption asked for; the connection is then closed without QUIT.
      Signaler(AErreur.Message(), true);
      FListeTaches.Annuler(true);
    }
  }

  void Signaler(const String& AMessage, bool AFermer) {
    TClientSmtp& Client = FClientSmtp;
    if (Client.FApresQuit)
      Client.Tracer(u"Exception ignorée : "_s + AMessage);
    else
      Client.FCallBack->TraiterErreur(AMessage);
    // The flag makes the stop request happen once, and keeps Traiter from sending anything
    // further.
    if (AFermer && !Client.FFermetureCanalDemandee) {
      Client.FFermetureCanalDemandee = true;
      Client.FSequenceur->DemanderArret(true);
    }
  }

  // The reply due must come within the time-out of the last sending, however the server spreads it.
  void VerifierDelai() {
    TClientSmtp& Client = FClientSmtp;
    if (Client.FFermetureCanalDemandee || Client.FDebutAttenteReponse == 0) return;
    Int64 Limite = Client.FApresQuit ? DelaiApresQuit : Client.FConfigSmtp.TimeOut;
    // A time-out of zero or less does not mean waiting forever: the default of a new configuration
    // applies.
    if (Limite <= 0) Limite = TypeConfigSmtp().TimeOut;
    // With a start at 100000 and a limit of 30000, a tick count of 130000 is still accepted and
    // 130001 is too late.
    if (Client.FDebutAttenteReponse + Limite >= TickCountCourant()) return;
    Client.FFermetureCanalDemandee = true;
    if (Client.FApresQuit)
      Client.Tracer(ClientSmtp_RS_DelaiDepasse.Chaine());
    else
      Client.FCallBack->TraiterErreur(ClientSmtp_RS_DelaiDepasse.Chaine());
    Client.FSequenceur->DemanderArret(true);
  }

  TClientSmtp& FClientSmtp;
  TListeTachesClientSmtp FListeTaches;
  bool FInterrompu = false;

protected:
  ~TAbonneCommunicationClientSmtp() override = default;
};

// ---------------------------------------------------------------------------------------------------------
// Client

namespace {

IRef<IPointDAttacheCanauxCommunication> PointDAttacheServeur(const TypeConfigSmtp& AConfigSmtp) {
  // The name is resolved while the client is being constructed, before EnvoyerTout starts its own
  // time-out.
  const QList<TAdresseSocket> Adresses = ResoudreNomDns(
      AConfigSmtp.NomServeur, QString::number(AConfigSmtp.PortTcpServeur), 0, AF_UNSPEC, SOCK_STREAM, IPPROTO_TCP);
  return Creer<TPointDAttacheClientSocket>(GetPremiereAdresseIPv4(Adresses));
}

TypeConfigSmtp ConfigInitiale(const TypeConfigSmtp& AConfigSmtp, bool AModeDecouverte) {
  // Works on a copy, so what discovery finds out does not alter the caller's settings.
  TypeConfigSmtp Config = AConfigSmtp.Dupliquer();
  // Discovery derives the encryption from the two usual ports: 465 means TLS from the first byte,
  // 587 means STARTTLS. Other ports keep the options given.
  if (AModeDecouverte && (Config.PortTcpServeur == 465 || Config.PortTcpServeur == 587)) {
    Config.SansChiffrement = false;
    Config.TLSImplicite = Config.PortTcpServeur == 465;
  }
  if (!AModeDecouverte) Config.Verifier();
  if (ContientCaractereControle(Config.NomClient))
    throw Exception(ClientSmtp_RS_NomClientIncorrect.Chaine(), {Config.NomClient});
  return Config;
}

}  // namespace

TClientSmtp::TClientSmtp(const TypeConfigSmtp& AConfigSmtp, const IRef<ICallBackClientSmtp>& ACallBack,
                         bool AModeDecouverte)
    : TClientSmtp(AConfigSmtp, ACallBack, AModeDecouverte, nullptr) {}

// The attachment point is built from FConfigSmtp, so that field must stay declared before
// FPointDAttache: members are initialised in the order of their declaration.
TClientSmtp::TClientSmtp(const TypeConfigSmtp& AConfigSmtp, const IRef<ICallBackClientSmtp>& ACallBack,
                         bool AModeDecouverte, const IRef<IPointDAttacheCanauxCommunication>& APointDAttache)
    : FConfigSmtp(ConfigInitiale(AConfigSmtp, AModeDecouverte)),
      FCallBack(ACallBack),
      // The settings just prepared, discovery's ports included, name the server.
      FPointDAttache(APointDAttache ? APointDAttache : PointDAttacheServeur(FConfigSmtp)),
      FModeDecouverte(AModeDecouverte) {
  // Discovery accepts the four methods so that whatever the server announces among them is
  // recorded.
  if (FModeDecouverte)
    FMethodesAuthAcceptees = {TypeMethodeAuthSmtp::masPlain, TypeMethodeAuthSmtp::masLogin,
                              TypeMethodeAuthSmtp::masOauthBearer, TypeMethodeAuthSmtp::masXOAuth2};
  else if (FConfigSmtp.AvecAuthentification)
    FMethodesAuthAcceptees = MethodesAuthAcceptees(FConfigSmtp.GenreAuthentification);
  FAbonne = Creer<TAbonneCommunicationClientSmtp>(*this);
  TListeTachesClientSmtp& Liste = FAbonne->ListeTaches();
  const bool Chiffrement = !FConfigSmtp.SansChiffrement;
  // With implicit TLS the handshake precedes the greeting, which already arrives encrypted.
  if (Chiffrement && FConfigSmtp.TLSImplicite) Liste.Ajouter(std::make_unique<TTacheDebutTLS>(*this, false));
  Liste.Ajouter(std::make_unique<TTacheAnnonceServeur>(*this));
  Liste.Ajouter(std::make_unique<TTacheEhlo>(*this, false));
  if (Chiffrement && !FConfigSmtp.TLSImplicite) {
    Liste.Ajouter(std::make_unique<TTacheStartTls>(*this));
    Liste.Ajouter(std::make_unique<TTacheDebutTLS>(*this, true));
    // EHLO is repeated because a server may announce other capabilities, AUTH in particular, once
    // the link is encrypted.
    Liste.Ajouter(std::make_unique<TTacheEhlo>(*this, true));
  }
  if (!FMethodesAuthAcceptees.EstVide()) {
    Liste.Ajouter(std::make_unique<TTacheAuth>(*this));
    // Forces EHLO whatever the greeting says, since the reply to HELO lists no authentication
    // methods. The EHLO task reads the flag when it runs, so setting it here is early enough.
    FESmtp = true;
  }
  if (!FModeDecouverte) Liste.Ajouter(std::make_unique<TTacheEnvoiCourriers>(*this));
  // QUIT and the end of TLS close the queue in this order, so that QUIT and its reply still travel
  // encrypted.
  Liste.Ajouter(std::make_unique<TTacheQuit>(*this));
  Liste.Ajouter(std::make_unique<TTacheFinTLS>(*this));
  FSequenceur =
      std::make_unique<TSequenceurCommunication>(FPointDAttache.Get(), FAbonne.Get(), false, TypeLimitesLecture());
  FSequenceur->SetTraitementCommandes([this](Integer ACode) { FAbonne->TraiterCommandes(ACode); });
  // Bounds each wait so that TraiterCommandes is called, and the time-out checked, even when the
  // server stays silent.
  FSequenceur->SetAttenteMax(1000);
}

TClientSmtp::~TClientSmtp() = default;

void TClientSmtp::EnvoyerTout() {
  // The connection itself must be made within the time-out.
  FDebutAttenteReponse = TickCountCourant();
  // Set up before Initialiser, so that Finaliser also runs if the start raises.
  const TALaSortie Finaliser([this] { FSequenceur->Finaliser(); });
  FSequenceur->Initialiser();
  FSequenceur->Boucler();
}

void TClientSmtp::DemanderInterruption(const String& ARaison) {
  {
    const std::lock_guard Verrou(FVerrouInterruption);
    FMessageInterruption = Format(ClientSmtp_RS_Interruption.Chaine(), {ARaison});
  }
  // Raised after the message is stored, because Traiter reads the message as soon as it sees the
  // flag; the sequencer is then woken.
  FInterruptionDemandee = true;
  FSequenceur->SignalerCommandes();
}

TBytes TClientSmtp::Encoder(const String& ATexte) const {
  if (FSupporteSmtpUtf8) return ATexte.toUtf8();
  // Without SMTPUTF8 each UTF-16 unit outside ASCII becomes one question mark, so the length is
  // kept: "né" is sent as "n?".
  TBytes Octets(ATexte.size(), '?');
  for (qsizetype I = 0; I < ATexte.size(); ++I)
    if (ATexte[I].unicode() < 128) Octets[I] = char(ATexte[I].unicode());
  return Octets;
}

String TClientSmtp::Decoder(const TBytes& AOctets) const {
  if (FSupporteSmtpUtf8) return QString::fromUtf8(AOctets);
  String Texte(AOctets.size(), u'?');
  for (qsizetype I = 0; I < AOctets.size(); ++I)
    if (uchar(AOctets[I]) < 128) Texte[I] = QChar(char16_t(uchar(AOctets[I])));
  return Texte;
}

String TClientSmtp::FormeTrace(const String& ATexte) const {
  String Trace = ATexte;
  for (const String& Secret : FSecrets)
    if (!Secret.isEmpty()) Trace.replace(Secret, CMasqueSecret.Chaine());
  Trace = MasquerSecrets(Trace);
  // The line's own end stays visible as its markers; only the line break written after them goes.
  Trace.replace(u'\r', u"<cr>"_s);
  // Must follow the replacement of CR, since the CR LF inserted here would otherwise turn into
  // markers too. "QUIT" with its line end becomes "QUIT<cr><lf>".
  Trace.replace(u'\n', u"<lf>\r\n"_s);
  if (Trace.endsWith(FinLigne)) Trace.chop(2);
  return Trace;
}

void TClientSmtp::Tracer(const String& ATrace) { FCallBack->TraiterTrace(ATrace); }

bool TClientSmtp::CourrierSuivant(TypeCourrierSmtp& ACourrier) {
  // Asks for a new batch once the current one is used up; an empty batch gives false and leaves
  // ACourrier unchanged.
  if (FIndiceProchainCourrier >= FCourriers.size()) {
    FCourriers = FCallBack->DemanderApprovisionement();
    FIndiceProchainCourrier = 0;
    if (FCourriers.isEmpty()) return false;
  }
  ACourrier = FCourriers[FIndiceProchainCourrier++];
  return true;
}

String TClientSmtp::CheminAdresse(const String& AAdresse) const {
  if (ContientCaractereControle(AAdresse)) throw Exception(ClientSmtp_RS_AdresseIncorrecte.Chaine(), {AAdresse});
  // An empty address passes this test and gives "<>".
  if (std::all_of(AAdresse.begin(), AAdresse.end(), [](QChar C) { return C.unicode() <= 127; }))
    return u'<' + AAdresse + u'>';
  if (FSupporteSmtpUtf8) return u'<' + AAdresse + u"> SMTPUTF8"_s;
  // The last at sign separates the two parts, so an earlier one stays in the local part.
  const qsizetype Arobase = AAdresse.lastIndexOf(u'@');
  if (Arobase < 0) throw Exception(ClientSmtp_RS_AdresseIncorrecte.Chaine(), {AAdresse});
  const String Locale = EncoderNomDomaineIdn(AAdresse.left(Arobase));
  const String Domaine = EncoderNomDomaineIdn(AAdresse.mid(Arobase + 1));
  if (Locale.isEmpty() || Domaine.isEmpty()) throw Exception(ClientSmtp_RS_AdresseIncorrecte.Chaine(), {AAdresse});
  return u'<' + Locale + u'@' + Domaine + u'>';
}
