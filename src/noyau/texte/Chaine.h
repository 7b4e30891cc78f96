#pragma once
// Searching, cutting, splitting and building strings. Positions are 1-based, 0 meaning "not found".

#include "plateforme/ChaineRessource.h"
#include "plateforme/Locale.h"
#include "plateforme/Types.h"

#include <QStringList>

inline constexpr TChaineRessource Chaine_RS_TableauChainesMalForme{u"Chaîne de caractères tronquée",
                                                                   u"Chaine_RS_TableauChainesMalForme"};

enum class TypeSearchSensitive : std::uint8_t { ssCaseSensitive, ssDiacriticsSensitive };

// Last position of AChar among the first ALimite characters (ALimite <= 0 or >= length: the whole text).
Integer DernierePositionCaractere(QChar AChar, const String& ATexte, Integer ALimite = 0);
// Last start of ASousChaine not beyond ALimite (ALimite <= 0: the last possible start).
Integer DernierePositionChaine(const String& ASousChaine, const String& ATexte, Integer ALimite = 0);
bool CaractereDansChaine(QChar AChar, const String& ATexte);
// Returns what precedes the first AChar and leaves in ATexte what follows it; without AChar, returns the
// whole text and empties it.
String ExtraireJusquA(String& ATexte, QChar AChar);
// The same with a separator string; an empty separator is never found.
String ExtraireJusquAChaine(String& ATexte, const String& ASeparateur);
// Taken from A; without case sensitivity, characters match when their lower-case forms are equal.
String PrefixeCommun(const String& A, const String& B, bool ASensibleCasse);

// Delphi's Trim: characters up to code 32 removed at both ends.
String Rogner(QStringView ATexte);
// The same, as a view into ATexte.
QStringView RognerVue(QStringView ATexte);

void AjouterAvecSeparateur(String& ATexte, const String& AAjout, const String& ASeparateur);
void AjouterLigne(String& ATexte, const String& AAjout);
void SupprimerCaracteres(String& ATexte, const String& ACaracteres);
// A value of an application/x-www-form-urlencoded body (UTF-8, blank as "+").
String EncoderFormulaireUrl(const String& ATexte);

// At most AMaxParties parts (negative: no limit, 0: none), the last one holding the rest; an empty text
// gives one empty part; with ARogner, characters up to code 32 are trimmed from each part. An empty
// separator is never found.
QStringList DecouperChaine(const String& ATexte, const String& ASeparateur, Integer AMaxParties, bool ARogner);
// Every item ends with ASeparateur; separators and escapes inside an item are preceded by AEchappement.
String JoindreChainesEchappees(const QStringList& AChaines, QChar ASeparateur, QChar AEchappement);
// Raises Exception(Chaine_RS_TableauChainesMalForme) on a trailing escape or an unterminated last item.
QStringList DecouperChainesEchappees(const String& ATexte, QChar ASeparateur, QChar AEchappement);

// The foldings of Windows' FoldStringW that the program uses.
enum class TOptionPliage : Cardinal {
  MAP_PRECOMPOSED = 0x20,         // canonical composition
  MAP_COMPOSITE = 0x40,           // canonical decomposition
  MAP_EXPAND_LIGATURES = 0x2000,  // "æ" -> "ae", "ﬁ" -> "fi"
};
Q_DECLARE_FLAGS(TOptionsPliage, TOptionPliage)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptionsPliage)

// Ligatures first, then decomposition, then composition.
String PlierChaine(const String& ATexte, TOptionsPliage AOptions);
String SupprimerAccents(const String& ATexte);
String DevelopperLigatures(const String& ATexte);
// U+0131 (dotless i) -> "i", U+0130 (dotted capital I) -> "I".
String RemplacerITurcs(const String& ATexte);
// The text prepared for a comparison under AOptions: Turkish i's (when asked and AOptions is not empty),
// then accents, then case.
String NormaliserPourComparaison(const String& ATexte, TOptionsComparaison AOptions, bool AITurcs);
