/*
 * Fills one structure from a single key of the local machine's registry. Texts go through Texte
 * and protected values through Offusque, and each value fails on its own, without stopping the
 * others.
 */
#include "messagerie/oauth/ApplicationsOAuthPredefinies.h"

#include "plateforme/Registre.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/identifiants/OffuscationMemoire.h"

namespace {

String Texte(const TCleRegistre& ACle, const String& ANom) {
  TValeurRegistre Valeur;
  if (ACle.LireValeur(ANom, Valeur) != 0 || Valeur.Type != TypeValeurRegistre::REG_SZ) return {};
  // The size is in bytes and a QChar takes two: 20 bytes give 10 characters.
  return String(reinterpret_cast<const QChar*>(Valeur.Donnees.constData()), Valeur.Donnees.size() / 2);
}

// The clear text lives only for the time of obfuscating it again in memory.
template <class T>
T Offusque(const TCleRegistre& ACle, const String& ANom) {
  // Stays the result when the value is absent, of another type or cannot be decoded.
  T Resultat = T::Create({});
  TValeurRegistre Valeur;
  String Clair;
  // Declared after Clair, so its destructor runs first, while Clair still exists.
  const TChaineEffacee Effacement(Clair);
  if (ACle.LireValeur(ANom, Valeur) == 0 && Valeur.Type == TypeValeurRegistre::REG_BINARY &&
      TryDesoffusquerChaine(Valeur.Donnees, Clair))
    Resultat.SetValeur(Clair);
  return Resultat;
}

}  // namespace

TypeApplicationsOAuthPredefinies LireApplicationsOAuthPredefinies() {
  TypeApplicationsOAuthPredefinies Resultat;
  // Created before the key is opened, so that the early return also hands back usable, empty
  // objects.
  Resultat.IdClientNorvik = TypeLoginOffusque::Create({});
  Resultat.IdClientMinistere = TypeLoginOffusque::Create({});
  Resultat.SecretClientMinistere = TypeMotDePasseOffusque::Create({});
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleApplicationsOAuth, false, false) != 0) return Resultat;
  Resultat.HoteSmtp = Texte(Cle, u"HoteSmtp"_s);
  Resultat.HoteIdentite = Texte(Cle, u"HoteIdentite"_s);
  Resultat.RessourceMessagerie = Texte(Cle, u"RessourceMessagerie"_s);
  // "a.fr;;b.fr" gives two domains, as empty parts are dropped.
  Resultat.DomainesMinistere = Texte(Cle, u"DomainesMinistere"_s).split(u';', Qt::SkipEmptyParts);
  Resultat.LibelleMinistere = Texte(Cle, u"LibelleMinistere"_s);
  Resultat.IdClientNorvik = Offusque<TypeLoginOffusque>(Cle, u"IdClientNorvik"_s);
  Resultat.IdClientMinistere = Offusque<TypeLoginOffusque>(Cle, u"IdClientMinistere"_s);
  Resultat.SecretClientMinistere = Offusque<TypeMotDePasseOffusque>(Cle, u"SecretClientMinistere"_s);
  return Resultat;
}
