#pragma once
// How the console sends mail: the SMTP server and its security, the authentication (login and password, or
// OAuth2 and its tokens), the sender accounts, the mail profiles of a server and what a server says of its
// own mail sending. Plain values; logins, passwords, client secrets and tokens are held obfuscated only.

#include "courrier/parametres/Type_ScenarioOAuth.h"
#include "noyau/types/TypeNomEtAdresseEMail.h"
#include "plateforme/ChaineRessource.h"
#include "securite/identifiants/Type_LoginOffusque.h"
#include "securite/identifiants/Type_MotDePasseOffusque.h"

#include <QList>

inline constexpr TChaineRessource ParametresInternet_RS_ParametresIncomplets{
    u"Les paramètres d'envoi des e-mails sont incomplets.", u"ParametresInternet_RS_ParametresIncomplets"};

enum class TypeGenreAuthentificationSmtp : Byte { gasIdentifiantMotDePasse, gasOAuth };

// "IdentifiantMotDePasse", "OAuth": the text the storages write.
String GenreAuthentificationSmtpVersTexte(TypeGenreAuthentificationSmtp AGenre);
// Exact, case-sensitive comparison; false, AGenre unchanged, for any other text.
bool LireGenreAuthentificationSmtp(const String& ATexte, TypeGenreAuthentificationSmtp& AGenre);

struct TypeConfigOAuthSmtp {
  TypeScenarioOAuth Scenario = TypeScenarioOAuth::soaCodeGrant;
  TypeLoginOffusque IdClient;
  // May be empty.
  TypeMotDePasseOffusque SecretClient;
  String PointTermAutorisation;
  String PointTermJeton;
  String PointTermPeripherique;
  String Etendue;
  bool Pkce = false;
  // The three token fields are meaningful.
  bool AvecJetons = false;
  TypeMotDePasseOffusque JetonAcces;
  TypeMotDePasseOffusque JetonActualisation;
  // An instant of THorlogeApplication's millisecond clock.
  Int64 ExpirationJetonAcces = 0;

  // Obfuscated values holding nothing become the obfuscated empty text; the client identifier compares
  // exactly, unlike a login.
  void CompleterValeursParDefaut();
  bool ParametresIncomplets(bool AJetonObligatoire) const;
  // The expiry is past (strictly).
  bool JetonsOAuthAMettreAJour() const;
  TypeConfigOAuthSmtp Dupliquer() const;
  // The tokens count only when AvecJetons is set.
  bool MemeValeurQue(const TypeConfigOAuthSmtp& AConfig) const;
  bool EstVide() const;
};

struct TypeConfigSmtp {
  String NomServeur;
  Word PortTcpServeur = 587;
  // Given in EHLO or HELO.
  String NomClient;
  bool AvecAuthentification = false;
  // Also the user named in the OAuth2 exchanges.
  TypeLoginOffusque Identifiant;
  TypeGenreAuthentificationSmtp GenreAuthentification = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  TypeMotDePasseOffusque MotDePasse;
  TypeConfigOAuthSmtp ConfigOAuth;
  // Otherwise STARTTLS when the server offers it.
  bool TLSImplicite = false;
  bool SansChiffrement = false;
  // TLS 1.0 and 1.1 besides 1.2 and 1.3.
  bool AccepterAnciennesVersionsTLS = false;
  // Longest wait for a reply, in milliseconds.
  Int64 TimeOut = 10000;
  // Read from a storage that holds them, or validated by the user; unconfirmed settings are incomplete.
  bool Confirmes = false;

  // An empty client name becomes the computer's full name in lower case.
  void CompleterValeursParDefaut();
  bool ParametresIncomplets() const;
  bool JetonsOAuthAMettreAJour() const;
  // Exception ParametresInternet_RS_ParametresIncomplets.
  void Verifier() const;
  TypeConfigSmtp Dupliquer() const;
  // Confirmes is not compared.
  bool Equals(const TypeConfigSmtp& AConfig) const;
  // "serveur:port".
  String Adresse() const;
};

struct TypeInfoExpediteurSmtp {
  TypeNomEtAdresseEMail NomEtAdresse;
  // Empty: no Reply-To.
  String AdresseReponse;
  bool ConserverUneCopie = false;
  String AdresseDesCopies;
  bool TousEnCopieCachee = true;
  // The administered server sends the mails instead of this console.
  bool EnvoyerSurLeServeur = true;
  bool UtiliserIdentiteConnecte = true;
  bool EstPartage = false;
  TypeMotDePasseOffusque CleRecuperation;
  bool Confirmes = false;

  bool ParametresIncomplets() const;
};

struct TypeComptesExpediteur {
  QList<TypeInfoExpediteurSmtp> InfoExpediteurs;
  // The address of the account in use.
  String CompteUtilise;
  bool EnvoyerSurLeServeur = false;

  // Those of the account in use; true when there is none.
  bool ParametresIncomplets() const;
  // The account in use; without one, an empty account carrying CompteUtilise.
  TypeInfoExpediteurSmtp GetInfoExpediteur() const;
  // Replaces the account of the same address or appends it; it becomes the account in use.
  void AjouterInfoExpediteur(const TypeInfoExpediteurSmtp& AInfoExpediteur);
};

struct TypeParametresSmtp {
  TypeComptesExpediteur ComptesExpediteur;
  TypeConfigSmtp ConfigSmtp;

  void CompleterValeursParDefaut() { ConfigSmtp.CompleterValeursParDefaut(); }
  // The SMTP settings count only when this console sends.
  bool ParametresIncomplets() const;
  bool JetonsOAuthAMettreAJour() const;
  // Exception ParametresInternet_RS_ParametresIncomplets.
  void Verifier() const;
  TypeInfoExpediteurSmtp GetInfoExpediteur() const { return ComptesExpediteur.GetInfoExpediteur(); }
};

struct TypeProfilMessagerie {
  String Identifiant;
  String Nom;
  TypeConfigSmtp ConfigSmtp;
};

using TArrayProfilMessagerie = QList<TypeProfilMessagerie>;

struct TypeInfosEnvoiMailServeur {
  bool EnvoiMailParApiPossible = false;
  bool EnvoiMailParApi = false;
  String NomExpediteurServeur;
  String AdresseExpediteurServeurApi;
  String AdresseExpediteurServeurSmtp;
  String DomaineServeurSmtp;
  String ListeDomainesAutorises;
  bool DesactivationProtectionDomaineNonAutorise = false;
};
