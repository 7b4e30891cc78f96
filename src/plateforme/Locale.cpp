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
constexpr size_t CNombreJeuxOptions = 4;

// Everything one language needs, indexed by the bits of TOptionsComparaison. ParMot ignores hyphens and
// apostrophes; Departage, the plain collator of the language, decides between strings ParMot finds equal.
struct TJeuLangue {
  QByteArray Id;
  std::array<TCollateur, CNombreJeuxOptions> ParMot;
  std::array<TCollateur, CNombreJeuxOptions> Departage;
};

void VerifierIcu(UErrorCode AErreur, QStringView AOu) {
  if (EchecIcu(AErreur)) {
    throw Exception(SErreurIcu, {AOu.toString(), QString::fromLatin1(u_errorName(AErreur))});
  }
}

int32_t Longueur(QStringView S) {
  if (S.size() > std::numeric_limits<int32_t>::max()) {
    throw ERangeError(SChaineTropLonguePourIcu);
  }
  return static_cast<int32_t>(S.size());
}

void Regler(UCollator* ACollateur, TOptionsComparaison AOptions, UErrorCode& AErreur) {
  const bool casse = AOptions.testFlag(TOptionComparaison::IgnorerCasse);
  const bool accents = AOptions.testFlag(TOptionComparaison::IgnorerAccents);
  // Windows puts lower case first whatever the language's own habit.
  ucol_setAttribute(ACollateur, UCOL_CASE_FIRST, UCOL_LOWER_FIRST, &AErreur);
  if (accents) {
    ucol_setAttribute(ACollateur, UCOL_STRENGTH, UCOL_PRIMARY, &AErreur);
    // Accents ignored but case kept: the case level sits between the primary and secondary levels.
    ucol_setAttribute(ACollateur, UCOL_CASE_LEVEL, casse ? UCOL_OFF : UCOL_ON, &AErreur);
  } else {
    ucol_setAttribute(ACollateur, UCOL_STRENGTH, casse ? UCOL_SECONDARY : UCOL_TERTIARY, &AErreur);
  }
}

void Remplir(std::array<TCollateur, CNombreJeuxOptions>& AJeux, const UCollator* AModele) {
  for (size_t i = 0; i < AJeux.size(); ++i) {
    UErrorCode erreur = U_ZERO_ERROR;
    AJeux[i].reset(ucol_clone(AModele, &erreur));
    VerifierIcu(erreur, u"ucol_clone");
    Regler(AJeux[i].get(), TOptionsComparaison::fromInt(static_cast<int>(i)), erreur);
    VerifierIcu(erreur, u"ucol_setAttribute");
  }
}

std::unique_ptr<TJeuLangue> OuvrirJeu(const QByteArray& AId) {
  auto jeu = std::make_unique<TJeuLangue>();
  jeu->Id = AId;
  const QString langue = QString::fromLatin1(AId);
  UErrorCode erreur = U_ZERO_ERROR;
  TCollateur base(ucol_open(AId.constData(), &erreur));
  VerifierIcu(erreur, u"ucol_open "_s + langue);
  int32_t longueur = 0;
  const UChar* reglesLangue = ucol_getRules(base.get(), &longueur);
  std::u16string regles(reglesLangue, static_cast<size_t>(longueur));
  regles += CReglesMots;
  UParseError position;
  TCollateur mots(ucol_openRules(regles.data(), static_cast<int32_t>(regles.size()), UCOL_DEFAULT, UCOL_DEFAULT,
                                 &position, &erreur));
  VerifierIcu(erreur, u"ucol_openRules "_s + langue);
  Remplir(jeu->ParMot, mots.get());
  Remplir(jeu->Departage, base.get());
  return jeu;
}

// Comparisons read Courant without a lock. A replaced language is kept until exit because another thread
// may still be comparing with it; languages change a handful of times per run.
struct TEtat {
  std::mutex Verrou;
  std::atomic<const TJeuLangue*> Courant{nullptr};
  std::vector<std::unique_ptr<TJeuLangue>> Jeux;

  void Installer(std::unique_ptr<TJeuLangue> AJeu) {
    Jeux.push_back(std::move(AJeu));
    Courant.store(Jeux.back().get(), std::memory_order_release);
  }
};

TEtat& Etat() {
  static TEtat etat;
  return etat;
}

const TJeuLangue& JeuCourant() {
  TEtat& etat = Etat();
  if (const TJeuLangue* jeu = etat.Courant.load(std::memory_order_acquire)) {
    return *jeu;
  }
  std::lock_guard verrou(etat.Verrou);
  if (etat.Courant.load(std::memory_order_relaxed) == nullptr) {
    etat.Installer(OuvrirJeu(QByteArrayLiteral("fr_FR")));
  }
  return *etat.Courant.load(std::memory_order_relaxed);
}

UChar* Tampon(QString& S) { return reinterpret_cast<UChar*>(S.data()); }

// Runs an ICU function that writes into a buffer of a given capacity and returns the length it needs,
// growing the buffer once if the first guess was short.
template <class TFonction>
QString Produire(int32_t ACapacite, QStringView AOu, TFonction AEcrire) {
  QString resultat(std::max(ACapacite, 1), Qt::Uninitialized);
  UErrorCode erreur = U_ZERO_ERROR;
  int32_t longueur = AEcrire(Tampon(resultat), static_cast<int32_t>(resultat.size()), &erreur);
  if (erreur == U_BUFFER_OVERFLOW_ERROR) {
    resultat.resize(longueur);
    erreur = U_ZERO_ERROR;
    longueur = AEcrire(Tampon(resultat), longueur, &erreur);
  }
  VerifierIcu(erreur, AOu);
  resultat.resize(longueur);
  return resultat;
}

QString Normaliser(const UNormalizer2* ANormaliseur, QStringView S) {
  const int32_t longueur = Longueur(S);
  return Produire(longueur + longueur / 2, u"unorm2_normalize", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return unorm2_normalize(ANormaliseur, S.utf16(), longueur, ADest, ACap, AErr);
  });
}

QString SansMarques(QStringView S) {
  QString resultat;
  resultat.reserve(S.size());
  const char16_t* texte = S.utf16();
  const qsizetype longueur = S.size();
  for (qsizetype i = 0; i < longueur;) {
    UChar32 point;
    U16_NEXT(texte, i, longueur, point);
    if (u_charType(point) != U_NON_SPACING_MARK) {
      resultat.append(QChar::fromUcs4(static_cast<char32_t>(point)));
    }
  }
  return resultat;
}

} // namespace

int TServiceLocale::Comparer(QStringView A, QStringView B, TOptionsComparaison AOptions) {
  const TJeuLangue& jeu = JeuCourant();
  const auto i = static_cast<size_t>(AOptions.toInt());
  const int32_t la = Longueur(A);
  const int32_t lb = Longueur(B);
  const UCollationResult resultat = ucol_strcoll(jeu.ParMot[i].get(), A.utf16(), la, B.utf16(), lb);
  if (resultat != UCOL_EQUAL) {
    return resultat;
  }
  return ucol_strcoll(jeu.Departage[i].get(), A.utf16(), la, B.utf16(), lb);
}

QString TServiceLocale::Majuscules(QStringView S) {
  const TJeuLangue& jeu = JeuCourant();
  const int32_t longueur = Longueur(S);
  return Produire(longueur, u"u_strToUpper", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strToUpper(ADest, ACap, S.utf16(), longueur, jeu.Id.constData(), AErr);
  });
}

QString TServiceLocale::Minuscules(QStringView S) {
  const TJeuLangue& jeu = JeuCourant();
  const int32_t longueur = Longueur(S);
  return Produire(longueur, u"u_strToLower", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strToLower(ADest, ACap, S.utf16(), longueur, jeu.Id.constData(), AErr);
  });
}

QString TServiceLocale::PlierCasse(QStringView S) {
  const int32_t longueur = Longueur(S);
  return Produire(longueur, u"u_strFoldCase", [&](UChar* ADest, int32_t ACap, UErrorCode* AErr) {
    return u_strFoldCase(ADest, ACap, S.utf16(), longueur, U_FOLD_CASE_DEFAULT, AErr);
  });
}

QString TServiceLocale::SansAccents(QStringView S) {
  // Nothing below U+00C0 has a canonical decomposition: most strings leave here.
  if (std::all_of(S.begin(), S.end(), [](QChar c) { return c.unicode() < 0xC0; })) {
    return S.toString();
  }
  UErrorCode erreur = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&erreur);
  const UNormalizer2* nfc = unorm2_getNFCInstance(&erreur);
  VerifierIcu(erreur, u"unorm2_getInstance");
  // Recomposing brings back what decomposed into more than base and marks (Hangul syllables).
  return Normaliser(nfc, SansMarques(Normaliser(nfd, S)));
}

QString TServiceLocale::GetLangue() { return QString::fromLatin1(JeuCourant().Id); }

void TServiceLocale::SetLangue(const QString& ALangue) {
  const bool ascii = std::all_of(ALangue.begin(), ALangue.end(), [](QChar c) { return c.unicode() < 0x80; });
  const QByteArray id = ALangue.toLatin1();
  if (id.isEmpty() || !ascii || *uloc_getISO3Language(id.constData()) == '\0') {
    throw EArgumentException(SLangueInconnue, {u'\'' + ALangue + u'\''});
  }
  auto jeu = OuvrirJeu(id);
  TEtat& etat = Etat();
  std::lock_guard verrou(etat.Verrou);
  etat.Installer(std::move(jeu));
}

int AnsiCompareStr(QStringView S1, QStringView S2) { return TServiceLocale::Comparer(S1, S2); }

int AnsiCompareText(QStringView S1, QStringView S2) {
  return TServiceLocale::Comparer(S1, S2, TOptionComparaison::IgnorerCasse);
}

bool AnsiSameStr(QStringView S1, QStringView S2) { return AnsiCompareStr(S1, S2) == 0; }

bool AnsiSameText(QStringView S1, QStringView S2) { return AnsiCompareText(S1, S2) == 0; }

QString AnsiUpperCase(QStringView S) { return TServiceLocale::Majuscules(S); }

QString AnsiLowerCase(QStringView S) { return TServiceLocale::Minuscules(S); }
