/*
 * Judges whether the mail settings are complete enough to send, and gives the setting structures
 * their defaults, comparisons and independent copies. Completeness is asked from the top down:
 * TypeParametresSmtp asks the account in use, then, only if this console sends, the server
 * settings, which in turn ask the OAuth settings when that authentication is chosen. Verifier
 * turns a negative outcome into an exception. Token expiry follows the same path but is a separate
 * question: an expired token does not make the settings incomplete.
 */
#include "courrier/parametres/ParametresInternet.h"

#include "courrier/parametres/I_StrategiesParametresSMTP.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/systeme/UtilitairesIpHlpApi.h"
#include "plateforme/Locale.h"
#include "securite/chiffrement/Effacement.h"

namespace {

template <class T>
void CompleterSiVide(T& AValeur) {
  if (AValeur.ValeurOffusquee.isEmpty()) AValeur.SetValeur(String());
}

// A value never set holds no bytes at all and reads as empty.
template <class T>
bool EstVideEnClair(const T& AValeur) {
  if (AValeur.ValeurOffusquee.isEmpty()) return true;
  String Clair = AValeur.EnClair();
  // Declared after Clair, so its destructor runs first, while Clair still exists and once the
  // result has been computed. It needs a name: an unnamed temporary would end on this very line.
  const TChaineEffacee Effacement(Clair);
  return Clair.isEmpty();
}

}  // namespace

String GenreAuthentificationSmtpVersTexte(TypeGenreAuthentificationSmtp AGenre) {
  // These texts must stay the ones that LireGenreAuthentificationSmtp accepts, or settings already
  // stored can no longer be read back.
  return AGenre == TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse ? u"IdentifiantMotDePasse"_s : u"OAuth"_s;
}

bool LireGenreAuthentificationSmtp(const String& ATexte, TypeGenreAuthentificationSmtp& AGenre) {
  if (ATexte == u"IdentifiantMotDePasse"_s) {
    AGenre = TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse;
  } else if (ATexte == u"OAuth"_s) {
    AGenre = TypeGenreAuthentificationSmtp::gasOAuth;
  } else {
    return false;
  }
  return true;
}

void TypeConfigOAuthSmtp::CompleterValeursParDefaut() {
  // The comparison mode is set only along with a first value; an identifier that already holds one
  // keeps its mode.
  if (IdClient.ValeurOffusquee.isEmpty()) {
    IdClient.SetValeur(String());
    IdClient.ModeComparaison = {};
  }
  CompleterSiVide(SecretClient);
  CompleterSiVide(JetonAcces);
  CompleterSiVide(JetonActualisation);
}

bool TypeConfigOAuthSmtp::ParametresIncomplets(bool AJetonObligatoire) const {
  // Both scenarios need the token endpoint, the scope and the client identifier. The identifier
  // comes last because testing it means decoding it. With AJetonObligatoire false, settings that
  // have no tokens yet can still be complete.
  if (PointTermJeton.isEmpty() || Etendue.isEmpty() || (AJetonObligatoire && !AvecJetons) || EstVideEnClair(IdClient))
    return true;
  return Scenario == TypeScenarioOAuth::soaCodeGrant ? PointTermAutorisation.isEmpty()
                                                     : PointTermPeripherique.isEmpty();
}

bool TypeConfigOAuthSmtp::JetonsOAuthAMettreAJour() const {
  // With an expiry of 1000, a clock at 1000 gives false and one at 1001 gives true. AvecJetons is
  // not consulted.
  return ExpirationJetonAcces < THorlogeApplication::Maintenant();
}

TypeConfigOAuthSmtp TypeConfigOAuthSmtp::Dupliquer() const {
  // This assignment makes the Qt strings share their buffers. Rebuilding each one from pointer and
  // length gives the copy its own characters, so a text field added to the structure needs its own
  // line below.
  TypeConfigOAuthSmtp Copie = *this;
  Copie.IdClient = IdClient.Dupliquer();
  Copie.SecretClient = SecretClient.Dupliquer();
  Copie.PointTermAutorisation = String(PointTermAutorisation.constData(), PointTermAutorisation.size());
  Copie.PointTermJeton = String(PointTermJeton.constData(), PointTermJeton.size());
  Copie.PointTermPeripherique = String(PointTermPeripherique.constData(), PointTermPeripherique.size());
  Copie.Etendue = String(Etendue.constData(), Etendue.size());
  Copie.JetonAcces = JetonAcces.Dupliquer();
  Copie.JetonActualisation = JetonActualisation.Dupliquer();
  return Copie;
}

bool TypeConfigOAuthSmtp::MemeValeurQue(const TypeConfigOAuthSmtp& AConfig) const {
  if (Scenario != AConfig.Scenario || PointTermAutorisation != AConfig.PointTermAutorisation ||
      PointTermJeton != AConfig.PointTermJeton || PointTermPeripherique != AConfig.PointTermPeripherique ||
      Etendue != AConfig.Etendue || Pkce != AConfig.Pkce || AvecJetons != AConfig.AvecJetons ||
      ExpirationJetonAcces != AConfig.ExpirationJetonAcces || !IdClient.MemeValeurQue(AConfig.IdClient) ||
      !SecretClient.MemeValeurQue(AConfig.SecretClient))
    return false;
  // AvecJetons is already known to be equal on both sides, so testing one is enough. Tokens left
  // over in settings without AvecJetons do not make them differ.
  return !AvecJetons ||
         (JetonAcces.MemeValeurQue(AConfig.JetonAcces) && JetonActualisation.MemeValeurQue(AConfig.JetonActualisation));
}

bool TypeConfigOAuthSmtp::EstVide() const {
  // The scenario, Pkce and the tokens do not count: settings where only a scenario was chosen are
  // still empty.
  return PointTermAutorisation.isEmpty() && PointTermJeton.isEmpty() && PointTermPeripherique.isEmpty() &&
         Etendue.isEmpty() && EstVideEnClair(IdClient) && EstVideEnClair(SecretClient);
}

void TypeConfigSmtp::CompleterValeursParDefaut() {
  if (NomClient.isEmpty()) NomClient = AnsiLowerCase(GetNomCompletPoste());
  // Unlike the OAuth client identifier, the login keeps its comparison mode here.
  CompleterSiVide(Identifiant);
  CompleterSiVide(MotDePasse);
  ConfigOAuth.CompleterValeursParDefaut();
}

bool TypeConfigSmtp::ParametresIncomplets() const {
  if (!Confirmes || NomServeur.isEmpty() || PortTcpServeur == 0) return true;
  // Without authentication, a confirmed server name and a port are enough.
  if (!AvecAuthentification) return false;
  // The login is required for OAuth too, since it names the user in those exchanges.
  if (EstVideEnClair(Identifiant)) return true;
  // Passing true makes the tokens mandatory: OAuth settings stay incomplete until tokens have been
  // obtained.
  return GenreAuthentification == TypeGenreAuthentificationSmtp::gasIdentifiantMotDePasse
             ? EstVideEnClair(MotDePasse)
             : ConfigOAuth.ParametresIncomplets(true);
}

bool TypeConfigSmtp::JetonsOAuthAMettreAJour() const {
  // An old expiry in ConfigOAuth is ignored once the user has gone back to a password or to no
  // authentication.
  return AvecAuthentification && GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth &&
         ConfigOAuth.JetonsOAuthAMettreAJour();
}

void TypeConfigSmtp::Verifier() const {
  if (ParametresIncomplets()) throw Exception(ParametresInternet_RS_ParametresIncomplets);
}

TypeConfigSmtp TypeConfigSmtp::Dupliquer() const {
  TypeConfigSmtp Copie = *this;
  Copie.NomServeur = String(NomServeur.constData(), NomServeur.size());
  Copie.NomClient = String(NomClient.constData(), NomClient.size());
  Copie.Identifiant = Identifiant.Dupliquer();
  Copie.MotDePasse = MotDePasse.Dupliquer();
  Copie.ConfigOAuth = ConfigOAuth.Dupliquer();
  return Copie;
}

bool TypeConfigSmtp::Equals(const TypeConfigSmtp& AConfig) const {
  // Values not in use still count: two settings without authentication differ if their stored
  // passwords do. A new field has to be added here to be noticed as a change.
  return AvecAuthentification == AConfig.AvecAuthentification &&
         GenreAuthentification == AConfig.GenreAuthentification && TLSImplicite == AConfig.TLSImplicite &&
         SansChiffrement == AConfig.SansChiffrement &&
         AccepterAnciennesVersionsTLS == AConfig.AccepterAnciennesVersionsTLS &&
         PortTcpServeur == AConfig.PortTcpServeur && TimeOut == AConfig.TimeOut && NomServeur == AConfig.NomServeur &&
         NomClient == AConfig.NomClient && Identifiant.MemeValeurQue(AConfig.Identifiant) &&
         MotDePasse.MemeValeurQue(AConfig.MotDePasse) && ConfigOAuth.MemeValeurQue(AConfig.ConfigOAuth);
}

String TypeConfigSmtp::Adresse() const { return NomServeur + u':' + String::number(PortTcpServeur); }

bool TypeInfoExpediteurSmtp::ParametresIncomplets() const {
  // The address for copies is required only when a copy is kept; the reply address is not
  // required.
  return !Confirmes || NomEtAdresse.Nom.isEmpty() || NomEtAdresse.Adresse.isEmpty() ||
         (ConserverUneCopie && AdresseDesCopies.isEmpty());
}

bool TypeComptesExpediteur::ParametresIncomplets() const {
  // Addresses are compared exactly, and the first match decides.
  for (const TypeInfoExpediteurSmtp& Info : InfoExpediteurs)
    if (Info.NomEtAdresse.Adresse == CompteUtilise) return Info.ParametresIncomplets();
  return true;
}

TypeInfoExpediteurSmtp TypeComptesExpediteur::GetInfoExpediteur() const {
  for (const TypeInfoExpediteurSmtp& Info : InfoExpediteurs)
    if (Info.NomEtAdresse.Adresse == CompteUtilise) return Info;
  // The fresh account has Confirmes false, so it counts as incomplete, in agreement with
  // ParametresIncomplets.
  TypeInfoExpediteurSmtp Vide;
  Vide.NomEtAdresse.Adresse = CompteUtilise;
  return Vide;
}

void TypeComptesExpediteur::AjouterInfoExpediteur(const TypeInfoExpediteurSmtp& AInfoExpediteur) {
  // Set before the search, which compares with it. If the list holds A and B, adding B replaces it
  // in place and adding C makes three accounts; an account whose address was edited is therefore
  // appended beside its old entry.
  CompteUtilise = AInfoExpediteur.NomEtAdresse.Adresse;
  for (TypeInfoExpediteurSmtp& Info : InfoExpediteurs) {
    if (Info.NomEtAdresse.Adresse == CompteUtilise) {
      Info = AInfoExpediteur;
      return;
    }
  }
  InfoExpediteurs.append(AInfoExpediteur);
}

bool TypeParametresSmtp::ParametresIncomplets() const {
  // The sender account must be complete even when the server sends; only the SMTP settings are
  // then left out.
  return ComptesExpediteur.ParametresIncomplets() ||
         (!ComptesExpediteur.EnvoyerSurLeServeur && ConfigSmtp.ParametresIncomplets());
}

bool TypeParametresSmtp::JetonsOAuthAMettreAJour() const {
  return !ComptesExpediteur.EnvoyerSurLeServeur && ConfigSmtp.JetonsOAuthAMettreAJour();
}

void TypeParametresSmtp::Verifier() const {
  if (ParametresIncomplets()) throw Exception(ParametresInternet_RS_ParametresIncomplets);
}

TypeComptesExpediteur ComptesDUnSeulCompte(const TypeInfoExpediteurSmtp& AInfo) {
  TypeComptesExpediteur Comptes;
  Comptes.InfoExpediteurs.append(AInfo);
  Comptes.CompteUtilise = AInfo.NomEtAdresse.Adresse;
  Comptes.EnvoyerSurLeServeur = AInfo.EnvoyerSurLeServeur;
  return Comptes;
}
