#pragma once
// Fragments of markup: XML escaping, entity decoding, entities for characters an encoding cannot carry,
// and tag stripping.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

class QRegularExpression;
class TEncoding;
class TEntitesSgml;

inline constexpr TChaineRessource FragmentSgml_RS_EntiteNonTerminee_S{
    u"Une entité n'est pas terminée dans la chaîne \"%0:s\".", u"FragmentSgml_RS_EntiteNonTerminee_S"};
inline constexpr TChaineRessource FragmentSgml_RS_DifferenceNonTrouvee{u"Erreur de conversion UTF-16 vers UCS-4.",
                                                                       u"FragmentSgml_RS_DifferenceNonTrouvee"};

// "&" first, then "<" and ">", and the double quote when asked; the apostrophe is never escaped.
String EchapperXml(const String& ATexte, bool AGuillemets);
// The reverse, "&amp;" last so that "&amp;lt;" gives "&lt;".
String DesechapperXml(const String& ATexte, bool AGuillemets);
// Every "&name;" replaced by its character; with AAuDessusDe127, entities of code points up to 127 stay as
// they are. Raises Exception on an "&" without a following ";" (FragmentSgml_RS_EntiteNonTerminee_S) or on an
// unknown name. "&amp;eacute;" gives "&eacute;", never "é".
String DecoderEntitesNommees(const String& ATexte, const TEntitesSgml& AEntites, bool AAuDessusDe127);

// Every character that AEncodage cannot carry written as its entity of AEntites: the named form when the
// table has one, else the numeric form. Raises Exception (FragmentSgml_RS_DifferenceNonTrouvee) when the
// encoding changes the text but no character can be singled out (a lone surrogate).
String RemplacerCaracteresNonEncodables(const String& ATexte, TEncoding* AEncodage, const TEntitesSgml& AEntites);

class TOptimInitRegEx {
public:
  // "<\/?\w[^>]*>", built once for the process; copies share it.
  static QRegularExpression RegEx();
};

// Each tag becomes one blank; with ACompacter, pairs of blanks become one in a single pass and the result
// is trimmed.
String SupprimerBalises(const String& ATexte, bool ACompacter);
