/*
 * Checks the debugging form of a duration: the number of days, followed by its breakdown into
 * days, hours, minutes, seconds and milliseconds. Writing also has fixed words for the invalid
 * duration and the infinities, and reading accepts them back.
 */
#include "objets/durees/FormateurDureePourDebogage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double Infini = std::numeric_limits<double>::infinity();
constexpr double Milli = 1.0 / 86400000;

TEST(FormateurDureePourDebogage, Ecriture) {
  const TFormateurDureePourDebogage F;
  struct Cas {
    double Duree;
    const char16_t* Attendu;
  };
  // Parts equal to zero are left out, except that a zero duration still shows 0 milliseconde. The
  // sign is written once, ahead of the breakdown, and 1E9 days get no breakdown. The long case
  // adds one of each smaller unit to two days, and its number has 15 significant digits.
  for (const Cas& C :
       {Cas{0, u"0 soit 0 milliseconde"}, Cas{1.5, u"1.5 soit 1 jour 12 heures"}, Cas{-0.5, u"-0.5 soit - 12 heures"},
        Cas{2 + 1.0 / 24 + 1.0 / 1440 + 1.0 / 86400 + Milli,
            u"2.04237269675926 soit 2 jours 1 heure 1 minute 1 seconde 1 milliseconde"},
        Cas{1E9, u"1000000000 jours"}, Cas{DureeInvalide, u"NAN"}, Cas{Infini, u"+ infini"},
        Cas{-Infini, u"- infini"}}) {
    EXPECT_EQ(F.DureeEnChaine(C.Duree), QString::fromUtf16(C.Attendu)) << C.Duree;
  }
}

TEST(FormateurDureePourDebogage, Lecture) {
  const TFormateurDureePourDebogage F;
  TypeDuree Duree = 0;
  EXPECT_FALSE(F.TryChaineEnDuree(u"1.5 soit 1 jour 12 heures"_s, Duree));
  EXPECT_EQ(Duree, 1.5);
  // NAN is a valid text: no error is returned although the result is the invalid duration. A
  // caller therefore has to test the error, not the value.
  EXPECT_FALSE(F.TryChaineEnDuree(u"NAN"_s, Duree));
  EXPECT_EQ(std::bit_cast<UInt64>(Duree), BitsDureeInvalide);
  EXPECT_FALSE(F.TryChaineEnDuree(u"- infini"_s, Duree));
  EXPECT_EQ(Duree, -Infini);
  EXPECT_FALSE(F.TryChaineEnDuree(u"+ infini"_s, Duree));
  EXPECT_EQ(Duree, Infini);
  // The number takes a point, so the comma is refused. Duree held an infinity before the call,
  // which shows that a failure overwrites it.
  const auto Erreur = F.TryChaineEnDuree(u"1,5 soit"_s, Duree);
  ASSERT_TRUE(Erreur);
  EXPECT_EQ(Erreur->GetMessage(), u"Impossible de convertir en durée la chaîne \"1,5 soit\"."_s);
  EXPECT_EQ(std::bit_cast<UInt64>(Duree), BitsDureeInvalide);
  // These values are exact in binary and short in decimal, so the round trip can be checked with
  // strict equality.
  for (const double D : {0.0, 1.5, -0.5, 0.125, 1E9}) {
    EXPECT_FALSE(F.TryChaineEnDuree(F.DureeEnChaine(D), Duree)) << D;
    EXPECT_EQ(Duree, D);
  }
}

}  // namespace
