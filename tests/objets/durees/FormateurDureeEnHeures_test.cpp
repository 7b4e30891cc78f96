/*
 * Checks the formatters that write durations as hours and minutes, with or without seconds, and
 * read them back. A duration is a number of days held in a double, so expected values are built
 * from the fractions Minute and Seconde. Writing is compared as exact text. Reading goes through
 * VerifierLectures, which runs a table of texts and checks either the value or the failure and its
 * message.
 */
#include "objets/durees/FormateurDureeEnHeures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Minute = 1.0 / 1440;
constexpr double Seconde = 1.0 / 86400;

struct CasLecture {
  const char16_t* Texte;
  double Attendu;           // NaN when the reading fails
  const char16_t* Message;  // checked when not null
};

// Runs each case through TryChaineEnDuree, which returns null on success and an error otherwise.
// It returns void because the ASSERT macros leave the function early.
void VerifierLectures(const TCustomFormateurDuree& AFormateur, std::initializer_list<CasLecture> ACas) {
  for (const CasLecture& C : ACas) {
    const QString Texte = QString::fromUtf16(C.Texte);
    TypeDuree Duree = 0;
    const IRef<IErreur> Erreur = AFormateur.TryChaineEnDuree(Texte, Duree);
    if (std::isnan(C.Attendu)) {
      // Stops here when no error came back, since the message check below would dereference a null
      // reference.
      ASSERT_TRUE(Erreur) << Texte.toStdString();
      // Compares bits because the invalid duration is a NaN, which never equals itself. A failure
      // has to overwrite the 0 stored beforehand.
      EXPECT_EQ(std::bit_cast<UInt64>(Duree), BitsDureeInvalide) << Texte.toStdString();
      if (C.Message) {
        EXPECT_EQ(Erreur->GetMessage(), QString::fromUtf16(C.Message)) << Texte.toStdString();
      }
    } else {
      // The text after << is evaluated only when the check fails, so a null Erreur is not
      // dereferenced on success.
      EXPECT_FALSE(Erreur) << Texte.toStdString() << " : " << Erreur->GetMessage().toStdString();
      // The tolerance is in days; 1E-12 is less than a tenth of a microsecond.
      EXPECT_NEAR(Duree, C.Attendu, 1E-12) << Texte.toStdString();
    }
  }
}

const double Echec = std::nan("");

TEST(FormateurDureeEnHeuresEtMinutes, Ecriture) {
  // The arguments are the hour unit, the minute unit and the thousands separator. With an empty
  // minute unit, nothing is written after the minutes.
  const TFormateurDureeEnHeuresEtMinutes F(u"h"_s, QString(), u" "_s);
  EXPECT_EQ(F.DureeEnChaine(90 * Minute), u"1h30"_s);
  EXPECT_EQ(F.DureeEnChaine(-30 * Minute), u"- 0h30"_s);
  EXPECT_EQ(F.DureeEnChaine((1234 * 60 + 5) * Minute), u"1 234h05"_s);
  // Rounding goes to the nearest minute, with the half going up: 29.5 seconds give 0 and 30
  // seconds give 1.
  EXPECT_EQ(F.DureeEnChaine(29.5 * Seconde), u"0h00"_s);
  EXPECT_EQ(F.DureeEnChaine(30 * Seconde), u"0h01"_s);
  // A negative amount that rounds to zero is written without its sign.
  EXPECT_EQ(F.DureeEnChaine(-1E-13), u"0h00"_s);
  // Durations that are not finite have no text and give an empty string.
  EXPECT_EQ(F.DureeEnChaine(DureeInvalide), QString());
  EXPECT_EQ(F.DureeEnChaine(std::numeric_limits<double>::infinity()), QString());
  const TFormateurDureeEnHeuresEtMinutes AvecUnites(u"h"_s, u"mn"_s, QString());
  EXPECT_EQ(AvecUnites.DureeEnChaine((1234 * 60 + 5) * Minute), u"1234h05mn"_s);
}

TEST(FormateurDureeEnHeuresEtMinutes, LectureSansUniteDeMinutes) {
  const TFormateurDureeEnHeuresEtMinutes F(u"h"_s, QString(), u" "_s);
  // A number alone means minutes and has to stay below 60, so 45 is read and 90 is refused. Case,
  // surrounding parentheses and inner spaces are tolerated. Thousands separators are accepted in
  // the hours only: 1 000h is read, while 1 000 is refused. A detail is added to the message only
  // for some failures; an hour count that is too large gets the bare one.
  VerifierLectures(
      F, {{u"1h30", 90 * Minute, nullptr},
          {u"1 h 30", 90 * Minute, nullptr},
          {u"(1h30)", 90 * Minute, nullptr},
          {u"- 0h30", -30 * Minute, nullptr},
          {u"+-1h", 60 * Minute, nullptr},
          {u"45", 45 * Minute, nullptr},
          {u"2h", 120 * Minute, nullptr},
          {u"2H05", 125 * Minute, nullptr},
          {u"1 234h05", (1234 * 60 + 5) * Minute, nullptr},
          {u"1 000h", 1000 * 60 * Minute, nullptr},
          {u"", Echec, u"Impossible de convertir en durée la chaîne \"\"."},
          {u"90", Echec, u"Impossible de convertir en durée la chaîne \"90\". Nombre de minutes incorrect \"90\"."},
          {u"2h75", Echec, u"Impossible de convertir en durée la chaîne \"2h75\". Nombre de minutes incorrect \"75\"."},
          {u"1h2h", Echec, u"Impossible de convertir en durée la chaîne \"1h2h\"."},
          {u"1j", Echec, u"Impossible de convertir en durée la chaîne \"1j\"."},
          {u"1h30mn", Echec, u"Impossible de convertir en durée la chaîne \"1h30mn\"."},
          {u"1hh", Echec,
           u"Impossible de convertir en durée la chaîne \"1hh\". Séparateur horaire inconnu \"hh\" au lieu de \"h\"."},
          {u"1h)x", Echec,
           u"Impossible de convertir en durée la chaîne \"1h)x\". Caractère inattendu \")\" après \"1h\"."},
          {u"1 000", Echec,
           u"Impossible de convertir en durée la chaîne \"1 000\". Caractère inattendu \" \" après \"1\"."},
          {u"9999999999999h", Echec, u"Impossible de convertir en durée la chaîne \"9999999999999h\"."}});
}

TEST(FormateurDureeEnHeuresEtMinutes, LectureAvecUniteDeMinutes) {
  const TFormateurDureeEnHeuresEtMinutes F(u"h"_s, u"mn"_s, QString());
  // The minute unit may be left out after the hours, or used without them. With two units
  // configured, an unknown one is reported along with the list of known units.
  VerifierLectures(F, {{u"1h30mn", 90 * Minute, nullptr},
                       {u"1h 30", 90 * Minute, nullptr},
                       {u"30MN", 30 * Minute, nullptr},
                       {u"1hm", Echec,
                        u"Impossible de convertir en durée la chaîne \"1hm\". Unité inconnue \"hm\", les unités "
                        u"connues sont \"h\" et \"mn\"."}});
}

TEST(FormateurDureeEnHeuresEtMinutes, AllerRetour) {
  const TFormateurDureeEnHeuresEtMinutes F(u"h"_s, QString(), u"\u00A0"_s);
  // The values cover zero, both sides of the hour, a thousands separator (123456 minutes is 2057
  // hours 36) and a negative duration of less than an hour, where the sign cannot come from the
  // hours.
  for (const int Minutes : {0, 1, 59, 60, 61, 1439, 123456, -5, -90}) {
    TypeDuree Duree = 0;
    const QString Texte = F.DureeEnChaine(Minutes * Minute);
    ASSERT_FALSE(F.TryChaineEnDuree(Texte, Duree)) << Texte.toStdString();
    EXPECT_NEAR(Duree, Minutes * Minute, 1E-12) << Texte.toStdString();
  }
}

TEST(FormateurDureeEnHeuresEtMinutesEtSecondes, EcritureEtLecture) {
  const TFormateurDureeEnHeuresEtMinutesEtSecondes F(u"h"_s, u"mn"_s, u"s"_s, u" "_s);
  // 3909 seconds are 3600 + 5 * 60 + 9. The hours are not padded, while minutes and seconds take
  // two digits.
  EXPECT_EQ(F.DureeEnChaine(3909 * Seconde), u"1h 05mn 09s"_s);
  EXPECT_EQ(F.DureeEnChaine(-3909 * Seconde), u"- 1h 05mn 09s"_s);
  EXPECT_EQ(F.DureeEnChaine(1234 * 3600 * Seconde), u"1 234h 00mn 00s"_s);
  EXPECT_EQ(F.DureeEnChaine(DureeInvalide), QString());
  // A number without a unit counts as seconds wherever it stands: 2h 10 is 7200 + 10 seconds, not
  // two hours and ten minutes. Units have to go from the largest to the smallest, so 30mn 1h is
  // refused, and nothing may follow the seconds. As with minutes, a count of 60 or more is refused
  // instead of being carried over.
  VerifierLectures(
      F, {{u"1h 05mn 09s", 3909 * Seconde, nullptr},
          {u"-1h 05mn 09s", -3909 * Seconde, nullptr},
          {u"5mn 9", 309 * Seconde, nullptr},
          {u"2h 10", 7210 * Seconde, nullptr},
          {u"42", 42 * Seconde, nullptr},
          {u"61s", Echec, u"Impossible de convertir en durée la chaîne \"61s\". Nombre de secondes incorrect \"61\"."},
          {u"75mn", Echec, u"Impossible de convertir en durée la chaîne \"75mn\". Nombre de minutes incorrect \"75\"."},
          {u"30mn 1h", Echec, u"Impossible de convertir en durée la chaîne \"30mn 1h\"."},
          {u"5s 5mn", Echec, u"Impossible de convertir en durée la chaîne \"5s 5mn\"."},
          {u"5s 5", Echec, u"Impossible de convertir en durée la chaîne \"5s 5\"."},
          {u"1 000s", Echec,
           u"Impossible de convertir en durée la chaîne \"1 000s\". Caractère inattendu \" \" après \"1\"."},
          {u"1hs", Echec,
           u"Impossible de convertir en durée la chaîne \"1hs\". Unité inconnue \"hs\", les unités connues sont "
           u"\"h\", \"mn\" et \"s\"."}});
}

}  // namespace
