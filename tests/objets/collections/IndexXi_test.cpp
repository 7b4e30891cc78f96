/*
 * Checks how the indexes of a TXi table follow its articles through additions, changes, deletions
 * and transactions. The tests insert Personne articles through the fixture and, where order
 * matters, read it back as a list of article numbers to compare with a list worked out by hand or
 * by a separate sort. Article numbers and index positions start at 1, so 0 stands for a refused
 * addition, a failed search, an article outside the index or the end of a walk. The fixture owns
 * the table, and an index created from it follows later changes without further calls.
 */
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
// Boost.Describe knows only the fields listed here, so a field added to the struct has to be added
// to this list as well.
BOOST_DESCRIBE_STRUCT(Personne, (), (Nom, Age, Actif))

using XiPersonnes = TXi<Personne>;

class Index : public ::testing::Test {
protected:
  // The options are global, so the destructor puts the defaults back; otherwise index checking
  // would stay on for tests outside this fixture.
  Index() { OptionsLibrairies().xi.verifindexes = true; }
  ~Index() override {
    Xi->Free();
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
  }
  // Returns the number given to the new article, or 0 when a unique index refuses it.
  Cardinal Ajouter(const String& ANom, Integer AAge, bool AActif = false) {
    return Xi->Ajouter(Personne{ANom, AAge, AActif});
  }
  Personne Lire(Cardinal ANumero) {
    Personne P;
    Xi->Lire(ANumero, P);
    return P;
  }
  // Builds a search key. Fields that the index does not compare at the requested level can keep
  // their defaults.
  static Personne Cle(const String& ANom, Integer AAge = 0) { return Personne{ANom, AAge, false}; }
  static QList<Cardinal> Parcourir(TIndexXi* AIndex) {
    QList<Cardinal> Numeros;
    // The iterator starts before the first article, so Suivant has to succeed once before Numero
    // is read.
    TIterateurIndexXi It;
    It.Initialiser(AIndex);
    while (It.Suivant())
      Numeros.append(It.Numero());
    return Numeros;
  }

  // Member initialisers run before the constructor body, so the table already exists when
  // verifindexes is set; the indexes are created later, inside the tests.
  XiPersonnes* Xi = Creer<XiPersonnes>();
};

TEST_F(Index, CleUniqueRefuseeCleNonUniqueAdmise) {
  auto* Unique = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  Ajouter(u"Marc"_s, 30);
  EXPECT_EQ(Ajouter(u"Marc"_s, 40), 0u);
  EXPECT_EQ(Xi->DerniereErreur(), CXiAjoutRefuse);
  EXPECT_EQ(Xi->HookRefus(), Unique);
  const Cardinal Luc = Ajouter(u"Luc"_s, 40);
  // Renaming Luc to Marc would collide with article 1. The refusal has to leave the whole article
  // as it was, age included, which the search on age 40 below relies on.
  EXPECT_FALSE(Xi->Modifier(Luc, Personne{u"Marc"_s, 1, false}));
  EXPECT_EQ(Xi->DerniereErreur(), CXiModificationRefusee);
  EXPECT_EQ(Xi->HookRefus(), Unique);

  // Created when the table already holds articles, so it has to pick up Marc and Luc by itself
  // before Jean arrives.
  auto* NonUnique = Xi->CreerIndexParChamps(false, {u"Age"_s});
  const Cardinal Jean = Ajouter(u"Jean"_s, 40);
  EXPECT_EQ(NonUnique->ChercherTous(Cle({}, 40), 0), (QList<Cardinal>{Luc, Jean}));
  EXPECT_EQ(NonUnique->CompterEgaux(Cle({}, 40), 0), 2);
  // Alphabetical order: Jean, Luc, then Marc, who is article 1. The refused addition and the
  // refused change left no trace.
  EXPECT_EQ(Unique->GetNumeros(), (QList<Cardinal>{Jean, Luc, 1}));
  EXPECT_EQ(Unique->ToString(), u"TIndexComparaison [Nom]"_s);
}

TEST_F(Index, RechercheParCleEtNiveau) {
  // The order is Anne 20, Paul 10, Paul 30, Zoé 5, that is articles 2, 3, 1, 4. Level 1 compares
  // the name alone, while level 0 compares both fields.
  auto* Index = Xi->CreerIndexParChamps(false, {u"Nom"_s, u"Age"_s});
  Ajouter(u"Paul"_s, 30);
  Ajouter(u"Anne"_s, 20);
  Ajouter(u"Paul"_s, 10);
  Ajouter(u"Zoé"_s, 5);
  EXPECT_EQ(Index->ChercherTous(Cle(u"Paul"_s), 1), (QList<Cardinal>{3, 1}));
  EXPECT_EQ(Index->ChercherPremier(Cle(u"Paul"_s, 30), 0), 1u);
  EXPECT_EQ(Index->ChercherPremier(Cle(u"Paul"_s, 31), 0), 0u);
  EXPECT_TRUE(Index->ChercherTous(Cle(u"Bob"_s), 1).isEmpty());
  EXPECT_EQ(Index->ChercherPremier(Cle(u"Bob"_s), 1), 0u);

  TIterateurIndexXi It;
  // Bob is not found, yet the iterator is left just before the first greater key, so the next step
  // yields Paul 10. The cast gives the temporary key an address, which holds only until the end of
  // this statement.
  EXPECT_FALSE(It.Debuter(Index, &static_cast<const Personne&>(Cle(u"Bob"_s)), 1));
  ASSERT_TRUE(It.Suivant());
  EXPECT_EQ(It.Numero(), 3u);
  const Personne Paul = Cle(u"Paul"_s);
  EXPECT_TRUE(It.CleCorrespond(&Paul, 1));
  ASSERT_TRUE(It.Suivant());
  EXPECT_TRUE(It.CleCorrespond(&Paul, 1));
  ASSERT_TRUE(It.Suivant());
  EXPECT_EQ(It.Numero(), 4u);
  // The walk does not stop by itself at the end of a group of equal keys; CleCorrespond is what
  // tells the caller that Zoé no longer belongs to Paul's group.
  EXPECT_FALSE(It.CleCorrespond(&Paul, 1));
  EXPECT_FALSE(It.Suivant());
  const Personne Zz = Cle(u"Zz"_s);
  // Zz sorts after Zoé, so the start position lies past the last article and the first step
  // already ends the walk.
  EXPECT_FALSE(It.Debuter(Index, &Zz, 1));
  EXPECT_FALSE(It.Suivant());
}

TEST_F(Index, FiltreSurChampBooleen) {
  // Article I + 1 gets age I, and the odd ages are active: articles 2, 4 and 6.
  for (Integer I = 0; I < 6; ++I)
    Ajouter(u"p%1"_s.arg(I), I, I % 2 == 1);
  auto* Inactifs = Xi->CreerIndexParChamps(false, {u"Age"_s}, u"!Actif"_s);
  auto* Actifs = Xi->CreerIndexParChamps(true, {u"Age"_s}, u"Actif"_s);
  EXPECT_EQ(Inactifs->GetNumeros(), (QList<Cardinal>{1, 3, 5}));
  EXPECT_EQ(Actifs->GetNumeros(), (QList<Cardinal>{2, 4, 6}));
  // Flipping Actif moves an article from one filtered index to the other. Article 1 enters Actifs
  // with age 0, hence first, and article 2 takes the first place in Inactifs with age 1.
  Xi->Modifier(1, Personne{u"p0"_s, 0, true});
  Xi->Modifier(2, Personne{u"p1"_s, 1, false});
  EXPECT_EQ(Inactifs->GetNumeros(), (QList<Cardinal>{2, 3, 5}));
  EXPECT_EQ(Actifs->GetNumeros(), (QList<Cardinal>{1, 4, 6}));
  EXPECT_EQ(Actifs->PositionDeNumero(2), 0);
  // Article 2 is dropped by the filter, 99 does not exist, and the repeated 1 is kept once. Ages 0
  // and 5 then give 1 before 6.
  EXPECT_EQ(Actifs->TrierNumeros(std::vector<Cardinal>{6, 2, 1, 1, 99}, true), (QList<Cardinal>{1, 6}));
  // A filter has to name an existing boolean field: a text field and an unknown name both raise
  // the creation error.
  EXPECT_THROW(Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Nom"_s), EExceptionErreurCreationIndex);
  EXPECT_THROW(Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Absent"_s), EExceptionErreurCreationIndex);
}

TEST_F(Index, ModificationDuPremierAuDernier) {
  for (const bool Unique : {true, false}) {
    auto* Index = Xi->CreerIndexParChamps(Unique, {u"Age"_s});
    // Emptying the table also restarts the numbering, so on the second pass the article of age 1
    // is number 1 again.
    Xi->Vider();
    for (Integer I = 1; I <= 100; ++I)
      Ajouter(u"p%1"_s.arg(I), I);
    EXPECT_EQ(Index->NumeroEnPosition(1), 1u);
    // Age 1000 sends the first article past all the others, so each remaining one moves up a
    // place: article 2 goes from position 2 to 1.
    Xi->Modifier(1, Personne{u"p1"_s, 1000, false});
    QList<Cardinal> Attendus;
    for (Cardinal N = 2; N <= 100; ++N)
      Attendus.append(N);
    Attendus.append(1);
    EXPECT_EQ(Index->GetNumeros(), Attendus);
    EXPECT_EQ(Index->PositionDeNumero(1), 100);
    EXPECT_EQ(Index->PositionDeNumero(2), 1);
    EXPECT_EQ(Index->PositionDeNumero(3), 2);
    EXPECT_EQ(Index->NumeroEnPosition(0), 0u);
    EXPECT_EQ(Index->NumeroEnPosition(101), 0u);
    // The index is detached before it is freed, so the table keeps no link to it when the next
    // pass empties and refills it.
    Xi->RetirerHook(Index);
    Index->Free();
  }
}

TEST_F(Index, SuppressionDArticlesEnAttente) {
  auto* Index = Xi->CreerIndexParChamps(false, {u"Age"_s});
  // Ages fall from 9 to 0 while numbers rise from 1 to 10, so the index order is the reverse of
  // the number order.
  for (Integer I = 0; I < 10; ++I)
    Ajouter(u"p"_s, 9 - I);
  EXPECT_EQ(Index->GetNombre(), 10);
  // Ages 50 and -1 put articles 11 and 12 at the two ends of the index. The test does not read the
  // index between these additions and the deletion.
  Ajouter(u"q"_s, 50);
  Ajouter(u"r"_s, -1);
  EXPECT_TRUE(Xi->SupprimerArticles(std::vector<Cardinal>{11, 3, 12}));
  EXPECT_EQ(Index->GetNumeros(), (QList<Cardinal>{10, 9, 8, 7, 6, 5, 4, 2, 1}));
}

TEST_F(Index, AnnulationRendLesNumerosExacts) {
  auto* Unique = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  auto* ParAge = Xi->CreerIndexParChamps(false, {u"Age"_s});
  // Padding to two digits makes name order match number order. The ages repeat every 13 articles,
  // so the rollback also has to restore the order among equal ages.
  for (Integer I = 0; I < 50; ++I)
    Ajouter(u"n%1"_s.arg(I, 2, 10, QChar(u'0')), (I * 7) % 13);
  const QList<Cardinal> AvantUnique = Unique->GetNumeros(), AvantAge = ParAge->GetNumeros();
  Xi->DebuterTransaction();
  for (Integer I = 0; I < 20; ++I)
    Ajouter(u"t%1"_s.arg(I), I % 5);
  Xi->Modifier(3, Personne{u"zz"_s, 100, false});
  // The inner transaction is validated, but that only hands its changes to the outer one;
  // cancelling the outer one undoes them too.
  Xi->DebuterTransaction();
  Xi->SupprimerArticle(7);
  Xi->Modifier(8, Personne{u"aa"_s, -5, false});
  Xi->ValiderTransaction();
  // Article 8 now has age -5, below the ages 0 to 12 and 100 held by the others.
  EXPECT_EQ(ParAge->NumeroEnPosition(1), 8u);
  Xi->Vider();
  Ajouter(u"seul"_s, 1);
  Xi->AnnulerTransaction();
  EXPECT_EQ(Unique->GetNumeros(), AvantUnique);
  EXPECT_EQ(ParAge->GetNumeros(), AvantAge);
}

// A walk resumes right after an article that moved forward, and ends when it moved back.
TEST_F(Index, SuivantApresUnChangement) {
  auto* Index = Xi->CreerIndexParChamps(true, {u"Age"_s});
  for (Integer Age = 10; Age <= 50; Age += 10)
    Ajouter(u"p%1"_s.arg(Age), Age);
  TCurseurIndex Curseur;
  Index->Premier(Curseur);
  EXPECT_EQ(Curseur.Numero, 1u);
  // Age 35 places article 1 between 3 (age 30) and 4 (age 40). The walk resumes from the new
  // place, so articles 2 and 3 are not visited.
  Xi->Modifier(1, Personne{u"p10"_s, 35, false});
  QList<Cardinal> Suite;
  for (Index->Suivant(Curseur); Curseur.Numero != 0; Index->Suivant(Curseur))
    Suite.append(Curseur.Numero);
  EXPECT_EQ(Suite, (QList<Cardinal>{4, 5}));

  Index->Premier(Curseur);
  ASSERT_EQ(Curseur.Numero, 2u);
  Ajouter(u"p60"_s, 60);
  Index->Suivant(Curseur);
  EXPECT_EQ(Curseur.Numero, 3u) << "l'article précédent n'a pas bougé";
  // Age 5 puts article 3 ahead of everything. Going on from there would hand out article 2 a
  // second time, so the cursor reports the end instead.
  Xi->Modifier(3, Personne{u"p30"_s, 5, false});
  Index->Suivant(Curseur);
  EXPECT_EQ(Curseur.Numero, 0u) << "l'article précédent est revenu en arrière";
  EXPECT_EQ(Parcourir(Index), (QList<Cardinal>{3, 2, 1, 4, 5, 6}));
}

// Both typed enumerations hand out each article with its own content, in the order of their index.
TEST_F(Index, EnumerationsTypees) {
  auto* ParAge = Xi->CreerIndexParChamps(false, {u"Age"_s});
  const Cardinal Marc = Ajouter(u"Marc"_s, 30);
  const Cardinal Supprime = Ajouter(u"Eve"_s, 10);
  const Cardinal Luc = Ajouter(u"Luc"_s, 20);
  const Cardinal Ana = Ajouter(u"Ana"_s, 5);
  Xi->SupprimerArticle(Supprime);
  const auto Lire = [](auto&& AEnumeration) {
    QList<std::pair<Cardinal, String>> Articles;
    for (const auto [Numero, Contenu] : AEnumeration)
      Articles.append({Numero, Contenu.Nom});
    return Articles;
  };
  // Seen through the table, articles come in number order and the deleted one is skipped; through
  // the index they come by age.
  const IXiType<Personne>& Type = *Xi;
  using Attendu = QList<std::pair<Cardinal, String>>;
  EXPECT_EQ(Lire(Type), (Attendu{{Marc, u"Marc"_s}, {Luc, u"Luc"_s}, {Ana, u"Ana"_s}}));
  EXPECT_EQ(Lire(*ParAge), (Attendu{{Ana, u"Ana"_s}, {Luc, u"Luc"_s}, {Marc, u"Marc"_s}}));
  EXPECT_EQ(Type.Article(Luc, TypeArticleAbsent::abNil)->Age, 20);
  // The second argument chooses what an absent article gives: a null pointer with abNil, or a
  // readable empty content with abDefaut.
  EXPECT_EQ(Type.Article(Supprime, TypeArticleAbsent::abNil), nullptr);
  EXPECT_TRUE(Type.Article(Supprime, TypeArticleAbsent::abDefaut)->Nom.isEmpty());
  Xi->Vider();
  EXPECT_TRUE(Lire(Type).isEmpty());
  EXPECT_TRUE(Lire(*ParAge).isEmpty());
}

TEST_F(Index, IndexDeCreation) {
  for (Integer I = 0; I < 30; ++I)
    Ajouter(u"p"_s, I);
  // Deletions add up: 28 articles remain after the first pass and 19 after the second. Positions
  // have to close the gaps, so after the first pass position 2 is article 3.
  for (const auto& Supprimes : {std::vector<Cardinal>{2, 5}, std::vector<Cardinal>{7, 9, 11, 13, 15, 17, 19, 21, 23}}) {
    Xi->SupprimerArticles(Supprimes);
    TIndexCreation_* Index = Xi->IndexCreation();
    const QList<Cardinal> Numeros = Xi->GetNumerosArticles();
    EXPECT_EQ(Parcourir(Index), Numeros);
    for (Integer Position = 1; Position <= Numeros.size(); ++Position) {
      EXPECT_EQ(Index->NumeroEnPosition(Position), Numeros.at(Position - 1));
      EXPECT_EQ(Index->PositionDeNumero(Numeros.at(Position - 1)), Position);
    }
    EXPECT_EQ(Index->PositionDeNumero(Supprimes.front()), 0);
    EXPECT_EQ(Index->NumeroEnPosition(Integer(Numeros.size()) + 1), 0u);
  }
}

TEST_F(Index, CorrectionDeDoublon) {
  auto* Index = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  Ajouter(u"Nom.txt"_s, 1);
  Ajouter(u"Nom_dupl.txt"_s, 2);
  Personne P = Cle(u"Nom.txt"_s);
  // The suffix goes before the extension and is added again while the name is taken: Nom_dupl.txt
  // exists, so the result carries it twice.
  EXPECT_TRUE(Index->CorrigerDoublon(&P));
  EXPECT_EQ(P.Nom, u"Nom_dupl_dupl.txt"_s);
  P = Cle(u"Nom"_s);
  // Nom itself is free, but it still receives one suffix: the method does not first test whether
  // the name given is a duplicate.
  EXPECT_TRUE(Index->CorrigerDoublon(&P));
  EXPECT_EQ(P.Nom, u"Nom_dupl"_s);
  auto* ParAge = Xi->CreerIndexParChamps(true, {u"Age"_s});
  EXPECT_FALSE(ParAge->CorrigerDoublon(&P));
}

TEST_F(Index, TriParComparateur) {
  for (const Integer Age : {5, 3, 5, 1})
    Ajouter(u"p"_s, Age);
  const TComparateurContenu_ ParAge = [](const void* A, const void* B, Integer) {
    return static_cast<const Personne*>(A)->Age - static_cast<const Personne*>(B)->Age;
  };
  // Ages 1, 3, 5, 5 give 4, 2, 1, 3. The unknown number 9 and the second 3 are dropped.
  EXPECT_EQ(TrierNumerosParComparateur(Xi, std::vector<Cardinal>{1, 2, 3, 4, 9, 3}, ParAge, nullptr, true),
            (QList<Cardinal>{4, 2, 1, 3}));
  const auto SansTrois = [](Cardinal, const void* C) { return static_cast<const Personne*>(C)->Age != 3; };
  // Equal ages are ordered by article number, not by input order: 3, 1, 3 becomes 1, 3, 3. Passing
  // false keeps the repeated number.
  EXPECT_EQ(TrierNumerosParComparateur(Xi, std::vector<Cardinal>{3, 1, 3}, ParAge, SansTrois, false),
            (QList<Cardinal>{1, 3, 3}));
}

// Random changes and transactions: every index stays sorted (verified on each change) and equal to a sort of
// the live articles.
TEST_F(Index, ContreUnTriDeReference) {
  auto* ParAge = Xi->CreerIndexParChamps(false, {u"Age"_s}, u"Actif"_s);
  auto* ParNom = Xi->CreerIndexParChamps(true, {u"Nom"_s});
  // The fixed seed replays the same sequence on each run, so a failing step can be reproduced.
  std::mt19937 Alea(5);
  Integer Profondeur = 0;
  for (Integer Pas = 0; Pas < 2000; ++Pas) {
    const Integer Choix = Integer(Alea() % 100);
    const QList<Cardinal> Vivants = Xi->GetNumerosArticles();
    // Only called when Vivants is not empty, since the modulo would otherwise divide by zero.
    const auto AuHasard = [&] { return Vivants.at(qsizetype(Alea() % Vivants.size())); };
    // With 500 possible names, collisions are expected. ParNom then refuses the change, and ParAge
    // has to stay in step as well.
    const Personne P{u"n%1"_s.arg(Alea() % 500), Integer(Alea() % 40), Alea() % 3 != 0};
    // A branch whose condition fails passes its draw on: with an empty table, 40 to 79 can open a
    // transaction, and with four levels open, 80 to 87 validates one.
    if (Choix < 40)
      Ajouter(P.Nom, P.Age, P.Actif);
    else if (Choix < 65 && !Vivants.isEmpty())
      Xi->Modifier(AuHasard(), P);
    else if (Choix < 80 && !Vivants.isEmpty())
      Xi->SupprimerArticles(std::vector<Cardinal>{AuHasard(), AuHasard()});
    else if (Choix < 88 && Profondeur < 4) {
      Xi->DebuterTransaction();
      ++Profondeur;
    } else if (Choix < 94 && Profondeur > 0) {
      Xi->ValiderTransaction();
      --Profondeur;
    } else if (Profondeur > 0) {
      Xi->AnnulerTransaction();
      --Profondeur;
    }
    if (Pas % 10 != 0) continue;
    QList<Cardinal> AttendusAge, AttendusNom = Xi->GetNumerosArticles();
    for (const Cardinal N : AttendusNom)
      if (Lire(N).Actif) AttendusAge.append(N);
    // The stable sort keeps equal ages in the order of the article list, which is the tie order
    // expected from the index.
    std::stable_sort(AttendusAge.begin(), AttendusAge.end(),
                     [&](Cardinal A, Cardinal B) { return Lire(A).Age < Lire(B).Age; });
    // Uses the index's own comparison at level 0, so this checks the placement of articles rather
    // than the rules for comparing text. Names are unique, so no stable sort is needed.
    std::sort(AttendusNom.begin(), AttendusNom.end(), [&](Cardinal A, Cardinal B) {
      return ParNom->Comparaison()(Xi->ContenuNumero(A), Xi->ContenuNumero(B), 0) < 0;
    });
    ASSERT_EQ(ParAge->GetNumeros(), AttendusAge) << "au pas " << Pas;
    ASSERT_EQ(ParNom->GetNumeros(), AttendusNom) << "au pas " << Pas;
    ASSERT_EQ(Parcourir(ParAge), AttendusAge) << "au pas " << Pas;
  }
}

}  // namespace
