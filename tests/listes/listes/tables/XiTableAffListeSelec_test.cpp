/*
 * Exercises a table of selectable rows whose order, visibility and groups are decided by a
 * separate behaviour object. The fixture links the two both ways: the table receives TComportement
 * through SetTableAff, and TComportement goes back to the table for the base visibility and the
 * row contents. Fields are declared by name on each side, and the behaviour receives rows as
 * untyped pointers. The tests ask for ranks after ValiderModifications or DeployerLigne.
 */
#include "listes/listes/tables/XiTableAffListeSelec.h"

#include "listes/listes/tables/Type_ListeSelec.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

#include <boost/describe/class.hpp>

namespace {

struct Serveur {
  Cardinal Ref = 0;
  Cardinal Pere = 0;
  bool Deploye = false;
  Integer Ordre = 0;
  Cardinal ValeurTri = 0;
  bool Visible = false;
};
// Makes the members available by name; the strings declared in the fixture have to match this list
// for a field to be bound.
BOOST_DESCRIBE_STRUCT(Serveur, (), (Ref, Pere, Deploye, Ordre, ValeurTri, Visible))

// Rows by Ordre, every row selectable when asked, groups from options.
class TComportement final : public TTableAff_ {
  NORVIK_CLASSE(TComportement, TTableAff_);
  bool EstLigneVisible(Cardinal ANumero) override { return Table->EstLigneVisibleBase(ANumero); }
  Integer ComparerDeuxLignes(const void* A, const void* B) override {
    // The table holds Serveur records, which makes the casts valid; a negative difference puts A
    // first.
    return static_cast<const Serveur*>(A)->Ordre - static_cast<const Serveur*>(B)->Ordre;
  }
  bool EstAffichable(const void*) override { return true; }
  bool EstDeployable(Cardinal, const void*) override { return true; }
  void ApresDeploiement(Cardinal, const void*, bool) override {}
  bool GetInfosCumul(Cardinal ANumero, TypeInfoCumul& AInfosCumul) override {
    CompleterInfosCumulDepuisOptions(Table, AInfosCumul, ANumero, Table->ContenuNumero(ANumero), Options);
    return true;
  }
  void ConstruireInfosCumul(TypeInfoCumul&, Cardinal, const void*) override {}
  bool EstSelectionnable(const void*) override { return Selectionnable; }

  TXiTableAffListeSelec_* Table = nullptr;
  TypeOptionsAffichageCumul Options;
  bool Selectionnable = false;
};

class TablesSelection : public ::testing::Test {
protected:
  TablesSelection() {
    Table->DeclarerChampsTechniques(u"Pere"_s, String(), String(), u"Deploye"_s, u"ValeurTri"_s, u"Visible"_s);
    Comportement->Table = Table.Get();
    Comportement->DeclarerChampsTableAff(u"Deploye"_s, {u"Ref"_s}, 0, u"Pere"_s, u"Visible"_s, Table.Get());
    Table->SetTableAff(Comportement.Get());
  }

  TPossede<TXiTableAffListeSelec<Serveur>> Table{Creer<TXiTableAffListeSelec<Serveur>>()};
  TPossede<TComportement> Comportement{new TComportement()};
};

TEST_F(TablesSelection, GroupesDepuisLesOptions) {
  const Cardinal P = Table->Ajouter(Serveur{7, 0, false, 2});
  const Cardinal Seul = Table->Ajouter(Serveur{8, 0, false, 1});
  // Pere holds the number that Ajouter returned for P, not P's Ref of 7.
  const Cardinal F = Table->Ajouter(Serveur{9, P, false, 3});
  Comportement->Options.InitCumulLigne(true, true, 1, 1);
  TypeInfoCumul Cumul;
  ASSERT_TRUE(Table->GetInfosCumul(Seul, Cumul));
  EXPECT_FALSE(Cumul.FEstDeploye) << "sans enfant, jamais déployée";
  EXPECT_TRUE(Cumul.OptionsCumul.EstVide());
  EXPECT_EQ(Cumul.FLevel, 1);
  EXPECT_EQ(Cumul.FLevelMax, 2);
  EXPECT_EQ(Cumul.DessinCumul, TypeDessinCumul::dcLigneCustom);
  Comportement->Selectionnable = true;
  // P has a child, and its group comes back deployed although its record was added with Deploye
  // false. The selectable option appears because the flag was just set.
  ASSERT_TRUE(Table->GetInfosCumul(P, Cumul));
  EXPECT_TRUE(Cumul.FEstDeploye);
  EXPECT_EQ(Cumul.OptionsCumul, (TypeOptionsCumul{TypeOptionCumul::ocDeployable, TypeOptionCumul::ocSelectionnable}));
  Table->ValiderModifications();
  // Ordre 1 puts Seul before P; F lies under the folded P and takes no rank, hence two rows until
  // P is deployed.
  EXPECT_EQ(Table->GetNumeroAuRang(1), Seul);
  EXPECT_EQ(Table->GetNombreLignesTriees(), 2);
  QList<Cardinal> Modifies;
  EXPECT_TRUE(Table->DeployerLigne(P, true, 0, Modifies));
  EXPECT_EQ(Table->GetRangDuNumero(F), 3);
  EXPECT_EQ(Comportement->LireNumeroRef(Table->ContenuNumero(F)), 9u);
  EXPECT_EQ(Comportement->LireNumeroParent(Table->ContenuNumero(F)), P);
  EXPECT_FALSE(Table->ToutEstDeploye()) << "les lignes sans enfant restent repliées";
  EXPECT_FALSE(Table->EstVide());
  Table->Vider();
  EXPECT_TRUE(Table->EstVide());
}

TEST_F(TablesSelection, CleAPlusieursChampsNonLiee) {
  const Cardinal N = Table->Ajouter(Serveur{5});
  // Replaces the fixture's declaration with an unknown name, a key of two fields and a bool as
  // parent. Ref is 5, so reading 0 shows that the two-field key is not read.
  Comportement->DeclarerChampsTableAff(u"Absent"_s, {u"Ref"_s, u"Pere"_s}, 1, u"Deploye"_s, u"Ref"_s, Table.Get());
  EXPECT_EQ(Comportement->LireNumeroRef(Table->ContenuNumero(N)), 0u);
  EXPECT_EQ(Comportement->LireNumeroParent(Table->ContenuNumero(N)), 0u);
  EXPECT_FALSE(Comportement->EstDeployeArticle(Table->ContenuNumero(N)));
  // With equal first values, the second decides the order.
  EXPECT_LT(TypeCoordListeSelec::Create(1, 2), TypeCoordListeSelec::Create(1, 3));
}

}  // namespace
