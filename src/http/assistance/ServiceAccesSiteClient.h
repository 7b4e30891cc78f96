#pragma once
// The requests that take the user to the customer account or to the forum: a signed XML document that
// describes the customer and the product is posted on a thread of its own; the site answers with the address
// to open, or with an error, which the outcome handler receives on the main thread at idle time. Each service
// serves one request and frees itself once its end is handled; its creator holds a reference while it asks.
//
// Configuration, in the machine hive's key CleParametresAccesSiteClient: the string values of the hosts
// (ValeurHoteEspaceClient, ValeurHoteForum, ValeurHoteForumItalie), and the binary value
// ValeurSecretJetonAccesSiteClient, the byte string mixed into X-Token in the obfuscated form of Offusquer,
// which replaces the built-in one. The byte string is made clear for each request only and never traced.

#include "http/assistance/I_ExploitantReponseAccesSiteClient.h"
#include "http/sessions/ServiceNorvikRequeteHttpThreadSecondaire.h"
#include "noyau/calcul/Version.h"

#include <optional>

inline constexpr TChaineRessource ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient{
    u"Ce service est momentanément indisponible, veuillez réessayer ultérieurement.",
    u"ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_ErreurServeur_S{
    u"Une erreur inattendue s'est produite sur le serveur (code = %s).", u"ServiceAccesSiteClient_RS_ErreurServeur_S"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_ErreurServeurAvecExplication_SS{
    u"Une erreur inattendue s'est produite sur le serveur.\r\n\r\nMessage renvoyé par le serveur : %s (code = %s).",
    u"ServiceAccesSiteClient_RS_ErreurServeurAvecExplication_SS"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_ExceptionMessageStandard{
    u"Accès à l'espace client impossible", u"ServiceAccesSiteClient_RS_ExceptionMessageStandard"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_TitreEchecDemandeAccesForum{
    u"Accéder au forum de discussion", u"ServiceAccesSiteClient_RS_TitreEchecDemandeAccesForum"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_AdresseNonConfiguree{
    u"L'adresse du site n'est pas configurée.", u"ServiceAccesSiteClient_RS_AdresseNonConfiguree"};
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_AdresseNonSecurisee_S{
    u"Le site a donné une adresse qui n'est pas sécurisée (https) : %s",
    u"ServiceAccesSiteClient_RS_AdresseNonSecurisee_S"};
// The IETF tag of the interface language.
inline constexpr TChaineRessource ServiceAccesSiteClient_RS_CodeLangueIetf{u"fr-FR",
                                                                           u"ServiceAccesSiteClient_RS_CodeLangueIetf"};

inline const String CleParametresAccesSiteClient = u"SOFTWARE\\Norvik\\AccesSiteClient"_s;
inline const String ValeurHoteEspaceClient = u"HoteEspaceClient"_s;
inline const String ValeurHoteForum = u"HoteForum"_s;
inline const String ValeurHoteForumItalie = u"HoteForumItalie"_s;
inline const String ValeurSecretJetonAccesSiteClient = u"SecretJeton"_s;

// What the request document says of the customer and the product.
struct TypeDemandeAccesSiteClient {
  String NumeroClient;
  // Two letters, as GetCodePaysDistribution gives them.
  String CodePays;
  String NomProduit;
  TypeVersion Version;
  std::optional<bool> EstAdmin;
  String PageCible;
  bool AvecInfosNominatives = false;
  String Nom;
  String Prenom;
  String Email;
};

// The request's body: root "connection", then the date, the customer, the product and what is given.
TBytes ConstruireDemandeAccesSiteClient(const TypeDemandeAccesSiteClient& ADemande);
// The lower-case hexadecimal SHA-256 of the body followed by the configured byte string.
String JetonAccesSiteClient(const TBytes& ACorps);

// What the site's reply asks for: an address to open, https only; else a message to show; else nothing (a
// document of another kind). Raises ServiceAccesSiteClient_RS_ExceptionTechnEspaceClient for a reply that is
// not XML, a "login" without an address or an "erreur" without a numeric code.
struct TypeReponseAccesSiteClient {
  String UrlAOuvrir;
  // The site's own message may be empty.
  std::optional<String> Erreur;
};
TypeReponseAccesSiteClient LireReponseAccesSiteClient(const TBytes& AReponse);

class TServiceAccesSiteClient_Base : public TServiceRequeteHttpThreadSecondaire {
  NORVIK_CLASSE(TServiceAccesSiteClient_Base, TServiceRequeteHttpThreadSecondaire);

protected:
  // Frees itself once the end of its request is handled.
  TServiceAccesSiteClient_Base(ISessionsClientsHttp* ASessionsHttp,
                               const IRef<IExploitantReponseAccesSiteClient>& AExploitant);
  ~TServiceAccesSiteClient_Base() override = default;

  // Starts the request; a failure before it starts goes to the outcome handler.
  void Envoyer(const String& AUrl, const TypeDemandeAccesSiteClient& ADemande);
  virtual String Titre() const = 0;
  void SurFinRequete(const TBytes& AReponse, const String& ATypeMimeReponse,
                     const TypeTabEntetesReponse& AEntetesReponse, std::unique_ptr<Exception> AException) override;

private:
  IRef<ISessionsClientsHttp> FSessionsHttp;
  IRef<IExploitantReponseAccesSiteClient> FExploitant;
};

// The establishment's customer account.
class TServiceAccesSiteClient final : public TServiceAccesSiteClient_Base {
  NORVIK_CLASSE(TServiceAccesSiteClient, TServiceAccesSiteClient_Base);

public:
  TServiceAccesSiteClient(ISessionsClientsHttp* ASessionsHttp,
                          const IRef<IExploitantReponseAccesSiteClient>& AExploitant);

  // "estadmin" is not sent; the names only with AAvecInfosNominatives.
  void Demander(const String& ANumeroClient, const String& ACodePays, const String& ANomProduit,
                const TypeVersion& AVersion, const String& APageCible, bool AAvecInfosNominatives, const String& ANom,
                const String& APrenom, const String& AEmail);

protected:
  String Titre() const override;
};

// The discussion forum, the Italian edition's for the country code "IT".
class TServiceDemandeAccesForum final : public TServiceAccesSiteClient_Base {
  NORVIK_CLASSE(TServiceDemandeAccesForum, TServiceAccesSiteClient_Base);

public:
  TServiceDemandeAccesForum(ISessionsClientsHttp* ASessionsHttp,
                            const IRef<IExploitantReponseAccesSiteClient>& AExploitant);

  void Demander(const String& ANumeroClient, const String& ACodePays, const String& ANomProduit,
                const TypeVersion& AVersion, bool AEstAdmin);

protected:
  String Titre() const override;
};
