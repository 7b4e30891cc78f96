#pragma once
// TClientSmtp: sends composed mails to one SMTP server over one TCP connection, or, in discovery mode, only
// probes what the server offers (its ConfigSmtp then holds what was found). The dialogue is a list of small
// tasks, each producing the commands it wants to send and consuming the reply lines meant for it; TLS,
// implicit or after STARTTLS, runs in the client over the plain byte path of the client socket attach point.
// Every report and the supply of further mails go through the owner's ICallBackClientSmtp. The whole dialogue
// runs on the thread that calls EnvoyerTout; only DemanderInterruption may be called from another thread.

#include "communication/transport/I_PointDAttacheCanauxCommunication.h"
#include "courrier/mime/Type_CourrierSmtp.h"
#include "courrier/parametres/ParametresInternet.h"
#include "plateforme/TypeSet.h"
#include "securite/tls/ContexteSecuriteTLS.h"

#include <boost/describe/enum.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

inline constexpr TChaineRessource ClientSmtp_RS_EchecEchange{
    u"Echec de l'échange avec le serveur de messagerie. Message du serveur :", u"ClientSmtp_RS_EchecEchange"};
inline constexpr TChaineRessource ClientSmtp_RS_MethodeAuthNonSupportee{
    u"Le serveur SMTP ne supporte pas la méthode d'authentification choisie.",
    u"ClientSmtp_RS_MethodeAuthNonSupportee"};
inline constexpr TChaineRessource ClientSmtp_RS_AdresseIncorrecte{u"Adresse e-mail incorrecte \"%s\"",
                                                                  u"ClientSmtp_RS_AdresseIncorrecte"};
inline constexpr TChaineRessource ClientSmtp_RS_Interruption{
    u"L'envoi de courriers électroniques a été interrompu (%s)", u"ClientSmtp_RS_Interruption"};
inline constexpr TChaineRessource ClientSmtp_RS_DelaiDepasse{
    u"Délai d'attente dépassé, le serveur SMTP n'a pas répondu.", u"ClientSmtp_RS_DelaiDepasse"};
inline constexpr TChaineRessource ClientSmtp_RS_AuthentificationEnClair{
    u"Le serveur SMTP ne propose pas le chiffrement (STARTTLS) demandé par les paramètres : l'identification n'est "
    u"pas envoyée en clair.",
    u"ClientSmtp_RS_AuthentificationEnClair"};
inline constexpr TChaineRessource ClientSmtp_RS_NomClientIncorrect{
    u"Le nom du poste annoncé au serveur SMTP (\"%s\") contient un caractère de contrôle.",
    u"ClientSmtp_RS_NomClientIncorrect"};
inline constexpr TChaineRessource ClientSmtp_RS_LigneTropLongue{
    u"Le serveur SMTP a envoyé une ligne de réponse de plus de %d octets.", u"ClientSmtp_RS_LigneTropLongue"};

enum class TypeMethodeAuthSmtp : std::uint8_t { masPlain, masLogin, masOauthBearer, masXOAuth2 };
BOOST_DESCRIBE_ENUM(TypeMethodeAuthSmtp, masPlain, masLogin, masOauthBearer, masXOAuth2)
using TypeMethodesAuthSmtp = TypeSet<TypeMethodeAuthSmtp>;

// The mechanisms that an authentication kind may use.
TypeMethodesAuthSmtp MethodesAuthAcceptees(TypeGenreAuthentificationSmtp AGenre);

struct ICallBackClientSmtp : IInterface {
  static constexpr TGUID IID = TGUID::De("{44D1ECA4-0F04-4800-ABA2-EBD750ABFF80}");

  // The next mails to send; empty when there is no more mail.
  virtual TypeCourriersSmtp DemanderApprovisionement() = 0;
  // One trace line; credentials are masked already.
  virtual void TraiterTrace(const String& ATrace) = 0;
  // An error of the connection.
  virtual void TraiterErreur(const String& AErreur) = 0;
  // AErreur is empty when the mail was dropped because the dialogue was cancelled.
  virtual void TraiterEchecCourrierEnvoye(const String& AErreur, const TypeCourrierSmtp& ACourrier) = 0;
  virtual void TraiterSuccesCourrierEnvoye(const TypeCourrierSmtp& ACourrier) = 0;

protected:
  ~ICallBackClientSmtp() = default;
};

class TSequenceurCommunication;

class TClientSmtp : public TObject {
  NORVIK_CLASSE(TClientSmtp, TObject);

  // Raises ParametresInternet_RS_ParametresIncomplets (not in discovery mode), ClientSmtp_RS_NomClientIncorrect
  // and the name-resolution error.
  TClientSmtp(const TypeConfigSmtp& AConfigSmtp, const IRef<ICallBackClientSmtp>& ACallBack, bool AModeDecouverte);
  // Over a given attach point (an in-memory byte path in the protocol tests) instead of a TCP connection; nil
  // connects to the settings' server.
  TClientSmtp(const TypeConfigSmtp& AConfigSmtp, const IRef<ICallBackClientSmtp>& ACallBack, bool AModeDecouverte,
              const IRef<IPointDAttacheCanauxCommunication>& APointDAttache);

  // Runs the whole dialogue; returns once the connection has ended.
  void EnvoyerTout();
  // Any thread: the dialogue ends as soon as it can, QUIT still sent.
  void DemanderInterruption(const String& ARaison);
  // After EnvoyerTout in discovery mode, what was discovered.
  const TypeConfigSmtp& ConfigSmtp() const { return FConfigSmtp; }

protected:
  ~TClientSmtp() override;

private:
  class TTacheClientSmtp;
  class TListeTachesClientSmtp;
  class TTacheSimpleClientSmtp;
  class TTacheStartTls;
  class TTacheQuit;
  class TTacheAnnonceServeur;
  class TTacheEhlo;
  class TTacheDebutTLS;
  class TTacheAuth;
  class TTacheMailFromRcptTo;
  class TTacheEnvoiCourriers;
  class TTacheFinTLS;
  class TAbonneCommunicationClientSmtp;

  // Text to bytes and back: ASCII (other characters as "?") until the server announces SMTPUTF8.
  TBytes Encoder(const String& ATexte) const;
  String Decoder(const TBytes& AOctets) const;
  // A sent or received text as traced, credentials masked: CR and LF written "<cr>" and "<lf>", a line break
  // after every "<lf>" but the last.
  String FormeTrace(const String& ATexte) const;
  void Tracer(const String& ATrace);
  // The next mail of the batch, asking the owner for another batch at its end; false when none is left.
  bool CourrierSuivant(TypeCourrierSmtp& ACourrier);
  // "<address>" for MAIL FROM and RCPT TO.
  String CheminAdresse(const String& AAdresse) const;

  TypeConfigSmtp FConfigSmtp;
  IRef<ICallBackClientSmtp> FCallBack;
  IRef<IPointDAttacheCanauxCommunication> FPointDAttache;
  IRef<TAbonneCommunicationClientSmtp> FAbonne;
  std::unique_ptr<TSequenceurCommunication> FSequenceur;
  IRef<IContexteSecuriteTLS> FContexteSecurite;
  TypeCourriersSmtp FCourriers;
  qsizetype FIndiceProchainCourrier = 0;
  // Monotonic instant of the last sending (or of the start); the reply due must come within the time-out
  // counted from there, whatever arrives meanwhile. 0 when nothing is awaited.
  Int64 FDebutAttenteReponse = 0;
  bool FDernierEchangeTLSComplet = false;
  bool FESmtp = false;
  bool FSupportePipeLining = false;
  bool FSupporteStartTLS = false;
  bool FSupporteSmtpUtf8 = false;
  bool FApresQuit = false;
  bool FFermetureCanalDemandee = false;
  bool FModeDecouverte = false;
  TypeMethodesAuthSmtp FMethodesAuthAcceptees;
  TypeMethodesAuthSmtp FMethodesAuthSupportees;
  std::atomic<bool> FInterruptionDemandee{false};
  std::mutex FVerrouInterruption;
  String FMessageInterruption;
  TBytes FDonneesRecues;
  TBytes FDonneesAEnvoyer;
  THandleCanal FCanal = CanalAucun;
  // Texts sent that the traces must not show (Base64 credentials).
  QStringList FSecrets;
};
