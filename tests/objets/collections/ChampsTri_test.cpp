/*
 * Checks fields whose value the collection computes: a rank that follows a sort order, and a
 * boolean derived from other fields. The tests fill a TXi of Noeud, create a calculation, call
 * MettreAJour and read the articles back. A hook counts the modifications, which shows that
 * articles already holding the right value are not written again. The variants with a parent field
 * handle a parent before its children.
 */
#include "objets/collections/ChampsTri.h"

#include "objets/collections/Xi.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

namespace {

struct Noeud {
  String Nom;
  Cardinal Parent = 0;
  Cardinal Rang = 0;
  bool Visible = false;
  bool Cache = false;
};
BOOST_DESCRIBE_STRUCT(Noeud, (), (Nom, Parent, Rang, Visible, Cache))

class CompteModifications final : public THookXi {
  NORVIK_CLASSE(CompteModifications, THookXi);
  using THookXi::THookXi;
  Integer Nombre = 0;
  // Called for each article modified, so Nombre measures how many writes a MettreAJour really
  // makes.
  void ApresModification(Cardinal) override { ++Nombre; }
  TObject* DebuterTransaction() override { return nullptr; }
  void AnnulerTransaction(TObject*) override {}
  void ValiderTransaction(TObject*) override {}
};

class ChampsCalcules : public ::testing::Test {
protected:
  ChampsCalcules() { Xi->AjouterHook(Compte); }
  ~ChampsCalcules() override { Xi->Free(); }
  Noeud Lire(Cardinal ANumero) {
    Noeud N;
    Xi->Lire(ANumero, N);
    return N;
  }
  QList<Cardinal> Rangs() {
    QList<Cardinal> Rangs;
    for (const Cardinal Numero : Xi->GetNumerosArticles())
      Rangs.append(Lire(Numero).Rang);
    return Rangs;
  }
  static Integer ParNom(const Noeud& A, const Noeud& B, Integer) { return A.Nom.compare(B.Nom); }

  // Declared before Compte because members are initialised in order and the hook's creation needs
  // the collection.
  TXi<Noeud>* Xi = Creer<TXi<Noeud>>();
  CompteModifications* Compte = Creer<CompteModifications>(Xi);
};

TEST_F(ChampsCalcules, RangParNomEcritSeulementQuandIlFaut) {
  for (const char16_t* Nom : {u"c", u"a", u"b", u"a"})
    Xi->Ajouter(Noeud{String::fromUtf16(Nom)});
  const IRef<IChampTri> Champ = Xi->CreerChampTri(u"Rang"_s, &ParNom);
  Champ->MettreAJour();
  // Articles 1 to 4 are c, a, b, a. Sorted, they give 2, 4, 3, 1, the equal names staying in
  // number order, so article 1 has rank 4 and article 2 rank 1.
  EXPECT_EQ(Rangs(), (QList<Cardinal>{4, 1, 3, 2}));
  Compte->Nombre = 0;
  Champ->MettreAJour();
  EXPECT_EQ(Compte->Nombre, 0);
  // The new "0" takes the freed number 2 and sorts first, so the expected ranks are the same as
  // before although article 2 arrives with rank 0.
  Xi->SupprimerArticle(2);
  Xi->Ajouter(Noeud{u"0"_s});
  Champ->MettreAJour();
  EXPECT_EQ(Rangs(), (QList<Cardinal>{4, 1, 3, 2}));
  EXPECT_EQ(Lire(2).Nom, u"0"_s);
  // Creation fails both for a text field, which cannot hold a rank, and for a name that matches no
  // field.
  EXPECT_THROW(Xi->CreerChampTri(u"Nom"_s, &ParNom), EExceptionErreurCreationIndex);
  EXPECT_THROW(Xi->CreerChampTri(u"Absent"_s, &ParNom), EExceptionErreurCreationIndex);
}

TEST_F(ChampsCalcules, RangEnProfondeurDAbord) {
  // 2 "a" { 4 "z" }, 1 "b" { 3 "a" { 5 "c" } }
  Xi->Ajouter(Noeud{u"b"_s, 0});
  Xi->Ajouter(Noeud{u"a"_s, 0});
  Xi->Ajouter(Noeud{u"a"_s, 1});
  Xi->Ajouter(Noeud{u"z"_s, 2});
  Xi->Ajouter(Noeud{u"c"_s, 3});
  const IRef<IChampTri> Champ = Xi->CreerChampTriAvecParente(u"Rang"_s, u"Parent"_s, &ParNom);
  Champ->MettreAJour();
  // The walk visits 2, 4, 1, 3, 5: each parent, then its whole subtree, with siblings sorted by
  // name. Article 1 is third, hence the leading 3.
  EXPECT_EQ(Rangs(), (QList<Cardinal>{3, 1, 4, 2, 5}));
}

// A child numbered before its parent still sees its parent's value computed first.
TEST_F(ChampsCalcules, BooleenCalculeParentsDAbord) {
  Xi->Ajouter(Noeud{u"enfant"_s, 3});
  Xi->Ajouter(Noeud{u"petit"_s, 1});
  Xi->Ajouter(Noeud{u"racine"_s, 0, 0, false, true});
  const TInfoChamp* Visible = ChampNomme(Xi, u"Visible"_s);
  // A root, whose Parent is 0, takes its own Cache; a child takes the Visible already stored in
  // its parent. The result therefore depends on the order of calculation.
  const auto Calcul = [this](Cardinal, const void* AContenu) {
    const Noeud& N = *static_cast<const Noeud*>(AContenu);
    return N.Parent == 0 ? N.Cache : Lire(N.Parent).Visible;
  };
  const IRef<IMajChampBool> AvecParente =
      CreerCalculChampBoolAvecParente(Xi, Visible, ChampNomme(Xi, u"Parent"_s), Calcul);
  AvecParente->MettreAJour();
  EXPECT_TRUE(Lire(1).Visible && Lire(2).Visible && Lire(3).Visible);

  // The root still shows Visible true while its Cache now asks for false. In number order, 1 and 2
  // read the old true and stay unchanged, then 3 turns false: a single write.
  Xi->Modifier(3, Noeud{u"racine"_s, 0, 0, true, false});
  Compte->Nombre = 0;
  CreerCalculChampBool(Xi, Visible, Calcul)->MettreAJour();
  EXPECT_EQ(Compte->Nombre, 1) << "sans parenté, l'enfant est calculé avant sa racine";
  EXPECT_FALSE(Lire(3).Visible);
  EXPECT_TRUE(Lire(1).Visible);
  AvecParente->MettreAJour();
  EXPECT_FALSE(Lire(1).Visible || Lire(2).Visible);
  // Rang is a Cardinal, and this calculation accepts only a boolean field.
  EXPECT_THROW(CreerCalculChampBool(Xi, ChampNomme(Xi, u"Rang"_s), Calcul), EExceptionErreurCreationIndex);
}

}  // namespace
