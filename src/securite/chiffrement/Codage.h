#pragma once
// Random strings drawn from classes of characters (generated passwords, PDF owner passwords) and the
// check of a string against a character policy. Draws come from the cryptographic generator.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <QStringList>
#include <array>
#include <boost/describe/enum.hpp>

enum class TypePwdChar : std::uint8_t { tcNum, tcLet, tcMin, tcMaj, tcSpe };
BOOST_DESCRIBE_ENUM(TypePwdChar, tcNum, tcLet, tcMin, tcMaj, tcSpe)
using TypesPwdChar = TypeSet<TypePwdChar>;
// One limit per class in the order above; -1 means no limit.
using TypeOccurences = std::array<Integer, 5>;

inline constexpr TypeOccurences OccurencesSansLimite{-1, -1, -1, -1, -1};

inline constexpr TChaineRessource Codage_RS_CorpusInsuffisantSansDoublons{
    u"Le nombre de caractères demandé sans doublons (%d) dépasse l'ensemble des caractères disponibles (%d)",
    u"Codage_RS_CorpusInsuffisantSansDoublons"};
inline constexpr TChaineRessource Codage_RS_NombreDeCaracteresInsuffisant{
    u"Le nombre de caractères demandé (%d) doit être supérieur ou égal aux nombres d'éléments obligatoires à "
    u"insérer (%d)",
    u"Codage_RS_NombreDeCaracteresInsuffisant"};

class TCustomCodage : public TClasseNonInstanciable {
public:
  // ANombreCaracteres characters of the allowed and mandatory classes (easily confused characters left
  // out), each mandatory class at least once, no class beyond its limit, no character twice when
  // ASansRepetition. Raises EArgumentOutOfRangeException when too few characters are available without
  // repetition, or when the count is below the number of mandatory classes. APossibles must hold a class
  // and a limit must not be 0.
  static String GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax);
  static String GetRandomString(Integer ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                TypesPwdChar AObligatoires);

  // True when AString passes every test; never raises. A letter counts for tcLet and for its case class;
  // tcSpe counts the characters of no other class. A forbidden string refuses only an equal string,
  // whatever the case.
  static bool VerifierString(const String& AString, Integer ANbCaracteresMin, bool ASansRepetition,
                             TypesPwdChar AObligatoires, const QStringList& AChainesInterdites,
                             const TypeOccurences& AOccurencesMax, TypesPwdChar& AErrTypesManquants,
                             bool& AErrTropCourt, bool& AErrRepetitions, bool& AErrChaines);
};
