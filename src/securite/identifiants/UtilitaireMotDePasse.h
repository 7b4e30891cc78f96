#pragma once
// Whether a new password is acceptable: minimum length, kinds of characters, forbidden texts and identity
// with the previous password. Called live by the password window; holds no state.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"
#include "securite/identifiants/Type_OptionsGenerationMotDePasse.h"

#include <QStringList>

// Kinds of characters, in the order of the bits of the missing kinds. Letters and digits are ASCII only:
// an accented letter is an other character.
enum class TypeClasseCaracteres : std::uint8_t { ccChiffres, ccLettres, ccMinuscules, ccMajuscules, ccAutres };
BOOST_DESCRIBE_ENUM(TypeClasseCaracteres, ccChiffres, ccLettres, ccMinuscules, ccMajuscules, ccAutres)
using TypeClassesCaracteres = TypeSet<TypeClasseCaracteres>;

class TUtilitaireMotDePasse : public TClasseNonInstanciable {
public:
  // True when the password is acceptable. AErrTypesManquants gets the mandatory kinds absent,
  // AErrTropCourt a length under the minimum, AErrChaines equality with a forbidden text whatever the case
  // (containing one is allowed); AErrRepetitions is always false. A refusal for identity with the previous
  // password (AInterdireMDPIdentique and AMotDePasseIdentique) sets no flag: the caller knows it.
  static bool VerifContrainte(Integer ATailleMinMotDePasse,
                              TypeOptionsGenerationMotDePasse AOptionsGenerationMotDePasse, const String& AMotDePasse,
                              const QStringList& AChainesInterdites, bool AInterdireMDPIdentique,
                              bool AMotDePasseIdentique, TypeClassesCaracteres& AErrTypesManquants, bool& AErrTropCourt,
                              bool& AErrRepetitions, bool& AErrChaines);
};

// The ";"-separated pieces of ATexte, trimmed of the characters up to U+0020, without the empty ones,
// distinct and in ascending order.
QStringList EnsembleDepuisListeTexte(const String& ATexte);
