// Columns moved by the user in a selection list, grouping columns that keep the lead, and the group rows that a
// content over a display table shows: their text, their check, and their arrow under the mouse.
// The grid is driven with the mouse as the user drives it.

#include "listes/selection/ZvListeSelec.h"

#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "listes/selection/ZvSelecAff.h"
#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/SourisEssai.h"

#include "LigneArbreEssai.h"
#include "SelectionEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TypeOptionListeSelec;

class TEssaiColonnesDeplacees : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 460, 240);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({0, 1, 2}, {100, 100, 100}, {}, {});
    FListe->SetNombreLignesFixes(1);
    FContenu->Etats = {TypeEtatCoche::cEtatDecoche, TypeEtatCoche::cEtatDecoche};
    FListe->OnColonnesModifiees = [this](TListeSelec*) { ++FModifications; };
    FListe->OnChangeCumuls = [this](TListeSelec*, const QList<Integer>& AColonnes) { FCumuls.append(AColonnes); };
  }
  void TearDown() override { FListe->DetacherContenu(); }
  void Montrer(TypeOptionsListeSelec AOptions, bool ACle = true) {
    FListe->GetListeChoix()->SetAvecBouton(TypeBoutonInterne::bCle, ACle);
    FFiche->Show();
    ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), AOptions));
    QApplication::processEvents();
  }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }
  QPoint Titre(Integer ACol) const {
    const TRect R = Grille()->CellRect(ACol, 0, false);
    return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  // The title of grid column ADe pressed, dragged over that of AVers and released there.
  void Glisser(Integer ADe, Integer AVers) {
    EnvoyerSouris(Grille(), QEvent::MouseMove, Titre(ADe), Qt::NoButton);
    EnvoyerSouris(Grille(), QEvent::MouseButtonPress, Titre(ADe));
    EnvoyerSouris(Grille(), QEvent::MouseMove, Titre(AVers));
    EnvoyerSouris(Grille(), QEvent::MouseButtonRelease, Titre(AVers));
  }
  // The content columns in the grid's order, the check column as -1.
  QList<Integer> OrdreGrille() const {
    QList<Integer> Ordre;
    for (Integer Col = 0; Col < Grille()->ColCount(); ++Col)
      Ordre.append(FListe->ColonneContenu(Col));
    return Ordre;
  }

  TPossede<TContenuEssai> FContenu{Creer<TContenuEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
  Integer FModifications = 0;
  QList<QList<Integer>> FCumuls;
};

// Dragged by its title, a column takes the place where it is dropped: the grid and the list's order follow, and
// the list's users hear of it once.
TEST_F(TEssaiColonnesDeplacees, UnTitreGlisseDeplaceLaColonne) {
  Montrer({cSelecAvecColonnesManuelles});
  Glisser(0, 2);
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{1, 2, 0}));
  EXPECT_EQ(FListe->GetRangsColonnesVisibles(), (QList<Integer>{1, 2, 0}));
  EXPECT_EQ(FModifications, 1);
  EXPECT_TRUE(FCumuls.isEmpty()) << "aucune colonne ne regroupe";

  // The list keeps the order: its columns built again, behind a check column, come in it.
  ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), {cSelecAvecColonnesManuelles, cSelecAvecCheck}));
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{-1, 1, 2, 0}));
}

// Without the key button, or without manual columns, a drag on a title moves nothing; the check column neither
// moves nor takes another.
TEST_F(TEssaiColonnesDeplacees, DeplacementsRefuses) {
  struct Cas {
    TypeOptionsListeSelec Options;
    bool Cle;
    Integer De, Vers;
    QList<Integer> Ordre;
  };
  const Cas LCas[] = {
      {{cSelecAvecColonnesManuelles}, false, 0, 2, {0, 1, 2}},
      {{}, true, 0, 2, {0, 1, 2}},
      {{cSelecAvecColonnesManuelles, cSelecAvecCheck}, true, 0, 2, {-1, 0, 1, 2}},
      {{cSelecAvecColonnesManuelles, cSelecAvecCheck}, true, 2, 0, {-1, 0, 1, 2}},
      {{cSelecAvecColonnesManuelles, cSelecAvecCheck}, true, 3, 1, {-1, 2, 0, 1}},
  };
  for (const Cas& C : LCas) {
    FListe->InitialiserChoix({0, 1, 2}, {100, 100, 100}, {}, {});
    Montrer(C.Options, C.Cle);
    Glisser(C.De, C.Vers);
    EXPECT_EQ(OrdreGrille(), C.Ordre) << C.De << " vers " << C.Vers << " clé " << C.Cle;
  }
}

// Grouping columns keep the lead: another column cannot go before them; one of them may take the lead or
// leave it for the one that follows; the content hears the grouping columns in their new order.
TEST_F(TEssaiColonnesDeplacees, LesColonnesDeRegroupementGardentLaTete) {
  FListe->ColonnesCumulables = {0, 1};
  FListe->NombreCumulMax = 2;
  Montrer({cSelecAvecColonnesManuelles});
  EXPECT_EQ(FListe->GetListeChoix()->GetNombreNiveaux(), 2) << "les niveaux de regroupement donnés à la grille";
  FListe->SetNombreCumuls(1);
  EXPECT_EQ(FListe->GetColonnesCumulees(), QList<Integer>{0});

  Glisser(2, 0);
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{0, 1, 2})) << "une colonne qui ne regroupe pas reste après";
  EXPECT_EQ(FModifications, 0);

  Glisser(1, 0);
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{1, 0, 2}));
  Glisser(0, 2);
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{0, 2, 1})) << "la suivante regroupe : la première peut partir";
  EXPECT_EQ(FCumuls, (QList<QList<Integer>>{{1}, {0}}));
  Glisser(0, 2);
  EXPECT_EQ(OrdreGrille(), (QList<Integer>{0, 2, 1})) << "la suivante ne regroupe pas : la première reste";
  EXPECT_EQ(FModifications, 2);

  // The count of grouping columns stays within the record's bounds.
  FListe->SetNombreCumuls(5);
  EXPECT_EQ(FListe->GetNombreCumuls(), 2);
  FListe->AutoriserSansCumul = false;
  FListe->SetNombreCumuls(0);
  EXPECT_EQ(FListe->GetNombreCumuls(), 1);
}

// Group rows at level 1 of 2, drawn across the row, checked from their children.
class TTableGroupesEssai final : public TTableAff<LigneArbreEssai> {
  NORVIK_CLASSE(TTableGroupesEssai, TTableAff<LigneArbreEssai>);
  TTableGroupesEssai() : TTableAff(u"Rang"_s, u"Ref"_s, u"Pere"_s, u"Deploye"_s) {}

  TypeOptionsAffichageCumul GetOptionsAffichage(Cardinal, const LigneArbreEssai& ALigne) override {
    TypeOptionsAffichageCumul Options;
    if (ALigne.Groupe) Options.InitCumulLigne(ALigne.Deploye, Personnalise, 1, 2);
    return Options;
  }
  Integer Comparer(const LigneArbreEssai& A, const LigneArbreEssai& B) override { return A.Rang - B.Rang; }
  String GetTexte(Integer AColonne, const LigneArbreEssai& ALigne) override {
    return AColonne == 1 ? ALigne.Nom : ALigne.Detail;
  }

  // Group rows drawn by their columns, each its own cell.
  bool Personnalise = false;
};

// A group row's cells are one line that shows its first column.
class TContenuGroupesEssai final : public TContenuSelecAff<LigneArbreEssai> {
  NORVIK_CLASSE(TContenuGroupesEssai, TContenuSelecAff<LigneArbreEssai>);
  using TContenuSelecAff::TContenuSelecAff;

  bool GetOptionsAffichageCellule(TListeSelec*, Integer, const LigneArbreEssai& AContenu,
                                  TypeOptionsAffichageCellule& AOptions) override {
    if (AContenu.Groupe) AOptions.InitCumul(1, false);
    return true;
  }
};

class TEssaiLignesDeGroupe : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 300);
    FListe = new TListeSelec(FFiche.Get(), nullptr);
    FListe->SetParent(FFiche.Get());
    FListe->SetAlign(TAlign::alClient);
    FListe->InitialiserChoix({1, 2}, {100, 100}, {}, {});
    const Cardinal Groupe = Ajouter(u"Relais du lycée"_s, 0, 1, true);
    Ajouter(u"poste a"_s, Groupe, 2);
    Ajouter(u"poste b"_s, Groupe, 3);
  }
  void TearDown() override {
    FListe->DetacherContenu();
    FFiche = {};
  }
  Cardinal Ajouter(const String& ANom, Cardinal APere, Integer ARang, bool AGroupe = false) {
    LigneArbreEssai Nouvelle;
    Nouvelle.Ref = Cardinal(ARang);
    Nouvelle.Pere = APere;
    Nouvelle.Rang = ARang;
    Nouvelle.Nom = ANom;
    Nouvelle.Detail = u"détail "_s + ANom;
    Nouvelle.Groupe = AGroupe;
    return FTable->Ajouter(Nouvelle);
  }
  void Montrer(TypeOptionsListeSelec AOptions) {
    FFiche->Show();
    ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), AOptions));
    QApplication::processEvents();
  }
  TNorvikListe* Grille() const { return FListe->GetGrille(); }

  TTableGroupesEssai* FTable = new TTableGroupesEssai();
  TPossede<TContenuGroupesEssai> FContenu{Creer<TContenuGroupesEssai>(FTable)};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// The group row's line shows its first column's text, taken from the content for the row it stands on; its
// children show their own cells.
TEST_F(TEssaiLignesDeGroupe, LaLigneDeGroupeMontreSonTexte) {
  Montrer({});
  const QStringList Lignes = Grille()->ExporterLignes(u';', false, nullptr, -1, false);
  ASSERT_EQ(Lignes.size(), 3) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes[0].contains(u"Relais du lycée"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_FALSE(Lignes[0].contains(u"détail"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_EQ(Lignes[1], u"\"poste a\";\"détail poste a\""_s);
}

// A group row drawn by its columns paints each cell from the content, after the arrow on its first column.
TEST_F(TEssaiLignesDeGroupe, LigneDeGroupePeinteParSesColonnes) {
  FTable->Personnalise = true;
  Montrer({});
  const QStringList Lignes = Grille()->ExporterLignes(u';', false, nullptr, -1, false);
  ASSERT_EQ(Lignes.size(), 3) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes[0].contains(u"Relais du lycée"_s)) << Lignes.join(u'|').toStdString();
  EXPECT_TRUE(Lignes[0].contains(u"détail Relais du lycée"_s)) << Lignes.join(u'|').toStdString();
}

// On a list with checks the group row shows its check, in the large picture, in the state its children give it.
TEST_F(TEssaiLignesDeGroupe, LaLigneDeGroupeMontreSaCoche) {
  Montrer({cSelecAvecCheck});
  TypeInfoCumul Cumul;
  const Integer Row = Grille()->FixedRows();
  ASSERT_TRUE(Grille()->GetInfoCumulLigne(Row, Cumul));
  ASSERT_LT(Cumul.FLevel, Cumul.FLevelMax);
  TypeInfosCell Cellule;
  ASSERT_TRUE(Grille()->CompleterCellule(0, Cumul.NumeroArticle, Cumul, Cellule));
  EXPECT_EQ(Cellule.FDrawCell, TypeDrawCell::dwCoche);
  EXPECT_EQ(Cellule.FTypeCoche, TypeCocheSelec::csCocheVideAvecCadre);
  EXPECT_FALSE(Cellule.FCocheFille) << "la grande case d'une ligne de cumul";

  // Painted, the check cell of the group row is not the plain background any more.
  const TRect Coche = Grille()->CellRect(0, Row, false);
  Grille()->DessinerListe();
  const QImage Image = Grille()->Image();
  const QRgb Fond = Image.pixel(Coche.Left + 1, Coche.Top + 1);
  Integer Differents = 0;
  for (Integer X = Coche.Left; X < Coche.Right; ++X)
    for (Integer Y = Coche.Top; Y < Coche.Bottom; ++Y)
      Differents += Image.pixel(X, Y) != Fond;
  EXPECT_GT(Differents, 10);
}

// A click on the group row's arrow collapses it, a second one expands it again; on a list with checks too,
// whose check column makes the group editable.
TEST_F(TEssaiLignesDeGroupe, UnClicSurLaFlecheReplieLeGroupe) {
  for (const TypeOptionsListeSelec Options : {TypeOptionsListeSelec(), TypeOptionsListeSelec{cSelecAvecCheck}}) {
    Montrer(Options);
    const Integer Row = Grille()->FixedRows();
    const auto Deploye = [&] {
      TypeInfoCumul Cumul;
      EXPECT_TRUE(Grille()->GetInfoCumulLigne(Row, Cumul));
      return Cumul.FEstDeploye;
    };
    ASSERT_TRUE(Deploye());
    const TRect Ligne = Grille()->CellRect(0, Row, false);
    const QPoint Fleche(Grille()->GetEcart4() + Grille()->GetTailleFlecheCumul() / 2, (Ligne.Top + Ligne.Bottom) / 2);
    CliquerEn(Grille(), Fleche);
    EXPECT_FALSE(Deploye()) << Options.Contient(cSelecAvecCheck);
    CliquerEn(Grille(), Fleche);
    EXPECT_TRUE(Deploye()) << Options.Contient(cSelecAvecCheck);
  }
}

}  // namespace
