#include "securite/identifiants/UtilitaireMotDePasse.h"

#include "plateforme/Locale.h"

#include <algorithm>

namespace {

using enum TypeClasseCaracteres;

TypeClassesCaracteres ClassesObligatoires(TypeOptionsGenerationMotDePasse AOptions) {
  using enum TypeOptionGenerationMotDePasse;
  TypeClassesCaracteres classes;
  if (AOptions.Contient(OGMDP_AvecAuMoinsUneLettre))
    classes.Include(ccLettres);
  if (AOptions.Contient(OGMDP_AvecAuMoinsUnChiffre))
    classes.Include(ccChiffres);
  if (AOptions.Contient(OGMDP_AvecAuMoinsUnCaractereSpecial))
    classes.Include(ccAutres);
  if (AOptions.Contient(OGMDP_AvecMelangeMinusculeMajuscule))
    classes = classes + TypeClassesCaracteres{ccMinuscules, ccMajuscules};
  return classes;
}

TypeClassesCaracteres ClassesPresentes(const String& ATexte) {
  TypeClassesCaracteres classes;
  for (const QChar c : ATexte) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
      classes.Include(ccChiffres);
    else if (u >= u'a' && u <= u'z')
      classes = classes + TypeClassesCaracteres{ccLettres, ccMinuscules};
    else if (u >= u'A' && u <= u'Z')
      classes = classes + TypeClassesCaracteres{ccLettres, ccMajuscules};
    else
      classes.Include(ccAutres);
  }
  return classes;
}

String SansBlancs(const String& ATexte) {
  qsizetype debut = 0;
  qsizetype fin = ATexte.size();
  while (debut < fin && ATexte[debut].unicode() <= u' ')
    ++debut;
  while (fin > debut && ATexte[fin - 1].unicode() <= u' ')
    --fin;
  return ATexte.mid(debut, fin - debut);
}

} // namespace

bool TUtilitaireMotDePasse::VerifContrainte(Integer ATailleMinMotDePasse,
                                            TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse,
                                            const String& AMotDePasse, const QStringList& AChainesInterdites,
                                            bool AInterdireMDPIdentique, bool AMotDePasseIdentique,
                                            TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt,
                                            bool& AErrRepetitions, bool& AErrChaines) {
  const TypeClassesCaracteres obligatoires = ClassesObligatoires(AOptionsGenerationMotDePasse);
  AErrRepetitions = false;
  AErrTropCourt = AMotDePasse.size() < ATailleMinMotDePasse;
  AErrTypesManquants = obligatoires.EstVide() ? TypeClassesCaracteres{} : obligatoires - ClassesPresentes(AMotDePasse);
  const String minuscule = AnsiLowerCase(AMotDePasse);
  AErrChaines = std::any_of(AChainesInterdites.cbegin(), AChainesInterdites.cend(),
                            [&](const String& AInterdite) { return AnsiLowerCase(AInterdite) == minuscule; });
  return !AErrTropCourt && AErrTypesManquants.EstVide() && !AErrChaines &&
         !(AInterdireMDPIdentique && AMotDePasseIdentique);
}

QStringList EnsembleDepuisListeTexte(const String& ATexte) {
  QStringList morceaux;
  for (const String& morceau : ATexte.split(u';')) {
    const String texte = SansBlancs(morceau);
    if (!texte.isEmpty())
      morceaux.append(texte);
  }
  std::sort(morceaux.begin(), morceaux.end());
  morceaux.erase(std::unique(morceaux.begin(), morceaux.end()), morceaux.end());
  return morceaux;
}
