#include "listes/listes/grille/ColonnesGrille.h"

#include "listes/listes/grille/GrilleEssai.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// A column that counts its destructions.
class TColonneComptee final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneComptee, TAbstractInfoColonneBase);

public:
  TColonneComptee(const String& ANom, Integer ALargeur, Integer& ADestructions) : FDestructions(ADestructions) {
    CreateNom(ANom, ALargeur, String());
  }
  Integer CalculerLargeurDefaultAuDPI() override { return Largeur; }

protected:
  ~TColonneComptee() override { ++FDestructions; }

private:
  Integer& FDestructions;
};

}  // namespace

// The part over a bare grid whose own column part stays empty: the tables are this part's, the visible columns
// and the column count the grid's.
class TEssaiColonnesGrille : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetFixedCols(0);
    FColonnes.emplace(*FGrille, FProprietaire);
  }
  void TearDown() override {
    FColonnes.reset();
    TEssaiGrille::TearDown();
  }
  TColonneComptee* Ajouter(const String& ANom, Integer ALargeur, bool AAutorisee = true) {
    auto* const Colonne = new TColonneComptee(ANom, ALargeur, FDestructions);
    Colonne->Autorisee = AAutorisee;
    FColonnes->AjouterInfoColonne(Colonne);
    return Colonne;
  }
  String Ordre(const QList<TAbstractInfoColonneBase*>& AColonnes) const {
    QStringList Noms;
    for (const TAbstractInfoColonneBase* Colonne : AColonnes)
      Noms.append(Colonne->Nom);
    return Noms.join(u',');
  }

  Integer FDestructions = 0;
  std::optional<TColonnesGrille> FColonnes;
};

// Numbers by creation, an unauthorised column kept out of the grid, the grid's count and widths following, and
// every column freed with the part.
TEST_F(TEssaiColonnesGrille, TablesEtGrilleSuivent) {
  Ajouter(u"a"_s, 40);
  Ajouter(u"b"_s, 50, false);
  Ajouter(u"c"_s, 60);
  EXPECT_EQ(FColonnes->GetNombreInfosColonnes(), 3);
  EXPECT_EQ(FColonnes->GetNumeroColonne(u"c"_s), 3);
  EXPECT_EQ(Ordre(FColonnes->Colonnes()), u"a,b,c"_s);
  EXPECT_EQ(Ordre(FGrille->ColonnesVisibles()), u"a,c"_s);
  EXPECT_EQ(FColonnes->OrdreSaisieColonnes(), (QList<Integer>{1, 2, 3}));
  EXPECT_EQ(FGrille->ColCount(), 2);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 60);
  EXPECT_EQ(FColonnes->GetRangVisibleColonne(3), 2);
  EXPECT_EQ(FColonnes->GetRangVisibleColonne(2), 0);

  // Showing needs an authorised column; the width given to a shown column reaches the grid.
  FColonnes->SetColonneNumeroVisible(2, true);
  EXPECT_EQ(Ordre(FGrille->ColonnesVisibles()), u"a,c"_s);
  FColonnes->SetLargeurColonneNumero(1, 45);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(0), 45);

  // A width dragged on the grid goes back into its column.
  FGrille->SetColWidths(1, 70);
  FColonnes->ReporterLargeursColonnes();
  EXPECT_EQ(FColonnes->GetLargeurColonneNumero(3), 70);

  FColonnes.reset();
  EXPECT_EQ(FDestructions, 3);
  EXPECT_TRUE(FGrille->ColonnesVisibles().isEmpty());
}

// A visible column moved to another visible place takes its place among all the columns too; an impossible move
// changes nothing.
TEST_F(TEssaiColonnesGrille, DeplacementDUneColonneVisible) {
  struct Cas {
    Integer De, A;
    bool Deplacee;
    const char16_t* Visibles;
    const char16_t* Toutes;
  };
  const Cas Table[] = {
      {0, 2, true, u"c,d,a", u"b,c,d,a"}, {2, 0, true, u"d,a,c", u"d,a,b,c"}, {1, 1, false, nullptr, nullptr},
      {-1, 0, false, nullptr, nullptr},   {0, 3, false, nullptr, nullptr},
  };
  for (const Cas& LCas : Table) {
    FColonnes->SupprimerInfosColonnes();
    Ajouter(u"a"_s, 40);
    Ajouter(u"b"_s, 40, false);
    Ajouter(u"c"_s, 40);
    Ajouter(u"d"_s, 40);
    EXPECT_EQ(FColonnes->DeplacerColonneVisible(LCas.De, LCas.A), LCas.Deplacee) << LCas.De << "→" << LCas.A;
    EXPECT_EQ(Ordre(FGrille->ColonnesVisibles()), LCas.Deplacee ? String::fromUtf16(LCas.Visibles) : u"a,c,d"_s)
        << LCas.De << "→" << LCas.A;
    EXPECT_EQ(Ordre(FColonnes->Colonnes()), LCas.Deplacee ? String::fromUtf16(LCas.Toutes) : u"a,b,c,d"_s)
        << LCas.De << "→" << LCas.A;
  }
}

using TEssaiColonnesGrilleDeathTest = TEssaiColonnesGrille;

// A column given twice would be freed twice; none at all is a caller's bug.
TEST_F(TEssaiColonnesGrilleDeathTest, ColonneDonneeDeuxFoisOuAbsente) {
  TColonneComptee* const Colonne = Ajouter(u"a"_s, 40);
  EXPECT_DEATH(FColonnes->AjouterInfoColonne(Colonne), "contains");
  EXPECT_DEATH(FColonnes->AjouterInfoColonne(nullptr), "nullptr");
}
