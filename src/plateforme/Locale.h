#pragma once
// The program's one linguistic service, over ICU: comparison, case mapping and accent folding in the
// user's language (CompareStringW, LCMapStringW and FoldStringW on Windows). Every string comparison of
// the program goes through here.
//
// Threads: every function may be called from any thread. Comparisons share the collators without a lock;
// SetLangue is serialised and a comparison running meanwhile finishes with the former language.
//
// A comparison interceptor, once installed, answers every comparison of the process in place of the word
// sort (the ICU manager installs one when the library option ComparaisonsParIcu is on).

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

#include <QFlags>
#include <QStringView>

enum class TOptionComparaison : Byte {
  IgnorerCasse = 0x1,    // NORM_IGNORECASE: "É" = "é", "é" <> "e"
  IgnorerAccents = 0x2,  // NORM_IGNORENONSPACE: "é" = "e"
};
Q_DECLARE_FLAGS(TOptionsComparaison, TOptionComparaison)
Q_DECLARE_OPERATORS_FOR_FLAGS(TOptionsComparaison)

// Windows' locale identifiers that the comparison interceptor tells apart.
inline constexpr Cardinal LOCALE_USER_DEFAULT = 0x0400;
inline constexpr Cardinal LOCALE_INVARIANT = 127;

// Answers the process's comparisons while installed, as CompareStringW and CompareStringEx do: 1 less,
// 2 equal, 3 greater. Called from any thread.
struct IIntercepteurCompareString : IInterface {
  static constexpr TGUID IID = TGUID::De("{4EFC9F73-D892-4BA6-961D-D9F08426EB4C}");

  virtual int CompareStringW(Cardinal ALcid, TOptionsComparaison AOptions, QStringView A, QStringView B) = 0;
  // ALocale: a locale name, "" for the invariant locale.
  virtual int CompareStringEx(const QString& ALocale, TOptionsComparaison AOptions, QStringView A, QStringView B) = 0;

protected:
  ~IIntercepteurCompareString() = default;
};

// Static methods only. The collators of "fr_FR" are opened on first use unless SetLangue came first.
class TServiceLocale final {
public:
  TServiceLocale() = delete;

  // -1, 0 or 1, in the word sort of Windows: lower case before upper case ("a" < "A" < "b"); hyphens and
  // apostrophes count only between strings otherwise equal, so "coop" and "co-op" stay side by side.
  // Asks the installed interceptor instead, for the user's locale.
  static int Comparer(QStringView A, QStringView B, TOptionsComparaison AOptions = {});
  // The word sort, never intercepted: for comparers that must not come back to the interceptor.
  static int ComparerNatif(QStringView A, QStringView B, TOptionsComparaison AOptions = {});

  // Process-wide; replaces the interceptor installed before. An interceptor that goes is kept until exit,
  // since another thread may still be comparing with it.
  static void InstallerIntercepteur(const IRef<IIntercepteurCompareString>& AIntercepteur);
  // Only when AIntercepteur is the one installed.
  static void RetirerIntercepteur(IIntercepteurCompareString* AIntercepteur);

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
