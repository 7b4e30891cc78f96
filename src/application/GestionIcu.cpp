/*
 * Compares texts either through ICU collators or through the system's own collation, and turns
 * Windows locale identifiers into locale names. The manager settles in its constructor which kind
 * of comparer it will hand out; with ICU on, it also installs an interceptor that answers the
 * platform's comparisons from two prepared sets of ICU comparers. Below identical strength, an ICU
 * comparer also holds a native one, which it asks when ICU calls two texts of different lengths
 * equal.
 */
#include "application/GestionIcu.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Exceptions.h"

#include <unicode/ucol.h>
#include <unicode/uclean.h>
#include <unicode/uloc.h>

#include <QList>

#include <memory>
#include <string>
#include <type_traits>

#include <clocale>
#include <cwchar>
#include <locale.h>
#include <wchar.h>

namespace {

using TCollateur = std::unique_ptr<UCollator, TLiberePar<ucol_close>>;

// ICU reports failure through its error code and raises nothing, so the code must pass through
// here before the call's result is used. AFonction names that call in the message.
void VerifierIcu(UErrorCode AErreur, const String& AFonction) {
  if (EchecIcu(AErreur)) throw Exception(RS_ErreurComposantIcu_DS, {Integer(AErreur), AFonction});
}

// Takes the full-width difference of two lengths and keeps only its sign, so nothing is lost in
// narrowing to Integer: 3 - 5 gives -1.
Integer Signe(qsizetype AValeur) { return AValeur < 0 ? -1 : (AValeur > 0 ? 1 : 0); }

// The system's collation of a locale name ("fr-FR", "sv_SE.UTF-8", "C.UTF-8"), its UTF-8 form tried first;
// none for the invariant name or a locale the system does not have.
using TLocaleSysteme = std::unique_ptr<std::remove_pointer_t<locale_t>, TLiberePar<freelocale>>;

TLocaleSysteme OuvrirLocaleSysteme(const String& ALocale) {
  if (EstLocaleInvariante(ALocale)) return {};
  // "fr-FR" is "fr_FR" to the system; the codeset after the point keeps its hyphen.
  const QByteArray Nom = ALocale.toLatin1();
  // "sv_SE.UTF-8" has its point at 5, so the only name tried is "sv_SE.UTF-8". "fr-FR" has none,
  // so "fr_FR.UTF-8", "fr_FR.utf8" and "fr_FR" are tried in turn.
  const qsizetype Point = Nom.indexOf('.');
  const QByteArray Langue = QByteArray(Nom.left(Point < 0 ? Nom.size() : Point)).replace('-', '_');
  const QList<QByteArray> Noms = Point < 0 ? QList<QByteArray>{Langue + ".UTF-8", Langue + ".utf8", Langue}
                                           : QList<QByteArray>{Langue + Nom.mid(Point)};
  // newlocale returns null for a name the system does not have, which moves the loop on to the
  // next spelling. The first handle obtained is owned by the result and released by freelocale.
  for (const QByteArray& Essai : Noms)
    if (const locale_t Locale = newlocale(LC_COLLATE_MASK | LC_CTYPE_MASK, Essai.constData(), locale_t{}))
      return TLocaleSysteme(Locale);
  return {};
}

class TComparateurChainesNatif final : public TImplemente<TObjetInterfacable, IComparateurChaines> {
  NORVIK_CLASSE(TComparateurChainesNatif, TObjetInterfacable);

  TComparateurChainesNatif(TypeForceComparaison AForce, const String& ALocale)
      : TImplemente(true), FLocale(OuvrirLocaleSysteme(ALocale)) {
    // Any other strength leaves FOptions empty, so the texts are collated as they stand.
    if (AForce == TypeForceComparaison::FC_Primaire)
      FOptions = TOptionComparaison::IgnorerAccents | TOptionComparaison::IgnorerCasse;
    else if (AForce == TypeForceComparaison::FC_Secondaire)
      FOptions = TOptionComparaison::IgnorerCasse;
  }

  // The ICU comparers fall back on it: the interceptor must not be asked again.
  Integer Compare(QStringView A, QStringView B) override {
    // ComparerNatif receives the options itself, so the texts go to it unprepared; Preparer serves
    // only the wcscoll_l path.
    if (!FLocale) return TServiceLocale::ComparerNatif(A, B, FOptions);
    // Both prepared strings are temporaries that live until the end of this statement, long enough
    // for their c_str pointers. wcscoll_l promises only the sign of its result, hence the
    // reduction to -1, 0 or 1 below.
    const int Resultat = wcscoll_l(Preparer(A).c_str(), Preparer(B).c_str(), FLocale.get());
    return Resultat < 0 ? -1 : (Resultat > 0 ? 1 : 0);
  }

private:
  // The system's collation knows no strength: the differences to ignore are taken out first.
  std::wstring Preparer(QStringView ATexte) const {
    String Texte = ATexte.toString();
    // Primary strength sets both options: "É" first loses its accent, then its case, and so
    // compares equal to "e".
    if (FOptions.testFlag(TOptionComparaison::IgnorerAccents)) Texte = TServiceLocale::SansAccents(Texte);
    if (FOptions.testFlag(TOptionComparaison::IgnorerCasse)) Texte = TServiceLocale::PlierCasse(Texte);
    return Texte.toStdWString();
  }

  TOptionsComparaison FOptions;
  // None: the process's language.
  const TLocaleSysteme FLocale;
};

class TComparateurChainesIcu final : public TImplemente<TObjetInterfacable, IComparateurChaines> {
  NORVIK_CLASSE(TComparateurChainesIcu, TObjetInterfacable);

  TComparateurChainesIcu(TypeForceComparaison AForce, const String& ALocale) : TImplemente(true) {
    UErrorCode Erreur = U_ZERO_ERROR;
    // The empty name opens ICU's root collation, which is how the invariant comparers are made.
    FCollateur.reset(ucol_open(ALocale.toUtf8().constData(), &Erreur));
    VerifierIcu(Erreur, u"ucol_open"_s);
    // The cast hands the enum's number straight to ICU, so the values of TypeForceComparaison must
    // stay those of ICU's collation strengths.
    ucol_setAttribute(FCollateur.get(), UCOL_STRENGTH, static_cast<UColAttributeValue>(AForce), &Erreur);
    VerifierIcu(Erreur, u"ucol_setAttribute"_s);
    // At identical strength FNatif stays null, and Compare then takes ICU's "equal" as final.
    if (AForce != TypeForceComparaison::FC_Identique) FNatif = CreerComparateurNatif(AForce, ALocale);
  }

  Integer Compare(QStringView A, QStringView B) override {
    // Lengths decide when a side is empty: "" against "abc" gives Signe(0 - 3), so -1. They also
    // decide when both views start at the same address, since the shorter is then a prefix of the
    // longer.
    if (A.isEmpty() || B.isEmpty() || A.utf16() == B.utf16()) return Signe(A.size() - B.size());
    const UCollationResult Resultat =
        ucol_strcoll(FCollateur.get(), A.utf16(), int32_t(A.size()), B.utf16(), int32_t(B.size()));
    if (Resultat != UCOL_EQUAL) return Resultat;
    // ICU ignores some characters that the platform's comparison counts.
    if (A.size() != B.size() && FNatif) return FNatif->Compare(A, B);
    return 0;
  }

private:
  // Its attributes are set in the constructor and left alone afterwards, which lets several
  // threads compare through it at once.
  TCollateur FCollateur;
  IRef<IComparateurChaines> FNatif;
};

}  // namespace

String LocaleDeLcid(Cardinal ALcid) {
  // The empty name is the one EstLocaleInvariante recognises, so an invariant identifier stays
  // invariant when its name is passed on.
  if (ALcid == LOCALE_INVARIANT) return {};
  char Locale[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode Erreur = U_ZERO_ERROR;
  const int32_t Longueur = uloc_getLocaleForLCID(ALcid, Locale, sizeof Locale, &Erreur);
  if (EchecIcu(Erreur) || Longueur <= 0) throw Exception(RS_LcidInconnu_D, {ALcid});
  // ICU writes "fr_FR" for 0x040C and returns 5, the length without the terminator; replacing the
  // underscore gives the Windows form "fr-FR".
  return String::fromLatin1(Locale, Longueur).replace(u'_', u'-');
}

IRef<IComparateurChaines> CreerComparateurNatif(TypeForceComparaison AForce, const String& ALocale) {
  return IRef<IComparateurChaines>(Creer<TComparateurChainesNatif>(AForce, ALocale));
}

IRef<IComparateurChaines> CreerComparateurIcu(TypeForceComparaison AForce, const String& ALocale) {
  return IRef<IComparateurChaines>(Creer<TComparateurChainesIcu>(AForce, ALocale));
}

TGestionIcu::TGestionIcu() : TImplemente(true) {
  // With the option off, FIcuCharge stays false and FIntercepteur null: CreerComparateur then
  // gives native comparers and the destructor has nothing to remove.
  if (!OptionsLibrairies().ComparaisonsParIcu) return;
  UErrorCode Erreur = U_ZERO_ERROR;
  u_init(&Erreur);
  VerifierIcu(Erreur, u"u_init"_s);
  FIcuCharge = true;
  // Building the interceptor opens all its collators, so a failure is raised here, before any
  // comparison is routed to it.
  FIntercepteur = Creer<TIntercepteurCompareStringIcu>();
  TServiceLocale::InstallerIntercepteur(FIntercepteur);
}

TGestionIcu::~TGestionIcu() {
  if (FIntercepteur) TServiceLocale::RetirerIntercepteur(FIntercepteur.Get());
}

IRef<IComparateurChaines> TGestionIcu::CreerComparateurLcid(TypeForceComparaison AForce, Cardinal ALcid) {
  return CreerComparateur(AForce, LocaleDeLcid(ALcid));
}

IRef<IComparateurChaines> TGestionIcu::CreerComparateur(TypeForceComparaison AForce, const String& ALocale) {
  return FIcuCharge ? CreerComparateurIcu(AForce, ALocale) : CreerComparateurNatif(AForce, ALocale);
}

// All three collators are opened up front, so GetComparateur only has to pick one and changes no
// state.
TJeuComparateursChaines::TJeuComparateursChaines(const String& ALocale)
    : FComparateurPrimaire(CreerComparateurIcu(TypeForceComparaison::FC_Primaire, ALocale)),
      FComparateurSecondaire(CreerComparateurIcu(TypeForceComparaison::FC_Secondaire, ALocale)),
      FComparateurIdentique(CreerComparateurIcu(TypeForceComparaison::FC_Identique, ALocale)) {}

IComparateurChaines& TJeuComparateursChaines::GetComparateur(TOptionsComparaison AOptions) const {
  // Tested first because primary strength ignores case as well: accents alone, or both options
  // together, lead to the same comparer.
  if (AOptions.testFlag(TOptionComparaison::IgnorerAccents)) return *FComparateurPrimaire;
  if (AOptions.testFlag(TOptionComparaison::IgnorerCasse)) return *FComparateurSecondaire;
  return *FComparateurIdentique;
}

// FLocaleUtilisateur must stay declared before the two sets, because members are initialised in
// declaration order and the first set reads it.
TIntercepteurCompareStringIcu::TIntercepteurCompareStringIcu()
    : TImplemente(true),
      FLocaleUtilisateur(TServiceLocale::GetLangue()),
      FJeuComparateursUtilisateur(new TJeuComparateursChaines(FLocaleUtilisateur)),
      FJeuComparateursInvariant(new TJeuComparateursChaines(String())) {}

int TIntercepteurCompareStringIcu::CompareStringW(Cardinal ALcid, TOptionsComparaison AOptions, QStringView A,
                                                  QStringView B) {
  return Comparer(ALcid == LOCALE_INVARIANT ? *FJeuComparateursInvariant : *FJeuComparateursUtilisateur, AOptions, A,
                  B);
}

int TIntercepteurCompareStringIcu::CompareStringEx(const String& ALocale, TOptionsComparaison AOptions, QStringView A,
                                                   QStringView B) {
  return Comparer(EstLocaleInvariante(ALocale) ? *FJeuComparateursInvariant : *FJeuComparateursUtilisateur, AOptions, A,
                  B);
}

int TIntercepteurCompareStringIcu::Comparer(const TJeuComparateursChaines& AJeu, TOptionsComparaison AOptions,
                                            QStringView A, QStringView B) {
  // Adding 2 gives the results of the Windows comparison functions: 1 for less, 2 for equal, 3 for
  // greater. "a" against "" gives Signe(1 - 0) + 2 = 3.
  if (A.isEmpty() || B.isEmpty() || A.utf16() == B.utf16()) return Signe(A.size() - B.size()) + 2;
  return Signe(AJeu.GetComparateur(AOptions).Compare(A, B)) + 2;
}
