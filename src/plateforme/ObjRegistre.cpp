/*
 * Adapts the registry key class to calls that report failure through state instead of exceptions.
 * Both reads go through one routine that differs only in the hive it opens, and every failure
 * passes through Echec, which sets the message and the flag together.
 */
#include "plateforme/ObjRegistre.h"

#include "plateforme/Format.h"
#include "plateforme/Registre.h"

namespace {

// A value is read into a buffer of this size, as the registry calls are asked.
constexpr qsizetype TailleTamponLecture = 16383;

}  // namespace

void TRegistre::Echec(const String& AMessage) {
  fErrorMessage = AMessage;
  fWasError = true;
}

void TRegistre::EcrireUserClef(const String& APath, const String& AKey, const String& AValue) {
  fWasError = false;
  TCleRegistre Cle;
  if (Cle.Ouvrir(TypeRucheRegistre::UtilisateurCourant, APath, true, true) != 0) {
    Echec(Format(u"CreateKey failed for path \"%s\""_s, {APath}));
    return;
  }
  if (Cle.EcrireValeur(AKey, TValeurRegistre::Chaine(AValue)) != 0)
    Echec(Format(u"RegSetValueEx failed for path \"%s\" key \"%s\""_s, {APath, AKey}));
}

String TRegistre::LireClef(const String& APath, const String& AKey) { return Lire(true, APath, AKey); }

String TRegistre::LireUserClef(const String& APath, const String& AKey) { return Lire(false, APath, AKey); }

String TRegistre::Lire(bool AMachine, const String& APath, const String& AKey) {
  fWasError = false;
  TCleRegistre Cle;
  if (Cle.Ouvrir(AMachine ? TypeRucheRegistre::MachineLocale : TypeRucheRegistre::UtilisateurCourant, APath, false,
                 false) != 0) {
    Echec(Format(u"OpenKey failed for path \"%s\""_s, {APath}));
    return {};
  }
  TValeurRegistre Valeur;
  // A value larger than the buffer fails with the same message as an absent one; it is not cut
  // short.
  if (Cle.LireValeur(AKey, Valeur) != 0 || Valeur.Donnees.size() > TailleTamponLecture) {
    Echec(Format(u"Key \"%s\" not found in path \"%s\""_s, {AKey, APath}));
    return {};
  }
  // The size is in bytes and a character takes two, so an odd last byte is dropped: 5 bytes give 2
  // characters.
  const String Texte(reinterpret_cast<const QChar*>(Valeur.Donnees.constData()), Valeur.Donnees.size() / 2);
  // Without a zero character indexOf gives -1, and left(-1) keeps the whole text.
  return Texte.left(Texte.indexOf(QChar(0)));
}
