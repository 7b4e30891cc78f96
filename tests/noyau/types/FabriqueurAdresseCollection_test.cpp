/*
 * Pins how collection addresses are built and cut: parts joined by dots must split back into the
 * same parts. That round trip rests on the composing side refusing a part that is empty or holds a
 * dot, while splitting accepts empty parts.
 */
#include "noyau/types/FabriqueurAdresseCollection.h"

#include "plateforme/Exceptions.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

using F = TFabriqueurAdresseCollection;

TEST(FabriqueurAdresseCollection, Decoupage) {
  EXPECT_FALSE(F::SplitAdresse({}).has_value());
  EXPECT_EQ(F::SplitAdresse(u"groupe"_s), QStringList{u"groupe"_s});
  EXPECT_EQ(F::SplitAdresse(u"g.o.a.b"_s), (QStringList{u"g"_s, u"o"_s, u"a"_s, u"b"_s}));
  // An empty part is kept, so later parts hold their position: "g..a" gives three parts, not two.
  EXPECT_EQ(F::SplitAdresse(u"g..a"_s), (QStringList{u"g"_s, u""_s, u"a"_s}));
}

TEST(FabriqueurAdresseCollection, CompositionRedecoupee) {
  const QStringList Parties{u"G1"_s, u"Onglet"_s, u"Aff"_s};
  EXPECT_EQ(F::SplitAdresse(F::GTOngletAff(u"G1"_s, u"Onglet"_s, u"Aff"_s)), Parties);
  EXPECT_EQ(F::SplitAdresse(F::FabriqueAdresse(Parties)), Parties);
  // The prefix may itself be a composed address: "G1.Onglet" keeps its dot, unlike the identifier
  // added after it.
  EXPECT_EQ(F::SplitAdresse(F::FabriqueAdresse(F::FabriqueAdresse(Parties.mid(0, 2)), u"Aff"_s)), Parties);
  EXPECT_EQ(F::FabriqueAdresse({}, u"G1"_s), u"G1"_s);
  EXPECT_EQ(F::FabriqueAdresse(QStringList{}), u""_s);
}

TEST(FabriqueurAdresseCollection, IdentifiantsRefuses) {
  for (const QString& Id : {u""_s, u"a.b"_s, u"."_s}) {
    SCOPED_TRACE(Id.toStdString());
    EXPECT_THROW(F::FabriqueAdresse(u"g"_s, Id), EArgumentException);
    EXPECT_THROW(F::FabriqueAdresse(QStringList{u"g"_s, Id}), EArgumentException);
  }
  EXPECT_LEVE(F::GTOngletAff(u"g"_s, u"o.x"_s, u"a"_s), EArgumentException, Contient(u"« o.x »"_s));
}

}  // namespace
