/*
 * Checks the formatters that express a duration as one decimal number: hours, hundredths of an
 * hour, sequences or places. Each test writes durations given in days and reads texts back through
 * Lire, which turns a failure into NaN after checking the stored value. Sequences and places need
 * their length set first; without it, writing gives an empty text and reading gives an error.
 */
#include "objets/durees/FormateurDureeEnNombres.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Minute = 1.0 / 1440;

// Reads ATexte; NaN when the reading fails (the stored duration must then be the invalid one).
double Lire(const TCustomFormateurDuree& AFormateur, const QString& ATexte, QString* AMessage = nullptr) {
  TypeDuree Duree = 0;
  const IRef<IErreur> Erreur = AFormateur.TryChaineEnDuree(ATexte, Duree);
  if (!Erreur) return Duree;
  // A NaN cannot be compared with ==, so the bits are. This runs for each failed reading, whether
  // or not the caller wants the message.
  EXPECT_EQ(std::bit_cast<UInt64>(Duree), BitsDureeInvalide);
  if (AMessage) *AMessage = Erreur->GetMessage();
  return std::nan("");
}

TEST(FormateurDureeEnNombreDecimalDHeures, EcritureEtLecture) {
  const TFormateurDureeEnNombreDecimalDHeures F(u" "_s);
  EXPECT_EQ(F.DureeEnChaine(90 * Minute), u"1,50"_s);
  // The minus sign touches the number here, and the decimal separator is a comma.
  EXPECT_EQ(F.DureeEnChaine(-90 * Minute), u"-1,50"_s);
  EXPECT_EQ(F.DureeEnChaine(1234.5 / 24), u"1 234,50"_s);
  EXPECT_EQ(F.DureeEnChaine(DureeInvalide), QString());
  EXPECT_EQ(F.DureeEnChaine(-std::numeric_limits<double>::infinity()), QString());
  EXPECT_NEAR(Lire(F, u"1,50"_s), 90 * Minute, 1E-15);
  EXPECT_NEAR(Lire(F, u"1 234,50"_s), 1234.5 / 24, 1E-12);
  QString Message;
  EXPECT_TRUE(std::isnan(Lire(F, u"abc"_s, &Message)));
  EXPECT_EQ(Message, u"Impossible de convertir en durée la chaîne \"abc\"."_s);
  EXPECT_TRUE(std::isnan(Lire(F, QString())));
}

TEST(FormateurDureeEnHeuresEtCentiemes, ChaqueMinuteEstLeCentiemeLePlusProche) {
  const TFormateurDureeEnHeuresEtCentiemes F{QString()};
  // One minute is 0.0167 hour and is written 0,02; two minutes are 0.0333 and are written 0,03.
  EXPECT_EQ(F.DureeEnChaine(Minute), u"0,02"_s);
  EXPECT_EQ(F.DureeEnChaine(2 * Minute), u"0,03"_s);
  EXPECT_EQ(F.DureeEnChaine(63 * Minute), u"1,05"_s);
  EXPECT_EQ(F.DureeEnChaine(1234 * 60 * Minute), u"1234,00"_s);
  EXPECT_NEAR(Lire(F, u"1,05"_s), 63 * Minute, 1E-13);
  // Reading goes back to the nearest whole minute: 0.03 hour is 1.8 minutes and gives 2. Without
  // this step, written durations would drift when read back.
  EXPECT_NEAR(Lire(F, u"0,03"_s), 2 * Minute, 1E-13);
  EXPECT_TRUE(std::isnan(Lire(F, u"1h"_s)));
}

TEST(FormateurDureeEnHeuresEtCentiemesMinimise, SansZerosInutiles) {
  const TFormateurDureeEnHeuresEtCentiemesMinimise F{QString()};
  // Trailing zeros go, and the comma with them when no decimals remain; the zero inside 1,05
  // stays.
  EXPECT_EQ(F.DureeEnChaine(90 * Minute), u"1,5"_s);
  EXPECT_EQ(F.DureeEnChaine(60 * Minute), u"1"_s);
  EXPECT_EQ(F.DureeEnChaine(63 * Minute), u"1,05"_s);
  EXPECT_EQ(F.DureeEnChaine(DureeInvalide), QString());
  EXPECT_NEAR(Lire(F, u"1,05"_s), 63 * Minute, 1E-13);
}

TEST(FormateurDureeEnSequences, EcritureEtLecture) {
  TFormateurDureeEnSequences F;
  F.SetDureeSequence(55);
  EXPECT_EQ(F.DureeEnChaine(110 * Minute), u"2,00"_s);
  // 55000 / 55 is 1000. With no separator set, thousands are split by a no-break space.
  EXPECT_EQ(F.DureeEnChaine(55000 * Minute), u"1\u00A0000,00"_s);
  EXPECT_DOUBLE_EQ(Lire(F, u"1,5"_s), 82 * Minute);   // 82.5 minutes, ties to even
  EXPECT_DOUBLE_EQ(Lire(F, u"2,5"_s), 138 * Minute);  // 137.5 minutes
  EXPECT_TRUE(std::isnan(Lire(F, u"deux"_s)));
}

TEST(FormateurDureeEnPlaces, EcritureEtLecture) {
  TFormateurDureeEnPlaces F;
  F.SetDureePlace(30);
  F.SetNombrePlace(2);
  // One unit is the length multiplied by the number of places, here 30 * 2 = 60 minutes, so 90
  // minutes make 1.5 units.
  EXPECT_EQ(F.DureeEnChaine(90 * Minute), u"1,50"_s);
  EXPECT_DOUBLE_EQ(Lire(F, u"3"_s), 180 * Minute);
}

TEST(FormateursDUnites, SansLongueurRienNEstEcritNiLu) {
  const TFormateurDureeEnSequences Sequences;
  const TFormateurDureeEnPlaces Places;
  EXPECT_EQ(Sequences.DureeEnChaine(Minute), QString());
  EXPECT_EQ(Places.DureeEnChaine(Minute), QString());
  QString Message;
  // Reading without a length reports the missing setting rather than blaming the text.
  EXPECT_TRUE(std::isnan(Lire(Sequences, u"2"_s, &Message)));
  EXPECT_EQ(Message, u"Impossible de convertir en durée la chaîne \"2\". La durée d'une séquence n'est pas définie."_s);
  EXPECT_TRUE(std::isnan(Lire(Places, u"2"_s, &Message)));
  EXPECT_EQ(Message, u"Impossible de convertir en durée la chaîne \"2\". La durée d'une place n'est pas définie."_s);
}

}  // namespace
