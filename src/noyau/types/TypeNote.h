#pragma once
// Grades. A grade is a double; its markers (absent, exempted ...) are NaN payloads, told apart only by
// MemeReel and sorted by the total order of doubles, never by a numeric comparison. TypeNote is a type of
// its own rather than an alias, so that the containers of grades get their own class-level comparer
// (InstallerComparateurTypeNote) while those of other doubles keep theirs.

#include "noyau/modele/ClasseNonInstanciable.h"
#include "noyau/types/TypeCoefficient.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <bit>

struct TypeNote {
  double Valeur = 0;

  constexpr TypeNote() = default;
  constexpr TypeNote(double AValeur) : Valeur(AValeur) {}
  constexpr operator double() const { return Valeur; }
};

inline constexpr TypeNote NoteNonRendu = std::bit_cast<double>(UInt64{0xFFF8000000000010});
inline constexpr TypeNote NoteAbsent = std::bit_cast<double>(UInt64{0xFFF8000000000011});
inline constexpr TypeNote NoteInapte = std::bit_cast<double>(UInt64{0xFFF8000000000012});
inline constexpr TypeNote NoteDispense = std::bit_cast<double>(UInt64{0xFFF8000000000013});
inline constexpr TypeNote NoteNonNotee = std::bit_cast<double>(UInt64{0xFFF8000000000014});
// Counted as zero in averages, shown with a star.
inline constexpr TypeNote NoteZeroNonRendu = std::bit_cast<double>(UInt64{0x7FF8000000000010});
inline constexpr TypeNote NoteZeroAbsent = std::bit_cast<double>(UInt64{0x7FF8000000000011});
// Above the scale: shown as the general scale followed by "+".
inline constexpr TypeNote NoteFelicitations = std::bit_cast<double>(UInt64{0x7FF8000000000012});
inline constexpr TypeNote NoteMasquee = CoefficientMasque;

inline constexpr TChaineRessource RS_ChaineNonRendu{u"N.Rdu", u"RS_ChaineNonRendu"};
inline constexpr TChaineRessource RS_ChaineAbsent{u"Abs", u"RS_ChaineAbsent"};
inline constexpr TChaineRessource RS_ChaineInapte{u"Inap", u"RS_ChaineInapte"};
inline constexpr TChaineRessource RS_ChaineDispense{u"Disp", u"RS_ChaineDispense"};
inline constexpr TChaineRessource RS_ChaineNonNote{u"N.Not", u"RS_ChaineNonNote"};
inline constexpr TChaineRessource RS_ChaineNonNoteSIDI{u"NC", u"RS_ChaineNonNoteSIDI"};
inline constexpr TChaineRessource RS_ChaineZeroNonRendu{u"N.Rdu", u"RS_ChaineZeroNonRendu"};
inline constexpr TChaineRessource RS_ChaineZeroAbsent{u"Abs", u"RS_ChaineZeroAbsent"};
inline constexpr TChaineRessource RS_ChaineNonNoteIDNB{u"NN", u"RS_ChaineNonNoteIDNB"};
inline constexpr TChaineRessource RS_ChaineAbsentIDNB{u"AB", u"RS_ChaineAbsentIDNB"};
inline constexpr TChaineRessource RS_ChaineDispenseIDNB{u"DI", u"RS_ChaineDispenseIDNB"};
inline constexpr TChaineRessource RS_ChaineFelicitations{u"+", u"RS_ChaineFelicitations"};

// Texts of grades, scales, coefficients and bonuses, with the user's decimal separator. A number of
// decimals outside 0..18 raises EArgumentOutOfRangeException.
class TUtilitaireNoteString final : TClasseNonInstanciable {
public:
  // AAuFormatIDNB gives the two-letter short forms; AAuFormatSIDI writes "not graded" as "NC".
  static String NoteToStr(TypeNote ANote, bool AAvecZero, Integer ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                          bool AAvecFelicitations, bool AAuFormatIDNB, bool AAfficherDecimale, bool AAuFormatSIDI);
  static String NoteToStrBareme(TypeNote ANote, TypeNote ABareme, Integer ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                                bool AAvecFelicitations);
  static String CoefficientToStr(TypeCoefficient ACoefficient, bool AAvecZero, Integer ANbDecimalesASaisir);
  static String BaremeToStr(TypeNote ABareme, bool AAvecDecimale, Integer ANbDecimalesASaisir);
  static String BonusToStr(TypeNote ABonus, Integer ANbDecimalesASaisir, TypeNote ABaremeGeneral,
                           bool AAvecFelicitations);
};

// True for a finite value: markers and infinities are not numbers.
bool EstNoteNumerique(TypeNote ANote);
bool NoteEgale(TypeNote A, TypeNote B);
// Whether A > B when both are numbers, ADefaut otherwise.
bool NoteSuperieure(TypeNote A, TypeNote B, bool ADefaut);
// A marker is returned unchanged.
TypeNote MultiplierNote(TypeNote ANote, double AFacteur);
// Markers counted as zero sort as 0, congratulations as +inf, other markers as themselves.
TypeNote ValeurDeTriNote(TypeNote ANote);
bool ComparerNotes(TypeNote A, TypeNote B, Integer& AResultat);

// Ascending order: not graded, exempted, unfit, absent, not handed in, mask, the numbers, congratulations.
class TCompareTypeNote final {
public:
  Integer Compare(TypeNote ALeft, TypeNote ARight) const;
};

// Installs TCompareTypeNote as the comparer of every TypeListe and TypeEnsemble of grades; called once at
// start-up, before the containers of grades are used. A second call raises ENotSupportedException.
void InstallerComparateurTypeNote();
