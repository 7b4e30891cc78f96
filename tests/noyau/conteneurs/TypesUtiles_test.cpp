/*
 * Checks helpers for Qt lists: joining strings, building lists, copying them in depth and reading
 * how many owners share a list's block. That reference count is how the tests tell sharing from
 * copying, so it is read again after a copy, a write and a clear.
 */
#include "noyau/conteneurs/TypesUtiles.h"

#include <gtest/gtest.h>

namespace {

TEST(TypesUtiles, Joindre) {
  const struct {
    QStringList Chaines;
    const char16_t* Attendu;
  } Cas[] = {
      {{u"a"_s, u""_s, u"c"_s}, u"a, c"},
      {{u""_s, u""_s}, u""},
      {{u""_s, u"b"_s, u""_s}, u"b"},
      {{u"a"_s, u"b"_s}, u"a, b"},
      {{}, u""},
  };
  for (const auto& C : Cas) {
    // Empty strings are dropped along with their separator, wherever they stand: "a", "", "c"
    // gives "a, c" and not "a, , c".
    EXPECT_EQ(TDynArray::Joindre(C.Chaines, u", "_s), QString::fromUtf16(C.Attendu))
        << C.Chaines.join(u'|').toStdString();
  }
}

TEST(TypesUtiles, CompteurReferences) {
  EXPECT_EQ(TDynArray::CompteurReferences(QList<Cardinal>()), 0);

  QList<Cardinal> Liste = TDynArray::DeCardinaux({1, 2, 3});
  EXPECT_EQ(Liste, QList<Cardinal>({1, 2, 3}));
  // Passing the list to the function must not count as an owner, or this would read 2.
  EXPECT_EQ(TDynArray::CompteurReferences(Liste), 1);
  {
    const QList<Cardinal> Copie = Liste;
    EXPECT_EQ(TDynArray::CompteurReferences(Liste), 2);
    Liste[0] = 7;  // the write detaches
    EXPECT_EQ(TDynArray::CompteurReferences(Liste), 1);
    EXPECT_EQ(Copie.first(), 1u);
  }
  // Emptied, it is nil again, though it keeps its block.
  Liste.clear();
  EXPECT_EQ(TDynArray::CompteurReferences(Liste), 0);

  const QStringList Chaines = TDynArray::DeChaines({u"x"_s, u"y"_s});
  EXPECT_EQ(TDynArray::CompteurReferences(Chaines), 1);
  EXPECT_EQ(TDynArray::DeChaines(Chaines), Chaines);
}

}  // namespace

TEST(TypesUtiles, CopierTableauChaines) {
  const QStringList Origine{u"un"_s, String(), u"trois"_s};
  const QStringList Copie = TDynArray::CopierTableauChaines(Origine);
  // Stops the test on a mismatch, because the indexing below needs three elements.
  ASSERT_EQ(Copie, Origine);
  EXPECT_EQ(TDynArray::CompteurReferences(Copie), 1);
  // An ordinary list copy would share the string buffers, so different addresses prove
  // duplication. Index 1 is left out: a null string has no buffer of its own.
  EXPECT_NE(Copie[0].constData(), Origine[0].constData()) << "chaque chaîne a son propre tampon";
  EXPECT_NE(Copie[2].constData(), Origine[2].constData());
}
