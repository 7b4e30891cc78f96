#pragma once
// The program's one linguistic service, over ICU: comparison, case mapping and accent folding in the
// user's language (CompareStringW, LCMapStringW and FoldStringW on Windows). Every string comparison of
// the program goes through here.
//
// Threads: every function may be called from any thread. Comparisons share the collators without a lock;
// SetLangue is serialised and a comparison running meanwhile finishes with the former language.

#include "plateforme/Types.h"

#include <QFlags>
#include <QStringView>

enum class TOptionComparaison : Byte {
  IgnorerCasse = 0x1,    // NORM_IGNORECASE: "É" = "é", "é" <> "e"
  IgnorerAccents = 0x2,  // NORM_IGNORENONSPACE: "é" = "e"
};
Q_DECLARE_FLAGS(TOptionsComparaison, TOptionComparaison)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptionsComparaison)

// Static methods only. The collators of "fr_FR" are opened on first use unless SetLangue came first.
class TServiceLocale final {
public:
  TServiceLocale() = delete;

  // -1, 0 or 1, in the word sort of Windows: lower case before upper case ("a" < "A" < "b"); hyphens and
  // apostrophes count only between strings otherwise equal, so "coop" and "co-op" stay side by side.
  static int Comparer(QStringView A, QStringView B, TOptionsComparaison AOptions = {});

  // Full case mapping of the language: the length may change ("ß" -> "SS").
  static QString Majuscules(QStringView S);
  static QString Minuscules(QStringView S);
  // Case folding for caseless keys ("ß" -> "ss", "É" -> "é").
  static QString PlierCasse(QStringView S);
  // Removes diacritics (canonical decomposition, non-spacing marks dropped, recomposed); "œ", "ß", "ø"
  // stay, having no decomposition.
  static QString SansAccents(QStringView S);

  // The language in use, as given to SetLangue ("fr_FR" by default).
  static QString GetLangue();
  // ALangue is an ICU locale id or a BCP 47 tag ("fr_FR", "en-US"). Raises EArgumentException when ICU
  // does not know its language.
  static void SetLangue(const QString& ALangue);
};

// Whether an ICU status code (UErrorCode) reports an error; warnings are negative and let the call succeed.
constexpr bool EchecIcu(Integer ACodeIcu) { return ACodeIcu > 0; }

// The RTL's names.
int AnsiCompareStr(QStringView S1, QStringView S2);
int AnsiCompareText(QStringView S1, QStringView S2);
bool AnsiSameStr(QStringView S1, QStringView S2);
bool AnsiSameText(QStringView S1, QStringView S2);
QString AnsiUpperCase(QStringView S);
QString AnsiLowerCase(QStringView S);
