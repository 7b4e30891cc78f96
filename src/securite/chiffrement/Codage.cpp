/*
 * Draws random strings from classes of characters and checks strings against a policy on the same
 * classes. GetRandomString validates the request, then takes one of two paths: with no mandatory
 * class, characters come from one merged alphabet; otherwise a class is drawn first, then a
 * character of it. VerifierString is independent of generation and uses the complete alphabets, so
 * it also accepts the easily confused characters that are never generated.
 */
#include "securite/chiffrement/Codage.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Locale.h"
#include "securite/chiffrement/OctetsAleatoires.h"

#include <QSet>

#include <algorithm>

namespace {

// The values 0 to 4 of TypePwdChar index the alphabets, the counts and the limits, so these arrays
// must keep the order of the enumeration.
constexpr int NombreClasses = 5;

// Generation alphabets: 0 1 i l o I L O are left out, being easily confused.
constexpr const char16_t* AlphabetsGeneration[NombreClasses] = {
    u"23456789",
    u"abcdefghjkmnpqrstuvwxyzABCDEFGHJKMNPQRSTUVWXYZ",
    u"abcdefghjkmnpqrstuvwxyz",
    u"ABCDEFGHJKMNPQRSTUVWXYZ",
    u"&$*%!?#@+=",
};

// Checking alphabets; tcSpe has none: it counts the characters of no other class.
constexpr const char16_t* AlphabetsVerification[NombreClasses - 1] = {
    u"0123456789",
    u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
    u"abcdefghijklmnopqrstuvwxyz",
    u"ABCDEFGHIJKLMNOPQRSTUVWXYZ",
};

int Indice(TypePwdChar AClasse) { return static_cast<int>(AClasse); }

// The drawn number is used directly as an index, so AAlphabet must hold at least one character.
// With ASupprimer the character leaves the caller's alphabet, which is how later draws cannot
// return it.
QChar Tirer(String& AAlphabet, bool ASupprimer) {
  const Integer Position = TirerEntierAleatoire(static_cast<Integer>(AAlphabet.size()));
  const QChar Caractere = AAlphabet[Position];
  if (ASupprimer) AAlphabet.remove(Position, 1);
  return Caractere;
}

// The merged alphabet weights the classes by their length: with tcNum (8 characters) and tcSpe
// (10), a first draw gives a digit 8 times out of 18.
String SansClassesObligatoires(Integer ANombre, bool ASansRepetition, TypesPwdChar APossibles) {
  String Alphabet;
  for (TypePwdChar Classe : APossibles)
    Alphabet += QStringView(AlphabetsGeneration[Indice(Classe)]);
  String Resultat;
  for (Integer I = 0; I < ANombre; ++I)
    Resultat += Tirer(Alphabet, ASansRepetition);
  return Resultat;
}

String AvecClassesObligatoires(Integer ANombre, bool ASansRepetition, TypesPwdChar ACandidates,
                               TypesPwdChar AObligatoires, TypeOccurences ALimites) {
  // Working copies, since characters are removed from them as they are used.
  String Alphabets[NombreClasses];
  for (int I = 0; I < NombreClasses; ++I)
    Alphabets[I] = QStringView(AlphabetsGeneration[I]).toString();
  QList<TypePwdChar> Candidates(ACandidates.begin(), ACandidates.end());
  TypesPwdChar Manquantes = AObligatoires;

  String Resultat;
  while (Resultat.size() < ANombre) {
    // Once the free places equal the classes still missing, each of these gets one character. For
    // 4 characters with tcNum and tcSpe mandatory, two first draws from tcMin leave 2 places for 2
    // classes, so a digit and a special character end the string. The caller has checked that the
    // count is not below the mandatory classes, and a draw fills one place while satisfying at
    // most one class, so equality cannot be skipped.
    if (Manquantes.Nombre() == ANombre - Resultat.size()) {
      for (TypePwdChar Classe : Manquantes)
        Resultat += Tirer(Alphabets[Indice(Classe)], false);
      break;
    }
    // Drawing the class before the character gives every remaining candidate the same chance,
    // whatever the length of its alphabet.
    const Integer Position = TirerEntierAleatoire(static_cast<Integer>(Candidates.size()));
    const TypePwdChar Classe = Candidates[Position];
    const int LIndice = Indice(Classe);
    Resultat += Tirer(Alphabets[LIndice], false);
    Manquantes.Exclude(Classe);
    if (ALimites[LIndice] != -1) {
      // ALimites is this call's own copy, so counting down leaves the caller's limits alone. A
      // limit of 2 goes to 1, then to 0, and the class is no longer drawn.
      if (--ALimites[LIndice] == 0) Candidates.removeAt(Position);
    } else if (ASansRepetition) {
      Alphabets[LIndice].remove(Alphabets[LIndice].indexOf(Resultat.back()), 1);
      // An exhausted class must leave the candidates, as Tirer cannot draw from an empty alphabet.
      if (Alphabets[LIndice].isEmpty()) Candidates.removeAt(Position);
    }
  }
  return Resultat;
}

}  // namespace

String TCustomCodage::GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                      TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax) {
  // A mandatory class is drawn from even when APossibles does not name it.
  const TypesPwdChar Candidates = APossibles + AObligatoires;
  if (ASansRepetition) {
    // tcNum and tcSpe together offer 8 + 10 = 18 characters, so asking for 19 without repetition
    // raises.
    Integer Disponibles = 0;
    for (TypePwdChar Classe : Candidates)
      Disponibles += static_cast<Integer>(QStringView(AlphabetsGeneration[Indice(Classe)]).size());
    if (ANombreCaracteres > Disponibles)
      throw EArgumentOutOfRangeException(Codage_RS_CorpusInsuffisantSansDoublons.Chaine(),
                                         {ANombreCaracteres, Disponibles});
  }
  if (AObligatoires.EstVide()) return SansClassesObligatoires(ANombreCaracteres, ASansRepetition, APossibles);
  if (ANombreCaracteres < AObligatoires.Nombre())
    throw EArgumentOutOfRangeException(Codage_RS_NombreDeCaracteresInsuffisant.Chaine(),
                                       {ANombreCaracteres, AObligatoires.Nombre()});
  return AvecClassesObligatoires(ANombreCaracteres, ASansRepetition, Candidates, AObligatoires, AOccurencesMax);
}

String TCustomCodage::GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                      TypesPwdChar AObligatoires) {
  return GetRandomString(ANombreCaracteres, ASansRepetition, APossibles, AObligatoires, OccurencesSansLimite);
}

bool TCustomCodage::VerifierString(const String& AString, Integer ANbCaracteresMin, bool ASansRepetition,
                                   TypesPwdChar AObligatoires, const QStringList& AChainesInterdites,
                                   const TypeOccurences& AOccurencesMax, TypesPwdChar& AErrTypesManquants,
                                   bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines) {
  // Every test runs and sets its own result even after another has failed, so the caller can
  // report all the reasons together.
  AErrRepetitions = false;
  if (ASansRepetition) {
    QSet<QChar> Vus;
    for (QChar Caractere : AString) {
      if (Vus.contains(Caractere)) {
        AErrRepetitions = true;
        break;
      }
      Vus.insert(Caractere);
    }
  }
  AErrTropCourt = AString.size() < ANbCaracteresMin;

  AErrTypesManquants = {};
  if (!AObligatoires.EstVide()) {
    Integer Comptes[NombreClasses] = {};
    for (QChar Caractere : AString) {
      bool Classe = false;
      // The search goes on after a match because a letter belongs to two classes: "aB3!" counts 1
      // for tcNum, 2 for tcLet and 1 each for tcMin, tcMaj and tcSpe. An accented letter is in no
      // alphabet and counts for tcSpe.
      for (int I = 0; I < NombreClasses - 1; ++I)
        if (QStringView(AlphabetsVerification[I]).contains(Caractere)) {
          ++Comptes[I];
          Classe = true;
        }
      if (!Classe) ++Comptes[NombreClasses - 1];
    }
    for (int I = 0; I < NombreClasses; ++I) {
      const auto Classe = static_cast<TypePwdChar>(I);
      // The set also receives classes above their limit, not just absent ones: with a limit of 1
      // for tcNum, "12a" reports tcNum.
      if ((AObligatoires.Contient(Classe) && Comptes[I] == 0) ||
          (AOccurencesMax[I] != -1 && Comptes[I] > AOccurencesMax[I]))
        AErrTypesManquants.Include(Classe);
    }
  }

  const String Minuscules = TServiceLocale::Minuscules(AString);
  AErrChaines = std::any_of(AChainesInterdites.cbegin(), AChainesInterdites.cend(), [&](const String& AInterdite) {
    return TServiceLocale::Minuscules(AInterdite) == Minuscules;
  });
  return !AErrRepetitions && !AErrTropCourt && !AErrChaines && AErrTypesManquants.EstVide();
}
