#include "objets/collections/IndexXi.h"

#include "objets/options/OptionsLibrairies.h"
#include "objets/collections/Xi.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <algorithm>
#include <random>

namespace {

struct Personne {
  String Nom;
  Integer Age = 0;
  bool Actif = false;
};
BOOST_DESCRIBE_STRUCT(Personne, (), (Nom, Age, Actif))

using XiPersonnes = TXi<Personne>;

class Index : public ::testing::Test {
protected:
  Index() { OptionsLibrairies().xi.verifindexes = true; }
  ~Index() override {
    Xi->Free();
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
  }
  Cardinal Ajouter(const String& ANom, Integer AAge, bool AActif = false) {
    return Xi->Ajouter(Personne{ANom, AAge, AActif});
  }
  Personne Lire(Cardinal ANumero) {
    Personne p;
    Xi->Lire(ANumero, p);
    return p;
  }
  static Personne Cle(const String& ANom, Integer AAge = 0) { return Personne{ANom, AAge, false}; }
  static QList<Cardinal> Parcourir(TIndexXi* AIndex) {
    QList<Cardinal> numeros;
    TIterateurIndexXi it;
    it.Initialiser(AIndex);
    while (it.Suivant())
      numeros.append(it.Numero());
    return numeros;
  }

  XiPersonnes* Xi = Creer<XiPersonnes>();
};

TEST_F(Index, CleUniqueRefuseeCleNonUniqueAdmise) {
  auto* unique = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  Ajouter(u"Marc"_s, 30);
  EXPECT_EQ(Ajouter(u"Marc"_s, 40), 0u);
  EXPECT_EQ(Xi->DerniereErreur(), CXiAjoutRefuse);
  EXPECT_EQ(Xi->HookRefus(), unique);
  const Cardinal luc = Ajouter(u"Luc"_s, 40);
  EXPECT_FALSE(Xi->Modifier(luc, Personne{u"Marc"_s, 1, false}));
  EXPECT_EQ(Xi->DerniereErreur(), CXiModificationRefusee);
  EXPECT_EQ(Xi->HookRefus(), unique);

  auto* nonUnique = Xi->CreerIndexParChamps(false, {u"Age"_s});
  const Cardinal jean = Ajouter(u"Jean"_s, 40);
  EXPECT_EQ(nonUnique->ChercherTous(Cle({}, 40), 0), (QList<Cardinal>{luc, jean}));
  EXPECT_EQ(nonUnique->CompterEgaux(Cle({}, 40), 0), 2);
  EXPECT_EQ(unique->GetNumeros(), (QList<Cardinal>{jean, luc, 1}));
  EXPECT_EQ(unique->ToString(), u"TIndexComparaison [Nom]"_s);
}

TEST_F(Index, RechercheParCleEtNiveau) {
  auto* index = Xi->CreerIndexParChamps(false, {u"Nom"_s, u"Age"_s});
  Ajouter(u"Paul"_s, 30);
  Ajouter(u"Anne"_s, 20);
  Ajouter(u"Paul"_s, 10);
  Ajouter(u"Zoé"_s, 5);
  EXPECT_EQ(index->ChercherTous(Cle(u"Paul"_s), 1), (QList<Cardinal>{3, 1}));
  EXPECT_EQ(index->ChercherPremier(Cle(u"Paul"_s, 30), 0), 1u);
  EXPECT_EQ(index->ChercherPremier(Cle(u"Paul"_s, 31), 0), 0u);
  EXPECT_TRUE(index->ChercherTous(Cle(u"Bob"_s), 1).isEmpty());
  EXPECT_EQ(index->ChercherPremier(Cle(u"Bob"_s), 1), 0u);

  TIterateurIndexXi it;
  EXPECT_FALSE(it.Debuter(index, &static_cast<const Personne&>(Cle(u"Bob"_s)), 1));
  ASSERT_TRUE(it.Suivant());
  EXPECT_EQ(it.Numero(), 3u);
  const Personne paul = Cle(u"Paul"_s);
  EXPECT_TRUE(it.CleCorrespond(&paul, 1));
  ASSERT_TRUE(it.Suivant());
  EXPECT_TRUE(it.CleCorrespond(&paul, 1));
  ASSERT_TRUE(it.Suivant());
  EXPECT_EQ(it.Numero(), 4u);
  EXPECT_FALSE(it.CleCorrespond(&paul, 1));
  EXPECT_FALSE(it.Suivant());
  const Personne zz = Cle(u"Zz"_s);
  EXPECT_FALSE(it.Debuter(index, &zz, 1));
  EXPECT_FALSE(it.Suivant());
}

TEST_F(Index, FiltreSurChampBooleen) {
  for (Integer i = 0; i < 6; ++i)
    Ajouter(u"p%1"_s.arg(i), i, i % 2 == 1);
  auto* inactifs = Xi->CreerIndexParChamps(false, {u"Age"_s}, u"!Actif"_s);
  auto* actifs = Xi->CreerIndexParChamps(true, {u"Age"_s}, u"Actif"_s);
  EXPECT_EQ(inactifs->GetNumeros(), (QList<Cardinal>{1, 3, 5}));
  EXPECT_EQ(actifs->GetNumeros(), (QList<Cardinal>{2, 4, 6}));
  Xi->Modifier(1, Personne{u"p0"_s, 0, true});
  Xi->Modifier(2, Personne{u"p1"_s, 1, false});
  EXPECT_EQ(inactifs->GetNumeros(), (QList<Cardinal>{2, 3, 5}));
  EXPECT_EQ(actifs->GetNumeros(), (QList<Cardinal>{1, 4, 6}));
  EXPECT_EQ(actifs->PositionDeNumero(2), 0);
  EXPECT_EQ(actifs->TrierNumeros(std::vector<Cardinal>{6, 2, 1, 1, 99}, true), (QList<Cardinal>{1, 6}));
  EXPECT_THROW(Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Nom"_s), EExceptionErreurCreationIndex);
  EXPECT_THROW(Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Absent"_s), EExceptionErreurCreationIndex);
}

TEST_F(Index, ModificationDuPremierAuDernier) {
  for (const bool unique : {true, false}) {
    auto* index = Xi->CreerIndexParChamps(unique, {u"Age"_s});
    Xi->Vider();
    for (Integer i = 1; i <= 100; ++i)
      Ajouter(u"p%1"_s.arg(i), i);
    EXPECT_EQ(index->NumeroEnPosition(1), 1u);
    Xi->Modifier(1, Personne{u"p1"_s, 1000, false});
    QList<Cardinal> attendus;
    for (Cardinal n = 2; n <= 100; ++n)
      attendus.append(n);
    attendus.append(1);
    EXPECT_EQ(index->GetNumeros(), attendus);
    EXPECT_EQ(index->PositionDeNumero(1), 100);
    EXPECT_EQ(index->PositionDeNumero(2), 1);
    EXPECT_EQ(index->PositionDeNumero(3), 2);
    EXPECT_EQ(index->NumeroEnPosition(0), 0u);
    EXPECT_EQ(index->NumeroEnPosition(101), 0u);
    Xi->RetirerHook(index);
    index->Free();
  }
}

TEST_F(Index, SuppressionDArticlesEnAttente) {
  auto* index = Xi->CreerIndexParChamps(false, {u"Age"_s});
  for (Integer i = 0; i < 10; ++i)
    Ajouter(u"p"_s, 9 - i);
  EXPECT_EQ(index->GetNombre(), 10);
  Ajouter(u"q"_s, 50);
  Ajouter(u"r"_s, -1);
  EXPECT_TRUE(Xi->SupprimerArticles(std::vector<Cardinal>{11, 3, 12}));
  EXPECT_EQ(index->GetNumeros(), (QList<Cardinal>{10, 9, 8, 7, 6, 5, 4, 2, 1}));
}

TEST_F(Index, AnnulationRendLesNumerosExacts) {
  auto* unique = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  auto* parAge = Xi->CreerIndexParChamps(false, {u"Age"_s});
  for (Integer i = 0; i < 50; ++i)
    Ajouter(u"n%1"_s.arg(i, 2, 10, QChar(u'0')), (i * 7) % 13);
  const QList<Cardinal> avantUnique = unique->GetNumeros(), avantAge = parAge->GetNumeros();
  Xi->DebuterTransaction();
  for (Integer i = 0; i < 20; ++i)
    Ajouter(u"t%1"_s.arg(i), i % 5);
  Xi->Modifier(3, Personne{u"zz"_s, 100, false});
  Xi->DebuterTransaction();
  Xi->SupprimerArticle(7);
  Xi->Modifier(8, Personne{u"aa"_s, -5, false});
  Xi->ValiderTransaction();
  EXPECT_EQ(parAge->NumeroEnPosition(1), 8u);
  Xi->Vider();
  Ajouter(u"seul"_s, 1);
  Xi->AnnulerTransaction();
  EXPECT_EQ(unique->GetNumeros(), avantUnique);
  EXPECT_EQ(parAge->GetNumeros(), avantAge);
}

// A walk resumes right after an article that moved forward, and ends when it moved back.
TEST_F(Index, SuivantApresUnChangement) {
  auto* index = Xi->CreerIndexParChamps(true, {u"Age"_s});
  for (Integer age = 10; age <= 50; age += 10)
    Ajouter(u"p%1"_s.arg(age), age);
  TCurseurIndex curseur;
  index->Premier(curseur);
  EXPECT_EQ(curseur.Numero, 1u);
  Xi->Modifier(1, Personne{u"p10"_s, 35, false});
  QList<Cardinal> suite;
  for (index->Suivant(curseur); curseur.Numero != 0; index->Suivant(curseur))
    suite.append(curseur.Numero);
  EXPECT_EQ(suite, (QList<Cardinal>{4, 5}));

  index->Premier(curseur);
  ASSERT_EQ(curseur.Numero, 2u);
  Ajouter(u"p60"_s, 60);
  index->Suivant(curseur);
  EXPECT_EQ(curseur.Numero, 3u) << "l'article précédent n'a pas bougé";
  Xi->Modifier(3, Personne{u"p30"_s, 5, false});
  index->Suivant(curseur);
  EXPECT_EQ(curseur.Numero, 0u) << "l'article précédent est revenu en arrière";
  EXPECT_EQ(Parcourir(index), (QList<Cardinal>{3, 2, 1, 4, 5, 6}));
}

// Both typed enumerations hand out each article with its own content, in the order of their index.
TEST_F(Index, EnumerationsTypees) {
  auto* parAge = Xi->CreerIndexParChamps(false, {u"Age"_s});
  const Cardinal marc = Ajouter(u"Marc"_s, 30);
  const Cardinal supprime = Ajouter(u"Eve"_s, 10);
  const Cardinal luc = Ajouter(u"Luc"_s, 20);
  const Cardinal ana = Ajouter(u"Ana"_s, 5);
  Xi->SupprimerArticle(supprime);
  const auto lire = [](auto&& AEnumeration) {
    QList<std::pair<Cardinal, String>> articles;
    for (const auto [numero, contenu] : AEnumeration)
      articles.append({numero, contenu.Nom});
    return articles;
  };
  const IXiType<Personne>& type = *Xi;
  using Attendu = QList<std::pair<Cardinal, String>>;
  EXPECT_EQ(lire(type), (Attendu{{marc, u"Marc"_s}, {luc, u"Luc"_s}, {ana, u"Ana"_s}}));
  EXPECT_EQ(lire(*parAge), (Attendu{{ana, u"Ana"_s}, {luc, u"Luc"_s}, {marc, u"Marc"_s}}));
  EXPECT_EQ(type.Article(luc, TypeArticleAbsent::abNil)->Age, 20);
  EXPECT_EQ(type.Article(supprime, TypeArticleAbsent::abNil), nullptr);
  EXPECT_TRUE(type.Article(supprime, TypeArticleAbsent::abDefaut)->Nom.isEmpty());
  Xi->Vider();
  EXPECT_TRUE(lire(type).isEmpty());
  EXPECT_TRUE(lire(*parAge).isEmpty());
}

TEST_F(Index, IndexDeCreation) {
  for (Integer i = 0; i < 30; ++i)
    Ajouter(u"p"_s, i);
  for (const auto& supprimes : {std::vector<Cardinal>{2, 5}, std::vector<Cardinal>{7, 9, 11, 13, 15, 17, 19, 21, 23}}) {
    Xi->SupprimerArticles(supprimes);
    TIndexCreation_* index = Xi->IndexCreation();
    const QList<Cardinal> numeros = Xi->GetNumerosArticles();
    EXPECT_EQ(Parcourir(index), numeros);
    for (Integer position = 1; position <= numeros.size(); ++position) {
      EXPECT_EQ(index->NumeroEnPosition(position), numeros.at(position - 1));
      EXPECT_EQ(index->PositionDeNumero(numeros.at(position - 1)), position);
    }
    EXPECT_EQ(index->PositionDeNumero(supprimes.front()), 0);
    EXPECT_EQ(index->NumeroEnPosition(Integer(numeros.size()) + 1), 0u);
  }
}

TEST_F(Index, CorrectionDeDoublon) {
  auto* index = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  Ajouter(u"Nom.txt"_s, 1);
  Ajouter(u"Nom_dupl.txt"_s, 2);
  Personne p = Cle(u"Nom.txt"_s);
  EXPECT_TRUE(index->CorrigerDoublon(&p));
  EXPECT_EQ(p.Nom, u"Nom_dupl_dupl.txt"_s);
  p = Cle(u"Nom"_s);
  EXPECT_TRUE(index->CorrigerDoublon(&p));
  EXPECT_EQ(p.Nom, u"Nom_dupl"_s);
  auto* parAge = Xi->CreerIndexParChamps(true, {u"Age"_s});
  EXPECT_FALSE(parAge->CorrigerDoublon(&p));
}

TEST_F(Index, TriParComparateur) {
  for (const Integer age : {5, 3, 5, 1})
    Ajouter(u"p"_s, age);
  const TComparateurContenu_ parAge = [](const void* A, const void* B, Integer) {
    return static_cast<const Personne*>(A)->Age - static_cast<const Personne*>(B)->Age;
  };
  EXPECT_EQ(TrierNumerosParComparateur(Xi, std::vector<Cardinal>{1, 2, 3, 4, 9, 3}, parAge, nullptr, true),
            (QList<Cardinal>{4, 2, 1, 3}));
  const auto sansTrois = [](Cardinal, const void* C) { return static_cast<const Personne*>(C)->Age != 3; };
  EXPECT_EQ(TrierNumerosParComparateur(Xi, std::vector<Cardinal>{3, 1, 3}, parAge, sansTrois, false),
            (QList<Cardinal>{1, 3, 3}));
}

// Random changes and transactions: every index stays sorted (verified on each change) and equal to a sort of
// the live articles.
TEST_F(Index, ContreUnTriDeReference) {
  auto* parAge = Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Actif"_s);
  auto* parNom = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  std::mt19937 alea(5);
  Integer profondeur = 0;
  for (Integer pas = 0; pas < 2000; ++pas) {
    const Integer choix = Integer(alea() % 100);
    const QList<Cardinal> vivants = Xi->GetNumerosArticles();
    const auto auHasard = [&] { return vivants.at(qsizetype(alea() % vivants.size())); };
    const Personne p{u"n%1"_s.arg(alea() % 500), Integer(alea() % 40), alea() % 3 != 0};
    if (choix < 40)
      Ajouter(p.Nom, p.Age, p.Actif);
    else if (choix < 65 && !vivants.isEmpty())
      Xi->Modifier(auHasard(), p);
    else if (choix < 80 && !vivants.isEmpty())
      Xi->SupprimerArticles(std::vector<Cardinal>{auHasard(), auHasard()});
    else if (choix < 88 && profondeur < 4) {
      Xi->DebuterTransaction();
      ++profondeur;
    } else if (choix < 94 && profondeur > 0) {
      Xi->ValiderTransaction();
      --profondeur;
    } else if (profondeur > 0) {
      Xi->AnnulerTransaction();
      --profondeur;
    }
    if (pas % 10 != 0)
      continue;
    QList<Cardinal> attendusAge, attendusNom = Xi->GetNumerosArticles();
    for (const Cardinal n : attendusNom)
      if (Lire(n).Actif)
        attendusAge.append(n);
    std::stable_sort(attendusAge.begin(), attendusAge.end(),
                     [&](Cardinal a, Cardinal b) { return Lire(a).Age < Lire(b).Age; });
    std::sort(attendusNom.begin(), attendusNom.end(), [&](Cardinal a, Cardinal b) {
      return parNom->Comparaison()(Xi->ContenuNumero(a), Xi->ContenuNumero(b), 0) < 0;
    });
    ASSERT_EQ(parAge->GetNumeros(), attendusAge) << "au pas " << pas;
    ASSERT_EQ(parNom->GetNumeros(), attendusNom) << "au pas " << pas;
    ASSERT_EQ(Parcourir(parAge), attendusAge) << "au pas " << pas;
  }
}

}  // namespace
