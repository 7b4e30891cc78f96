/*
 * Checks product codes and display names, first on a few samples and then, for codes alone, over
 * every described enumerator.
 */
#include "noyau/types/Type_ProduitNorvik.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using P = TypeProduitNorvik;

TEST(Type_ProduitNorvik, CodesEtNoms) {
  const struct {
    P Produit;
    const char16_t* Code;
    const char16_t* Nom;
  } Cas[] = {
      {P::PZV_NONASSIGNE, u"", u""},         {P::PZV_OMBRIX, u"OMBRIX", u"Ombrix"},    {P::PZV_KIV, u"KIV", u"Kiv"},
      {P::PZV_AUTRE3, u"AUTRE3", u"AUTRE3"}, {P::PZV_AUTRE17, u"AUTRE17", u"AUTRE17"},
  };
  // The name may differ from the code by case only, as for Ombrix, or repeat it, as for AUTRE3.
  for (const auto& C : Cas) {
    EXPECT_EQ(GetCodeProduit(C.Produit), QString::fromUtf16(C.Code));
    EXPECT_EQ(GetNomProduit(C.Produit), QString::fromUtf16(C.Nom));
  }
}

// Codes name folders and pipes: each product needs its own, in upper case.
TEST(Type_ProduitNorvik, CodesDistinctsEnMajuscules) {
  QStringList Codes;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<P>>([&](auto D) {
    // The unassigned value is left out because its code is empty, which the loop below would
    // reject.
    if (D.value != P::PZV_NONASSIGNE) {
      Codes << GetCodeProduit(D.value);
    }
  });
  for (const QString& Code : Codes) {
    EXPECT_FALSE(Code.isEmpty());
    EXPECT_EQ(Code, Code.toUpper());
    // Counting within the whole list reveals a duplicate: a code shared by two products would be
    // counted twice.
    EXPECT_EQ(Codes.count(Code), 1) << Code.toStdString();
  }
}

}  // namespace
