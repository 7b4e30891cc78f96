/*
 * Checks version numbers held as a list of unsigned integers: their byte encoding, text form,
 * parsing, ordering and extraction from files. Encoding and decoding are run as a round trip. The
 * file tests write small contents to a temporary folder and look for a version after a marker,
 * going on to the next marker when the text behind one is invalid. Loaded modules go through the
 * same kind of lookup and throw when nothing is found.
 */
#include "noyau/calcul/Version.h"

#include "plateforme/Exceptions.h"
#include "support/DossierTemporaire.h"
#include "support/Leve.h"

#include <QFile>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TypeVersion V(std::initializer_list<Cardinal> ANumeros) { return TypeVersion::Create(ANumeros); }

TEST(Version, Octets) {
  struct Cas {
    TypeVersion Version;
    TBytes Octets;
  };
  // Numbers take one byte each unless one exceeds 255 or the first is 255. The long form starts
  // with FF and uses four bytes per number, high byte first: 256 becomes 00 00 01 00. A leading
  // 255 needs it because its single byte would read as that FF, whereas 254, 255 stays short.
  const Cas Table[] = {
      {V({}), TBytes()},
      {V({6, 1, 0, 15}), TBytes("\x06\x01\x00\x0F", 4)},
      {V({254, 255}), TBytes("\xFE\xFF", 2)},
      {V({255}), TBytes("\xFF\x00\x00\x00\xFF", 5)},
      {V({1, 256}), TBytes("\xFF\x00\x00\x00\x01\x00\x00\x01\x00", 9)},
      {V({3000000000u, 0xFFFFFFFFu}), TBytes("\xFF\xB2\xD0\x5E\x00\xFF\xFF\xFF\xFF", 9)},
  };
  for (const Cas& C : Table) {
    EXPECT_EQ(C.Version.VersOctets(), C.Octets) << C.Version.VersChaine().toStdString();
    EXPECT_EQ(TypeVersion::CreerDepuisOctets(C.Octets).Numeros, C.Version.Numeros);
  }
  EXPECT_EQ(TypeVersion::CreerDepuisOctets(TBytes("\xFF", 1)).Numeros, QList<Cardinal>());
  // Three bytes after FF cannot make up a four-byte number, so decoding throws.
  EXPECT_LEVE(TypeVersion::CreerDepuisOctets(TBytes("\xFF\x00\x00\x00", 4)), Exception,
              u"Numéros de version invalides."_s);
}

TEST(Version, TexteEtTryParse) {
  EXPECT_EQ(V({6, 1, 0, 15}).VersChaine(), u"6.1.0.15"_s);
  EXPECT_EQ(V({6, 1, 0, 15}).VersChaine(u"-"_s, 2), u"0-15"_s);
  // The second argument is the index of the first number written. Past the end it gives empty
  // text, and a negative one means the start.
  EXPECT_EQ(V({6, 1}).VersChaine(u"."_s, 2), String());
  EXPECT_EQ(V({6, 1}).VersChaine(u"."_s, -3), u"6.1"_s);

  struct Cas {
    String Texte;
    bool Resultat;
    QList<Cardinal> Numeros;
  };
  // Each run of digits is a number and other characters only separate. Ten digits are refused even
  // when the value is small, as with 0000000001.
  const Cas Table[] = {
      {u"6.1 build 15"_s, true, {6, 1, 15}},    {u"v6a1b15"_s, true, {6, 1, 15}},
      {u"aucun chiffre"_s, true, {}},           {String(), true, {}},
      {u"1.999999999"_s, true, {1, 999999999}}, {u"1.4294967295"_s, false, {}},
      {u"1.0000000001"_s, false, {}},
  };
  for (const Cas& C : Table) {
    // Prefilled so that the failing cases show the old numbers being dropped, not kept.
    TypeVersion Lue = V({9});
    EXPECT_EQ(TypeVersion::TryParse(C.Texte, Lue), C.Resultat) << C.Texte.toStdString();
    EXPECT_EQ(Lue.Numeros, C.Numeros) << C.Texte.toStdString();
  }
}

TEST(Version, Comparer) {
  // A missing number is not a zero: 1.2 comes before 1.2.0.
  EXPECT_LT(V({1, 2}).Comparer(V({1, 2, 0})), 0);
  EXPECT_GT(V({2}).Comparer(V({1, 9, 9})), 0);
  // 3000000000 exceeds the signed 32-bit range, so a signed comparison would put it below 1.
  EXPECT_GT(V({3000000000u}).Comparer(V({1})), 0);
  EXPECT_EQ(V({}).Comparer(V({})), 0);
  EXPECT_TRUE(V({1, 2}) < V({1, 2, 0}));
  EXPECT_TRUE(V({1, 2, 3}) == V({1, 2, 3}));
  EXPECT_TRUE(V({1, 3}) != V({1, 2, 3}));
  EXPECT_TRUE(V({2}) > V({1, 9}));
}

TEST(Version, Numeros) {
  const TypeVersion Version = V({2024, 512, 3});
  // The second number is reduced, here 512 to 2, which is 512 / 256; when absent it counts as 0.
  EXPECT_EQ(Version.GetVersionMajeure().Numeros, QList<Cardinal>({2024, 2}));
  EXPECT_EQ(V({7}).GetVersionMajeure().Numeros, QList<Cardinal>({7, 0}));
  EXPECT_EQ(Version.GetNumeros(2, false), QList<Cardinal>({2024, 512}));
  EXPECT_EQ(Version.GetNumeros(5, false), QList<Cardinal>({2024, 512, 3}));
  EXPECT_EQ(Version.GetNumeros(5, true), QList<Cardinal>({2024, 512, 3, 0, 0}));
  EXPECT_EQ(Version.GetNumero(7), 0u);
  EXPECT_EQ(V({}).GetMajeur(), 0u);
  // Only the fourth number decides, from 128 upwards; 128 in third place has no effect.
  EXPECT_TRUE(V({1, 0, 0, 128}).EstVersionSpeciale());
  EXPECT_FALSE(V({1, 0, 0, 127}).EstVersionSpeciale());
  EXPECT_FALSE(V({1, 0, 128}).EstVersionSpeciale());
  for (const auto& [Avant, Apres] :
       {std::pair<QList<Cardinal>, QList<Cardinal>>{{1, 2, 0, 0}, {1, 2}}, {{0}, {}}, {{0, 1}, {0, 1}}}) {
    QList<Cardinal> Numeros = Avant;
    TypeVersion::SupprimerZerosFinaux(Numeros);
    EXPECT_EQ(Numeros, Apres);
  }
}

class VersionFichier : public TEssaiDossierTemporaire {
protected:
  // Reuses one file name for every case and truncates it, so no bytes of an earlier, longer
  // content remain to be found.
  String Ecrire(const QByteArray& AContenu) {
    const String Nom = Chemin(u"prog"_s);
    QFile Fichier(Nom);
    EXPECT_TRUE(Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    Fichier.write(AContenu);
    return Nom;
  }
};

TEST_F(VersionFichier, LitLeMarqueur) {
  const QByteArray Marqueur(MarqueurVersion);
  struct Cas {
    QByteArray Contenu;
    QList<Cardinal> Numeros;
  };
  const Cas Table[] = {
      {QByteArray("\x7F"
                  "ELF\0\0",
                  6) +
           Marqueur + "6.1.0.0" + QByteArray(1, '\0'),
       {6, 1}},
      {Marqueur + "1.2.3.4", {1, 2, 3, 4}},
      // Markers that are not followed by a valid version are skipped.
      {Marqueur + QByteArray(1, '\0') + Marqueur + "1.2.3.4.5 " + Marqueur + "70000 " + Marqueur + "2.x" + Marqueur +
           "9.8",
       {9, 8}},
  };
  for (const Cas& C : Table)
    EXPECT_EQ(TypeVersion::DepuisFichier(Ecrire(C.Contenu)).Numeros, C.Numeros);
}

TEST_F(VersionFichier, SansVersionLeve) {
  const QByteArray Marqueur(MarqueurVersion);
  for (const QByteArray& Contenu :
       {QByteArray(), QByteArray("binaire"), Marqueur, Marqueur + ".1", Marqueur + "99999"}) {
    const String Nom = Ecrire(Contenu);
    EXPECT_LEVE(
        TypeVersion::DepuisFichier(Nom), Exception,
        CommencePar(u"Impossible de lire les informations de version du fichier "_s + Nom) && FinitPar(u"(0)"_s))
        << Contenu.toStdString();
  }
  EXPECT_THROW(TypeVersion::DepuisFichier(Chemin(u"absent"_s)), Exception);
}

TEST_F(VersionFichier, DepuisModule) {
  // A null name makes dlopen return a handle on the running program itself.
  void* Programme = dlopen(nullptr, RTLD_NOW);
  ASSERT_NE(Programme, nullptr);
  // The test program carries no version marker.
  EXPECT_THROW(TypeVersion::DepuisModule(Programme), Exception);
  dlclose(Programme);
  EXPECT_THROW(TypeVersion::DepuisModule(nullptr), Exception);
}

}  // namespace
