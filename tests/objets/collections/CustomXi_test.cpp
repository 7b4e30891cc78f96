/*
 * Exercises a numbered collection: how it hands out and reuses numbers, answers for absent
 * articles, lets hooks refuse a change and undoes nested transactions. The Collection fixture
 * gives each of its tests a new TXi of Fiche and, once that is freed, expects no live Fiche, so
 * lost or doubly destroyed contents show. Hooks write what they are asked into a journal owned by
 * the test, which compares it afterwards. The last test applies random operations to both the
 * collection and a std::map and compares the two after each step.
 */
#include "objets/collections/CustomXi.h"

#include "objets/options/OptionsLibrairies.h"
#include "objets/collections/Xi.h"
#include "plateforme/Possession.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

#include <map>
#include <random>

namespace {

// Counts its live instances, so that leaks and double destructions of contents show.
struct Fiche {
  static inline Integer Vivantes = 0;
  String Nom;
  Integer Valeur = 0;
  Fiche() { ++Vivantes; }
  Fiche(String ANom, Integer AValeur) : Nom(std::move(ANom)), Valeur(AValeur) { ++Vivantes; }
  Fiche(const Fiche& A) : Nom(A.Nom), Valeur(A.Valeur) { ++Vivantes; }
  // Assignment replaces the contents of an object that already exists, so the count must not move.
  Fiche& operator=(const Fiche&) = default;
  ~Fiche() { --Vivantes; }
};
BOOST_DESCRIBE_STRUCT(Fiche, (), (Nom, Valeur))

using XiFiches = TXi<Fiche>;

// Writes each question of the collection into a journal that several hooks can share, prefixed by
// the hook's name, as in "a ajout 1". The authorisation methods answer true until Refuser is set,
// and the question is noted even when the answer is no.
class HookEssai final : public THookXi {
  NORVIK_CLASSE(HookEssai, THookXi);
  HookEssai(TCustomXi* AXi, QStringList& AJournal, String ANom)
      : THookXi(AXi), FJournal(AJournal), FNom(std::move(ANom)) {}

  bool Refuser = false;
  bool AutoriserAjout(Cardinal ANumero, const void*) override { return Noter(u"ajout %1"_s.arg(ANumero)); }
  bool AutoriserModification(Cardinal ANumero, const void*, const void*) override {
    return Noter(u"modification %1"_s.arg(ANumero));
  }
  bool AutoriserSuppression(std::span<const Cardinal> ANumeros) override {
    // Notes how many numbers were named, not which ones.
    return Noter(u"suppression %1"_s.arg(ANumeros.size()));
  }
  TObject* DebuterTransaction() override {
    FJournal.append(FNom + u" debut"_s);
    return nullptr;
  }
  void AnnulerTransaction(TObject*) override { FJournal.append(FNom + u" annulation"_s); }
  void ValiderTransaction(TObject*) override { FJournal.append(FNom + u" validation"_s); }

private:
  bool Noter(const String& ATexte) {
    FJournal.append(FNom + u' ' + ATexte);
    return !Refuser;
  }
  QStringList& FJournal;
  String FNom;
};

// The object a hook hands over when a level begins. Counting its destructions shows whether the
// collection, which receives it, releases it exactly once.
struct Sauvegarde final : TObject {
  explicit Sauvegarde(Integer& ALiberees) : Liberees(ALiberees) {}
  ~Sauvegarde() override { ++Liberees; }
  Integer& Liberees;
};
struct HookSauvegarde final : THookXi {
  NORVIK_CLASSE(HookSauvegarde, THookXi);
  HookSauvegarde(TCustomXi* AXi, Integer& ALiberees, QStringList& AJournal)
      : THookXi(AXi), Liberees(ALiberees), Journal(AJournal) {}
  TObject* DebuterTransaction() override { return new Sauvegarde(Liberees); }
  // A "?" in the journal would mean that the level ended without the object given at its
  // beginning.
  void AnnulerTransaction(TObject* S) override { Journal.append(S ? u"annulation"_s : u"?"_s); }
  void ValiderTransaction(TObject* S) override { Journal.append(S ? u"validation"_s : u"?"_s); }
  Integer& Liberees;
  QStringList& Journal;
};
class Collection : public ::testing::Test {
protected:
  void TearDown() override {
    // Null when the test has already freed the collection itself. Freeing has to come before the
    // count, because the collection still holds its contents and its default article until then.
    if (Xi) Xi->Free();
    EXPECT_EQ(Fiche::Vivantes, 0) << "contenus perdus ou détruits deux fois";
    // Some tests change the global options; the next one must start from the defaults.
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
  }
  Cardinal Ajouter(Integer AValeur) { return Xi->Ajouter(Fiche(u"f%1"_s.arg(AValeur), AValeur)); }
  // An absent number reads the default article and gives 0, so a wrong number fails a comparison
  // and does not dereference null.
  Integer Valeur(Cardinal ANumero) { return Xi->Article(ANumero, TypeArticleAbsent::abDefaut)->Valeur; }
  void Supprimer(std::initializer_list<Cardinal> ANumeros) {
    EXPECT_TRUE(Xi->SupprimerArticles(std::span<const Cardinal>(ANumeros.begin(), ANumeros.size())));
  }

  // Reset before the collection constructs its default article.
  Integer FVivantesAvant = Fiche::Vivantes = 0;
  XiFiches* Xi = Creer<XiFiches>();
};

TEST_F(Collection, NumerosReprisDuPlusPetitLibre) {
  EXPECT_EQ(Ajouter(10), 1u);
  Ajouter(20);
  Ajouter(30);
  Supprimer({2});
  EXPECT_EQ(Xi->ProchainNumero(), 2u);
  EXPECT_EQ(Ajouter(21), 2u);
  Supprimer({3});
  EXPECT_EQ(Ajouter(31), 3u);
  Supprimer({2, 3});
  EXPECT_EQ(Ajouter(22), 2u);
  EXPECT_EQ(Ajouter(32), 3u);
  // The highest number freed with free numbers under it: they all go.
  Ajouter(40);
  Supprimer({2, 3});
  // Only article 1 is left. Since 2 and 3 were already free, the highest number falls back to 1
  // and the free list empties, which makes 2 the next number without any entry in the list.
  Supprimer({4});
  EXPECT_EQ(Xi->ProchainNumero(), 2u);
  EXPECT_TRUE(Xi->NumerosLibres().Nombre() == 0);
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{1});
}

// Scratch contents: zero-filled or reset only when asked; whatever they still hold goes with the collection.
TEST_F(Collection, TamponsDeTravail) {
  auto* const Premier = static_cast<Fiche*>(Xi->AllouerBufferArticle(true));
  EXPECT_TRUE(Premier->Nom.isEmpty());
  EXPECT_EQ(Premier->Valeur, 0);
  *Premier = Fiche(u"gardé"_s, 7);
  // With false the contents stay as they are, and the next allocation returns the same buffer with
  // "gardé" still in it.
  Xi->LibererBufferArticle(Premier, false);
  auto* const Repris = static_cast<Fiche*>(Xi->AllouerBufferArticle(false));
  ASSERT_EQ(Repris, Premier);
  EXPECT_EQ(Repris->Nom, u"gardé"_s);
  // With true the contents are reset when given back, so the allocation that follows finds them
  // empty without asking for it.
  Xi->LibererBufferArticle(Repris, true);
  auto* const Reinitialise = static_cast<Fiche*>(Xi->AllouerBufferArticle(false));
  EXPECT_TRUE(Reinitialise->Nom.isEmpty());
  EXPECT_EQ(Reinitialise->Valeur, 0);

  *Reinitialise = Fiche(u"oublié"_s, 3);
  Xi->LibererBufferArticle(Reinitialise, false);
  // This time the reset is asked for at allocation, and clears the "oublié" left in the buffer.
  auto* const Zero = static_cast<Fiche*>(Xi->AllouerBufferArticle(true));
  EXPECT_TRUE(Zero->Nom.isEmpty());
  EXPECT_EQ(Zero->Valeur, 0);
  // The only known buffer is still in use, so a second one has to be created.
  auto* const Neuf = static_cast<Fiche*>(Xi->AllouerBufferArticle(false));
  EXPECT_NE(Neuf, Zero);
  // Giving back null must be accepted and do nothing.
  Xi->LibererBufferArticle(nullptr, true);
  // One given back full, one never given back: both are released with the collection (checked at TearDown).
  Zero->Nom = u"encore là"_s;
  Xi->LibererBufferArticle(Zero, false);
  Neuf->Nom = u"jamais rendu"_s;
}

// A derived collection sees the state each undone level puts back.
class XiEtats final : public XiFiches {
  NORVIK_CLASSE(XiEtats, XiFiches);
  QList<Integer> Restaures;
  void AffecterEtat(const TEtatXi& AEtat) override {
    // Notes the count of the state being restored, then lets the base class apply it; without that
    // call nothing would be put back.
    Restaures.append(AEtat.NombreArticles);
    XiFiches::AffecterEtat(AEtat);
  }
};

TEST(CollectionDerivee, AnnulerRemetLEtatParAffecterEtat) {
  const TPossede LXi(Creer<XiEtats>());
  LXi->Ajouter(Fiche(u"a"_s, 1));
  LXi->DebuterTransaction();
  LXi->Ajouter(Fiche(u"b"_s, 2));
  LXi->DebuterTransaction();
  LXi->Ajouter(Fiche(u"c"_s, 3));
  const TEtatXi Interieur = LXi->Etat();
  EXPECT_EQ(Interieur.NombreArticles, 3);
  LXi->AnnulerTransaction();
  LXi->AnnulerTransaction();
  // The inner level began with two articles and the outer one with one, and they are undone in
  // that order: 2, then 1.
  EXPECT_EQ(LXi->Restaures, (QList<Integer>{2, 1}));
  EXPECT_EQ(LXi->GetNombreArticles(), 1);
  EXPECT_FALSE(LXi->EnTransaction());
}

TEST_F(Collection, NumeroNommeDeuxFoisDansUneSuppression) {
  for (Integer V = 1; V <= 4; ++V)
    Ajouter(V);
  // Number 2 is named three times but must be freed once. Otherwise the additions below could
  // receive 2 twice instead of 2, 4 and then 5.
  Supprimer({2, 2, 4, 2});
  EXPECT_EQ(Xi->GetNombreArticles(), 2);
  EXPECT_EQ(Xi->GetNumerosArticles(), (QList<Cardinal>{1, 3}));
  EXPECT_EQ(Ajouter(5), 2u);
  EXPECT_EQ(Ajouter(6), 4u);
  EXPECT_EQ(Ajouter(7), 5u);
}

TEST_F(Collection, DecalageFixeDesNumeros) {
  OptionsLibrairies().xi.decalagenumeros = TypeOptionDecalage::cDecalageFixe;
  // Created after the option is set, unlike the fixture's own collection. The two ranges start
  // 1000 apart: the first article is 11001 here and 12001 in the next one.
  XiFiches* Premiere = Creer<XiFiches>();
  XiFiches* Seconde = Creer<XiFiches>();
  EXPECT_EQ(Premiere->Ajouter(Fiche()), 11001u);
  EXPECT_EQ(Seconde->Ajouter(Fiche()), 12001u);
  EXPECT_FALSE(Premiere->ArticleExiste(1));
  // Neither 1 nor the number just below the first article may be taken for an article.
  EXPECT_FALSE(Premiere->ArticleExiste(11000));
  Premiere->Free();
  Seconde->Free();
}

TEST_F(Collection, LectureDArticlesAbsents) {
  const Cardinal N = Ajouter(7);
  Supprimer({N});
  // Three ways to be absent: the number 0, a number freed by a deletion, and one never given.
  for (const Cardinal Numero : {0u, N, 99u}) {
    // Filled beforehand, so the checks show that a failed Lire resets the receiver and does not
    // leave it untouched.
    Fiche F(u"x"_s, 3);
    EXPECT_FALSE(Xi->Lire(Numero, F));
    EXPECT_TRUE(F.Nom.isEmpty());
    EXPECT_EQ(F.Valeur, 0);
    EXPECT_EQ(Xi->GetArticle(Numero, TypeArticleAbsent::abNil), nullptr);
    // The default article is recognised by its number 0, which no added article receives.
    EXPECT_EQ(Xi->GetArticle(Numero, TypeArticleAbsent::abDefaut)->Numero, 0u);
    EXPECT_THROW(Xi->GetArticle(Numero, TypeArticleAbsent::abException), EExceptionArticleInexistant);
  }
  EXPECT_LEVE_ET(Xi->GetArticle(5, TypeArticleAbsent::abException), EExceptionArticleInexistant,
                 [](const EExceptionArticleInexistant& AException) {
                   EXPECT_EQ(AException.Message(), u"Article inexistant"_s);
                   EXPECT_EQ(AException.Numero(), 5u);
                 });
  // With debug on, the message also starts with the collection's class name. TearDown puts the
  // option back.
  OptionsLibrairies().debug = true;
  EXPECT_EQ(EExceptionArticleInexistant(Xi, 5).Message(), u"TXi Article inexistant"_s);
}

TEST_F(Collection, CodesDErreurEtHookRefusant) {
  QStringList Journal;
  auto* Premier = Creer<HookEssai>(Xi, Journal, u"a"_s);
  auto* Second = Creer<HookEssai>(Xi, Journal, u"b"_s);
  Xi->AjouterHook(Premier);
  Xi->AjouterHook(Second);
  const Cardinal N = Ajouter(1);
  EXPECT_EQ(Xi->DerniereErreur(), CXiAjoute);
  EXPECT_TRUE(Xi->Modifier(N, Fiche(u"m"_s, 2)));
  EXPECT_EQ(Xi->DerniereErreur(), CXiFait);

  struct Cas {
    const char* Nom;
    std::function<bool()> Operation;
    Integer Code;
  };
  // These operations fail before any hook is asked: the journal stays empty and HookRefus stays
  // null.
  const std::vector<Cas> LCas{
      {"modification absente", [&] { return Xi->Modifier(N + 1, Fiche()); }, CXiModificationInexistant},
      {"suppression absente",
       [&] {
         // N exists and N + 1 does not. One absent number refuses the whole deletion, and N is
         // still there for the cases that follow.
         return Xi->SupprimerArticles(std::vector<Cardinal>{N, N + 1});
       },
       CXiSuppressionInexistant},
  };
  for (const Cas& C : LCas) {
    Journal.clear();
    EXPECT_FALSE(C.Operation()) << C.Nom;
    EXPECT_EQ(Xi->DerniereErreur(), C.Code) << C.Nom;
    EXPECT_EQ(Xi->HookRefus(), nullptr) << C.Nom;
    EXPECT_TRUE(Journal.isEmpty()) << C.Nom;
  }

  // Only the first hook refuses, which lets the journal show whether the second is still asked.
  Premier->Refuser = true;
  const std::vector<Cas> Refus{
      {"ajout", [&] { return Ajouter(3) != 0; }, CXiAjoutRefuse},
      {"modification", [&] { return Xi->Modifier(N, Fiche(u"r"_s, 4)); }, CXiModificationRefusee},
      {"suppression", [&] { return Xi->SupprimerArticle(N); }, CXiSuppressionRefusee},
  };
  for (const Cas& C : Refus) {
    Journal.clear();
    EXPECT_FALSE(C.Operation()) << C.Nom;
    EXPECT_EQ(Xi->DerniereErreur(), C.Code) << C.Nom;
    EXPECT_EQ(Xi->HookRefus(), Premier) << C.Nom;
    EXPECT_EQ(Journal.size(), 1) << C.Nom << " : le second hook ne doit pas être interrogé";
  }
  EXPECT_EQ(Xi->GetNombreArticles(), 1);
  // The value 2 comes from the accepted modification; the refused one would have left 4.
  EXPECT_EQ(Valeur(N), 2);

  // Once removed, the hook is no longer the collection's concern and the test frees it.
  Xi->RetirerHook(Premier);
  Premier->Free();
  // The refused addition used up no number, so this one gets N + 1, and its success clears
  // HookRefus.
  EXPECT_EQ(Ajouter(5), N + 1);
  EXPECT_EQ(Xi->HookRefus(), nullptr);
}

TEST_F(Collection, TransactionsEnAttenteEtMaterialisees) {
  const Cardinal N = Ajouter(1);
  Xi->DebuterTransaction();
  Xi->DebuterTransaction();
  EXPECT_TRUE(Xi->EnTransaction());
  Ajouter(2);
  // Validating the inner level only hands its changes to the outer one, whose cancellation then
  // removes the added article as well.
  Xi->ValiderTransaction();
  Xi->AnnulerTransaction();
  EXPECT_FALSE(Xi->EnTransaction());
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{N});

  Xi->DebuterTransaction();
  Xi->Modifier(N, Fiche(u"a"_s, 10));
  // A second change in the same level must not replace the value kept for undoing: cancelling goes
  // back to 1, not to 10.
  Xi->Modifier(N, Fiche(u"b"_s, 20));
  Xi->AnnulerTransaction();
  EXPECT_EQ(Valeur(N), 1);

  Xi->DebuterTransaction();
  const Cardinal M = Ajouter(3);
  // Counted after the addition. An article created and deleted in the same level has no earlier
  // state to restore, so its contents go at once, without waiting for the end of the transaction.
  const Integer Vivantes = Fiche::Vivantes;
  Supprimer({M});
  EXPECT_EQ(Fiche::Vivantes, Vivantes - 1) << "l'article créé puis supprimé retourne à l'allocateur";
  Xi->ValiderTransaction();
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{N});
}

TEST_F(Collection, ViderPuisAnnuler) {
  for (Integer V = 1; V <= 5; ++V)
    Ajouter(V * 10);
  // Leaves a free number before the transaction, so that the cancellation has to restore the free
  // numbers too.
  Supprimer({2});
  Xi->DebuterTransaction();
  Xi->Modifier(3, Fiche(u"z"_s, 99));
  // This addition takes the free number 2, which is why article 2 must be absent again after the
  // cancellation.
  Ajouter(60);
  Xi->Vider();
  EXPECT_EQ(Xi->GetNombreArticles(), 0);
  // Emptying restarts the numbering at 1 even inside a transaction, while the old article 1 is
  // still needed for undoing.
  EXPECT_EQ(Ajouter(70), 1u);
  Xi->AnnulerTransaction();
  EXPECT_EQ(Xi->GetNumerosArticles(), (QList<Cardinal>{1, 3, 4, 5}));
  for (const Cardinal Numero : {1u, 3u, 4u, 5u})
    EXPECT_EQ(Valeur(Numero), Integer(Numero) * 10);
  // Number 2 is free again, exactly as it was before the transaction.
  EXPECT_EQ(Ajouter(20), 2u);
  Xi->Vider();
  EXPECT_EQ(Xi->GetNombreArticles(), 0);
  EXPECT_EQ(Ajouter(1), 1u);
}

TEST_F(Collection, HooksEtSauvegardesDesTransactions) {
  Integer Liberees = 0;
  QStringList Journal;
  Xi->AjouterHook(Creer<HookSauvegarde>(Xi, Liberees, Journal));
  Xi->DebuterTransaction();
  EXPECT_TRUE(Journal.isEmpty()) << "un niveau sans changement ne se matérialise pas";
  // This empty level leaves no entry either: the journal checked below holds only the two levels
  // that changed something.
  Xi->ValiderTransaction();
  Xi->DebuterTransaction();
  Ajouter(1);
  Xi->DebuterTransaction();
  Ajouter(2);
  Xi->ValiderTransaction();
  Xi->AnnulerTransaction();
  // The inner level is validated first, then the outer one is cancelled. Each gives its saved
  // object back once, hence two releases.
  EXPECT_EQ(Journal, (QStringList{u"validation"_s, u"annulation"_s}));
  EXPECT_EQ(Liberees, 2);
  EXPECT_EQ(Xi->GetNombreArticles(), 0);

  // Freed inside open levels: they are undone first.
  Ajouter(3);
  Xi->DebuterTransaction();
  // The article just added has number 1, because the cancellation left the collection empty.
  Supprimer({1});
  Xi->DebuterTransaction();
  Ajouter(4);
  // Freed here while Journal and Liberees, which the hook refers to, still exist; as locals they
  // would be gone by TearDown.
  Xi->Free();
  // Tells TearDown that there is nothing left to free.
  Xi = nullptr;
  EXPECT_EQ(Journal.mid(2), (QStringList{u"annulation"_s, u"annulation"_s}));
  EXPECT_EQ(Liberees, 4);
}

// Random changes in nested levels against a map saved at each level.
TEST_F(Collection, TransactionsImbriqueesContreReference) {
  using Reference = std::map<Cardinal, Integer>;
  // A fixed seed replays the same sequence at each run, so a failing step can be found again.
  std::mt19937 Alea(11);
  Reference LReference;
  std::vector<Reference> Niveaux;
  // Compares values, the list of numbers and the next number with the map. ASSERT leaves only this
  // lambda, which is why the loop tests HasFatalFailure after calling it.
  const auto Verifier = [&] {
    QList<Cardinal> Numeros;
    for (const auto& [Numero, LValeur] : LReference) {
      Numeros.append(Numero);
      ASSERT_EQ(Valeur(Numero), LValeur);
    }
    ASSERT_EQ(Xi->GetNumerosArticles(), Numeros);
    // The next number must be the smallest one missing from the map: with 1, 2 and 4 in use, it is
    // 3.
    Cardinal Libre = 1;
    while (LReference.count(Libre))
      ++Libre;
    ASSERT_EQ(Xi->ProchainNumero(), Libre);
  };
  for (Integer Pas = 0; Pas < 3000; ++Pas) {
    // The draw out of 100 picks a branch, and a branch whose condition fails passes the draw on to
    // the next ones. A draw of 40 on an empty map thus ends in Vider, and a draw of 80 with five
    // open levels validates one.
    const Integer Choix = Integer(Alea() % 100);
    if (Choix < 35) {
      const Integer V = Integer(Alea() % 1000);
      LReference[Ajouter(V)] = V;
    } else if (Choix < 55 && !LReference.empty()) {
      auto It = std::next(LReference.begin(), Alea() % LReference.size());
      It->second = Integer(Alea() % 1000);
      Xi->Modifier(It->first, Fiche(u"m"_s, It->second));
    } else if (Choix < 75 && !LReference.empty()) {
      std::vector<Cardinal> Numeros;
      // Names one to three numbers drawn independently, so the same number may come twice; erasing
      // it again from the map has no effect.
      for (Integer K = Integer(Alea() % 3); K >= 0; --K)
        Numeros.push_back(std::next(LReference.begin(), Alea() % LReference.size())->first);
      ASSERT_TRUE(Xi->SupprimerArticles(Numeros));
      for (const Cardinal Numero : Numeros)
        LReference.erase(Numero);
    } else if (Choix < 77) {
      Xi->Vider();
      LReference.clear();
    } else if (Choix < 87 && Niveaux.size() < 5) {
      Xi->DebuterTransaction();
      // The map is copied as it stands when the level opens. Validating drops the copy, and
      // cancelling makes it the reference again.
      Niveaux.push_back(LReference);
    } else if (Choix < 93 && !Niveaux.empty()) {
      Xi->ValiderTransaction();
      Niveaux.pop_back();
    } else if (!Niveaux.empty()) {
      Xi->AnnulerTransaction();
      LReference = Niveaux.back();
      Niveaux.pop_back();
    }
    Verifier();
    if (HasFatalFailure()) FAIL() << "au pas " << Pas;
  }
}

}  // namespace
