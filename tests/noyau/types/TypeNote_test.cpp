/*
 * Checks notes held as doubles, in which special markers are NaN values told apart by their exact
 * bits. Text functions write a number or a marker for display, and comparison functions place both
 * in one total order. The list and the set follow that order once the comparer has been installed
 * for the whole process. Expected values are compared as bits wherever markers are involved, since
 * a NaN is never equal to itself.
 */
#include "noyau/types/TypeNote.h"

#include "noyau/conteneurs/GenericsEnsemble.h"
#include "noyau/conteneurs/GenericsListe.h"
#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace {

using U = TUtilitaireNoteString;

const double Infini = std::numeric_limits<double>::infinity();
// A NaN whose payload matches none of the markers tested here. It must be treated as neither a
// number nor a marker.
const double AutreNaN = std::bit_cast<double>(UInt64{0x7FF8000000000099});

UInt64 Bits(double AValeur) { return std::bit_cast<UInt64>(AValeur); }

// A masked note keeps the same text in the three styles, while infinity and an unknown NaN write
// nothing.
TEST(TypeNote, TextesDesMarqueurs) {
  const struct {
    TypeNote Note;
    const char16_t* Long;
    const char16_t* IDNB;
    const char16_t* SIDI;
  } Cas[] = {
      {NoteNonRendu, u"N.Rdu", u"NN", u"N.Rdu"},
      {NoteAbsent, u"Abs", u"AB", u"Abs"},
      {NoteInapte, u"Inap", u"DI", u"Inap"},
      {NoteDispense, u"Disp", u"DI", u"Disp"},
      {NoteNonNotee, u"N.Not", u"NN", u"NC"},
      {NoteZeroNonRendu, u"N.Rdu*", u"NN", u"N.Rdu*"},
      {NoteZeroAbsent, u"Abs*", u"AB", u"Abs*"},
      {NoteMasquee, u"xx,xx", u"xx,xx", u"xx,xx"},
      {Infini, u"", u"", u""},
      {AutreNaN, u"", u"", u""},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(Bits(C.Note));
    // The sixth argument selects the IDNB text and the last one the SIDI text. The second call
    // sets both and expects IDNB, which therefore takes priority.
    EXPECT_EQ(U::NoteToStr(C.Note, false, 2, 20, true, false, true, false), QString::fromUtf16(C.Long));
    EXPECT_EQ(U::NoteToStr(C.Note, false, 2, 20, true, true, true, true), QString::fromUtf16(C.IDNB));
    EXPECT_EQ(U::NoteToStr(C.Note, false, 2, 20, true, false, true, true), QString::fromUtf16(C.SIDI));
  }
}

// AvecZero pads the whole part to two digits, so 5 gives "05,00". Without AfficherDecimale
// trailing zeros go, and the comma too when nothing follows it: 12,50 becomes "12,5" and 12,00
// becomes "12".
TEST(TypeNote, NombresEtFelicitations) {
  const struct {
    TypeNote Note;
    bool AvecZero;
    Integer Decimales;
    bool AfficherDecimale;
    bool AvecFelicitations;
    const char16_t* Attendu;
  } Cas[] = {
      {12.5, false, 2, true, false, u"12,50"},
      {12.5, false, 2, false, false, u"12,5"},
      {12, false, 2, false, false, u"12"},
      {5, true, 2, true, false, u"05,00"},
      {12.125, false, 2, true, false, u"12,13"},
      {12.5, false, 0, true, false, u"13"},
      {-3.25, false, 1, true, false, u"-3,3"},
      // Congratulations show the general scale, decimals always shown and no leading zero.
      {NoteFelicitations, true, 2, false, true, u"20,00+"},
      {NoteFelicitations, true, 1, false, false, u"20,0"},
  };
  // Ties round away from zero. 12.125, 12.5 and -3.25 are exact in binary, so they are true ties:
  // they give 12,13, 13 and -3,3, where rounding to even would give 12,12, 12 and -3,2.
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Note);
    EXPECT_EQ(U::NoteToStr(C.Note, C.AvecZero, C.Decimales, 20, C.AvecFelicitations, false, C.AfficherDecimale, false),
              QString::fromUtf16(C.Attendu));
  }
}

TEST(TypeNote, NombreDeDecimalesIncorrect) {
  for (Integer Decimales : {-1, 19}) {
    EXPECT_LEVE(U::NoteToStr(12, false, Decimales, 20, false, false, true, false), EArgumentOutOfRangeException,
                Contient(QString::number(Decimales)))
        << Decimales;
  }
  // Markers have no number to write.
  EXPECT_EQ(U::NoteToStr(NoteAbsent, false, -1, 20, false, false, true, false), u"Abs"_s);
}

// With congratulations on, a note above its scale is brought down to it and gains a "+": 22 out of
// 20 gives "20,00+". A note equal to the scale gets no "+", and with the option off 22 is written
// as it is.
TEST(TypeNote, NoteSurBareme) {
  const struct {
    TypeNote Note;
    TypeNote Bareme;
    bool AvecFelicitations;
    const char16_t* Attendu;
  } Cas[] = {
      {22, 20, true, u"20,00+"},
      {22, 20, false, u"22,00"},
      {20, 20, true, u"20,00"},
      {5, 20, true, u"5,00"},
      {NoteFelicitations, 10, true, u"10,00+"},
      // Without a finite scale the congratulations fall back to the general scale (20).
      {NoteFelicitations, NoteMasquee, true, u"20,00+"},
      {NoteAbsent, 20, true, u"Abs"},
      {NoteZeroAbsent, 20, true, u"Abs*"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Note);
    EXPECT_EQ(U::NoteToStrBareme(C.Note, C.Bareme, 2, 20, C.AvecFelicitations), QString::fromUtf16(C.Attendu));
  }
}

TEST(TypeNote, CoefficientsBaremesEtBonus) {
  EXPECT_EQ(U::CoefficientToStr(2, true, 1), u"02,0"_s);
  EXPECT_EQ(U::CoefficientToStr(0.5, false, 2), u"0,50"_s);
  EXPECT_EQ(U::CoefficientToStr(CoefficientMasque, false, 2), u"xx,xx"_s);
  // Apart from the masked value, a marker has no meaning as a coefficient and gives an empty text.
  EXPECT_EQ(U::CoefficientToStr(NoteAbsent, false, 2), u""_s);
  EXPECT_EQ(U::BaremeToStr(20, false, 2), u"20"_s);
  EXPECT_EQ(U::BaremeToStr(20, true, 2), u"20,00"_s);
  EXPECT_EQ(U::BaremeToStr(NoteMasquee, true, 2), u"xx,xx"_s);
  EXPECT_EQ(U::BaremeToStr(-Infini, true, 2), u""_s);

  const struct {
    TypeNote Bonus;
    const char16_t* Attendu;
  } Bonus[] = {{1.5, u"+1,50"}, {-1.5, u"-1,50"}, {0, u""}, {-0.0, u""}, {NoteAbsent, u""}, {Infini, u""}};
  // A bonus carries its sign, "+" included. Zero of either sign, a marker and infinity give an
  // empty text rather than "+0,00".
  for (const auto& C : Bonus)
    EXPECT_EQ(U::BonusToStr(C.Bonus, 2, 20, true), QString::fromUtf16(C.Attendu)) << C.Bonus;
}

TEST(TypeNote, MarqueursReconnusAuBitPres) {
  EXPECT_TRUE(EstNoteNumerique(12));
  EXPECT_FALSE(EstNoteNumerique(NoteAbsent));
  EXPECT_FALSE(EstNoteNumerique(Infini));
  // Markers are equal when their bits are, numbers when their values are. Hence 0.0 equals -0.0
  // below although their bits differ, and a marker differs from a NaN with another payload.
  EXPECT_TRUE(NoteEgale(NoteAbsent, NoteAbsent));
  EXPECT_FALSE(NoteEgale(NoteAbsent, NoteZeroAbsent));
  EXPECT_FALSE(NoteEgale(NoteAbsent, AutreNaN));
  EXPECT_TRUE(NoteEgale(0.0, -0.0));

  EXPECT_TRUE(NoteSuperieure(12, 10, false));
  EXPECT_FALSE(NoteSuperieure(10, 12, true));
  EXPECT_TRUE(NoteSuperieure(NoteFelicitations, 10, true));
  // This is not the sort order: sorting puts NoteAbsent before 12, yet 12 is not reported as
  // superior to it.
  EXPECT_FALSE(NoteSuperieure(12, NoteAbsent, false));

  EXPECT_EQ(MultiplierNote(12, 0.5), 6);
  // The payload survives: the marker is handed back untouched.
  for (TypeNote Marqueur : {NoteAbsent, NoteZeroNonRendu, NoteFelicitations, NoteMasquee})
    EXPECT_EQ(Bits(MultiplierNote(Marqueur, 2)), Bits(Marqueur));
}

TEST(TypeNote, OrdreDeTri) {
  const TCompareTypeNote Comparateur;
  // Takes the notes by value so it can sort its own copy, then returns their bits. The sort is
  // stable, so notes that compare as equal keep their input order.
  auto Trier = [&](std::vector<TypeNote> ANotes) {
    std::stable_sort(ANotes.begin(), ANotes.end(),
                     [&](TypeNote A, TypeNote B) { return Comparateur.Compare(A, B) < 0; });
    std::vector<UInt64> Resultat;
    for (TypeNote N : ANotes)
      Resultat.push_back(Bits(N));
    return Resultat;
  };
  // NoteZeroAbsent counts as 0, which places it after NoteAbsent and before 12. The
  // congratulations come after the numbers.
  EXPECT_EQ(Trier({12, NoteAbsent, NoteFelicitations, NoteNonNotee, NoteZeroAbsent}),
            (std::vector<UInt64>{Bits(NoteNonNotee), Bits(NoteAbsent), Bits(NoteZeroAbsent), Bits(12.0),
                                 Bits(NoteFelicitations)}));
  // Markers not counted as zero precede every number, even -1, in a fixed order of their own that
  // ends with NoteMasquee.
  EXPECT_EQ(Trier({20, NoteMasquee, -1, NoteNonRendu, NoteInapte, NoteDispense, NoteNonNotee, NoteAbsent}),
            (std::vector<UInt64>{Bits(NoteNonNotee), Bits(NoteDispense), Bits(NoteInapte), Bits(NoteAbsent),
                                 Bits(NoteNonRendu), Bits(NoteMasquee), Bits(-1.0), Bits(20.0)}));

  // Starting from 99 shows that R is written even when the call returns false.
  Integer R = 99;
  EXPECT_FALSE(ComparerNotes(NoteZeroNonRendu, 0, R));
  EXPECT_EQ(R, 0);
  EXPECT_FALSE(ComparerNotes(NoteFelicitations, Infini, R));
  // Even negative infinity comes after NoteMasquee.
  EXPECT_TRUE(ComparerNotes(NoteMasquee, -Infini, R));
  EXPECT_EQ(R, -1);
}

// Works for the list and the set alike, as both hand out their content through GetCopieTableau in
// container order.
template <class TConteneur>
std::vector<UInt64> BitsDe(const TConteneur& AConteneur) {
  std::vector<UInt64> Resultat;
  for (const TypeNote N : AConteneur.GetCopieTableau())
    Resultat.push_back(Bits(N));
  return Resultat;
}

// The only test that installs the comparer: it is installed once per process.
TEST(TypeNote, ComparateurDesConteneursDeNotes) {
  // Comes before the containers are built, because the order expected of them is the one installed
  // here.
  InstallerComparateurTypeNote();
  EXPECT_THROW(InstallerComparateurTypeNote(), ENotSupportedException);

  TypeListe<TypeNote> Liste =
      TypeListe<TypeNote>::CreerDepuisTableau({12, NoteAbsent, NoteFelicitations, NoteNonNotee, NoteZeroAbsent});
  Liste.Trier();
  EXPECT_EQ(BitsDe(Liste), (std::vector<UInt64>{Bits(NoteNonNotee), Bits(NoteAbsent), Bits(NoteZeroAbsent), Bits(12.0),
                                                Bits(NoteFelicitations)}));
  // A search using == on doubles would never find this marker, so the list has to search with the
  // comparer.
  EXPECT_EQ(Liste.IndexDe(NoteAbsent), 1);

  // Each marker has its place; a marker counted as zero is the same member as 0.
  TypeEnsemble<TypeNote> Ensemble = TypeEnsemble<TypeNote>::CreerDepuisTableau(
      {NoteMasquee, 3, NoteInapte, NoteAbsent, NoteFelicitations, 0, NoteInapte, AutreNaN, -Infini});
  // Nine values leave eight members, as NoteInapte was given twice. The unknown NaN goes after
  // everything else, the congratulations included.
  EXPECT_EQ(BitsDe(Ensemble), (std::vector<UInt64>{Bits(NoteInapte), Bits(NoteAbsent), Bits(NoteMasquee), Bits(-Infini),
                                                   Bits(0.0), Bits(3.0), Bits(NoteFelicitations), Bits(AutreNaN)}));
  EXPECT_TRUE(Ensemble.Contient(NoteAbsent));
  EXPECT_FALSE(Ensemble.Contient(NoteDispense));
  // Refused because 0 is already a member and this marker compares equal to it. NoteNonNotee on
  // the next line is new and takes the first place.
  EXPECT_FALSE(Ensemble.Inclure(NoteZeroAbsent));
  EXPECT_TRUE(Ensemble.Inclure(NoteNonNotee));
  EXPECT_EQ(Bits(Ensemble.GetCopieTableau().first()), Bits(NoteNonNotee));
}

}  // namespace
