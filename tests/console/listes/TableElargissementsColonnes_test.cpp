// Sharing a list's free width among chosen columns by weight and cap.

#include "console/listes/TableElargissementsColonnes.h"

#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/ProprietaireGrille.h"
#include "support/ApplicationWidgets.h"

namespace {

class TColonneLargeur final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneLargeur, TAbstractInfoColonneBase);

public:
  Integer CalculerLargeurDefaultAuDPI() override { return 40; }
};

class TProprietaireSimple final : public TProprietaireGrille {};

// Columns a, b, c of 40 pixels; c hidden.
class TEssaiElargissement : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FGrille = new TNorvikListe(nullptr, FProprietaire);
    for (const char16_t* Nom : {u"a", u"b", u"c"}) {
      auto* const Colonne = new TColonneLargeur;
      Colonne->CreateNom(QString::fromUtf16(Nom), 40, String());
      FGrille->ColonnesGrille().AjouterInfoColonne(Colonne);
      FGrille->SetLargeurColonne(QString::fromUtf16(Nom), 40);
    }
    FGrille->ColonnesGrille().SetColonneVisible(u"c"_s, false);
  }
  void TearDown() override { FGrille->Free(); }
  String Largeurs() const {
    return u"%1,%2"_s.arg(FGrille->GetLargeurColonne(u"a"_s) - 40).arg(FGrille->GetLargeurColonne(u"b"_s) - 40);
  }

  TProprietaireSimple FProprietaire;
  TNorvikListe* FGrille = nullptr;
};

}  // namespace

TEST_F(TEssaiElargissement, PartsSelonPoidsEtMaximum) {
  struct Cas {
    std::vector<TypeElargissementColonne> Colonnes;
    Integer Donne;
    String Attendu;
  };
  // The capped column is served first; a hidden column neither gets nor counts; a zero weight is ignored.
  const Cas LCas[] = {
      {{{u"a"_s, 1, 0}, {u"b"_s, 1, 20}}, 100, u"80,20"_s}, {{{u"a"_s, 1, 0}, {u"b"_s, 2, 0}}, 100, u"33,67"_s},
      {{{u"a"_s, 1, 0}, {u"c"_s, 5, 0}}, 100, u"100,0"_s},  {{{u"a"_s, 1, 10}, {u"b"_s, 1, 20}}, 30, u"10,20"_s},
      {{{u"a"_s, 0, 0}, {u"c"_s, 1, 0}}, 0, u"0,0"_s},
  };
  for (const Cas& C : LCas) {
    for (const char16_t* Nom : {u"a", u"b"})
      FGrille->SetLargeurColonne(QString::fromUtf16(Nom), 40);
    TTableElargissementsColonnes Table;
    for (const TypeElargissementColonne& Colonne : C.Colonnes)
      Table.DefinirElargissement(Colonne.Nom, Colonne.Coeff, Colonne.Maximum);
    EXPECT_EQ(Table.Elargir(*FGrille, 100), C.Donne) << C.Attendu.toStdString();
    EXPECT_EQ(Largeurs(), C.Attendu);
  }
}

// A list narrower than its columns takes the widening ones down to the grid's minimum and no further: the
// width kept is the one drawn, so that widening the list again widens them from there.
TEST_F(TEssaiElargissement, EspaceNegatifBorneAuMinimum) {
  const Integer Minimum = FGrille->DefaultMinColWidth();
  TTableElargissementsColonnes Table;
  Table.DefinirElargissement(u"a"_s, 1, 0);
  Table.DefinirElargissement(u"b"_s, 1, 0);
  EXPECT_EQ(Table.Elargir(*FGrille, -200), 2 * (Minimum - 40));
  EXPECT_EQ(FGrille->GetLargeurColonne(u"a"_s), Minimum);
  EXPECT_EQ(FGrille->GetLargeurColonne(u"b"_s), Minimum);
  EXPECT_EQ(Table.Elargir(*FGrille, 100), 100);
  EXPECT_EQ(Largeurs(), u"%1,%1"_s.arg(Minimum + 50 - 40));
}
