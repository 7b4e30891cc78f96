#include "objets/collections/DbgXi.h"

#include "noyau/conteneurs/TamponEvaluationsDebogueur.h"
#include "objets/collections/Xi.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

namespace {

struct Ligne {
  String Texte;
  Integer Nombre = 0;
};
BOOST_DESCRIBE_STRUCT(Ligne, (), (Texte, Nombre))

TEST(DbgXi, NomsEtTextesDesArticles) {
  auto* xi = Creer<TXi<Ligne>>();
  xi->Ajouter(Ligne{u"a;b"_s, 3});
  xi->Ajouter(Ligne{u"z"_s, 1});
  const QStringList noms = TDbgXi::NomsChamps(xi);
  ASSERT_EQ(noms.size(), 3);
  EXPECT_EQ(noms.first(), u"Numero @0 : tkInteger"_s);
  EXPECT_TRUE(noms.at(1).startsWith(u"Texte @0"_s));
  EXPECT_EQ(TDbgXi::TextesArticles(xi, std::vector<Cardinal>{2, 7}),
            (QList<QStringList>{{u"2"_s, u"z"_s, u"1"_s}, {u"7"_s, u"<>"_s, u"<>"_s}}));

  auto* parNombre = xi->CreerIndexParChamps(false, {u"Nombre"_s});
  const Integer evaluation = TDbgXi::EvaluerArticles(xi, parNombre, 1, 10);
  EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(evaluation), u"2;z;1;\n1;a\\;b;3;"_s);
  EXPECT_EQ(TDbgXi::EvaluerArticles(xi, nullptr, 5, 3), 0);
  EXPECT_EQ(TDbgXi::EvaluerArticles(nullptr, nullptr, 1, 3), 0);
  EXPECT_GT(TDbgXi::EvaluerNomsChamps(xi), 0);
  xi->Free();
}

TEST(DbgXi, ValeursDesArticles) {
  auto* xi = Creer<TXi<Ligne>>();
  xi->Ajouter(Ligne{u"a"_s, 3});
  const Cardinal numero = xi->Ajouter(Ligne{u"z"_s, -1});
  const QList<QList<TValueAffichable>> valeurs = TDbgXi::ValeursArticles(xi, std::vector<Cardinal>{numero, 7});
  ASSERT_EQ(valeurs.size(), 2);
  const QList<TValueAffichable>& present = valeurs.at(0);
  ASSERT_EQ(present.size(), 3);
  EXPECT_EQ(present.at(0).AsString, u"2"_s);
  EXPECT_EQ(present.at(0).Value, QVariant::fromValue(numero));
  EXPECT_EQ(present.at(1).Value, QVariant(u"z"_s));
  EXPECT_EQ(present.at(2).AsString, u"-1"_s);
  EXPECT_EQ(present.at(2).Value, QVariant::fromValue(Integer(-1)));
  const QList<TValueAffichable>& absent = valeurs.at(1);
  ASSERT_EQ(absent.size(), 3);
  EXPECT_EQ(absent.at(0).Value, QVariant::fromValue(Cardinal(7)));
  for (const TValueAffichable& champ : absent.mid(1)) {
    EXPECT_EQ(champ.AsString, u"<>"_s);
    EXPECT_FALSE(champ.Value.isValid());
  }
  EXPECT_TRUE(TDbgXi::ValeursArticles(nullptr, std::vector<Cardinal>{1}).isEmpty());
  xi->Free();
}

}  // namespace
