/*
 * Checks the helpers that show a collection's articles in a debugger as texts, as typed values, or
 * as one string kept under an evaluation number. Each test fills a small TXi of Ligne and asks for
 * present and absent articles. The number of the article comes first, before the described fields.
 */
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
  auto* Xi = Creer<TXi<Ligne>>();
  Xi->Ajouter(Ligne{u"a;b"_s, 3});
  Xi->Ajouter(Ligne{u"z"_s, 1});
  const QStringList Noms = TDbgXi::NomsChamps(Xi);
  ASSERT_EQ(Noms.size(), 3);
  EXPECT_EQ(Noms.first(), u"Numero @0 : tkInteger"_s);
  EXPECT_TRUE(Noms.at(1).startsWith(u"Texte @0"_s));
  // Article 7 does not exist: its row keeps the number asked for, and "<>" fills the other cells.
  EXPECT_EQ(TDbgXi::TextesArticles(Xi, std::vector<Cardinal>{2, 7}),
            (QList<QStringList>{{u"2"_s, u"z"_s, u"1"_s}, {u"7"_s, u"<>"_s, u"<>"_s}}));

  auto* ParNombre = Xi->CreerIndexParChamps(false, {u"Nombre"_s});
  const Integer Evaluation = TDbgXi::EvaluerArticles(Xi, ParNombre, 1, 10);
  // The index sorts by Nombre, so article 2 with 1 comes before article 1 with 3. The semicolon
  // inside "a;b" is escaped because it also separates the fields.
  EXPECT_EQ(TTamponEvaluationsDebogueur::GetEvaluation(Evaluation), u"2;z;1;\n1;a\\;b;3;"_s);
  // An evaluation number of 0 means no result, here because only two articles exist, and next
  // because there is no collection.
  EXPECT_EQ(TDbgXi::EvaluerArticles(Xi, nullptr, 5, 3), 0);
  EXPECT_EQ(TDbgXi::EvaluerArticles(nullptr, nullptr, 1, 3), 0);
  EXPECT_GT(TDbgXi::EvaluerNomsChamps(Xi), 0);
  Xi->Free();
}

TEST(DbgXi, ValeursDesArticles) {
  auto* Xi = Creer<TXi<Ligne>>();
  Xi->Ajouter(Ligne{u"a"_s, 3});
  const Cardinal Numero = Xi->Ajouter(Ligne{u"z"_s, -1});
  const QList<QList<TValueAffichable>> Valeurs = TDbgXi::ValeursArticles(Xi, std::vector<Cardinal>{Numero, 7});
  ASSERT_EQ(Valeurs.size(), 2);
  const QList<TValueAffichable>& Present = Valeurs.at(0);
  ASSERT_EQ(Present.size(), 3);
  EXPECT_EQ(Present.at(0).AsString, u"2"_s);
  EXPECT_EQ(Present.at(0).Value, QVariant::fromValue(Numero));
  EXPECT_EQ(Present.at(1).Value, QVariant(u"z"_s));
  EXPECT_EQ(Present.at(2).AsString, u"-1"_s);
  // The value keeps the field's own type, next to its text form.
  EXPECT_EQ(Present.at(2).Value, QVariant::fromValue(Integer(-1)));
  const QList<TValueAffichable>& Absent = Valeurs.at(1);
  ASSERT_EQ(Absent.size(), 3);
  EXPECT_EQ(Absent.at(0).Value, QVariant::fromValue(Cardinal(7)));
  for (const TValueAffichable& Champ : Absent.mid(1)) {
    EXPECT_EQ(Champ.AsString, u"<>"_s);
    // An invalid QVariant tells an absent article from a field that really holds the text "<>".
    EXPECT_FALSE(Champ.Value.isValid());
  }
  EXPECT_TRUE(TDbgXi::ValeursArticles(nullptr, std::vector<Cardinal>{1}).isEmpty());
  Xi->Free();
}

}  // namespace
