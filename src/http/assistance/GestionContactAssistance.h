#pragma once
// The client of the maker's support-contact web service: the attachments of a request are uploaded first,
// in byte ranges, then the request itself is posted as a JSON document that names them by the identifiers
// the service gave. One object serves any number of sendings, one at a time, on one connection and with
// one cookie. Main thread; every request waits through the wait service.
//
// The access key and the user's data go only to an https address: another one fails the sending before
// anything is sent. The service's address and access key are configuration, in the machine hive's key
// CleParametresContactAssistance: the string value ValeurUrlContactAssistance, and the binary value
// ValeurCleApiContactAssistance in the obfuscated form of OffusquerChaine, which replaces the built-in
// obfuscated key. The key is made clear for the time of a sending, to build its requests' headers, and is never
// traced.

#include "http/assistance/MailAssistance.h"
#include "http/assistance/ResultatContactAssistance.h"
#include "http/client/ClientHttp.h"
#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/ZvPatience.h"

inline constexpr TChaineRessource GestionContactAssistance_RS_CourrierSeulEnvoye{
    u"Votre demande a été envoyée avec succès.", u"GestionContactAssistance_RS_CourrierSeulEnvoye"};
inline constexpr TChaineRessource GestionContactAssistance_RS_CourrierSeulRejete{
    u"Votre demande n'a pas pu être envoyée.", u"GestionContactAssistance_RS_CourrierSeulRejete"};
inline constexpr TChaineRessource GestionContactAssistance_RS_ConnexionBddAssistanceImpossible{
    u"Impossible de se connecter à la base de données assistance",
    u"GestionContactAssistance_RS_ConnexionBddAssistanceImpossible"};
inline constexpr TChaineRessource GestionContactAssistance_RS_EnvoiMailImpossible_S{
    u"Impossible d'envoyer le courrier à l'adresse %0:s", u"GestionContactAssistance_RS_EnvoiMailImpossible_S"};
inline constexpr TChaineRessource GestionContactAssistance_RS_EnvoiEnCours{u"Envoi de votre demande en cours",
                                                                           u"GestionContactAssistance_RS_EnvoiEnCours"};
inline constexpr TChaineRessource GestionContactAssistance_RS_AucuneAdresse{
    u"L'adresse du service d'assistance n'est pas configurée.", u"GestionContactAssistance_RS_AucuneAdresse"};
inline constexpr TChaineRessource GestionContactAssistance_RS_AdresseNonHttps_S{
    u"L'adresse du service d'assistance « %0:s » n'est pas une adresse https : la demande n'est pas envoyée en "
    u"clair.",
    u"GestionContactAssistance_RS_AdresseNonHttps_S"};
inline constexpr TChaineRessource GestionContactAssistance_RS_FichierRaccourci_S{
    u"Le fichier « %0:s » a raccourci pendant son envoi.", u"GestionContactAssistance_RS_FichierRaccourci_S"};

inline const String CleParametresContactAssistance = u"SOFTWARE\\Norvik\\ContactAssistance"_s;
inline const String ValeurCleApiContactAssistance = u"CleApi"_s;
inline const String ValeurUrlContactAssistance = u"UrlParDefaut"_s;

// Bytes of one "Upload" request.
inline constexpr Int64 TailleMorceauContactAssistance = 0x40000;

// What the service answered to the last range of an attachment.
struct TypeReponseUpload {
  // Not taken: a reply that is not JSON, a status other than 0, a virus or another upload status.
  bool Refusee = false;
  // Given by the service when it took the file; either may be missing.
  String NomFichier;
  String Identifiant;
  // For a file refused as infected.
  String NomInfection;
};
TypeReponseUpload LireReponseUpload(const TBytes& ACorps);
// Raises the service's refusal of the request that a 2xx reply carries; a body that is not JSON is taken as
// accepted.
void VerifierReponseMail(const TBytes& ACorps);

class TGestionContactAssistance final : public TObject {
  NORVIK_CLASSE(TGestionContactAssistance, TObject);

  // AUrl: the service's base URL, ending with "/"; empty for the configured one. The developer option
  // CourrierAssistance.urltest replaces it when CourrierAssistance.urltestactive is set.
  TGestionContactAssistance(const IRef<ISessionsClientsHttp>& ASessionsHttp, const IRef<IAttente>& AAttente,
                            const String& AUrl);

  // Nil for none; used by the next sendings.
  void SetProgression(const IRef<IProgression>& AProgression) { FProgression = AProgression; }
  // Sends AMail and returns once it is sent or has failed; never raises for a failure of the sending,
  // which the result tells. Attachments refused by the service are listed by a successful result.
  IRef<IResultat> EnvoyerAttente(TMailAssistance& AMail);

  const String& GetUrl() const { return FUrl; }

protected:
  ~TGestionContactAssistance() override = default;

private:
  struct TypeReponse {
    String Statut;
    String SetCookie;
    TBytes Corps;
  };

  void EnvoyerPieceJointe(TPieceJointeAssistance& APieceJointe);
  void InterpreterReponseUpload(const TypeReponse& AReponse, TPieceJointeAssistance& APieceJointe);
  void EnvoyerMail(const TMailAssistance& AMail);
  TypeReponse Requete(const String& AMethode, const String& ANomRequete, const TBytes& ACorps, const String& AEntetes);

  // The connection uses a session of FSessionsHttp: it goes first.
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IAttente> FAttente;
  String FUrl;
  String FCookie;
  // In clear during a sending only.
  String FCleApi;
  IRef<TResultatContactAssistance> FResultat;
  IRef<IProgression> FProgression;
  TPossede<TClientHttp> FClientHttp;
};
