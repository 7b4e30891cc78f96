/*
 * Checks how a TypeDomaine is written, shown as text and compared, through the handlers that the
 * global registries return for its type and size. Domaine builds values from cycle numbers, Ecrire
 * and Lire run the declared serialiser over a memory stream, and Texte and Comparer call the text
 * form and the comparer. One rule runs through the tests: bit 0 of word 0 marks an extended
 * domain, and without it words 1 to 3 are neither written nor shown.
 */
#include "objets/metainfo/DeclarationsDomaine.h"

#include "objets/serialisation/BinaryFormatter.h"
#include "objets/metainfo/DescriptionTypes.h"
#include "plateforme/Encodage.h"
#include "plateforme/Flux.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

TypeDomaine Domaine(std::initializer_list<TypeNumCycle> ACycles) {
  TypeDomaine D;
  for (const TypeNumCycle C : ACycles)
    D.Inclure(C);
  return D;
}

// Through the registries, as the field descriptions find them.
String Texte(const TypeDomaine& ADomaine) {
  const TClassStringReprDecl Repr = TInfosGlobalesStringRepr::GetInfo(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
  return Repr->ToStringRepr(&ADomaine);
}

Integer Comparer(const TypeDomaine& A, const TypeDomaine& B) {
  return TInfosGlobalesComparateurs::GetInfo(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine))->Comparer(&A, &B);
}

// Domains written one after the other, or read back from AOctets, through the declared serialiser.
TBytes Ecrire(std::initializer_list<TypeDomaine> ADomaines) {
  TBytesStream LFlux;
  // Declared after the stream it works on, hence destroyed before it.
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  const TSerialiseur_ Serialiseur = TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
  // Elements of an initializer_list are const, while the serialiser takes a pointer it may write
  // through when reading, so it gets a copy.
  for (TypeDomaine LDomaine : ADomaines)
    Serialiseur(TypeModeSerialisation::mSerialise, &LDomaine, *Formateur);
  return LFlux.Bytes();
}

void Lire(const TBytes& AOctets, std::initializer_list<TypeDomaine*> ADomaines) {
  TBytesStream LFlux(AOctets);
  const TPossede Formateur(Creer<TBinaryFormatter>(TEncoding::UTF8(), &LFlux, false));
  const TSerialiseur_ Serialiseur = TInfosGlobalesSerialiseurs::GetInfo(TypeInfo<TypeDomaine>(), sizeof(TypeDomaine));
  for (TypeDomaine* LDomaine : ADomaines)
    Serialiseur(TypeModeSerialisation::mDeserialise, LDomaine, *Formateur);
  // Catches a reader that takes the wrong number of bytes: a short domain uses 8, an extended one
  // 32.
  EXPECT_EQ(LFlux.GetPosition(), LFlux.GetSize());
}

TEST(DeclarationsDomaine, FormeBinaireDeHuitOuTrenteDeuxOctets) {
  // Cycle n is bit n % 64 of word n / 64, low byte first: 5 gives 20 in the first byte, 63 gives
  // 80 in the eighth.
  EXPECT_EQ(Ecrire({Domaine({5, 63})}), TBytes::fromHex("2000000000000080"));
  // Cycle 1 is worth 2 and the mark 1, hence 03. 208 = 3 * 64 + 16, so it lands in the third byte
  // of word 3.
  EXPECT_EQ(Ecrire({Domaine({1, 64, 208})}), TBytes::fromHex("0300000000000000"
                                                             "0100000000000000"
                                                             "0000000000000000"
                                                             "0000010000000000"));
  TypeDomaine SansMarque = Domaine({2});
  SansMarque.Valeur[3] = 7;  // never written without the mark
  EXPECT_EQ(Ecrire({SansMarque}), TBytes::fromHex("0400000000000000"));
}

TEST(DeclarationsDomaine, AllerRetourBinaire) {
  const TypeDomaine Etendu = Domaine({1, 64, 130, 208});
  const TypeDomaine Court = Domaine({3, 62});
  TypeDomaine EtenduLu;
  TypeDomaine CourtLu;
  // The short form carries word 0 alone, so the reader itself has to clear the other three.
  CourtLu.Valeur = {0, 11, 12, 13};  // left over from an earlier value
  Lire(Ecrire({Court, Etendu}), {&CourtLu, &EtenduLu});
  EXPECT_EQ(CourtLu.Valeur, Court.Valeur);
  EXPECT_EQ(EtenduLu.Valeur, Etendu.Valeur);
}

TEST(DeclarationsDomaine, TexteParSuitesDeCycles) {
  EXPECT_EQ(Texte(Domaine({1, 2, 3, 5, 208})), u"[1..3,5,208]"_s);
  EXPECT_EQ(Texte(Domaine({7})), u"[7]"_s);
  EXPECT_EQ(Texte(Domaine({})), u"[]"_s);
  // The run 62..65 must not break where word 0 ends and word 1 begins.
  EXPECT_EQ(Texte(Domaine({62, 63, 64, 65, 100})), u"[62..65,100]"_s);
  TypeDomaine SansMarque;
  SansMarque.Valeur[1] = 1;  // cycle 64 left over without the extended mark
  EXPECT_EQ(Texte(SansMarque), u"[]"_s);
  // The conversion is one way: reading a domain from text is refused.
  EXPECT_FALSE(CStringReprDomaine.FromStrinRepr(&SansMarque, u"[1]"_s));
}

TEST(DeclarationsDomaine, Comparaison) {
  TypeDomaine SansMarque = Domaine({5});
  TypeDomaine AvecMarque = SansMarque;
  // The mark is a matter of storage, so it must not make two domains with the same cycles differ.
  AvecMarque.Valeur[0] |= MarqueDomaineEtendu;
  EXPECT_EQ(Comparer(SansMarque, AvecMarque), 0);
  EXPECT_EQ(Comparer(Domaine({5}), Domaine({6})), -1);
  EXPECT_EQ(Comparer(Domaine({200}), Domaine({1, 2, 3, 63})), 1);
  EXPECT_EQ(Comparer(Domaine({63}), Domaine({62})), 1);    // unsigned words
  EXPECT_EQ(Comparer(Domaine({64}), Domaine({1, 2})), 1);  // word 1 decides before word 0
}

}  // namespace
