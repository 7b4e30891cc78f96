#include "securite/chiffrement/Codage.h"

#include "plateforme/Exceptions.h"
#include "plateforme/Locale.h"
#include "securite/chiffrement/OctetsAleatoires.h"

#include <QSet>

#include <algorithm>

namespace {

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

QChar Tirer(String& AAlphabet, bool ASupprimer) {
  const Integer position = TirerEntierAleatoire(static_cast<Integer>(AAlphabet.size()));
  const QChar caractere = AAlphabet[position];
  if (ASupprimer)
    AAlphabet.remove(position, 1);
  return caractere;
}

String SansClassesObligatoires(Integer ANombre, bool ASansRepetition, TypesPwdChar APossibles) {
  String alphabet;
  for (TypePwdChar classe : APossibles)
    alphabet += QStringView(AlphabetsGeneration[Indice(classe)]);
  String resultat;
  for (Integer i = 0; i < ANombre; ++i)
    resultat += Tirer(alphabet, ASansRepetition);
  return resultat;
}

String AvecClassesObligatoires(Integer ANombre, bool ASansRepetition, TypesPwdChar ACandidates,
                               TypesPwdChar AObligatoires, TypeOccurences ALimites) {
  String alphabets[NombreClasses];
  for (int i = 0; i < NombreClasses; ++i)
    alphabets[i] = QStringView(AlphabetsGeneration[i]).toString();
  QList<TypePwdChar> candidates(ACandidates.begin(), ACandidates.end());
  TypesPwdChar manquantes = AObligatoires;

  String resultat;
  while (resultat.size() < ANombre) {
    if (manquantes.Nombre() == ANombre - resultat.size()) {
      for (TypePwdChar classe : manquantes)
        resultat += Tirer(alphabets[Indice(classe)], false);
      break;
    }
    const Integer position = TirerEntierAleatoire(static_cast<Integer>(candidates.size()));
    const TypePwdChar classe = candidates[position];
    const int indice = Indice(classe);
    resultat += Tirer(alphabets[indice], false);
    manquantes.Exclude(classe);
    if (ALimites[indice] != -1) {
      if (--ALimites[indice] == 0)
        candidates.removeAt(position);
    } else if (ASansRepetition) {
      alphabets[indice].remove(alphabets[indice].indexOf(resultat.back()), 1);
      if (alphabets[indice].isEmpty())
        candidates.removeAt(position);
    }
  }
  return resultat;
}

} // namespace

String TCustomCodage::GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                      TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax) {
  const TypesPwdChar candidates = APossibles + AObligatoires;
  if (ASansRepetition) {
    Integer disponibles = 0;
    for (TypePwdChar classe : candidates)
      disponibles += static_cast<Integer>(QStringView(AlphabetsGeneration[Indice(classe)]).size());
    if (ANombreCaracteres > disponibles)
      throw EArgumentOutOfRangeException(Codage_RS_CorpusInsuffisantSansDoublons.Chaine(),
                                         {ANombreCaracteres, disponibles});
  }
  if (AObligatoires.EstVide())
    return SansClassesObligatoires(ANombreCaracteres, ASansRepetition, APossibles);
  if (ANombreCaracteres < AObligatoires.Nombre())
    throw EArgumentOutOfRangeException(Codage_RS_NombreDeCaracteresInsuffisant.Chaine(),
                                       {ANombreCaracteres, AObligatoires.Nombre()});
  return AvecClassesObligatoires(ANombreCaracteres, ASansRepetition, candidates, AObligatoires, AOccurencesMax);
}

String TCustomCodage::GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                      TypesPwdChar AObligatoires) {
  return GetRandomString(ANombreCaracteres, ASansRepetition, APossibles, AObligatoires, OccurencesSansLimite);
}

bool TCustomCodage::VerifierString(const String& AString, Integer ANbCaracteresMin, bool ASansRepetition,
                                   TypesPwdChar AObligatoires, const QStringList& AChainesInterdites,
                                   const TypeOccurences& AOccurencesMax, TypesPwdChar& AErrTypesManquants,
                                   bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines) {
  AErrRepetitions = false;
  if (ASansRepetition) {
    QSet<QChar> vus;
    for (QChar caractere : AString) {
      if (vus.contains(caractere)) {
        AErrRepetitions = true;
        break;
      }
      vus.insert(caractere);
    }
  }
  AErrTropCourt = AString.size() < ANbCaracteresMin;

  AErrTypesManquants = {};
  if (!AObligatoires.EstVide()) {
    Integer comptes[NombreClasses] = {};
    for (QChar caractere : AString) {
      bool classe = false;
      for (int i = 0; i < NombreClasses - 1; ++i)
        if (QStringView(AlphabetsVerification[i]).contains(caractere)) {
          ++comptes[i];
          classe = true;
        }
      if (!classe)
        ++comptes[NombreClasses - 1];
    }
    for (int i = 0; i < NombreClasses; ++i) {
      const auto classe = static_cast<TypePwdChar>(i);
      if ((AObligatoires.Contient(classe) && comptes[i] == 0) ||
          (AOccurencesMax[i] != -1 && comptes[i] > AOccurencesMax[i]))
        AErrTypesManquants.Include(classe);
    }
  }

  const String minuscules = TServiceLocale::Minuscules(AString);
  AErrChaines = std::any_of(AChainesInterdites.cbegin(), AChainesInterdites.cend(), [&](const String& AInterdite) {
    return TServiceLocale::Minuscules(AInterdite) == minuscules;
  });
  return !AErrRepetitions && !AErrTropCourt && !AErrChaines && AErrTypesManquants.EstVide();
}
