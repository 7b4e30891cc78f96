/*
 * Checks the reading of a typed duration into a fraction of a day, and the messages for refused
 * input. Verifier runs a table of inputs under one set of options and limits, comparing the error
 * first and the duration only after acceptance. The options choose the reading: hours and minutes
 * by default, decimal hours, or a multiple of a sequence length, which Verifier fixes at 55
 * minutes.
 */
#include "noyau/dates/SaisieHoraire.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using TypeErreur = TSaisieHoraire::TypeErreurSaisieHoraire;
constexpr double Minute = 1.0 / 1440;
constexpr double Heure = 1.0 / 24;

struct Cas {
  const char16_t* Saisie;
  TypeErreur Erreur;
  double Minutes;  // checked only when accepted
};

void Verifier(std::initializer_list<Cas> ACas, TypeOptionsSaisieDuree AOptions, TypeDuree AMin, TypeDuree AMax) {
  for (const Cas& C : ACas) {
    const QString Saisie = QString::fromUtf16(C.Saisie);
    TypeDuree Duree = -1;
    EXPECT_EQ(TSaisieHoraire::ValiderSaisie(Saisie, AOptions, AMin, AMax, 55 * Minute, Duree), C.Erreur)
        << Saisie.toStdString();
    if (C.Erreur == TypeErreur::esAucune) {
      EXPECT_NEAR(Duree, C.Minutes * Minute, 1E-12) << Saisie.toStdString();
    }
  }
}

TEST(SaisieHoraire, HeuresEtMinutesJusquA24Heures) {
  using enum TypeErreur;
  // Without a separator, "12" is hours, but "930" is split before its last two digits because 930
  // hours would pass the maximum. A leading zero also forces the split: "05" is 5 minutes. The
  // maximum itself is refused, hence the error for "24". Minutes of 60 are a format error, yet a
  // huge number such as "1h99999999" is reported as outside the limits.
  Verifier({{u"9h30", esAucune, 570},
            {u"9:30", esAucune, 570},
            {u"9 30", esAucune, 570},
            {u"9.30", esAucune, 570},
            {u" -1h", esAucune, -60},
            {u"+ 5", esAucune, 300},
            {u"\t 7h", esAucune, 420},
            {u"930", esAucune, 570},
            {u"12", esAucune, 720},
            {u"0930", esAucune, 570},
            {u"05", esAucune, 5},
            {u"23h59", esAucune, 1439},
            {u"24", esDureeHorsLimite, 0},
            {u"2400", esDureeHorsLimite, 0},
            {u"0h60", esFormatInvalide, 0},
            {u"960", esFormatInvalide, 0},
            {u"9h30m12", esFormatInvalide, 0},
            {u"99999999", esDureeHorsLimite, 0},
            {u"1h99999999", esDureeHorsLimite, 0},
            {u"", esFormatInvalide, 0},
            {u"abc", esFormatInvalide, 0},
            {u"-", esFormatInvalide, 0},
            {u"- a", esFormatInvalide, 0},
            {u"h30", esFormatInvalide, 0},
            {u"-25h", esDureeHorsLimite, 0}},
           {}, -Heure * 24, 24 * Heure);
}

// Bare digits are ambiguous, and the maximum settles them: under 24 hours "930" was 9h30, while
// under 1000 hours "130" fits as whole hours.
TEST(SaisieHoraire, LeMaximumDecideSiUnNombreSeulEstEnHeures) {
  using enum TypeErreur;
  // Up to 1000 hours, "130" is 130 hours; "0130" stays 1h30.
  Verifier({{u"130", esAucune, 130 * 60}, {u"0130", esAucune, 90}}, {}, 0, 1000 * Heure);
  // The minimum is included.
  Verifier({{u"0", esAucune, 0}, {u"-1", esDureeHorsLimite, 0}}, {}, 0, 24 * Heure);
  // Without a finite maximum the limits never reject.
  Verifier({{u"35204649", esAucune, 35204649.0 * 60}}, {}, 0, std::numeric_limits<double>::infinity());
}

TEST(SaisieHoraire, NombresDecimaux) {
  using enum TypeErreur;
  // Comma and dot both mark decimals here: 1,5 hours is 90 minutes. The sign covers the fraction,
  // so -0,25 is -15 minutes. An "h" or a second comma is a format error.
  const TypeOptionsSaisieDuree EnCentieme{TypeOptionSaisieDuree::SD_EnCentieme};
  Verifier({{u"1,5", esAucune, 90},
            {u"1.5", esAucune, 90},
            {u"-0,25", esAucune, -15},
            {u"2", esAucune, 120},
            {u"1,5h", esFormatInvalide, 0},
            {u"1,2,3", esFormatInvalide, 0},
            {u"24", esDureeHorsLimite, 0}},
           EnCentieme, -24 * Heure, 24 * Heure);
  const TypeOptionsSaisieDuree EnSequence{TypeOptionSaisieDuree::SD_EnSequence};
  // The number multiplies the 55 minutes: 2 gives 110, and 0,5 gives 27.5, so the result need not
  // be a whole minute. The maximum of 1 is one day.
  Verifier({{u"2", esAucune, 110}, {u"0,5", esAucune, 27.5}, {u"x", esFormatInvalide, 0}}, EnSequence, 0, 1);
}

TEST(SaisieHoraire, MessagesEnFrancais) {
  using enum TypeErreur;
  EXPECT_EQ(TSaisieHoraire::MessageErreur(esAucune, u"9h30"_s, {}), QString());
  EXPECT_EQ(TSaisieHoraire::MessageErreur(esFormatInvalide, u"9h3x0"_s, {}),
            u"La saisie \"9h3x0\" n'est pas une durée valide (exemples : 8h30, 8:30, 830)."_s);
  // The example in the message follows the option, since an "h" is refused when decimal hours are
  // expected.
  EXPECT_EQ(TSaisieHoraire::MessageErreur(esFormatInvalide, u"x"_s,
                                          TypeOptionsSaisieDuree{TypeOptionSaisieDuree::SD_EnCentieme}),
            u"La saisie \"x\" n'est pas une durée valide (exemple : 8,5 pour 8 heures et demie)."_s);
  EXPECT_EQ(TSaisieHoraire::MessageErreur(esDureeHorsLimite, u"25h"_s, {}),
            u"La durée saisie \"25h\" est en dehors des limites permises."_s);
}

}  // namespace
