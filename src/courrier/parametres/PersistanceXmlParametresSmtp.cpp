#include "courrier/parametres/PersistanceXmlParametresSmtp.h"

#include "noyau/dates/ZvTickCount.h"
#include "objets/xml/XMLUtils.h"

namespace {

// A missing value holds nothing: CompleterValeursParDefaut gives it the empty text and its mode.
template <class T>
void LireOffusque(const IDOMNode& ANoeud, const String& ANom, T& AValeur) {
  const String Hexa = TXMLUtils::ValeurTexte(ANoeud, ANom, String());
  if (Hexa.isEmpty()) {
    // Assigning a blank value, instead of returning, keeps a secret already in the structure from
    // surviving a read that found none.
    AValeur = T();
  } else {
    AValeur.SetValeurHexa(Hexa);
  }
}

String Texte(const IDOMNode& ANoeud, const String& ANom) { return TXMLUtils::ValeurTexte(ANoeud, ANom, String()); }
bool Booleen(const IDOMNode& ANoeud, const String& ANom) { return TXMLUtils::ValeurBool(ANoeud, ANom, false); }

void LireConfigOAuthXml(const IDOMNode& ANoeud, TypeConfigOAuthSmtp& AConfig) {
  LireScenarioOAuth(Texte(ANoeud, u"Scenario"_s), AConfig.Scenario);
  LireOffusque(ANoeud, u"IdClient"_s, AConfig.IdClient);
  LireOffusque(ANoeud, u"SecretClient"_s, AConfig.SecretClient);
  AConfig.PointTermAutorisation = Texte(ANoeud, u"PointTermAutorisation"_s);
  AConfig.PointTermJeton = Texte(ANoeud, u"PointTermJeton"_s);
  AConfig.PointTermPeripherique = Texte(ANoeud, u"PointTermPeripherique"_s);
  AConfig.Etendue = Texte(ANoeud, u"Etendue"_s);
  AConfig.Pkce = Booleen(ANoeud, u"Pkce"_s);
  // The Expiration attribute is the sign that tokens were stored, as the writer adds it only when
  // AvecJetons is set.
  const String Expiration =
      TXMLUtils::ValeurAttribut(TXMLUtils::SelectionnerNoeud(ANoeud, u"JetonAcces"_s), u"Expiration"_s);
  // AvecJetons and the token fields keep what AConfig held, so the caller should pass a fresh
  // structure, where AvecJetons is false.
  if (Expiration.isEmpty()) return;
  // The file holds the expiry as ISO 8601 text, while the structure holds a tick count;
  // EcrireConfigSmtpXml does the reverse conversion.
  AConfig.ExpirationJetonAcces = ChaineIso8601VersTickCount(Expiration);
  LireOffusque(ANoeud, u"JetonAcces"_s, AConfig.JetonAcces);
  LireOffusque(ANoeud, u"JetonActualisation"_s, AConfig.JetonActualisation);
  AConfig.AvecJetons = true;
}

}  // namespace

void LireConfigSmtpXml(const IDOMNode& ANoeud, TypeConfigSmtp& AConfig) {
  AConfig.NomServeur = Texte(ANoeud, u"NomServeur"_s);
  const Cardinal Port = TXMLUtils::ValeurCardinal(ANoeud, u"PortIpServeur"_s, 0);
  // The range is tested before narrowing: 70000 becomes 0, which ParametresIncomplets reports,
  // whereas a bare cast would give the plausible port 4464. A missing element also gives 0, not
  // the structure's default of 587.
  AConfig.PortTcpServeur = Port <= 0xFFFF ? Word(Port) : 0;
  AConfig.NomClient = Texte(ANoeud, u"NomClient"_s);
  AConfig.AvecAuthentification = Booleen(ANoeud, u"AvecAuthentification"_s);
  if (TXMLUtils::ExisteNoeud(ANoeud, u"IdentifiantChiffre"_s)) {
    LireOffusque(ANoeud, u"IdentifiantChiffre"_s, AConfig.Identifiant);
  } else {
    AConfig.Identifiant.SetValeur(String());
    AConfig.Identifiant.ModeComparaison = {};
  }
  LireOffusque(ANoeud, u"MotDePasseChiffre"_s, AConfig.MotDePasse);
  // Either known text leads to the OAuth part being read, so OAuth settings are kept while a
  // password is in use. With a missing or unknown text, the authentication kind and ConfigOAuth
  // stay as the caller gave them.
  if (LireGenreAuthentificationSmtp(Texte(ANoeud, u"GenreAuthentification"_s), AConfig.GenreAuthentification))
    LireConfigOAuthXml(ANoeud, AConfig.ConfigOAuth);
  AConfig.TLSImplicite = Booleen(ANoeud, u"TLSImplicite"_s);
  AConfig.SansChiffrement = Booleen(ANoeud, u"IgnorerStartTls"_s);
  AConfig.AccepterAnciennesVersionsTLS = Booleen(ANoeud, u"AccepterAnciennesVersionsTLS"_s);
  // Older files have no time-out: 0, which the SMTP client takes as its default wait.
  AConfig.TimeOut = TXMLUtils::ValeurInt64(ANoeud, u"TimeOut"_s, 0);
}

void EcrireConfigSmtpXml(const IDOMNode& ANoeud, const TypeConfigSmtp& AConfig) {
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"NomServeur"_s, AConfig.NomServeur);
  TXMLUtils::AjouterNoeudCard(ANoeud, u"PortIpServeur"_s, AConfig.PortTcpServeur);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"NomClient"_s, AConfig.NomClient);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"AvecAuthentification"_s, AConfig.AvecAuthentification);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"IdentifiantChiffre"_s, AConfig.Identifiant.ValeurHexa());
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"GenreAuthentification"_s,
                               GenreAuthentificationSmtpVersTexte(AConfig.GenreAuthentification));
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"MotDePasseChiffre"_s, AConfig.MotDePasse.ValeurHexa());
  // Written whatever the authentication kind, to match the reader, so switching to a password does
  // not lose the OAuth settings.
  const TypeConfigOAuthSmtp& OAuth = AConfig.ConfigOAuth;
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"Scenario"_s, ScenarioOAuthVersTexte(OAuth.Scenario));
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"IdClient"_s, OAuth.IdClient.ValeurHexa());
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"SecretClient"_s, OAuth.SecretClient.ValeurHexa());
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"PointTermAutorisation"_s, OAuth.PointTermAutorisation);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"PointTermJeton"_s, OAuth.PointTermJeton);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"PointTermPeripherique"_s, OAuth.PointTermPeripherique);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"Etendue"_s, OAuth.Etendue);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"Pkce"_s, OAuth.Pkce);
  // Without tokens neither element is written, and their absence is what the reader relies on.
  if (OAuth.AvecJetons) {
    const IDOMNode Jeton = TXMLUtils::AjouterNoeudTexte(ANoeud, u"JetonAcces"_s, OAuth.JetonAcces.ValeurHexa());
    // The expiry belongs on the JetonAcces element itself, where LireConfigOAuthXml looks for it
    // before reading either token.
    TXMLUtils::AffecterAttribut(Jeton, u"Expiration"_s, TickCountVersChaineIso8601(OAuth.ExpirationJetonAcces));
    TXMLUtils::AjouterNoeudTexte(ANoeud, u"JetonActualisation"_s, OAuth.JetonActualisation.ValeurHexa());
  }
  // The file does not hold both flags as true: if both are set in memory, SansChiffrement wins and
  // TLSImplicite is written as false. Such settings read back differ from the originals under
  // Equals.
  TXMLUtils::AjouterNoeudBool(ANoeud, u"TLSImplicite"_s, AConfig.TLSImplicite && !AConfig.SansChiffrement);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"IgnorerStartTls"_s, AConfig.SansChiffrement);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"AccepterAnciennesVersionsTLS"_s, AConfig.AccepterAnciennesVersionsTLS);
  TXMLUtils::AjouterNoeudInt64(ANoeud, u"TimeOut"_s, AConfig.TimeOut);
}

// EnvoyerSurLeServeur, EstPartage, CleRecuperation and Confirmes have no element here and keep the
// values that AInfo came with.
void LireInfoExpediteurXml(const IDOMNode& ANoeud, TypeInfoExpediteurSmtp& AInfo) {
  AInfo.NomEtAdresse = TypeNomEtAdresseEMail(Texte(ANoeud, u"NomExpediteur"_s), Texte(ANoeud, u"AdresseExpediteur"_s));
  AInfo.AdresseReponse = Texte(ANoeud, u"AdresseReponse"_s);
  AInfo.ConserverUneCopie = Booleen(ANoeud, u"ConserverUneCopie"_s);
  AInfo.AdresseDesCopies = Texte(ANoeud, u"AdresseDesCopies"_s);
  // A missing element reads as false, although a fresh structure starts with true; the same holds
  // for UtiliserIdentiteConnecte below.
  AInfo.TousEnCopieCachee = Booleen(ANoeud, u"TousEnCopieCachee"_s);
  AInfo.UtiliserIdentiteConnecte = Booleen(ANoeud, u"UtiliserIdentiteConnectee"_s);
}

void EcrireInfoExpediteurXml(const IDOMNode& ANoeud, const TypeInfoExpediteurSmtp& AInfo) {
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"NomExpediteur"_s, AInfo.NomEtAdresse.Nom);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"AdresseExpediteur"_s, AInfo.NomEtAdresse.Adresse);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"AdresseReponse"_s, AInfo.AdresseReponse);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"ConserverUneCopie"_s, AInfo.ConserverUneCopie);
  TXMLUtils::AjouterNoeudTexte(ANoeud, u"AdresseDesCopies"_s, AInfo.AdresseDesCopies);
  TXMLUtils::AjouterNoeudBool(ANoeud, u"TousEnCopieCachee"_s, AInfo.TousEnCopieCachee);
  // The element name ends in "ee", unlike the field; the reader uses the same spelling, so the two
  // must change together.
  TXMLUtils::AjouterNoeudBool(ANoeud, u"UtiliserIdentiteConnectee"_s, AInfo.UtiliserIdentiteConnecte);
}
