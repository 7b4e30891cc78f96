/*
 * Checks a candidate password against the configured rules and parses the list of texts it may not
 * equal. VerifContrainte turns the options into a set of mandatory character kinds, collects the
 * kinds found in the password and reports the difference. It works out every flag before deciding,
 * so one call can report several errors together. EnsembleDepuisListeTexte is independent of that
 * check.
 */
#include "securite/identifiants/UtilitaireMotDePasse.h"

#include "plateforme/Locale.h"

#include <algorithm>

namespace {

using enum TypeClasseCaracteres;

TypeClassesCaracteres ClassesObligatoires(TypeOptionsGenerationMotDePasse AOptions) {
  using enum TypeOptionGenerationMotDePasse;
  TypeClassesCaracteres Classes;
  if (AOptions.Contient(OGMDP_AvecAuMoinsUneLettre)) Classes.Include(ccLettres);
  if (AOptions.Contient(OGMDP_AvecAuMoinsUnChiffre)) Classes.Include(ccChiffres);
  if (AOptions.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial)) Classes.Include(ccAutres);
  // Asks for one lower-case and one upper-case letter, whether or not the letter option is set.
  if (AOptions.Contient(OGMDP_AvecMelangeMinusculeMajuscule))
    Classes = Classes + TypeClassesCaracteres{ccMinuscules, ccMajuscules};
  return Classes;
}

// A character may count for two kinds: "a1" gives ccLettres, ccMinuscules and ccChiffres. A space
// counts as ccAutres.
TypeClassesCaracteres ClassesPresentes(const String& ATexte) {
  TypeClassesCaracteres Classes;
  for (const QChar C : ATexte) {
    const char16_t U = C.unicode();
    if (U >= u'0' && U <= u'9')
      Classes.Include(ccChiffres);
    else if (U >= u'a' && U <= u'z')
      Classes = Classes + TypeClassesCaracteres{ccLettres, ccMinuscules};
    else if (U >= u'A' && U <= u'Z')
      Classes = Classes + TypeClassesCaracteres{ccLettres, ccMajuscules};
    else
      Classes.Include(ccAutres);
  }
  return Classes;
}

String SansBlancs(const String& ATexte) {
  qsizetype Debut = 0;
  qsizetype Fin = ATexte.size();
  while (Debut < Fin && ATexte[Debut].unicode() <= u' ')
    ++Debut;
  // Stopping at Debut makes a text of blanks only come out empty.
  while (Fin > Debut && ATexte[Fin - 1].unicode() <= u' ')
    --Fin;
  return ATexte.mid(Debut, Fin - Debut);
}

}  // namespace

bool TUtilitaireMotDePasse::VerifContrainte(Integer ATailleMinMotDePasse,
                                            TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                            const String& AMotDePasse, const QStringList& AChainesInterdites,
                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                            TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt,
                                            bool& AErrRepetitions, bool& AErrChaines) {
  const TypeClassesCaracteres Obligatoires = ClassesObligatoires(AOptionsGenerationMotDePasse);
  AErrRepetitions = false;
  // The size counts UTF-16 units, so a character outside the basic plane counts as two.
  AErrTropCourt = AMotDePasse.size() < ATailleMinMotDePasse;
  // With letter, digit and mixed case required, "abc1" leaves only ccMajuscules missing.
  AErrTypesManquants = Obligatoires.EstVide() ? TypeClassesCaracteres{} : Obligatoires - ClassesPresentes(AMotDePasse);
  const String Minuscule = AnsiLowerCase(AMotDePasse);
  AErrChaines = std::any_of(AChainesInterdites.cbegin(), AChainesInterdites.cend(),
                            [&](const String& AInterdite) { return AnsiLowerCase(AInterdite) == Minuscule; });
  return !AErrTropCourt && AErrTypesManquants.EstVide() && !AErrChaines &&
         !(AInterdireMDPIdentique && AMotDePasseIdentique);
}

QStringList EnsembleDepuisListeTexte(const String& ATexte) {
  QStringList Morceaux;
  for (const String& Morceau : ATexte.split(u';')) {
    const String Texte = SansBlancs(Morceau);
    if (!Texte.isEmpty()) Morceaux.append(Texte);
  }
  // std::unique removes adjacent duplicates only, so the sort must come first: "b; a;;b" gives a,
  // b.
  std::sort(Morceaux.begin(), Morceaux.end());
  Morceaux.erase(std::unique(Morceaux.begin(), Morceaux.end()), Morceaux.end());
  return Morceaux;
}
