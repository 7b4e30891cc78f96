#pragma once
// The transport form of the mail profiles, the one the relay reads and writes: the fields of the settings
// records in their order, the obfuscated values as TypeValeurOffusqueeDistante and the expiry of the access
// token as the milliseconds left (0 without tokens), since each side reads its own clock. Nothing but the
// remote calls uses it: the records of ParametresInternet.h are the settings, and De and Vers their one
// correspondence with this form.

#include "courrier/parametres/ParametresInternet.h"
#include "securite/identifiants/IdentifiantsOffusquesDistants.h"

BOOST_DESCRIBE_ENUM(TypeGenreAuthentificationSmtp, gasIdentifiantMotDePasse, gasOAuth)

struct TypeConfigOAuthSmtpDistante {
  TypeScenarioOAuth Scenario = TypeScenarioOAuth::soaCodeGrant;
  TypeValeurOffusqueeDistante IdClient;
  TypeValeurOffusqueeDistante SecretClient;
  String PointTermAutorisation;
  String PointTermJeton;
  String PointTermPeripherique;
  String Etendue;
  bool Pkce = false;
  bool AvecJetons = false;
  TypeValeurOffusqueeDistante JetonAcces;
  TypeValeurOffusqueeDistante JetonActualisation;
  Int64 DureeRestanteJetonAcces = 0;
};
BOOST_DESCRIBE_STRUCT(TypeConfigOAuthSmtpDistante, (),
                      (Scenario, IdClient, SecretClient, PointTermAutorisation, PointTermJeton, PointTermPeripherique,
                       Etendue, Pkce, AvecJetons, JetonAcces, JetonActualisation, DureeRestanteJetonAcces))

struct TypeConfigSmtpDistante {
  String NomServeur;
  Word PortTcpServeur = 587;
  String NomClient;
  bool AvecAuthentification = false;
  TypeValeurOffusqueeDistante Identifiant;
  TypeGenreAuthentificationSmtp GenreAuthentification = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  TypeValeurOffusqueeDistante MotDePasse;
  TypeConfigOAuthSmtpDistante ConfigOAuth;
  bool TLSImplicite = false;
  bool SansChiffrement = false;
  bool AccepterAnciennesVersionsTLS = false;
  Int64 TimeOut = 10000;
  bool Confirmes = false;
};
BOOST_DESCRIBE_STRUCT(TypeConfigSmtpDistante, (),
                      (NomServeur, PortTcpServeur, NomClient, AvecAuthentification, Identifiant, GenreAuthentification,
                       MotDePasse, ConfigOAuth, TLSImplicite, SansChiffrement, AccepterAnciennesVersionsTLS, TimeOut,
                       Confirmes))

struct TypeProfilMessagerieDistant {
  String Identifiant;
  String Nom;
  TypeConfigSmtpDistante ConfigSmtp;

  static TypeProfilMessagerieDistant De(const TypeProfilMessagerie& AProfil);
  TypeProfilMessagerie Vers() const;
};
BOOST_DESCRIBE_STRUCT(TypeProfilMessagerieDistant, (), (Identifiant, Nom, ConfigSmtp))

template <>
struct TConversion<TypeProfilMessagerie> {
  using Declare = TypeProfilMessagerieDistant;
  using Stocke = TypeProfilMessagerieDistant;
  static Stocke VersStocke(const TypeProfilMessagerie& AValeur) { return TypeProfilMessagerieDistant::De(AValeur); }
  static TypeProfilMessagerie DepuisStocke(const Stocke& AValeur) { return AValeur.Vers(); }
};
template <>
struct TConversion<TArrayProfilMessagerie> {
  using Declare = QList<TypeProfilMessagerieDistant>;
  using Stocke = QList<TypeProfilMessagerieDistant>;
  static Stocke VersStocke(const TArrayProfilMessagerie& AValeur);
  static TArrayProfilMessagerie DepuisStocke(const Stocke& AValeur);
};
