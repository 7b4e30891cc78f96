/*
 * Pins down how IP addresses are read, written, compared and stepped, and how they are grouped
 * into prefix blocks. An address is a string of raw bytes, highest first: 4 for IPv4, 16 for IPv6,
 * and none for the empty address, so its length tells the family. The helpers turn literals into
 * bytes and blocks, then write results back as compact text to keep expectations readable. The
 * block tests therefore also depend on the reading and writing checked first.
 */
#include "communication/adresses/AdressesIp.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Throws EConvertError on text that cannot be read, so a mistyped literal fails the test instead
// of giving a wrong address.
TBytes Ip(const char16_t* ATexte) { return ChaineEnAdresseIp(QString::fromUtf16(ATexte)); }

// The address need not be the first of its block: the bits after the prefix are cleared for the
// start and set for the end.
TypeBlocIp Bloc(const char16_t* AAdresse, Integer ANombreBits) {
  TypeBlocIp Resultat;
  Resultat.InitialiserDepuisPrefixe(Ip(AAdresse), ANombreBits);
  return Resultat;
}

// Keeps the order of the list, so the expectations check the order of the blocks too.
QStringList Textes(const QList<TypeBlocIp>& ABlocs) {
  QStringList Resultat;
  for (const TypeBlocIp& LBloc : ABlocs)
    Resultat.append(BlocIpEnChaine(LBloc, TypeFormatIPv6::fiCompact));
  return Resultat;
}

// Both ends belong to the range.
QStringList Plage(const char16_t* ADebut, const char16_t* AFin) {
  return Textes(BlocsIpDepuisPlage({Ip(ADebut), Ip(AFin)}));
}

}  // namespace

// Leading zeros do not mean octal: "010" is ten, byte 0a. An empty text is accepted and gives the
// empty address, which is why its expected bytes are "" and not nullptr.
TEST(AdressesIp, Lecture) {
  const struct {
    const char16_t* Texte;
    const char* Octets;  // nullptr: refused
  } Cas[] = {
      {u"192.168.001.010", "c0a8010a"},
      {u"0.0.0.0", "00000000"},
      {u"255.255.255.255", "ffffffff"},
      {u"", ""},
      {u"1.2.3", nullptr},
      {u"1.2.3.256", nullptr},
      {u"1.2.3.4.5", nullptr},
      {u"1..3.4", nullptr},
      {u"1.2.3.-4", nullptr},
      {u" 1.2.3.4", nullptr},
      {u"::", "00000000000000000000000000000000"},
      {u"::1", "00000000000000000000000000000001"},
      {u"1::", "00010000000000000000000000000000"},
      {u"fe80::1", "fe800000000000000000000000000001"},
      {u"2001:DB8:0:0:1:0:0:1", "20010db8000000000001000000000001"},
      {u"1:2:3:4:5:6::7", nullptr},  // "::" standing for one group
      {u"1::2::3", nullptr},
      {u"12345::", nullptr},
      {u"::ffff:1.2.3.4", nullptr},
      {u"1:2:3:4:5:6:7", nullptr},
      {u"1:2:3:4:5:6:7:8:9", nullptr},
      {u"1:2:3:4:5:6:7:", nullptr},
      {u"g::", nullptr},
  };
  for (const auto& LCas : Cas) {
    const QString Texte = QString::fromUtf16(LCas.Texte);
    // Filled beforehand so that the empty text must really overwrite it. After a refusal its
    // content is not checked.
    TBytes Adresse = "inchangé ?";
    EXPECT_EQ(TryChaineEnAdresseIp(Texte, Adresse), LCas.Octets != nullptr) << Texte.toStdString();
    if (LCas.Octets) {
      EXPECT_EQ(Adresse.toHex(), TBytes(LCas.Octets)) << Texte.toStdString();
    }
  }
  EXPECT_LEVE(ChaineEnAdresseIp(u"1.2.3"_s), EConvertError, u"\"1.2.3\" n'est pas une adresse IP valide."_s);
}

TEST(AdressesIp, Ecriture) {
  EXPECT_EQ(AdresseIpEnChaine(Ip(u"192.168.001.010"), TypeFormatIPv6::fiCompact), u"192.168.1.10");
  EXPECT_EQ(AdresseIpEnChaine({}, TypeFormatIPv6::fiCompact), u"");
  const TBytes V6 = Ip(u"2001:db8:0:0:1:0:0:1");
  EXPECT_EQ(AdresseIpEnChaine(V6, TypeFormatIPv6::fiComplet), u"2001:0db8:0000:0000:0001:0000:0000:0001");
  EXPECT_EQ(AdresseIpEnChaine(V6, TypeFormatIPv6::fiSansZerosDeTete), u"2001:db8:0:0:1:0:0:1");
  // Two runs of two zero groups tie here, and the first one is shortened.
  EXPECT_EQ(AdresseIpEnChaine(V6, TypeFormatIPv6::fiCompact), u"2001:db8::1:0:0:1");
  // Any value of the format outside the named ones is the compact form.
  for (const int Autre : {3, 7, 255})
    EXPECT_EQ(AdresseIpEnChaine(V6, static_cast<TypeFormatIPv6>(Autre)), u"2001:db8::1:0:0:1") << Autre;
  EXPECT_EQ(AdresseIpEnChaine(Ip(u"::"), TypeFormatIPv6::fiCompact), u"::");
  EXPECT_EQ(AdresseIpEnChaine(Ip(u"fe80::"), TypeFormatIPv6::fiCompact), u"fe80::");
  EXPECT_EQ(AdresseIpEnChaine(Ip(u"::1"), TypeFormatIPv6::fiCompact), u"::1");
  // A single zero group is written out, in line with the reader, which refuses "::" standing for
  // one group.
  EXPECT_EQ(AdresseIpEnChaine(Ip(u"1:0:2:3:4:5:6:7"), TypeFormatIPv6::fiCompact), u"1:0:2:3:4:5:6:7");
  // Five bytes match neither family, and only a length of zero is written as an empty text.
  EXPECT_LEVE(AdresseIpEnChaine(TBytes(5, '\0'), TypeFormatIPv6::fiCompact), Exception, u"Adresse IP invalide."_s);
}

TEST(AdressesIp, Comparaison) {
  EXPECT_EQ(CompareAdressesIp({}, Ip(u"0.0.0.0")), LessThanValue);
  EXPECT_EQ(CompareAdressesIp(Ip(u"255.255.255.255"), Ip(u"::")), LessThanValue);
  EXPECT_EQ(CompareAdressesIp(Ip(u"10.0.0.2"), Ip(u"10.0.0.10")), LessThanValue);
  EXPECT_EQ(CompareAdressesIp(Ip(u"10.0.1.0"), Ip(u"10.0.0.255")), GreaterThanValue);
  EXPECT_EQ(CompareAdressesIp(Ip(u"::1"), Ip(u"0::1")), EqualsValue);
}

TEST(AdressesIp, Blocs) {
  // A /20 keeps the top four bits of the third byte: 2 is 00000010, so the block starts at 0 and
  // ends at 00001111, which is 15.
  const TypeBlocIp LBloc = Bloc(u"10.1.2.3", 20);
  EXPECT_EQ(AdresseIpEnChaine(LBloc.Plage.Debut, TypeFormatIPv6::fiCompact), u"10.1.0.0");
  EXPECT_EQ(AdresseIpEnChaine(LBloc.Plage.Fin, TypeFormatIPv6::fiCompact), u"10.1.15.255");
  EXPECT_EQ(BlocIpEnChaine(LBloc, TypeFormatIPv6::fiCompact), u"10.1.0.0/20");
  const TypeBlocIp Tout = Bloc(u"10.1.2.3", 0);
  EXPECT_EQ(AdresseIpEnChaine(Tout.Plage.Fin, TypeFormatIPv6::fiCompact), u"255.255.255.255");
  EXPECT_EQ(BlocIpEnChaine(Bloc(u"fe80::1:2", 112), TypeFormatIPv6::fiCompact), u"fe80::1:0/112");
  // The upper bound in the message follows the length of the address: 32 for IPv4, 128 for IPv6.
  EXPECT_LEVE(Bloc(u"10.1.2.3", 33), Exception,
              u"Le suffixe /33 est hors bornes, sa valeur doit être comprise entre 0 et 32."_s);
  EXPECT_LEVE(Bloc(u"::", -1), Exception,
              u"Le suffixe /-1 est hors bornes, sa valeur doit être comprise entre 0 et 128."_s);

  EXPECT_TRUE(AdresseDansBloc(LBloc, Ip(u"10.1.15.255")));
  EXPECT_FALSE(AdresseDansBloc(LBloc, Ip(u"10.1.16.0")));
  // An address of the other family is outside the block, even when all its bytes are zero.
  EXPECT_FALSE(AdresseDansBloc(LBloc, Ip(u"::")));
  EXPECT_TRUE(AdresseDansBloc(Tout, Ip(u"1.2.3.4")));
}

// Allow and deny blocks come from masks: one whose one bits do not all come first is refused.
TEST(AdressesIp, Masques) {
  EXPECT_EQ(LongueurPrefixeMasque(Ip(u"255.255.255.0")), 24);
  EXPECT_EQ(LongueurPrefixeMasque(Ip(u"255.255.240.0")), 20);
  EXPECT_EQ(LongueurPrefixeMasque(Ip(u"0.0.0.0")), 0);
  EXPECT_EQ(LongueurPrefixeMasque(Ip(u"255.255.255.255")), 32);
  EXPECT_EQ(LongueurPrefixeMasque(Ip(u"ffff:ffff:ffff:ffff::")), 64);
  // The last set bit counts, whatever comes before it.
  for (const auto& [Masque, Longueur] : {std::pair{u"255.0.255.0", 24},
                                         {u"0.0.0.1", 32},
                                         {u"10.1.2.3", 32},
                                         {u"10.1.2.0", 23},
                                         {u"192.168.0.0", 13},
                                         {u"ffff::1", 128},
                                         {u"::", 0}})
    EXPECT_EQ(LongueurPrefixeMasque(Ip(Masque)), Longueur) << QString::fromUtf16(Masque).toStdString();
}

TEST(AdressesIp, IncrementDecrement) {
  TBytes Resultat;
  EXPECT_TRUE(IncrementerAdresseIp(Ip(u"10.0.0.255"), Resultat));
  EXPECT_EQ(Resultat, Ip(u"10.0.1.0"));
  // The highest address has no successor, as "::" has no predecessor: the call returns false
  // instead of wrapping round. The empty address has neither.
  EXPECT_FALSE(IncrementerAdresseIp(Ip(u"255.255.255.255"), Resultat));
  EXPECT_FALSE(IncrementerAdresseIp({}, Resultat));
  EXPECT_TRUE(DecrementerAdresseIp(Ip(u"10.0.1.0"), Resultat));
  EXPECT_EQ(Resultat, Ip(u"10.0.0.255"));
  EXPECT_FALSE(DecrementerAdresseIp(Ip(u"::"), Resultat));
  EXPECT_FALSE(DecrementerAdresseIp({}, Resultat));
}

TEST(AdressesIp, BlocsDepuisPlage) {
  EXPECT_EQ(Plage(u"10.0.0.0", u"10.0.0.5"), QStringList({u"10.0.0.0/30"_s, u"10.0.0.4/31"_s}));
  EXPECT_EQ(Plage(u"10.0.0.4", u"10.0.0.9"), QStringList({u"10.0.0.4/30"_s, u"10.0.0.8/31"_s}));
  EXPECT_EQ(Plage(u"10.0.0.7", u"10.0.0.7"), QStringList({u"10.0.0.7/32"_s}));
  EXPECT_EQ(Plage(u"::1", u"::1"), QStringList({u"::1/128"_s}));
  EXPECT_EQ(Plage(u"0.0.0.0", u"255.255.255.255"), QStringList({u"0.0.0.0/0"_s}));
  EXPECT_EQ(Plage(u"10.0.0.1", u"10.0.1.0"),
            QStringList({u"10.0.0.1/32"_s, u"10.0.0.2/31"_s, u"10.0.0.4/30"_s, u"10.0.0.8/29"_s, u"10.0.0.16/28"_s,
                         u"10.0.0.32/27"_s, u"10.0.0.64/26"_s, u"10.0.0.128/25"_s, u"10.0.1.0/32"_s}));
  EXPECT_LEVE(BlocsIpDepuisPlage({Ip(u"10.0.0.2"), Ip(u"10.0.0.1")}), Exception, u"Plage d'adresses IP vide."_s);
}

TEST(AdressesIp, Union) {
  const auto Union = [](QList<TypeBlocIp> A, QList<TypeBlocIp> B) { return Textes(UnionBlocsIp(A, B)); };
  // Two halves of the same /24 merge into it.
  EXPECT_EQ(Union({Bloc(u"10.0.0.0", 25)}, {Bloc(u"10.0.0.128", 25)}), QStringList({u"10.0.0.0/24"_s}));
  EXPECT_EQ(Union({Bloc(u"10.0.0.0", 24)}, {Bloc(u"10.0.0.16", 28)}), QStringList({u"10.0.0.0/24"_s}));
  EXPECT_EQ(Union({Bloc(u"10.0.0.16", 28)}, {Bloc(u"10.0.0.0", 24)}), QStringList({u"10.0.0.0/24"_s}));
  EXPECT_EQ(Union({Bloc(u"10.0.0.0", 24)}, {Bloc(u"10.0.2.0", 24)}), QStringList({u"10.0.0.0/24"_s, u"10.0.2.0/24"_s}));
  // An entry of the same list before the run is taken in when it touches it.
  EXPECT_EQ(Union({Bloc(u"10.0.0.0", 26), Bloc(u"10.0.0.64", 26)}, {Bloc(u"10.0.0.128", 25)}),
            QStringList({u"10.0.0.0/24"_s}));
  // Families are not merged, and IPv4 blocks come first.
  EXPECT_EQ(Union({Bloc(u"10.0.0.0", 32)}, {Bloc(u"::", 128)}), QStringList({u"10.0.0.0/32"_s, u"::/128"_s}));
  EXPECT_EQ(Union({}, {Bloc(u"10.0.0.0", 8)}), QStringList({u"10.0.0.0/8"_s}));
}
