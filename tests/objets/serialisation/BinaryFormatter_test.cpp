/*
 * Pins down the binary wire format byte by byte and checks that reading refuses what does not fit
 * it. Binaire joins a byte stream to a TBinaryFormatter, and Ecrit runs one write on a fresh
 * Binaire and returns its bytes, to be compared with hexadecimal text. Reading tests build another
 * Binaire on those bytes or on handmade ones, and must read in the order of writing, because basic
 * values carry no type mark. EcrireParametre, LireParametre, EcrireValeur and LireValeur are
 * driven by type information, with options for names and tolerance. The last test sends basic
 * types through the declared serialisers and expects the same layout.
 */
#include "objets/serialisation/BinaryFormatter.h"

#include "objets/metainfo/BaseSerializer.h"
#include "objets/invocation/MethodesParametrees.h"
#include "objets/serialisation/Resultat.h"
#include "plateforme/DateHeure.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/describe/enum.hpp>

#include <functional>
#include <limits>

namespace {

enum class Dix : Byte { d0, d1, d2, d3, d4, d5, d6, d7, d8, d9 };
// Makes the member names and values available at run time, which the type-driven writes depend on.
// Ten members need ten bits, so a set of Dix takes two bytes.
BOOST_DESCRIBE_ENUM(Dix, d0, d1, d2, d3, d4, d5, d6, d7, d8, d9)
enum class Couleur : Byte { rouge, vert, bleu };
BOOST_DESCRIBE_ENUM(Couleur, rouge, vert, bleu)
enum class Vingt : Byte {
  // Values 0 to 20 need 21 bits, so a set takes three bytes. v20 is bit 20, that is bit 4 of the
  // third byte, hence 000010 in the layout test.
  v0,
  v1,
  v2,
  v3,
  v4,
  v5,
  v6,
  v7,
  v8,
  v9,
  v10,
  v11,
  v12,
  v13,
  v14,
  v15,
  v16,
  v17,
  v18,
  v19,
  v20
};
BOOST_DESCRIBE_ENUM(Vingt, v0, v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16, v17, v18, v19,
                    v20)

// A binary formatter over its own bytes, freed at the end of the test.
class Binaire {
public:
  Binaire() : FFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &FFlux, false)) {}
  explicit Binaire(const TBytes& AOctets)
      : FFlux(AOctets), FFormateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &FFlux, false)) {}
  TBinaryFormatter* operator->() const { return FFormateur.Get(); }
  TBinaryFormatter& operator*() const { return *FFormateur; }
  TBytes Octets() const { return FFlux.Bytes(); }
  TBytesStream& Flux() { return FFlux; }

private:
  // Declared before FFormateur because the formatter works on this stream by address: the stream
  // must be built first and destroyed last.
  TBytesStream FFlux;
  TPossede<TBinaryFormatter> FFormateur;
};

// Spaces between the digits are ignored, so long inputs can be split into readable bytes.
TBytes Hexa(const char* ATexte) { return TBytes::fromHex(ATexte); }

// An exception from AEcrire passes straight through, so a refused write can be tested by wrapping
// this call.
TBytes Ecrit(const std::function<void(IFormatter&)>& AEcrire) {
  Binaire LBinaire;
  AEcrire(*LBinaire);
  return LBinaire.Octets();
}

// Numbers are little-endian, and strings, byte arrays and dynamic arrays start with a four-byte
// count. For a string the count is in UTF-8 bytes, not characters: "é" is one character but two
// bytes, so it gives 02000000 then c3a9.
TEST(TBinaryFormatter, LesValeursOntLaDispositionDuFil) {
  const struct {
    const char* Cas;
    std::function<void(IFormatter&)> Ecrire;
    // In a GUID the first three fields are little-endian and the last eight bytes keep their
    // order: 00112233 becomes 33221100, while 8899 stays 8899. A null object is the string "NIL",
    // and a date is its double, so 1.5 gives the bytes of 1.5.
    const char* Attendu;
  } LCas[] = {
      {"chaîne accentuée", [](IFormatter& F) { F.EcrireString(u"é"_s); }, "02000000c3a9"},
      {"chaîne vide", [](IFormatter& F) { F.EcrireString({}); }, "00000000"},
      {"entier -1", [](IFormatter& F) { F.EcrireInteger(-1); }, "ffffffff"},
      {"UInt16", [](IFormatter& F) { F.EcrireUInt16(0x1234); }, "3412"},
      {"Int64", [](IFormatter& F) { F.EcrireInt64(-2); }, "feffffffffffffff"},
      {"GUID", [](IFormatter& F) { F.EcrireGUID(TGUID::De("{00112233-4455-6677-8899-AABBCCDDEEFF}")); },
       "33221100554477668899aabbccddeeff"},
      {"objet nil", [](IFormatter& F) { F.EcrireObjet(nullptr, &TFSTout::Classe); }, "030000004e494c"},
      {"booléens",
       [](IFormatter& F) {
         F.EcrireBoolean(true);
         F.EcrireBoolean(false);
       },
       "0100"},
      {"caractère", [](IFormatter& F) { F.EcrireChar(QChar(0x20AC)); }, "ac20"},
      {"date", [](IFormatter& F) { F.EcrireDateTime(TDateTime(1.5), true); }, "000000000000f83f"},
      {"tampon sans longueur", [](IFormatter& F) { F.EcrireTampon("ab", 2); }, "6162"},
      {"tableau de Cardinal",
       [](IFormatter& F) {
         // Count 2, then four bytes for each element: 01000000 and ffffffff.
         F.EcrireTableauCardinal({1, 0xFFFFFFFF});
       },
       "0200000001000000ffffffff"},
      {"ensemble {0, 9} sur 0..9",
       [](IFormatter& F) {
         // Member n is bit n: d0 sets bit 0 of the first byte (01), and d9 sets bit 1 of the
         // second (02).
         EcrireParametre(F, TypeSet<Dix>{Dix::d0, Dix::d9}, 0);
       },
       "0102"},
      {"ensemble sur 0..20, trois octets", [](IFormatter& F) { EcrireParametre(F, TypeSet<Vingt>{Vingt::v20}, 0); },
       "000010"},
      {"énumération compacte", [](IFormatter& F) { EcrireParametre(F, Couleur::bleu, 0); }, "02000000"},
      {"énumération par nom", [](IFormatter& F) { EcrireParametre(F, Couleur::bleu, COptionParNoms); },
       "04000000626c6575"},
      {"booléen par nom", [](IFormatter& F) { EcrireParametre(F, true, COptionParNoms); }, "0400000054727565"},
      {"ensemble par noms",
       [](IFormatter& F) {
         // By names, a set is the number of members and then each name as a string: 2, "rouge"
         // with length 5, "bleu" with length 4. Without that option an enumeration takes four
         // bytes, although Couleur itself is one byte.
         EcrireParametre(F, TypeSet<Couleur>{Couleur::rouge, Couleur::bleu}, COptionParNoms);
       },
       "0200000005000000726f75676504000000626c6575"},
      {"tableau dynamique",
       [](IFormatter& F) {
         // Elements keep their own width after the count: two bytes each for SmallInt, 0100 and
         // ffff.
         EcrireParametre(F, QList<SmallInt>{1, -1}, 0);
       },
       "020000000100ffff"},
      {"octets par type", [](IFormatter& F) { EcrireParametre(F, Hexa("0a0b"), 0); }, "020000000a0b"},
  };
  for (const auto& C : LCas)
    EXPECT_EQ(Ecrit(C.Ecrire), Hexa(C.Attendu)) << C.Cas;
}

TEST(TBinaryFormatter, ChaqueValeurSeRelitCommeEcrite) {
  Binaire LEcriture;
  IFormatter& F = *LEcriture;
  F.EcrireBoolean(true);
  F.EcrireInt8(-8);
  F.EcrireInt16(-16);
  // The limits of each width are used because a wrong sign or a truncation shows there first.
  F.EcrireInt32(std::numeric_limits<Integer>::min());
  F.EcrireInt64(std::numeric_limits<Int64>::max());
  F.EcrireUInt8(200);
  F.EcrireUInt64(std::numeric_limits<UInt64>::max());
  F.EcrireCardinal(4000000000u);
  F.EcrireSingle(1.5f);
  F.EcrireDouble(-0.1);
  F.EcrireChar(u'é');
  F.EcrireString(u"Ünïcödé ✓"_s);
  F.EcrireOctets({});
  F.EcrireTableauInteger({-1, 0, 7});
  EcrireParametre(F, QList<QString>{u"a"_s, u""_s}, 0);
  EcrireParametre(F, TypeSet<Vingt>{Vingt::v0, Vingt::v17}, 0);
  F.EcrireClasse(&TErreur::Classe);
  F.EcrireClasse(nullptr);

  // The reads below mirror the writes above in order and width. One read of the wrong size would
  // shift the values that follow it.
  Binaire Lecture(LEcriture.Octets());
  IFormatter& L = *Lecture;
  EXPECT_TRUE(L.LireBoolean());
  EXPECT_EQ(L.LireInt8(), -8);
  EXPECT_EQ(L.LireInt16(), -16);
  EXPECT_EQ(L.LireInt32(), std::numeric_limits<Integer>::min());
  EXPECT_EQ(L.LireInt64(), std::numeric_limits<Int64>::max());
  EXPECT_EQ(L.LireUInt8(), 200);
  EXPECT_EQ(L.LireUInt64(), std::numeric_limits<UInt64>::max());
  EXPECT_EQ(L.LireCardinal(), 4000000000u);
  EXPECT_EQ(L.LireSingle(), 1.5f);
  EXPECT_EQ(L.LireDouble(), -0.1);
  EXPECT_EQ(L.LireChar(), QChar(u'é'));
  EXPECT_EQ(L.LireString(), u"Ünïcödé ✓"_s);
  EXPECT_TRUE(L.LireOctets().isEmpty());
  EXPECT_EQ(L.LireTableauInteger(), (QList<Integer>{-1, 0, 7}));
  QList<QString> Chaines;
  LireParametre(L, Chaines, 0);
  EXPECT_EQ(Chaines, (QList<QString>{u"a"_s, u""_s}));
  TypeSet<Vingt> LEnsemble;
  LireParametre(L, LEnsemble, 0);
  EXPECT_EQ(LEnsemble, (TypeSet<Vingt>{Vingt::v0, Vingt::v17}));
  // A class comes back as the very same descriptor, so comparing addresses is enough, and a null
  // class stays null.
  EXPECT_EQ(L.LireClasse(), &TErreur::Classe);
  EXPECT_EQ(L.LireClasse(), nullptr);
  // Nothing may be left: the extra read fails, which also shows that the reads consumed as many
  // bytes as were written.
  EXPECT_THROW(L.LireUInt8(), Exception);
}

// A set whose members range over 9..20, a layout that described enumerations (dense from 0) never have.
TTypeInfo EnsembleDe9A20() {
  // Static because the returned type information keeps a pointer to it after the function has
  // ended.
  static TTypeInfo LElement;
  LElement.Kind = TTypeKind::tkEnumeration;
  LElement.TypeOrdinal = TOrdType::otUByte;
  // Storage starts at the byte that holds the lowest member, so member m lies at bit m - 8. Member
  // 9 is bit 1 and member 20 is bit 12, which makes two bytes on the wire although the variable
  // takes eight.
  LElement.MinValue = 9;
  LElement.MaxValue = 20;
  TTypeInfo LEnsemble;
  LEnsemble.Kind = TTypeKind::tkSet;
  LEnsemble.TypeElement = &LElement;
  LEnsemble.Taille = 8;
  return LEnsemble;
}

TEST(TBinaryFormatter, LesBitsHorsDeLEtendueDUnEnsembleSontRefusesOuEcartes) {
  const TTypeInfo LType = EnsembleDe9A20();
  Byte LValeur[8] = {0x02, 0x00};  // member 9 is bit 1 of the first byte
  EXPECT_EQ(Ecrit([&](IFormatter& F) { F.GetMethodesParametrees().EcrireValeur(LValeur, 0, &LType); }), Hexa("0200"));
  LValeur[0] = 0x01;  // member 8: below the range
  EXPECT_THROW(Ecrit([&](IFormatter& F) { F.GetMethodesParametrees().EcrireValeur(LValeur, 0, &LType); }), ERangeError);

  // The EE filling reveals bytes that the reader leaves untouched: after the tolerant read, the
  // six bytes absent from the wire must be zero too.
  Byte Lu[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
  Binaire Strict(Hexa("03e0"));  // 8, 9 and 21, 22, 23 set
  EXPECT_THROW(Strict->GetMethodesParametrees().LireValeur(Lu, 0, &LType), ERangeError);
  // In 03e0 the first byte holds members 8 and 9 and the second holds 21, 22 and 23. Tolerant
  // reading drops those outside 9..20 and keeps member 9 alone, hence 02 followed by zeros.
  Binaire Tolerant(Hexa("03e0"));
  Tolerant->GetMethodesParametrees().LireValeur(Lu, COptionTolerant, &LType);
  EXPECT_EQ(TBytes(reinterpret_cast<const char*>(Lu), 8), Hexa("0200000000000000"));
}

TEST(TBinaryFormatter, UneEnumerationHorsEtendueSeLitSelonLOptionTolerante) {
  Binaire Strict(Hexa("03000000"));
  // Starts at vert, so the rouge found after the tolerant read must have been stored by it. The
  // value 3 is one past bleu, the last member.
  Couleur LCouleur = Couleur::vert;
  EXPECT_THROW(LireParametre(*Strict, LCouleur, 0), ERangeError);
  Binaire Tolerant(Hexa("03000000"));
  LireParametre(*Tolerant, LCouleur, COptionTolerant);
  EXPECT_EQ(LCouleur, Couleur::rouge);
  // Length 1 and the letter x: a name that no member of Couleur has.
  Binaire NomInconnu(Hexa("0100000078"));
  EXPECT_THROW(LireParametre(*NomInconnu, LCouleur, COptionParNoms), ERangeError);
}

TEST(TBinaryFormatter, LesTypesSansFormeBinaireSontRefusesAvecLeurNom) {
  struct {
    Integer a;
  } LRecord{};
  TTypeInfo LType;
  // Only the kind is filled in, because the refusal depends on it alone and the record's contents
  // are not needed.
  LType.Kind = TTypeKind::tkRecord;
  EXPECT_LEVE(Ecrit([&](IFormatter& F) { F.GetMethodesParametrees().EcrireValeur(&LRecord, 0, &LType); }), Exception,
              u"TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkRecord"_s);
  TTypeInfo LTableau;
  LTableau.Kind = TTypeKind::tkDynArray;
  LTableau.Nom = "TTableauOpaque";
  // The announced count is zero and the read still fails: what is refused is an array type without
  // element information, whether or not there are elements to read.
  Binaire LLecture(Hexa("00000000"));
  EXPECT_LEVE(LLecture->GetMethodesParametrees().LireValeur(&LRecord, 0, &LTableau), Exception,
              u"Les éléments d'un tableau de type TTableauOpaque n'ont pas d'informations de type à l'exécution"_s);
}

TEST(TBinaryFormatter, LesLongueursDe2GoOuPlusSontRefusees) {
  TTypeInfo LType = *TypeInfo<QList<Byte>>();
  // A copy of the real type information whose length function claims 2^31 elements, one more than
  // a signed 32-bit count can hold. The limit is thus tested without allocating anything, provided
  // the check comes before an element of the empty list is touched.
  LType.LongueurDyn = [](const void*) -> qsizetype { return qsizetype{1} << 31; };
  const QList<Byte> LVide;
  EXPECT_LEVE(Ecrit([&](IFormatter& F) { F.GetMethodesParametrees().EcrireValeur(&LVide, 0, &LType); }), Exception,
              u"Les éléments de plus de 2 Go ne sont pas gérés."_s);

  class TFluxEnorme final : public TStream {
  public:
    Int64 Read(void*, Int64) override { return 0; }
    Int64 Write(const void*, Int64) override { return 0; }
    Int64 Seek(Int64, TSeekOrigin) override { return 0; }
    // 2^32 is one more than the largest unsigned 32-bit length. The other methods can return 0, as
    // the refusal rests on the size alone.
    Int64 GetSize() override { return Int64{1} << 32; }
    void SetSize(Int64) override {}
  } LEnorme;
  Binaire LBinaire;
  EXPECT_LEVE(LBinaire->EcrireFlux(LEnorme), Exception, u"Les éléments de plus de 4 Go ne sont pas gérés."_s);
}

// Hostile bytes: each read fails with its own message, before any allocation the bytes do not justify.
TEST(TBinaryFormatter, UneEntreeHostileDonneUneErreurClaire) {
  // The position quoted in a message is where the length field starts, and the remaining bytes are
  // counted after that field: ffffff7f41 gives position 0 and 1 byte left.
  const struct {
    const char* Octets;
    std::function<void(IFormatter&)> Lire;
    const char16_t* Message;
  } LCas[] = {
      {"", [](IFormatter& F) { F.LireOctets(); }, u"Erreur de lecture du flux"},
      {"0200", [](IFormatter& F) { F.LireInteger(); }, u"Erreur de lecture du flux"},
      {"ffffffff", [](IFormatter& F) { F.LireString(); },
       u"Longueur -1 incorrecte à la position 0 du flux : il n'y reste que 0 octets"},
      {"ffffff7f41", [](IFormatter& F) { F.LireOctets(); },
       u"Longueur 2147483647 incorrecte à la position 0 du flux : il n'y reste que 1 octets"},
      {"0500000041", [](IFormatter& F) { F.LireString(); },
       u"Longueur 5 incorrecte à la position 0 du flux : il n'y reste que 1 octets"},
      {"ffffff7f",
       [](IFormatter& F) {
         // An array count is held against the bytes left in the same way as a string length.
         QList<Integer> L;
         LireParametre(F, L, 0);
       },
       u"Longueur 2147483647 incorrecte à la position 0 du flux : il n'y reste que 0 octets"},
      {"ffffffff00",
       [](IFormatter& F) {
         // A stream's length is read as unsigned, so ffffffff means 4294967295 here, while for a
         // string it means -1.
         TBytesStream Cible;
         dynamic_cast<IBinaryFormatter&>(F).LireFlux(Cible);
       },
       u"Longueur 4294967295 incorrecte à la position 0 du flux : il n'y reste que 1 octets"},
      {"0300000041424300", [](IFormatter& F) { F.LireObjet(&TFSTout::Classe); },
       u"Les méta-informations de nom \"ABC\" sont incomplètes ou manquantes."},
  };
  for (const auto& C : LCas) {
    Binaire LBinaire(Hexa(C.Octets));
    EXPECT_LEVE(C.Lire(*LBinaire), Exception, QString::fromUtf16(C.Message)) << C.Octets;
  }
}

// A peer of the original platform may send any non-zero byte for True.
TEST(TBinaryFormatter, ToutOctetNonNulSeLitVrai) {
  Binaire LBinaire(Hexa("00 01 02 80 ff"));
  EXPECT_FALSE(LBinaire->LireBoolean());
  for (int I = 0; I < 4; ++I)
    EXPECT_TRUE(LBinaire->LireBoolean()) << I;
  // Writing is stricter than reading: True goes out as 01.
  EXPECT_EQ(Ecrit([](IFormatter& F) { F.EcrireBoolean(true); }), Hexa("01"));
}

// A count that the bytes left allow, but elements that hold far more in memory than on the wire: the array
// grows with what is read instead of taking the announced size at once.
TEST(TBinaryFormatter, UnTableauNeGranditQuAvecLesElementsLus) {
  // Static so that the lambda below can update it without a capture.
  static qsizetype LPlusGrand = 0;
  TTypeInfo LType = *TypeInfo<QList<QList<QString>>>();
  LType.RedimensionnerDyn = [](void* ATableau, qsizetype ALongueur) {
    // Records the largest size requested, then passes the request on to the real type information
    // so that the list does grow.
    LPlusGrand = std::max(LPlusGrand, ALongueur);
    TypeInfo<QList<QList<QString>>>()->RedimensionnerDyn(ATableau, ALongueur);
  };
  constexpr Integer Annonce = 400000;
  // Empty lists of 4 bytes each: a quarter of the count fits, then the stream ends.
  Binaire LBinaire(Ecrit([](IFormatter& F) { F.EcrireInteger(Annonce); }) + TBytes(Annonce, '\0'));
  QList<QList<QString>> LValeur;
  EXPECT_LEVE(LBinaire->GetMethodesParametrees().LireValeur(&LValeur, 0, &LType), Exception,
              u"Erreur de lecture du flux"_s);
  // 400000 bytes at four per empty list hold 100000 elements. The limit of 200000 leaves room for
  // a capacity that doubles, and still fails if the announced 400000 is taken at once.
  EXPECT_LE(LPlusGrand, Annonce / 4 * 2);

  // Past several growths, every element comes back in its place.
  QList<QList<QString>> Complet;
  // The inner lists hold 0, 1 or 2 copies of their own index, so an element lost or moved while
  // the array grows would show.
  for (int I = 0; I < 3000; ++I)
    Complet.append(QList<QString>(I % 3, QString::number(I)));
  QList<QList<QString>> Relu;
  Binaire Aller;
  EcrireParametre(*Aller, Complet, 0);
  Binaire Retour(Aller.Octets());
  LireParametre(*Retour, Relu, 0);
  EXPECT_EQ(Relu, Complet);
}

TEST(TBinaryFormatter, DesObjetsTropImbriquesSontRefuses) {
  // An error holding one error holding one error ... far deeper than any real tree.
  TBytes LOctets;
  // One level takes 15 bytes: a length of 4, the 7 letters of the class name and a count of 4. The
  // 200 permitted levels therefore end at position 3000, the one quoted in the expected message.
  for (int I = 0; I < 100000; ++I)
    LOctets += Hexa("07000000") + TBytes("TERREUR") + Hexa("01000000");
  Binaire LBinaire(LOctets);
  EXPECT_LEVE(LBinaire->LireObjet(&TFSTout::Classe), Exception,
              CommencePar(u"Objets imbriqués sur plus de 200 niveaux à la position 3000 du flux"_s));
}

TEST(TBinaryFormatter, LesTestsDAvanceNeConsommentQueCeQuiCorrespond) {
  // Three bytes are too few for an Integer: the test answers false instead of throwing, and the
  // position does not move.
  Binaire Court(Hexa("010000"));
  EXPECT_FALSE(Court->TesterInteger(1));
  EXPECT_EQ(Court.Flux().GetPosition(), 0);

  Binaire LBinaire(Hexa("02000000c3a9"
                        "00000000"
                        "07000000"));
  // A failed comparison puts the position back at 0, so the next test can try another value on the
  // same bytes.
  EXPECT_FALSE(LBinaire->TesterString(u"e"_s));
  EXPECT_EQ(LBinaire.Flux().GetPosition(), 0);
  EXPECT_TRUE(LBinaire->TesterString(u"é"_s));
  // An empty byte array is just its zero length, and matching it consumes those four bytes.
  EXPECT_TRUE(LBinaire->TesterOctets({}));
  EXPECT_FALSE(LBinaire->TesterInteger(8));
  EXPECT_TRUE(LBinaire->TesterInteger(7));
  // Six bytes for "é", four for the empty array and four for the 7; the failed try with 8 consumed
  // nothing.
  EXPECT_EQ(LBinaire.Flux().GetPosition(), 14);
}

TEST(TBinaryFormatter, UnFluxEntierVoyageAvecSaTaille) {
  TBytesStream Source(TBytes("abc"));
  // Writing a stream ignores where its position stands: all three bytes go out, not just the last
  // one.
  Source.SetPosition(2);
  Binaire LEcriture;
  LEcriture->EcrireFlux(Source);
  EXPECT_EQ(LEcriture.Octets(), Hexa("03000000616263"));

  Binaire Lecture(LEcriture.Octets());
  TBytesStream Cible;
  Lecture->LireFlux(Cible);
  EXPECT_EQ(Cible.Bytes(), TBytes("abc"));
}

// The declared serialisers write each basic type by its own width through the formatter.
TEST(TBaseSerialiseur, ChaqueTypeDeBaseFaitLAllerRetourSurSaLargeur) {
  Integer Entier = -5;
  Word Mot = 0xBEEF;
  QString Chaine = u"xé"_s;
  TDateTime Date(45000.25);
  bool Booleen = true;
  Binaire LEcriture;
  // GetInfo returns one routine for both directions; the mode chooses between them, and the value
  // is passed by address.
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<Integer>(), sizeof(Integer))(TypeModeSerialisation::mSerialise, &Entier,
                                                                            *LEcriture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<Word>(), sizeof(Word))(TypeModeSerialisation::mSerialise, &Mot,
                                                                      *LEcriture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<QString>(), sizeof(QString))(TypeModeSerialisation::mSerialise, &Chaine,
                                                                            *LEcriture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TDateTime>(), sizeof(TDateTime))(TypeModeSerialisation::mSerialise,
                                                                                &Date, *LEcriture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<bool>(), sizeof(bool))(TypeModeSerialisation::mSerialise, &Booleen,
                                                                      *LEcriture);
  // No padding and no type marks: 4 bytes for -5, 2 for 0xBEEF, a length of 3 and the text for
  // "xé", 8 for the date's double and 1 for the Boolean.
  EXPECT_EQ(LEcriture.Octets(), Hexa("fbffffff"
                                     "efbe"
                                     "0300000078c3a9"
                                     "0000000008f9e540"
                                     "01"));

  Binaire Lecture(LEcriture.Octets());
  // The initial values differ from those written, so the equalities below can only come from the
  // reads.
  Integer EntierLu = 0;
  Word MotLu = 0;
  QString ChaineLue;
  TDateTime DateLue;
  bool BooleenLu = false;
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<Integer>(), sizeof(Integer))(TypeModeSerialisation::mDeserialise,
                                                                            &EntierLu, *Lecture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<Word>(), sizeof(Word))(TypeModeSerialisation::mDeserialise, &MotLu,
                                                                      *Lecture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<QString>(), sizeof(QString))(TypeModeSerialisation::mDeserialise,
                                                                            &ChaineLue, *Lecture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TDateTime>(), sizeof(TDateTime))(TypeModeSerialisation::mDeserialise,
                                                                                &DateLue, *Lecture);
  TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<bool>(), sizeof(bool))(TypeModeSerialisation::mDeserialise, &BooleenLu,
                                                                      *Lecture);
  EXPECT_EQ(EntierLu, Entier);
  EXPECT_EQ(MotLu, Mot);
  EXPECT_EQ(ChaineLue, Chaine);
  EXPECT_EQ(DateLue, Date);
  EXPECT_TRUE(BooleenLu);
}

}  // namespace
