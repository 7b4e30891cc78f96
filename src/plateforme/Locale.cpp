/*
 * Compares strings and changes their case or accents by the rules of a current language, using
 * ICU. Each language is a TJeuLangue of ready-configured collators, published through an atomic
 * pointer that comparisons read without locking; French is opened on first use if none was set.
 * Comparer gives way to an installed interceptor, otherwise ComparerNatif runs the collators.
 * TEtat owns each language and interceptor until exit, and its mutex serialises changes. The Ansi
 * functions at the end are thin wrappers over the service.
 */
#include "plateforme/Locale.h"

#include "plateforme/Exceptions.h"
#include "plateforme/MessagesRtl.h"
#include "plateforme/Possession.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using TCollateur = std::unique_ptr<UCollator, TLiberePar<ucol_close>>;

// Windows' word sort ignores these two unless nothing else differs.
constexpr std::u16string_view CReglesMots = u"&[last tertiary ignorable] = '-' = \\'";
// One collator for each combination of the two flags Regler tests. The option bits index the
// arrays directly, so a further flag would need a larger count.
constexpr size_t CNombreJeuxOptions = 4;

// Everything one language needs, indexed by the bits of TOptionsComparaison. ParMot ignores hyphens and
// apostrophes; Departage, the plain collator of the language, decides between strings ParMot finds equal.
struct TJeuLangue {
  QByteArray Id;
  std::array<TCollateur, CNombreJeuxOptions> ParMot;
  std::array<TCollateur, CNombreJeuxOptions> Departage;
};

// AOu names the ICU call for the message, next to ICU's own name for the error.
void VerifierIcu(UErrorCode AErreur, QStringView AOu) {
  if (EchecIcu(AErreur)) {
    throw Exception(SErreurIcu, {AOu.toString(), QString::fromLatin1(u_errorName(AErreur))});
  }
}

// ICU counts in int32_t; a longer string is refused rather than cut short by the cast.
int32_t Longueur(QStringView S) {
  if (S.size() > std::numeric_limits<int32_t>::max()) {
    throw ERangeError(SChaineTropLonguePourIcu);
  }
  return static_cast<int32_t>(S.size());
}

// Turns the flags into ICU strengths. With no flag the level is tertiary; IgnorerCasse alone gives
// secondary, where "a" equals "A" but "e" differs from "é"; IgnorerAccents gives primary, where
// "e" equals "é". ICU setters do nothing once AErreur holds a failure, so the caller checks it
// once at the end.
void Regler(UCollator* ACollateur, TOptionsComparaison AOptions, UErrorCode& AErreur) {
  const bool Casse = AOptions.testFlag(TOptionComparaison::IgnorerCasse);
  const bool Accents = AOptions.testFlag(TOptionComparaison::IgnorerAccents);
  // Windows puts lower case first whatever the language's own habit.
  ucol_setAttribute(ACollateur, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &AErreur);
  if (Accents) {
    ucol_setAttribute(ACollateur, UCOL_STRENGTH, UCOL_PRIMARY, &AErreur);
    // Accents ignored but case kept: the case level sits between the primary and secondary levels.
    ucol_setAttribute(ACollateur, UCOL_CASE_LEVEL, Casse ? UCOL_OFF : UCOL_ON, &AErreur);
  } else {
    ucol_setAttribute(ACollateur, UCOL_STRENGTH, Casse ? UCOL_SECONDARY : UCOL_TERTIARY, &AErreur);
  }
}

// Fills each slot with a clone of AModele, set up for the options whose bits equal the slot's
// index. ComparerNatif relies on that correspondence.
void Remplir(std::array<TCollateur, CNombreJeuxOptions>& AJeux, const UCollator* AModele) {
  for (size_t I = 0; I < AJeux.size(); ++I) {
    UErrorCode Erreur = U_ZERO_ERROR;
    AJeux[I].reset(ucol_clone(AModele, &Erreur));
    VerifierIcu(Erreur, u"ucol_clone");
    Regler(AJeux[I].get(), TOptionsComparaison::fromInt(static_cast<int>(I)), Erreur);
    VerifierIcu(Erreur, u"ucol_setAttribute");
  }
}

// Builds a complete language or throws, without touching any shared state. The word-sort collator
// is the language's own rules with CReglesMots appended; both models are dropped on return since
// the slots hold clones.
std::unique_ptr<TJeuLangue> OuvrirJeu(const QByteArray& AId) {
  auto Jeu = std::make_unique<TJeuLangue>();
  Jeu->Id = AId;
  const QString Langue = QString::fromLatin1(AId);
  UErrorCode Erreur = U_ZERO_ERROR;
  TCollateur Base(ucol_open(AId.constData(), &Erreur));
  VerifierIcu(Erreur, u"ucol_open "_s + Langue);
  int32_t LLongueur = 0;
  const UChar* ReglesLangue = ucol_getRules(Base.get(), &LLongueur);
  // The rules belong to Base, so they are copied before being extended.
  std::u16string Regles(ReglesLangue, static_cast<size_t>(LLongueur));
  Regles += CReglesMots;
  UParseError Position;
  TCollateur Mots(ucol_openRules(Regles.data(), static_cast<int32_t>(Regles.size()), UCOL_DEFAULT, UCOL_DEFAULT,
                                 &Position, &Erreur));
  VerifierIcu(Erreur, u"ucol_openRules "_s + Langue);
  Remplir(Jeu->ParMot, Mots.get());
  Remplir(Jeu->Departage, Base.get());
  return Jeu;
}

// Comparisons read GJeuCourant without a lock, and without the guard of a function's static: it is read at
// every comparison. A replaced language is kept until exit because another thread may still be comparing
// with it; languages change a handful of times per run.
std::atomic<const TJeuLangue*> GJeuCourant{nullptr};
// Borrowed pointer: the reference that keeps the object alive is in TEtat::Intercepteurs.
std::atomic<IIntercepteurCompareString*> GIntercepteur{nullptr};

struct TEtat {
  // Guards both vectors and the writes to the two atomics; readers of the atomics do not take it.
  std::mutex Verrou;
  std::vector<std::unique_ptr<TJeuLangue>> Jeux;
  // Every interceptor ever installed, the current one last.
  std::vector<IRef<IIntercepteurCompareString>> Intercepteurs;

  // To be called with Verrou held. Growing the vector moves the unique_ptrs but not the languages,
  // so pointers already read by other threads stay valid. The release store makes the finished
  // collators visible to whoever loads the pointer.
  void Installer(std::unique_ptr<TJeuLangue> AJeu) {
    Jeux.push_back(std::move(AJeu));
    GJeuCourant.store(Jeux.back().get(), std::memory_order_release);
  }
};

TEtat& Etat() {
  static TEtat LEtat;
  return LEtat;
}

const TJeuLangue& OuvrirJeuParDefaut() {
  TEtat& LEtat = Etat();
  std::lock_guard Verrou(LEtat.Verrou);
  // Tested again under the lock: another thread may have installed a language since JeuCourant saw
  // none. The mutex already orders these accesses, so relaxed loads are enough.
  if (GJeuCourant.load(std::memory_order_relaxed) == nullptr) {
    LEtat.Installer(OuvrirJeu(QByteArrayLiteral("fr_FR")));
  }
  return *GJeuCourant.load(std::memory_order_relaxed);
}

inline const TJeuLangue& JeuCourant() {
  if (const TJeuLangue* Jeu = GJeuCourant.load(std::memory_order_acquire)) {
    return *Jeu;
  }
  return OuvrirJeuParDefaut();
}

// To be called again after each resize, which may move the buffer.
UChar* Tampon(QString& S) { return reinterpret_cast<UChar*>(S.data()); }

// Runs an ICU function that writes into a buffer of a given capacity and returns the length it needs,
// growing the buffer once if the first guess was short.
template <class TFonction>
QString Produire(int32_t ACapacite, QStringView AOu, TFonction AEcrire) {
  QString Resultat(std::max(ACapacite, 1), Qt::Uninitialized);
  UErrorCode Erreur = U_ZERO_ERROR;
  int32_t LLongueur = AEcrire(Tampon(Resultat), static_cast<int32_t>(Resultat.size()), &Erreur);
  if (Erreur == U_BUFFER_OVERFLOW_ERROR) {
    Resultat.resize(LLongueur);
    // ICU functions return at once when given a failure status, so it must be cleared before the
    // retry.
    Erreur = U_ZERO_ERROR;
    LLongueur = AEcrire(Tampon(Resultat), LLongueur, &Erreur);
  }
  VerifierIcu(Erreur, AOu);
  Resultat.resize(LLongueur);
  return Resultat;
}

QString Normaliser(const UNormalizer2* ANormaliseur, QStringView S) {
  const int32_t LLongueur = Longueur(S);
  // Half as much room again, as decomposing adds characters: 10 units get a buffer of 15, and
  // Produire grows it if that is short.
  return Produire(LLongueur + LLongueur / 2, u"unorm2_normalize", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return unorm2_normalize(ANormaliseur, S.utf16(), LLongueur, ADest, ACap, AErr);
  });
}

// Expects decomposed text: "é" is removed of its accent only once split into "e" and U+0301. Other
// kinds of marks, such as spacing ones, are kept.
QString SansMarques(QStringView S) {
  QString Resultat;
  Resultat.reserve(S.size());
  const char16_t* Texte = S.utf16();
  const qsizetype LLongueur = S.size();
  for (qsizetype I = 0; I < LLongueur;) {
    UChar32 Point;
    U16_NEXT(Texte, I, LLongueur, Point);
    if (u_charType(Point) != U_NON_SPACING_MARK) {
      Resultat.append(QChar::fromUcs4(static_cast<char32_t>(Point)));
    }
  }
  return Resultat;
}

}  // namespace

int TServiceLocale::Comparer(QStringView A, QStringView B, TOptionsComparaison AOptions) {
  if (IIntercepteurCompareString* Intercepteur = GIntercepteur.load(std::memory_order_acquire)) {
    // CompareStringW answers 1, 2 or 3 for less, equal or greater; subtracting 2 gives -1, 0 or 1
    // as ComparerNatif does.
    return Intercepteur->CompareStringW(LOCALE_USER_DEFAULT, AOptions, A, B) - 2;
  }
  return ComparerNatif(A, B, AOptions);
}

// Compares twice at most. "co-op" and "coop" are equal for ParMot, so Departage, with the same
// options, orders them by the hyphen; 0 comes out only when both find the strings equal.
int TServiceLocale::ComparerNatif(QStringView A, QStringView B, TOptionsComparaison AOptions) {
  const TJeuLangue& Jeu = JeuCourant();
  const auto I = static_cast<size_t>(AOptions.toInt());
  const int32_t La = Longueur(A);
  const int32_t Lb = Longueur(B);
  const UCollationResult Resultat = ucol_strcoll(Jeu.ParMot[I].get(), A.utf16(), La, B.utf16(), Lb);
  if (Resultat != UCOL_EQUAL) {
    return Resultat;
  }
  return ucol_strcoll(Jeu.Departage[I].get(), A.utf16(), La, B.utf16(), Lb);
}

QString TServiceLocale::Majuscules(QStringView S) {
  if (S.isEmpty()) return QString();
  const TJeuLangue& Jeu = JeuCourant();
  const int32_t LLongueur = Longueur(S);
  // The result may be longer than the text: "ß" starts with a buffer of 1, ICU asks for 2, and the
  // second pass writes "SS". The language is passed because some, such as Turkish, map letters
  // their own way.
  return Produire(LLongueur, u"u_strToUpper", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strToUpper(ADest, ACap, S.utf16(), LLongueur, Jeu.Id.constData(), AErr);
  });
}

QString TServiceLocale::Minuscules(QStringView S) {
  // ICU refuses the null text that an empty view may carry.
  if (S.isEmpty()) return QString();
  const TJeuLangue& Jeu = JeuCourant();
  const int32_t LLongueur = Longueur(S);
  return Produire(LLongueur, u"u_strToLower", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strToLower(ADest, ACap, S.utf16(), LLongueur, Jeu.Id.constData(), AErr);
  });
}

// Default case folding is the same in all languages, so this does not consult the current one.
QString TServiceLocale::PlierCasse(QStringView S) {
  const int32_t LLongueur = Longueur(S);
  return Produire(LLongueur, u"u_strFoldCase", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strFoldCase(ADest, ACap, S.utf16(), LLongueur, U_FOLD_CASE_DEFAULT, AErr);
  });
}

QString TServiceLocale::SansAccents(QStringView S) {
  // Nothing below U+00C0 has a canonical decomposition: most strings leave here.
  if (std::all_of(S.begin(), S.end(), [](QChar C) { return C.unicode() < 0xC0; })) {
    return S.toString();
  }
  UErrorCode Erreur = U_ZERO_ERROR;
  const UNormalizer2* Nfd = unorm2_getNFDInstance(&Erreur);
  const UNormalizer2* Nfc = unorm2_getNFCInstance(&Erreur);
  // One check covers both calls, since the second leaves a failure from the first in place.
  VerifierIcu(Erreur, u"unorm2_getInstance");
  // Recomposing brings back what decomposed into more than base and marks (Hangul syllables).
  return Normaliser(Nfc, SansMarques(Normaliser(Nfd, S)));
}

// Opens the default language if none is set yet, as a comparison would.
QString TServiceLocale::GetLangue() { return QString::fromLatin1(JeuCourant().Id); }

void TServiceLocale::SetLangue(const QString& ALangue) {
  const bool Ascii = std::all_of(ALangue.begin(), ALangue.end(), [](QChar C) { return C.unicode() < 0x80; });
  const QByteArray Id = ALangue.toLatin1();
  // ICU opens a collator for an unknown language by falling back to its root rules, so the name is
  // checked here through its ISO code. Ascii is tested on the original text because toLatin1
  // replaces what it cannot represent.
  if (Id.isEmpty() || !Ascii || *uloc_getISO3Language(Id.constData()) == '\0') {
    throw EArgumentException(SLangueInconnue, {u'\'' + ALangue + u'\''});
  }
  // Opened before taking the lock, so the slow part blocks nobody and a failure leaves the current
  // language in place.
  auto Jeu = OuvrirJeu(Id);
  TEtat& LEtat = Etat();
  std::lock_guard Verrou(LEtat.Verrou);
  LEtat.Installer(std::move(Jeu));
}

void TServiceLocale::InstallerIntercepteur(const IRef<IIntercepteurCompareString>& AIntercepteur) {
  TEtat& LEtat = Etat();
  std::lock_guard Verrou(LEtat.Verrou);
  // The reference is stored before the pointer is published and is kept from then on, as another
  // thread may still be inside the interceptor after it is replaced.
  LEtat.Intercepteurs.push_back(AIntercepteur);
  GIntercepteur.store(AIntercepteur.Get(), std::memory_order_release);
}

void TServiceLocale::RetirerIntercepteur(IIntercepteurCompareString* AIntercepteur) {
  TEtat& LEtat = Etat();
  std::lock_guard Verrou(LEtat.Verrou);
  IIntercepteurCompareString* Attendu = AIntercepteur;
  // Clears the pointer only if AIntercepteur is still the current one, so a late removal does not
  // undo a newer installation. An earlier interceptor is not put back: comparisons return to
  // ComparerNatif.
  GIntercepteur.compare_exchange_strong(Attendu, nullptr, std::memory_order_acq_rel);
}

int AnsiCompareStr(QStringView S1, QStringView S2) { return TServiceLocale::Comparer(S1, S2); }

int AnsiCompareText(QStringView S1, QStringView S2) {
  return TServiceLocale::Comparer(S1, S2, TOptionComparaison::IgnorerCasse);
}

// Equality is what the comparison says, so it depends on the language and the interceptor rather
// than on identical characters.
bool AnsiSameStr(QStringView S1, QStringView S2) { return AnsiCompareStr(S1, S2) == 0; }

bool AnsiSameText(QStringView S1, QStringView S2) { return AnsiCompareText(S1, S2) == 0; }

QString AnsiUpperCase(QStringView S) { return TServiceLocale::Majuscules(S); }

QString AnsiLowerCase(QStringView S) { return TServiceLocale::Minuscules(S); }
