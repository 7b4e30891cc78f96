/*
 * Checks how a set of cycles is turned into text and ordered, calling both operations through the
 * registries under the type and size of TypeDomaine. The set is an array of 64-bit words, one bit
 * per cycle, with a mark in word 0 that tells whether the later words count.
 */
#include "objets/DeclarationsDomaine.h"

#include "objets/DescriptionTypes.h"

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

TEST(DeclarationsDomaine, TexteParSuitesDeCycles) {
  EXPECT_EQ(Texte(Domaine({1, 2, 3, 5, 208})), u"[1..3,5,208]"_s);
  EXPECT_EQ(Texte(Domaine({7})), u"[7]"_s);
  EXPECT_EQ(Texte(Domaine({})), u"[]"_s);
  // The run goes on across the boundary between word 0 (up to 63) and word 1.
  EXPECT_EQ(Texte(Domaine({62, 63, 64, 65, 100})), u"[62..65,100]"_s);
  TypeDomaine SansMarque;
  SansMarque.Valeur[1] = 1;  // cycle 64 left over without the extended mark
  EXPECT_EQ(Texte(SansMarque), u"[]"_s);
  // The conversion goes one way only: reading a text back reports failure.
  EXPECT_FALSE(CStringReprDomaine.FromStrinRepr(&SansMarque, u"[1]"_s));
}

TEST(DeclarationsDomaine, Comparaison) {
  // The mark alone does not make two sets different.
  TypeDomaine SansMarque = Domaine({5});
  TypeDomaine AvecMarque = SansMarque;
  AvecMarque.Valeur[0] |= MarqueDomaineEtendu;
  EXPECT_EQ(Comparer(SansMarque, AvecMarque), 0);
  EXPECT_EQ(Comparer(Domaine({5}), Domaine({6})), -1);
  // Cycle 200 lies in word 3, which outweighs everything in word 0.
  EXPECT_EQ(Comparer(Domaine({200}), Domaine({1, 2, 3, 63})), 1);
  EXPECT_EQ(Comparer(Domaine({63}), Domaine({62})), 1);  // unsigned words
  EXPECT_EQ(Comparer(Domaine({64}), Domaine({1, 2})), 1);  // word 1 decides before word 0
}

}  // namespace
