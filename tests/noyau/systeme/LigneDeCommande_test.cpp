/*
 * Checks how the command line is counted, indexed and searched for switches. The fixture swaps the
 * process parameters for a list headed by a program path, the static methods of TLigneDeCommande
 * then read that list, and TearDown removes the replacement. The replacement is shared static
 * state, so a test that left it in place would change what later ones read.
 */
#include "noyau/systeme/LigneDeCommande.h"

#include <gtest/gtest.h>

#include <type_traits>

static_assert(!std::is_default_constructible_v<TLigneDeCommande>);

namespace {

using L = TLigneDeCommande;

const QString Programme = u"/opt/norvik/admin-relais"_s;

class LigneDeCommande : public testing::Test {
protected:
  static void Definir(const QStringList& AParametres) {
    L::DefinirParametresSysteme(QStringList{Programme} + AParametres);
  }
  void TearDown() override { L::DefinirParametresSysteme(std::nullopt); }
};

}  // namespace

TEST_F(LigneDeCommande, Commutateurs) {
  // Marks an output left alone: an absent switch must keep this text, while a switch that ends the
  // visible list overwrites it with an empty one.
  const QString Inchangee = u"?"_s;
  struct Cas {
    QStringList parametres;
    Integer nombre;
    QString commutateur;
    bool present;
    bool valeurCorrecte;
    QString valeur;
  };
  // A "--" hides itself and what follows, so the first six parameters count as 3 and -y is not
  // found. A value that looks like an option, even -5, makes ValeurParam return false but is still
  // copied out. Names match whole and by case, and the first of two duplicates wins.
  const Cas LCas[] = {
      {{u"a"_s, u"-x"_s, u"1"_s, u"--"_s, u"-y"_s, u"2"_s}, 3, u"x"_s, true, true, u"1"_s},
      {{u"a"_s, u"-x"_s, u"1"_s, u"--"_s, u"-y"_s, u"2"_s}, 3, u"y"_s, false, false, Inchangee},
      {{u"--"_s, u"-x"_s, u"1"_s}, 0, u"x"_s, false, false, Inchangee},
      {{}, 0, u"x"_s, false, false, Inchangee},
      {{u"/x"_s, u"v"_s}, 2, u"x"_s, true, true, u"v"_s},
      {{u"-X"_s, u"v"_s}, 2, u"x"_s, false, false, Inchangee},
      {{u"x"_s, u"v"_s}, 2, u"x"_s, false, false, Inchangee},
      {{u"-x"_s, u"-y"_s}, 2, u"x"_s, true, false, u"-y"_s},
      {{u"-x"_s, u"-5"_s}, 2, u"x"_s, true, false, u"-5"_s},
      {{u"-x"_s, u"/y"_s}, 2, u"x"_s, true, false, u"/y"_s},
      {{u"a"_s, u"-x"_s}, 2, u"x"_s, true, true, QString()},
      {{u"-x"_s, u"--"_s, u"v"_s}, 1, u"x"_s, true, true, QString()},
      {{u"-x"_s, u"1"_s, u"/x"_s, u"2"_s}, 4, u"x"_s, true, true, u"1"_s},
      {{u"-nom"_s, u"Kiv"_s}, 2, u"nom"_s, true, true, u"Kiv"_s},
      {{u"-nom"_s, u"Kiv"_s}, 2, u"no"_s, false, false, Inchangee},
  };
  for (const Cas& C : LCas) {
    Definir(C.parametres);
    const std::string Trace = (C.parametres.join(u' ') + u" / "_s + C.commutateur).toStdString();
    EXPECT_EQ(L::ParamCount(), C.nombre) << Trace;
    EXPECT_EQ(L::ParametrePresent(C.commutateur), C.present) << Trace;
    QString Valeur = Inchangee;
    EXPECT_EQ(L::ValeurParam(C.commutateur, Valeur), C.valeurCorrecte) << Trace;
    EXPECT_EQ(Valeur, C.valeur) << Trace;
  }
}

TEST_F(LigneDeCommande, ParamStrNeVoitQueLesParametresVisibles) {
  Definir({u"a"_s, u"-x"_s, u"1"_s, u"--"_s, u"-y"_s, u"2"_s});
  EXPECT_EQ(L::ParamStr(0), Programme);
  EXPECT_EQ(L::ParamStr(1), u"a"_s);
  EXPECT_EQ(L::ParamStr(3), u"1"_s);
  // Index 4 is the "--" itself, 5 and 6 lie behind it, and 7 is past the real end; each gives an
  // empty text, as -1 does.
  for (Integer Indice : {-1, 4, 5, 6, 7})
    EXPECT_EQ(L::ParamStr(Indice), QString()) << Indice;
  EXPECT_TRUE(L::IemeParametreEst(2, u"x"_s));
  EXPECT_FALSE(L::IemeParametreEst(5, u"y"_s));
}

TEST_F(LigneDeCommande, LeRemplacementOublieLeNombreEnCache) {
  Definir({u"a"_s, u"b"_s});
  EXPECT_EQ(L::ParamCount(), 2);
  // ParamCount has to be called before this second definition, or there would be no cached 2 to
  // forget.
  Definir({u"a"_s});
  EXPECT_EQ(L::ParamCount(), 1);
  EXPECT_EQ(L::ParamStr(2), QString());
}

TEST_F(LigneDeCommande, SansRemplacementLitLaLigneDuProcessus) {
  L::DefinirParametresSysteme(std::nullopt);
  EXPECT_TRUE(L::ParamStr(0).endsWith(u"tests_noyau"_s)) << L::ParamStr(0).toStdString();
}

TEST(TLigneDeCommande, ParametreEstUneOption) {
  // The first character alone decides: a lone "-" is an option and so is a negative number, but
  // "a-" and a backslash prefix are not.
  const std::pair<QString, bool> Cas[] = {
      {QString(), false}, {u"-"_s, true},  {u"/"_s, true},    {u"-5"_s, true},
      {u"a-"_s, false},   {u"x"_s, false}, {u"\\x"_s, false},
  };
  for (const auto& [Parametre, Attendu] : Cas)
    EXPECT_EQ(L::ParametreEstUneOption(Parametre), Attendu) << Parametre.toStdString();
}
