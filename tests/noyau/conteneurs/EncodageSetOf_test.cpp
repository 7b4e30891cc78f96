/*
 * Checks the text form of a set of bytes, such as [0..2,10], in both directions. Encoding must
 * give the canonical text, and decoding that text must give the same set back. The decoder also
 * takes looser input, and the tests fix what the output set holds after a refusal.
 */
#include "noyau/conteneurs/EncodageSetOf.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

TypeSetOfByte Ensemble(std::initializer_list<int> AOrdinaux) {
  TypeSetOfByte S;
  for (int O : AOrdinaux)
    S.Inclure(Byte(O));
  return S;
}

TEST(TEncodageSetOf, Encoder) {
  struct Cas {
    TypeSetOfByte Set;
    QString Texte;
  };
  const Cas LCas[] = {
      {Ensemble({0, 1, 2, 10, 12, 13}), u"[0..2,10,12..13]"_s},
      {Ensemble({1, 2, 3, 5}), u"[1..3,5]"_s},
      {Ensemble({7}), u"[7]"_s},
      {Ensemble({255}), u"[255]"_s},
      {Ensemble({250, 251, 252, 253, 254, 255}), u"[250..255]"_s},
      {Ensemble({}), u"[]"_s},
  };
  for (const Cas& C : LCas) {
    String Texte;
    EXPECT_TRUE(TEncodageSetOf::EncoderSetOfEnCHaine(Texte, C.Set));
    EXPECT_EQ(Texte, C.Texte);
    TypeSetOfByte Relu;
    EXPECT_TRUE(TEncodageSetOf::DecoderChaineEnSetOf(Texte, Relu));
    EXPECT_EQ(Relu, C.Set) << Texte.toStdString();
  }
  // For 9, 9 div 8 = 1 picks byte 1 and 9 mod 8 = 1 picks bit 1, which is 0x02.
  EXPECT_EQ(Ensemble({9}).Octets[1], 0x02);  // bit k of byte k div 8
}

TEST(TEncodageSetOf, Decoder) {
  struct Cas {
    QString Texte;
    bool Valide;
    TypeSetOfByte Set;
  };
  // Numbers keep their low byte, so 256 becomes 0 and -1 becomes 255, while 4294967296 is refused.
  // A reversed range adds nothing. After an error, items already completed stay: [1,x] leaves 1.
  const Cas LCas[] = {
      {u"[0..2, 10,12..13]"_s, true, Ensemble({0, 1, 2, 10, 12, 13})},
      {u"  [5]\t"_s, true, Ensemble({5})},
      {u"[ 5 ]"_s, true, Ensemble({5})},
      {u"[]"_s, true, {}},
      {u"[ ]"_s, true, {}},
      {u"[3..1]"_s, true, {}},
      {u"[256]"_s, true, Ensemble({0})},
      {u"[-1]"_s, true, Ensemble({255})},
      {u"[$10]"_s, true, Ensemble({16})},
      {u"[1.. 3]"_s, true, Ensemble({1, 2, 3})},
      {u"[1,]"_s, true, Ensemble({1})},
      {u"[1..]"_s, true, Ensemble({1})},
      {u"[1 ..3]"_s, false, {}},
      {u"[1,,2]"_s, false, Ensemble({1})},
      {u"[,1]"_s, false, {}},
      {u"[a]"_s, false, {}},
      {u"1,2"_s, false, {}},
      {u"["_s, false, {}},
      {u"[1..2..3]"_s, false, {}},
      {u"[1,x]"_s, false, Ensemble({1})},
      {u"[4294967296]"_s, false, {}},
  };
  for (const Cas& C : LCas) {
    // Starts with 42 in the set to prove that the decoder clears its output, even when it fails.
    TypeSetOfByte S = Ensemble({42});
    EXPECT_EQ(TEncodageSetOf::DecoderChaineEnSetOf(C.Texte, S), C.Valide) << C.Texte.toStdString();
    EXPECT_EQ(S, C.Set) << C.Texte.toStdString();
  }
}

}  // namespace
