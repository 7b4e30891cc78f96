#include "messagerie/profils/ProfilsMessagerieDistants.h"

#include "noyau/dates/HorlogeApplication.h"

namespace {

TypeConfigSmtpDistante ConfigDistante(const TypeConfigSmtp& AConfig) {
  const TypeConfigOAuthSmtp& OAuth = AConfig.ConfigOAuth;
  const TypeConfigOAuthSmtpDistante OAuthDistante{
      OAuth.Scenario,
      TypeValeurOffusqueeDistante::De(OAuth.IdClient),
      TypeValeurOffusqueeDistante::De(OAuth.SecretClient),
      OAuth.PointTermAutorisation,
      OAuth.PointTermJeton,
      OAuth.PointTermPeripherique,
      OAuth.Etendue,
      OAuth.Pkce,
      OAuth.AvecJetons,
      TypeValeurOffusqueeDistante::De(OAuth.JetonAcces),
      TypeValeurOffusqueeDistante::De(OAuth.JetonActualisation),
      OAuth.AvecJetons ? OAuth.ExpirationJetonAcces - THorlogeApplication::Maintenant() : 0};
  return {AConfig.NomServeur,
          AConfig.PortTcpServeur,
          AConfig.NomClient,
          AConfig.AvecAuthentification,
          TypeValeurOffusqueeDistante::De(AConfig.Identifiant),
          AConfig.GenreAuthentification,
          TypeValeurOffusqueeDistante::De(AConfig.MotDePasse),
          OAuthDistante,
          AConfig.TLSImplicite,
          AConfig.SansChiffrement,
          AConfig.AccepterAnciennesVersionsTLS,
          AConfig.TimeOut,
          AConfig.Confirmes};
}

TypeConfigSmtp ConfigLocale(const TypeConfigSmtpDistante& AConfig) {
  TypeConfigSmtp Resultat;
  Resultat.NomServeur = AConfig.NomServeur;
  Resultat.PortTcpServeur = AConfig.PortTcpServeur;
  Resultat.NomClient = AConfig.NomClient;
  Resultat.AvecAuthentification = AConfig.AvecAuthentification;
  Resultat.Identifiant = AConfig.Identifiant.Vers<TypeLoginOffusque>();
  Resultat.GenreAuthentification = AConfig.GenreAuthentification;
  Resultat.MotDePasse = AConfig.MotDePasse.Vers<TypeMotDePasseOffusque>();
  Resultat.TLSImplicite = AConfig.TLSImplicite;
  Resultat.SansChiffrement = AConfig.SansChiffrement;
  Resultat.AccepterAnciennesVersionsTLS = AConfig.AccepterAnciennesVersionsTLS;
  Resultat.TimeOut = AConfig.TimeOut;
  Resultat.Confirmes = AConfig.Confirmes;
  const TypeConfigOAuthSmtpDistante& OAuth = AConfig.ConfigOAuth;
  TypeConfigOAuthSmtp& LOAuth = Resultat.ConfigOAuth;
  LOAuth.Scenario = OAuth.Scenario;
  LOAuth.IdClient = OAuth.IdClient.Vers<TypeLoginOffusque>();
  LOAuth.SecretClient = OAuth.SecretClient.Vers<TypeMotDePasseOffusque>();
  LOAuth.PointTermAutorisation = OAuth.PointTermAutorisation;
  LOAuth.PointTermJeton = OAuth.PointTermJeton;
  LOAuth.PointTermPeripherique = OAuth.PointTermPeripherique;
  LOAuth.Etendue = OAuth.Etendue;
  LOAuth.Pkce = OAuth.Pkce;
  LOAuth.AvecJetons = OAuth.AvecJetons;
  LOAuth.JetonAcces = OAuth.JetonAcces.Vers<TypeMotDePasseOffusque>();
  LOAuth.JetonActualisation = OAuth.JetonActualisation.Vers<TypeMotDePasseOffusque>();
  if (OAuth.AvecJetons) LOAuth.ExpirationJetonAcces = THorlogeApplication::Maintenant() + OAuth.DureeRestanteJetonAcces;
  return Resultat;
}

}  // namespace

TypeProfilMessagerieDistant TypeProfilMessagerieDistant::De(const TypeProfilMessagerie& AProfil) {
  return {AProfil.Identifiant, AProfil.Nom, ConfigDistante(AProfil.ConfigSmtp)};
}

TypeProfilMessagerie TypeProfilMessagerieDistant::Vers() const { return {Identifiant, Nom, ConfigLocale(ConfigSmtp)}; }

QList<TypeProfilMessagerieDistant> TConversion<TArrayProfilMessagerie>::VersStocke(
    const TArrayProfilMessagerie& AValeur) {
  QList<TypeProfilMessagerieDistant> Resultat;
  for (const TypeProfilMessagerie& Profil : AValeur)
    Resultat.append(TypeProfilMessagerieDistant::De(Profil));
  return Resultat;
}

TArrayProfilMessagerie TConversion<TArrayProfilMessagerie>::DepuisStocke(
    const QList<TypeProfilMessagerieDistant>& AValeur) {
  TArrayProfilMessagerie Resultat;
  for (const TypeProfilMessagerieDistant& Profil : AValeur)
    Resultat.append(Profil.Vers());
  return Resultat;
}
