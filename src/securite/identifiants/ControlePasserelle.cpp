/*
 * Hashes two request values together with a suffix taken from the registry or, failing that, from
 * the built-in constant.
 */
#include "securite/identifiants/ControlePasserelle.h"

#include "noyau/ConstantesPartagees.h"
#include "plateforme/Registre.h"
#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/Hachage.h"
#include "securite/identifiants/OffuscationMemoire.h"

namespace {

// A key that cannot be opened, a missing value or another value type all lead to the built-in
// suffix. Nothing is cached, so a changed setting counts from the next call.
TBytes SuffixeOffusque() {
  TCleRegistre Cle;
  TValeurRegistre Valeur;
  if (Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleParametresPasserelle, false, false) == 0 &&
      Cle.LireValeur(ValeurSuffixeControlePasserelle, Valeur) == 0 && Valeur.Type == TypeValeurRegistre::REG_BINARY)
    return Valeur.Donnees;
  return TBytes(reinterpret_cast<const char*>(ControlePasserelleSuffixeOffusqueParDefaut),
                sizeof ControlePasserelleSuffixeOffusqueParDefaut);
}

}  // namespace

String ControlePasserelle(const String& APremier, const String& ASecond) {
  String Texte = APremier + u'|' + ASecond + DesoffusquerChaine(SuffixeOffusque());
  const TChaineEffacee Effacement(Texte);
  return String::fromLatin1(HacherSha256Chaine(Texte).toHex().toUpper());
}
