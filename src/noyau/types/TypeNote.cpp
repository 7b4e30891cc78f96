/*
 * Turns grades, scales, coefficients and bonuses into text, and compares and sorts grades whose
 * special states are NaN payloads. The text functions test the markers first and leave finite
 * values to FormatNote, which builds a pattern for FormatFloat; a value that is neither gives an
 * empty text. NoteToStrBareme and BonusToStr build on NoteToStr. For sorting, ValeurDeTriNote
 * replaces some markers by ordinary values before the total order of doubles decides, and
 * InstallerComparateurTypeNote hands that order to the containers.
 */
#include "noyau/types/TypeNote.h"

#include "noyau/conteneurs/Comparaisons.h"
#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Nombres.h"

#include <cmath>

namespace {

constexpr TChaineRessource RS_NombreDecimalesIncorrect{u"Nombre de décimales incorrect pour une note : %d (0 à 18)",
                                                       u"RS_NombreDecimalesIncorrect"};
const QString TexteMasque = u"xx,xx"_s;
const QString Etoile = u"*"_s;

// "0." then d placeholders, "0" when the decimals are always shown; one more "0" in front for a leading zero.
QString FormatNote(double AValeur, Integer ANbDecimales, bool AAvecZero, bool AAfficherDecimale) {
  // Checked before the pattern is built, since the count becomes the length of a string.
  if (ANbDecimales < 0 || ANbDecimales > 18)
    throw EArgumentOutOfRangeException(RS_NombreDecimalesIncorrect, {ANbDecimales});
  QString Motif = AAvecZero ? u"00."_s : u"0."_s;
  // With two decimals, 7.5 uses "0.00" and shows both decimals, or "0.##" and drops the final
  // zero; AAvecZero makes the whole part "07".
  Motif += QString(ANbDecimales, AAfficherDecimale ? u'0' : u'#');
  return FormatFloat(Motif, AValeur);
}

struct TTexteMarqueur {
  TypeNote Marqueur;
  QString Long;
  QString Court;
};

// In the order the markers are tested.
const TTexteMarqueur* TexteMarqueur(TypeNote ANote) {
  // The short forms are fewer than the markers: unfit shares "DI" with exempted, and not handed in
  // shares "NN" with not graded. The star exists only in the long texts, so "AB" stands for both
  // kinds of absence.
  static const TTexteMarqueur Textes[] = {
      {NoteAbsent, RS_ChaineAbsent, RS_ChaineAbsentIDNB},
      {NoteDispense, RS_ChaineDispense, RS_ChaineDispenseIDNB},
      {NoteNonNotee, RS_ChaineNonNote, RS_ChaineNonNoteIDNB},
      {NoteInapte, RS_ChaineInapte, RS_ChaineDispenseIDNB},
      {NoteNonRendu, RS_ChaineNonRendu, RS_ChaineNonNoteIDNB},
      {NoteZeroAbsent, RS_ChaineZeroAbsent + Etoile, RS_ChaineAbsentIDNB},
      {NoteZeroNonRendu, RS_ChaineZeroNonRendu + Etoile, RS_ChaineNonNoteIDNB},
  };
  // MemeReel is needed here because == is false for any NaN, even against itself.
  for (const TTexteMarqueur& T : Textes)
    if (MemeReel(ANote, T.Marqueur)) return &T;
  return nullptr;
}

}  // namespace

String TUtilitaireNoteString::NoteToStr(TypeNote ANote, bool AAvecZero, Integer ANbDecimalesASaisir,
                                        TypeNote ABaremeGeneral, bool AAvecFelicitations, bool AAuFormatIDNB,
                                        bool AAfficherDecimale, bool AAuFormatSIDI) {
  if (const TTexteMarqueur* T = TexteMarqueur(ANote)) {
    // The IDNB form is tested first and so wins when both format flags are set.
    if (AAuFormatIDNB) return T->Court;
    if (AAuFormatSIDI && MemeReel(ANote, NoteNonNotee)) return RS_ChaineNonNoteSIDI;
    return T->Long;
  }
  // Has no text of its own: with a general scale of 20 and two decimals it gives "20" with both
  // decimals, then "+" if AAvecFelicitations is set.
  if (MemeReel(ANote, NoteFelicitations)) {
    const QString Bareme = FormatNote(ABaremeGeneral, ANbDecimalesASaisir, false, true);
    return AAvecFelicitations ? Bareme + RS_ChaineFelicitations : Bareme;
  }
  if (MemeReel(ANote, NoteMasquee)) return TexteMasque;
  if (EstNoteNumerique(ANote)) return FormatNote(ANote, ANbDecimalesASaisir, AAvecZero, AAfficherDecimale);
  return {};
}

// A grade strictly above its own scale is written as that scale and "+": 22 out of 20 reads as 20
// with "+", while 20 out of 20 stays plain. Without AAvecFelicitations, 22 is written as it is.
String TUtilitaireNoteString::NoteToStrBareme(TypeNote ANote, TypeNote ABareme, Integer ANbDecimalesASaisir,
                                              TypeNote ABaremeGeneral, bool AAvecFelicitations) {
  const bool AuDessusDuBareme = EstNoteNumerique(ABareme) &&
                                (MemeReel(ANote, NoteFelicitations) || NoteSuperieure(ANote, ABareme, false));
  // Uses ABareme, not ABaremeGeneral: congratulations on a scale of 10 give 10 with "+", even when
  // the general scale is 20.
  if (AAvecFelicitations && AuDessusDuBareme)
    return NoteToStr(ABareme, false, ANbDecimalesASaisir, ABaremeGeneral, false, false, true, false) +
           RS_ChaineFelicitations;
  return NoteToStr(ANote, false, ANbDecimalesASaisir, ABaremeGeneral, AAvecFelicitations, false, true, false);
}

String TUtilitaireNoteString::CoefficientToStr(TypeCoefficient ACoefficient, bool AAvecZero,
                                               Integer ANbDecimalesASaisir) {
  if (EstCoefficientNumerique(ACoefficient)) return FormatNote(ACoefficient, ANbDecimalesASaisir, AAvecZero, true);
  if (MemeReel(ACoefficient, CoefficientMasque)) return TexteMasque;
  return {};
}

// Markers other than the mask give an empty text.
String TUtilitaireNoteString::BaremeToStr(TypeNote ABareme, bool AAvecDecimale, Integer ANbDecimalesASaisir) {
  if (MemeReel(ABareme, NoteMasquee)) return TexteMasque;
  if (EstNoteNumerique(ABareme)) return FormatNote(ABareme, ANbDecimalesASaisir, false, AAvecDecimale);
  return {};
}

String TUtilitaireNoteString::BonusToStr(TypeNote ABonus, Integer ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                                         bool AAvecFelicitations) {
  // A zero bonus is left blank, like a marker.
  if (!EstNoteNumerique(ABonus) || ABonus == 0) return {};
  const QString Texte =
      NoteToStr(ABonus, false, ANbDecimalesASaisir, ABaremeGeneral, AAvecFelicitations, false, true, false);
  // The sign is looked for in the text: 1.5 gets a "+" in front, -2 keeps its own "-".
  return Texte.contains(u'-') ? Texte : u'+' + Texte;
}

bool EstNoteNumerique(TypeNote ANote) { return std::isfinite(ANote); }

bool NoteEgale(TypeNote A, TypeNote B) { return MemeReel(A, B); }

bool NoteSuperieure(TypeNote A, TypeNote B, bool ADefaut) {
  // Comparing with a NaN is false in both directions, so the caller chooses the answer through
  // ADefaut.
  return EstNoteNumerique(A) && EstNoteNumerique(B) ? A > B : ADefaut;
}

TypeNote MultiplierNote(TypeNote ANote, double AFacteur) {
  // Arithmetic on a NaN need not keep its payload, so markers bypass the product. A product that
  // overflows becomes infinite and no longer counts as a number.
  return EstNoteNumerique(ANote) ? TypeNote(ANote * AFacteur) : ANote;
}

// These three markers are NaNs with a positive sign, which the total order would place above +inf.
// The others have a negative sign and come before the numbers, the larger payload first: not
// graded (0x14) precedes not handed in (0x10).
TypeNote ValeurDeTriNote(TypeNote ANote) {
  if (MemeReel(ANote, NoteZeroAbsent) || MemeReel(ANote, NoteZeroNonRendu)) return 0;
  if (MemeReel(ANote, NoteFelicitations)) return HUGE_VAL;
  return ANote;
}

bool ComparerNotes(TypeNote A, TypeNote B, Integer& AResultat) {
  return ComparerReelsOrdreTotal(ValeurDeTriNote(A), ValeurDeTriNote(B), AResultat);
}

Integer TCompareTypeNote::Compare(TypeNote ALeft, TypeNote ARight) const {
  Integer Resultat;
  ComparerNotes(ALeft, ARight, Resultat);
  return Resultat;
}

void InstallerComparateurTypeNote() {
  // Lists and sets get the same comparer, so both keep grades in one order.
  const IComparer<TypeNote> Comparateur = [](const TypeNote& A, const TypeNote& B) {
    return TCompareTypeNote().Compare(A, B);
  };
  TypeListe<TypeNote>::DefinirComparateur(Comparateur);
  TypeEnsemble<TypeNote>::DefinirComparateur(Comparateur);
}
