#include "objets/collections/CustomXi.h"

#include "objets/options/OptionsLibrairies.h"
#include "objets/collections/Xi.h"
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
  Fiche& operator=(const Fiche&) = default;
  ~Fiche() { --Vivantes; }
};
BOOST_DESCRIBE_STRUCT(Fiche, (), (Nom, Valeur))

using XiFiches = TXi<Fiche>;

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
  void AnnulerTransaction(TObject* S) override { Journal.append(S ? u"annulation"_s : u"?"_s); }
  void ValiderTransaction(TObject* S) override { Journal.append(S ? u"validation"_s : u"?"_s); }
  Integer& Liberees;
  QStringList& Journal;
};
class Collection : public ::testing::Test {
protected:
  void TearDown() override {
    if (Xi)
      Xi->Free();
    EXPECT_EQ(Fiche::Vivantes, 0) << "contenus perdus ou détruits deux fois";
    OptionsLibrairies() = OptionsLibrairiesParDefaut();
  }
  Cardinal Ajouter(Integer AValeur) { return Xi->Ajouter(Fiche(u"f%1"_s.arg(AValeur), AValeur)); }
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
  Supprimer({4});
  EXPECT_EQ(Xi->ProchainNumero(), 2u);
  EXPECT_TRUE(Xi->NumerosLibres().Nombre() == 0);
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{1});
}

TEST_F(Collection, NumeroNommeDeuxFoisDansUneSuppression) {
  for (Integer v = 1; v <= 4; ++v)
    Ajouter(v);
  Supprimer({2, 2, 4, 2});
  EXPECT_EQ(Xi->GetNombreArticles(), 2);
  EXPECT_EQ(Xi->GetNumerosArticles(), (QList<Cardinal>{1, 3}));
  EXPECT_EQ(Ajouter(5), 2u);
  EXPECT_EQ(Ajouter(6), 4u);
  EXPECT_EQ(Ajouter(7), 5u);
}

TEST_F(Collection, DecalageFixeDesNumeros) {
  OptionsLibrairies().xi.decalagenumeros = TypeOptionDecalage::cDecalageFixe;
  XiFiches* premiere = Creer<XiFiches>();
  XiFiches* seconde = Creer<XiFiches>();
  EXPECT_EQ(premiere->Ajouter(Fiche()), 11001u);
  EXPECT_EQ(seconde->Ajouter(Fiche()), 12001u);
  EXPECT_FALSE(premiere->ArticleExiste(1));
  EXPECT_FALSE(premiere->ArticleExiste(11000));
  premiere->Free();
  seconde->Free();
}

TEST_F(Collection, LectureDArticlesAbsents) {
  const Cardinal n = Ajouter(7);
  Supprimer({n});
  for (const Cardinal numero : {0u, n, 99u}) {
    Fiche f(u"x"_s, 3);
    EXPECT_FALSE(Xi->Lire(numero, f));
    EXPECT_TRUE(f.Nom.isEmpty());
    EXPECT_EQ(f.Valeur, 0);
    EXPECT_EQ(Xi->GetArticle(numero, TypeArticleAbsent::abNil), nullptr);
    EXPECT_EQ(Xi->GetArticle(numero, TypeArticleAbsent::abDefaut)->Numero, 0u);
    EXPECT_THROW(Xi->GetArticle(numero, TypeArticleAbsent::abException), EExceptionArticleInexistant);
  }
  EXPECT_LEVE_ET(Xi->GetArticle(5, TypeArticleAbsent::abException), EExceptionArticleInexistant,
                 [](const EExceptionArticleInexistant& AException) {
                   EXPECT_EQ(AException.Message(), u"Article inexistant"_s);
                   EXPECT_EQ(AException.Numero(), 5u);
                 });
  OptionsLibrairies().debug = true;
  EXPECT_EQ(EExceptionArticleInexistant(Xi, 5).Message(), u"TXi Article inexistant"_s);
}

TEST_F(Collection, CodesDErreurEtHookRefusant) {
  QStringList journal;
  auto* premier = Creer<HookEssai>(Xi, journal, u"a"_s);
  auto* second = Creer<HookEssai>(Xi, journal, u"b"_s);
  Xi->AjouterHook(premier);
  Xi->AjouterHook(second);
  const Cardinal n = Ajouter(1);
  EXPECT_EQ(Xi->DerniereErreur(), CXiAjoute);
  EXPECT_TRUE(Xi->Modifier(n, Fiche(u"m"_s, 2)));
  EXPECT_EQ(Xi->DerniereErreur(), CXiFait);

  struct Cas {
    const char* Nom;
    std::function<bool()> Operation;
    Integer Code;
  };
  const std::vector<Cas> cas{
      {"modification absente", [&] { return Xi->Modifier(n + 1, Fiche()); }, CXiModificationInexistant},
      {"suppression absente", [&] { return Xi->SupprimerArticles(std::vector<Cardinal>{n, n + 1}); },
       CXiSuppressionInexistant},
  };
  for (const Cas& c : cas) {
    journal.clear();
    EXPECT_FALSE(c.Operation()) << c.Nom;
    EXPECT_EQ(Xi->DerniereErreur(), c.Code) << c.Nom;
    EXPECT_EQ(Xi->HookRefus(), nullptr) << c.Nom;
    EXPECT_TRUE(journal.isEmpty()) << c.Nom;
  }

  premier->Refuser = true;
  const std::vector<Cas> refus{
      {"ajout", [&] { return Ajouter(3) != 0; }, CXiAjoutRefuse},
      {"modification", [&] { return Xi->Modifier(n, Fiche(u"r"_s, 4)); }, CXiModificationRefusee},
      {"suppression", [&] { return Xi->SupprimerArticle(n); }, CXiSuppressionRefusee},
  };
  for (const Cas& c : refus) {
    journal.clear();
    EXPECT_FALSE(c.Operation()) << c.Nom;
    EXPECT_EQ(Xi->DerniereErreur(), c.Code) << c.Nom;
    EXPECT_EQ(Xi->HookRefus(), premier) << c.Nom;
    EXPECT_EQ(journal.size(), 1) << c.Nom << " : le second hook ne doit pas être interrogé";
  }
  EXPECT_EQ(Xi->GetNombreArticles(), 1);
  EXPECT_EQ(Valeur(n), 2);

  Xi->RetirerHook(premier);
  premier->Free();
  EXPECT_EQ(Ajouter(5), n + 1);
  EXPECT_EQ(Xi->HookRefus(), nullptr);
}

TEST_F(Collection, TransactionsEnAttenteEtMaterialisees) {
  const Cardinal n = Ajouter(1);
  Xi->DebuterTransaction();
  Xi->DebuterTransaction();
  EXPECT_TRUE(Xi->EnTransaction());
  Ajouter(2);
  Xi->ValiderTransaction();
  Xi->AnnulerTransaction();
  EXPECT_FALSE(Xi->EnTransaction());
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{n});

  Xi->DebuterTransaction();
  Xi->Modifier(n, Fiche(u"a"_s, 10));
  Xi->Modifier(n, Fiche(u"b"_s, 20));
  Xi->AnnulerTransaction();
  EXPECT_EQ(Valeur(n), 1);

  Xi->DebuterTransaction();
  const Cardinal m = Ajouter(3);
  const Integer vivantes = Fiche::Vivantes;
  Supprimer({m});
  EXPECT_EQ(Fiche::Vivantes, vivantes - 1) << "l'article créé puis supprimé retourne à l'allocateur";
  Xi->ValiderTransaction();
  EXPECT_EQ(Xi->GetNumerosArticles(), QList<Cardinal>{n});
}

TEST_F(Collection, ViderPuisAnnuler) {
  for (Integer v = 1; v <= 5; ++v)
    Ajouter(v * 10);
  Supprimer({2});
  Xi->DebuterTransaction();
  Xi->Modifier(3, Fiche(u"z"_s, 99));
  Ajouter(60);
  Xi->Vider();
  EXPECT_EQ(Xi->GetNombreArticles(), 0);
  EXPECT_EQ(Ajouter(70), 1u);
  Xi->AnnulerTransaction();
  EXPECT_EQ(Xi->GetNumerosArticles(), (QList<Cardinal>{1, 3, 4, 5}));
  for (const Cardinal numero : {1u, 3u, 4u, 5u})
    EXPECT_EQ(Valeur(numero), Integer(numero) * 10);
  EXPECT_EQ(Ajouter(20), 2u);
  Xi->Vider();
  EXPECT_EQ(Xi->GetNombreArticles(), 0);
  EXPECT_EQ(Ajouter(1), 1u);
}

TEST_F(Collection, HooksEtSauvegardesDesTransactions) {
  Integer liberees = 0;
  QStringList journal;
  Xi->AjouterHook(Creer<HookSauvegarde>(Xi, liberees, journal));
  Xi->DebuterTransaction();
  EXPECT_TRUE(journal.isEmpty()) << "un niveau sans changement ne se matérialise pas";
  Xi->ValiderTransaction();
  Xi->DebuterTransaction();
  Ajouter(1);
  Xi->DebuterTransaction();
  Ajouter(2);
  Xi->ValiderTransaction();
  Xi->AnnulerTransaction();
  EXPECT_EQ(journal, (QStringList{u"validation"_s, u"annulation"_s}));
  EXPECT_EQ(liberees, 2);
  EXPECT_EQ(Xi->GetNombreArticles(), 0);

  // Freed inside open levels: they are undone first.
  Ajouter(3);
  Xi->DebuterTransaction();
  Supprimer({1});
  Xi->DebuterTransaction();
  Ajouter(4);
  Xi->Free();
  Xi = nullptr;
  EXPECT_EQ(journal.mid(2), (QStringList{u"annulation"_s, u"annulation"_s}));
  EXPECT_EQ(liberees, 4);
}

// Random changes in nested levels against a map saved at each level.
TEST_F(Collection, TransactionsImbriqueesContreReference) {
  using Reference = std::map<Cardinal, Integer>;
  std::mt19937 alea(11);
  Reference reference;
  std::vector<Reference> niveaux;
  const auto verifier = [&] {
    QList<Cardinal> numeros;
    for (const auto& [numero, valeur] : reference) {
      numeros.append(numero);
      ASSERT_EQ(Valeur(numero), valeur);
    }
    ASSERT_EQ(Xi->GetNumerosArticles(), numeros);
    Cardinal libre = 1;
    while (reference.count(libre))
      ++libre;
    ASSERT_EQ(Xi->ProchainNumero(), libre);
  };
  for (Integer pas = 0; pas < 3000; ++pas) {
    const Integer choix = Integer(alea() % 100);
    if (choix < 35) {
      const Integer v = Integer(alea() % 1000);
      reference[Ajouter(v)] = v;
    } else if (choix < 55 && !reference.empty()) {
      auto it = std::next(reference.begin(), alea() % reference.size());
      it->second = Integer(alea() % 1000);
      Xi->Modifier(it->first, Fiche(u"m"_s, it->second));
    } else if (choix < 75 && !reference.empty()) {
      std::vector<Cardinal> numeros;
      for (Integer k = Integer(alea() % 3); k >= 0; --k)
        numeros.push_back(std::next(reference.begin(), alea() % reference.size())->first);
      ASSERT_TRUE(Xi->SupprimerArticles(numeros));
      for (const Cardinal numero : numeros)
        reference.erase(numero);
    } else if (choix < 77) {
      Xi->Vider();
      reference.clear();
    } else if (choix < 87 && niveaux.size() < 5) {
      Xi->DebuterTransaction();
      niveaux.push_back(reference);
    } else if (choix < 93 && !niveaux.empty()) {
      Xi->ValiderTransaction();
      niveaux.pop_back();
    } else if (!niveaux.empty()) {
      Xi->AnnulerTransaction();
      reference = niveaux.back();
      niveaux.pop_back();
    }
    verifier();
    if (HasFatalFailure())
      FAIL() << "au pas " << pas;
  }
}

}  // namespace
