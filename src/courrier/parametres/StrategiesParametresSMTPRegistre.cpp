/*
 * Loads and saves the SMTP settings and one sender account as separate values of a single per-user
 * registry key. The read functions open the key and fill a record, answering false or raising when
 * something they need is missing; the strategy methods take either outcome as a cue to try
 * Thunderbird's preferences, then plain defaults. Writing goes through TEcrivainCle, which raises
 * at the first value it cannot store. The two directions are tied by nothing but the value names
 * and types, so a change to one side must be made on the other.
 */
#include "courrier/parametres/StrategiesParametresSMTPRegistre.h"

#include "courrier/parametres/ImportThunderbird.h"
#include "noyau/dates/ZvTickCount.h"
#include "plateforme/ExceptionSysteme.h"
#include "plateforme/Format.h"
#include "plateforme/Registre.h"

#include <QtEndian>

#include <algorithm>

const String CleRegistreParametresSmtp = u"Software\\Norvik\\Parametres SMTP"_s;

namespace {

using enum TypeValeurRegistre;

inline constexpr TChaineRessource RS_ValeurAbsente_S{u"Valeur « %s » absente", u"RS_ValeurAbsente_S"};

// The program's key, opened for reading; false when it is missing.
bool OuvrirLecture(TCleRegistre& ACle) {
  // Any code other than 0 counts as a missing key, so a key that exists but cannot be opened also
  // sends the caller to its next source.
  return ACle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, CleRegistreParametresSmtp, false, false) == 0;
}

bool Lire(const TCleRegistre& ACle, const String& ANom, TValeurRegistre& AValeur) {
  return ACle.LireValeur(ANom, AValeur) == 0;
}

// Empty when absent; the terminating zero, when there is one, dropped.
String Chaine(const TCleRegistre& ACle, const String& ANom) {
  TValeurRegistre Valeur;
  // A value of another type reads as empty, exactly like an absent one, so callers cannot tell the
  // two apart.
  if (!Lire(ACle, ANom, Valeur) || (Valeur.Type != REG_SZ && Valeur.Type != REG_EXPAND_SZ)) return String();
  // The size is in bytes and is halved to count UTF-16 units; an odd last byte is ignored, so 7
  // bytes give 3 characters.
  String Texte =
      String::fromUtf16(reinterpret_cast<const char16_t*>(Valeur.Donnees.constData()), Valeur.Donnees.size() / 2);
  if (Texte.endsWith(QChar(0))) Texte.chop(1);
  return Texte;
}

// AEntier is changed only on success, which lets callers preset a default. A value of another
// type, or of a size other than 4 bytes, counts as absent.
bool EntierPresent(const TCleRegistre& ACle, const String& ANom, Cardinal& AEntier) {
  TValeurRegistre Valeur;
  if (!Lire(ACle, ANom, Valeur) || Valeur.Type != REG_DWORD || Valeur.Donnees.size() != 4) return false;
  AEntier = qFromLittleEndian<quint32>(Valeur.Donnees.constData());
  return true;
}

// Makes the source give nothing when missing.
Cardinal EntierRequis(const TCleRegistre& ACle, const String& ANom) {
  Cardinal Entier = 0;
  // LireConfigSmtp catches this and drops the record filled so far.
  if (!EntierPresent(ACle, ANom, Entier)) throw ERegistryException(RS_ValeurAbsente_S, {ANom});
  return Entier;
}

// An absent value leaves ABooleen as the caller had it, so the default set by the record's own
// constructor survives.
void LireBooleenPresent(const TCleRegistre& ACle, const String& ANom, bool& ABooleen) {
  Cardinal Entier = 0;
  if (EntierPresent(ACle, ANom, Entier)) ABooleen = Entier != 0;
}

// The obfuscated bytes; the value keeps the comparison mode it has.
template <class T>
bool LireOffusque(const TCleRegistre& ACle, const String& ANom, T& AValeur) {
  TValeurRegistre Valeur;
  if (!Lire(ACle, ANom, Valeur) || Valeur.Type != REG_BINARY) return false;
  // The bytes are taken as stored, without decoding; EcrireConfigSmtp writes them from the same
  // field.
  AValeur.ValeurOffusquee = Valeur.Donnees;
  return true;
}

template <class T>
void LireOffusqueRequis(const TCleRegistre& ACle, const String& ANom, T& AValeur) {
  if (!LireOffusque(ACle, ANom, AValeur)) throw ERegistryException(RS_ValeurAbsente_S, {ANom});
}

// False means that the key did not open; a missing required value raises instead. Confirmes starts
// true and is lowered when the login, the password or a known kind of authentication is lacking,
// while the rest of the settings is still returned.
bool LireConfigCle(TypeConfigSmtp& AConfig) {
  TCleRegistre Cle;
  if (!OuvrirLecture(Cle)) return false;
  AConfig.Confirmes = true;
  AConfig.NomServeur = Chaine(Cle, u"NomServeur"_s);
  const Cardinal Port = EntierRequis(Cle, u"PortIpServeur"_s);
  // A number too large for a port becomes 0 rather than being cut to 16 bits: 70000 would
  // otherwise turn into 4464.
  AConfig.PortTcpServeur = Port <= 0xFFFF ? Word(Port) : 0;
  AConfig.NomClient = Chaine(Cle, u"NomClient"_s);
  AConfig.AvecAuthentification = EntierRequis(Cle, u"AvecAuthentification"_s) != 0;
  if (!LireOffusque(Cle, u"IdentifiantChiffre"_s, AConfig.Identifiant)) {
    AConfig.Confirmes = false;
    AConfig.Identifiant.SetValeur(String());
    AConfig.Identifiant.ModeComparaison = {};
  }
  const String Genre = Chaine(Cle, u"GenreAuthentification"_s);
  // Without this text the kind keeps its default and no OAuth2 value is looked for, so their
  // absence does not raise.
  if (!Genre.isEmpty()) {
    if (LireGenreAuthentificationSmtp(Genre, AConfig.GenreAuthentification)) {
      TypeConfigOAuthSmtp& OAuth = AConfig.ConfigOAuth;
      // The result is ignored: an unknown or absent text leaves the scenario at its default.
      LireScenarioOAuth(Chaine(Cle, u"Scenario"_s), OAuth.Scenario);
      // Required for each known kind, the password one included, because EcrireConfigSmtp writes
      // both values whatever the kind.
      LireOffusqueRequis(Cle, u"IdClient"_s, OAuth.IdClient);
      LireOffusqueRequis(Cle, u"SecretClient"_s, OAuth.SecretClient);
      OAuth.PointTermAutorisation = Chaine(Cle, u"PointTermAutorisation"_s);
      OAuth.PointTermJeton = Chaine(Cle, u"PointTermJeton"_s);
      OAuth.PointTermPeripherique = Chaine(Cle, u"PointTermPeripherique"_s);
      OAuth.Etendue = Chaine(Cle, u"Etendue"_s);
      OAuth.Pkce = EntierRequis(Cle, u"Pkce"_s) != 0;
      const String Expiration = Chaine(Cle, u"ExpirationJetonAcces"_s);
      // The presence of the expiry text is what marks stored tokens; EcrireConfigSmtp removes it
      // when there are none.
      if (!Expiration.isEmpty()) {
        OAuth.ExpirationJetonAcces = ChaineIso8601VersTickCount(Expiration);
        LireOffusque(Cle, u"JetonAcces"_s, OAuth.JetonAcces);
        LireOffusque(Cle, u"JetonActualisation"_s, OAuth.JetonActualisation);
        OAuth.AvecJetons = true;
      }
    } else {
      AConfig.Confirmes = false;
    }
  }
  if (!LireOffusque(Cle, u"MotDePasseChiffre"_s, AConfig.MotDePasse)) {
    AConfig.Confirmes = false;
    AConfig.MotDePasse.SetValeur(String());
  }
  LireBooleenPresent(Cle, u"TLSImplicite"_s, AConfig.TLSImplicite);
  // The value name differs from the field it fills, and the writer uses the same pair; renaming
  // the value would lose the choice in existing keys.
  LireBooleenPresent(Cle, u"IgnorerStartTls"_s, AConfig.SansChiffrement);
  LireBooleenPresent(Cle, u"AccepterAnciennesVersionsTLS"_s, AConfig.AccepterAnciennesVersionsTLS);
  Cardinal TimeOut = 0;
  if (EntierPresent(Cle, u"TimeOut"_s, TimeOut)) AConfig.TimeOut = TimeOut;
  // Comes last so that it completes the settings with everything read above in place.
  AConfig.CompleterValeursParDefaut();
  return true;
}

// No value is required here: absent texts read empty, absent Booleans keep their defaults, and
// false is returned only when the key does not open.
bool LireExpediteurCle(TypeInfoExpediteurSmtp& AInfo) {
  TCleRegistre Cle;
  if (!OuvrirLecture(Cle)) return false;
  AInfo.Confirmes = true;
  AInfo.NomEtAdresse = TypeNomEtAdresseEMail(Chaine(Cle, u"NomExpediteur"_s), Chaine(Cle, u"AdresseExpediteur"_s));
  AInfo.AdresseReponse = Chaine(Cle, u"AdresseReponse"_s);
  LireBooleenPresent(Cle, u"ConserverUneCopie"_s, AInfo.ConserverUneCopie);
  AInfo.AdresseDesCopies = Chaine(Cle, u"AdresseDesCopies"_s);
  LireBooleenPresent(Cle, u"TousEnCopieCachee"_s, AInfo.TousEnCopieCachee);
  LireBooleenPresent(Cle, u"UtiliserIdentiteConnectee"_s, AInfo.UtiliserIdentiteConnecte);
  return true;
}

// The key opened for writing, created when missing, kept to its owner: it holds secrets.
class TEcrivainCle final {
public:
  TEcrivainCle() {
    const int Erreur = FCle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, CleRegistreParametresSmtp, true, true);
    if (Erreur != 0) Echec(Erreur, String());
    // The rights are restricted before the first value is written, and a failure to do so raises,
    // so no secret is stored in a key left open to others.
    if (const int ErreurDroits = FCle.ReserverAuProprietaire()) Echec(ErreurDroits, String());
  }

  // The other writing methods all end here, so each stored value gets the same error handling and
  // the same renewal of the rights.
  void Valeur(const String& ANom, const TValeurRegistre& AValeur) {
    if (const int Erreur = FCle.EcrireValeur(ANom, AValeur)) Echec(Erreur, ANom);
    // The first value creates the key's file.
    if (const int ErreurDroits = FCle.ReserverAuProprietaire()) Echec(ErreurDroits, ANom);
  }
  void Chaine(const String& ANom, const String& ATexte) { Valeur(ANom, TValeurRegistre::Chaine(ATexte)); }
  void Entier(const String& ANom, Cardinal AEntier) {
    // Four bytes, lowest first, as EntierPresent expects them: 587 (0x024B) is stored as 4B 02 00
    // 00.
    TValeurRegistre LValeur{REG_DWORD, TBytes(4, '\0')};
    qToLittleEndian<quint32>(AEntier, LValeur.Donnees.data());
    Valeur(ANom, LValeur);
  }
  void Booleen(const String& ANom, bool ABooleen) { Entier(ANom, ABooleen ? 1 : 0); }
  void Octets(const String& ANom, const TBytes& AOctets) { Valeur(ANom, TValeurRegistre{REG_BINARY, AOctets}); }
  void Supprimer(const String& ANom) {
    // ENOENT means that the value was already absent, which is the wanted result.
    if (const int Erreur = FCle.SupprimerValeur(ANom); Erreur && Erreur != ENOENT) Echec(Erreur, ANom);
  }

private:
  [[noreturn]] static void Echec(int AErreur, const String& ANom) {
    // Format fills in the value and key names first; the system's text for AErreur is added by
    // FormaterErreurWindows.
    throw ERegistryException(FormaterErreurWindows(
        Format(StrategiesParametresSMTPRegistre_RS_EcritureValeur_SS, {ANom, CleRegistreParametresSmtp}) + u" : %1:s"_s,
        AErreur, String()));
  }

  TCleRegistre FCle;
};

}  // namespace

// Each source fills a record of its own, so what a source read before raising cannot mix with the
// next one's settings.
TypeConfigSmtp TStrategieConfigSmtpRegistre::LireConfigSmtp() {
  try {
    TypeConfigSmtp Config;
    if (LireConfigCle(Config)) return Config;
  } catch (const Exception&) {
  }
  try {
    TPreferencesThunderbird Preferences;
    TypeConfigSmtp Config;
    if (Preferences.Charger() && Preferences.LireConfigSmtp(Config)) return Config;
  } catch (const Exception&) {
  }
  TypeConfigSmtp Config;
  Config.CompleterValeursParDefaut();
  return Config;
}

// Values are stored one after another; when one raises, those before it are already replaced and
// those after it keep their old content.
void TStrategieConfigSmtpRegistre::EcrireConfigSmtp(const TypeConfigSmtp& AConfig) {
  TEcrivainCle Cle;
  Cle.Chaine(u"NomServeur"_s, AConfig.NomServeur);
  Cle.Entier(u"PortIpServeur"_s, AConfig.PortTcpServeur);
  Cle.Chaine(u"NomClient"_s, AConfig.NomClient);
  Cle.Booleen(u"AvecAuthentification"_s, AConfig.AvecAuthentification);
  Cle.Octets(u"IdentifiantChiffre"_s, AConfig.Identifiant.ValeurOffusquee);
  Cle.Chaine(u"GenreAuthentification"_s, GenreAuthentificationSmtpVersTexte(AConfig.GenreAuthentification));
  Cle.Octets(u"MotDePasseChiffre"_s, AConfig.MotDePasse.ValeurOffusquee);
  const TypeConfigOAuthSmtp& OAuth = AConfig.ConfigOAuth;
  Cle.Chaine(u"Scenario"_s, ScenarioOAuthVersTexte(OAuth.Scenario));
  Cle.Octets(u"IdClient"_s, OAuth.IdClient.ValeurOffusquee);
  Cle.Octets(u"SecretClient"_s, OAuth.SecretClient.ValeurOffusquee);
  Cle.Chaine(u"PointTermAutorisation"_s, OAuth.PointTermAutorisation);
  Cle.Chaine(u"PointTermJeton"_s, OAuth.PointTermJeton);
  Cle.Chaine(u"PointTermPeripherique"_s, OAuth.PointTermPeripherique);
  Cle.Chaine(u"Etendue"_s, OAuth.Etendue);
  Cle.Booleen(u"Pkce"_s, OAuth.Pkce);
  if (OAuth.AvecJetons) {
    Cle.Chaine(u"ExpirationJetonAcces"_s, TickCountVersChaineIso8601(OAuth.ExpirationJetonAcces));
    Cle.Octets(u"JetonAcces"_s, OAuth.JetonAcces.ValeurOffusquee);
    Cle.Octets(u"JetonActualisation"_s, OAuth.JetonActualisation.ValeurOffusquee);
  } else {
    // Tokens of an earlier save must go: a remaining expiry text would make the next reading
    // report tokens again.
    for (const String& Nom : {u"ExpirationJetonAcces"_s, u"JetonAcces"_s, u"JetonActualisation"_s})
      Cle.Supprimer(Nom);
  }
  // With both options set, TLSImplicite is stored as 0 and IgnorerStartTls as 1, so no encryption
  // prevails.
  Cle.Booleen(u"TLSImplicite"_s, AConfig.TLSImplicite && !AConfig.SansChiffrement);
  Cle.Booleen(u"IgnorerStartTls"_s, AConfig.SansChiffrement);
  Cle.Booleen(u"AccepterAnciennesVersionsTLS"_s, AConfig.AccepterAnciennesVersionsTLS);
  // Limits the 64-bit time-out to what the 32-bit value holds: -5 becomes 0, and 5000000000
  // becomes 4294967295 instead of wrapping to 705032704.
  Cle.Entier(u"TimeOut"_s, Cardinal(std::clamp<Int64>(AConfig.TimeOut, 0, 0xFFFFFFFF)));
}

TypeComptesExpediteur TStrategieComptesExpediteurRegistre::LireComptesExpediteur() {
  TypeInfoExpediteurSmtp Info;
  bool Trouve = false;
  try {
    Trouve = LireExpediteurCle(Info);
  } catch (const Exception&) {
    Trouve = false;
  }
  if (!Trouve) {
    // Info is shared by both sources, so whatever the first one filled before failing is wiped
    // here.
    Info = TypeInfoExpediteurSmtp();
    try {
      TPreferencesThunderbird Preferences;
      Trouve = Preferences.Charger() && Preferences.LireExpediteur(Info);
    } catch (const Exception&) {
      Trouve = false;
    }
  }
  if (!Trouve) Info = TypeInfoExpediteurSmtp();
  return ComptesDUnSeulCompte(Info);
}

void TStrategieComptesExpediteurRegistre::EcrireComptesExpediteur(const TypeComptesExpediteur& AComptes) {
  // An empty list stores a blank account, replacing the one saved before.
  const TypeInfoExpediteurSmtp Info = AComptes.InfoExpediteurs.isEmpty() ? TypeInfoExpediteurSmtp()
                                                                         : AComptes.InfoExpediteurs.first();
  TEcrivainCle Cle;
  Cle.Chaine(u"NomExpediteur"_s, Info.NomEtAdresse.Nom);
  Cle.Chaine(u"AdresseExpediteur"_s, Info.NomEtAdresse.Adresse);
  Cle.Chaine(u"AdresseReponse"_s, Info.AdresseReponse);
  Cle.Booleen(u"ConserverUneCopie"_s, Info.ConserverUneCopie);
  Cle.Chaine(u"AdresseDesCopies"_s, Info.AdresseDesCopies);
  Cle.Booleen(u"TousEnCopieCachee"_s, Info.TousEnCopieCachee);
  Cle.Booleen(u"UtiliserIdentiteConnectee"_s, Info.UtiliserIdentiteConnecte);
}
