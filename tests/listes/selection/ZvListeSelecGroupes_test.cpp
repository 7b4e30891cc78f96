// Columns moved by the user in a selection list, grouping columns that keep the lead, and the group rows that a
// content over a display table shows: their text, their merged cells, their check, and their arrow under the
// mouse, which collapses them.
// The grid is driven with the mouse as the user drives it.

#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/selection/ZvListeSelec.h"

#include "listes/listes/cache/ImplGestionCacheImages.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/selection/ContenuSelec.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "listes/selection/ZvSelecAff.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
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
    const TRect R = Grille()->Geometrie().CellRect(ACol, 0, false);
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

// Group rows at level 1 of 2, drawn across the row, checked from their children; the rows of a collapsed group
// are hidden.
class TTableGroupesEssai final : public TTableAff<LigneArbreEssai> {
  NORVIK_CLASSE(TTableGroupesEssai, TTableAff<LigneArbreEssai>);
  TTableGroupesEssai() : TTableAff(u"Rang"_s, u"Ref"_s, u"Pere"_s, u"Deploye"_s, u"Visible"_s) {}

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

// A group row's cells are one line, merged over the row, that shows its first column; the content notes which
// checks the list asks to draw and where the cells of each row were painted.
class TContenuGroupesEssai final : public TContenuSelecAff<LigneArbreEssai> {
  NORVIK_CLASSE(TContenuGroupesEssai, TContenuSelecAff<LigneArbreEssai>);
  using TContenuSelecAff::TContenuSelecAff;

  bool GetOptionsAffichageCellule(TListeSelec*, Integer, const LigneArbreEssai& AContenu,
                                  TypeOptionsAffichageCellule& AOptions) override {
    if (AContenu.Groupe) AOptions.InitCumul(1, false);
    if (CellulesSeparees) AOptions.FusionLigneEntiere = false;
    return true;
  }
  bool AutoriserDessinCoche(const LigneArbreEssai& AContenu) override {
    CochesDemandees.append(AContenu.Nom);
    return !(AContenu.Groupe && SansCocheGroupe);
  }
  void Dessiner(TListeSelec*, Cardinal, const LigneArbreEssai&, Integer AColonne, Integer ALigne,
                const TypeOptionsAffichageCellule&, TCanvas&, const TRect& ARect) override {
    Dessins.insert({AColonne, ALigne}, ARect);
  }

  bool CellulesSeparees = false;
  bool SansCocheGroupe = false;
  QStringList CochesDemandees;
  QHash<std::pair<Integer, Integer>, TRect> Dessins;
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
    // The check pictures come from the cache of pictures.
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IGestionCacheImages::IID}, IRef<IGestionCacheImages>(::Creer<TGestionCacheImages>(false, false)));
    FListe->InitialiserChoix({1, 2}, {100, 100}, {}, {});
    const Cardinal Groupe = Ajouter(u"Relais du lycée"_s, 0, 1, true);
    Ajouter(u"poste a"_s, Groupe, 2);
    Ajouter(u"poste b"_s, Groupe, 3);
  }
  void TearDown() override {
    FListe->DetacherContenu();
    FFiche = {};
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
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
  QStringList Lignes() const { return Grille()->Export().ExporterLignes(u';', false, nullptr, -1, false); }
  // The pixels of a cell as last painted.
  QImage Peinture(Integer ACol, Integer ARow) const {
    Grille()->Peinture().DessinerListe();
    const TRect R = Grille()->Geometrie().CellRect(ACol, ARow, false);
    return Grille()->Image().copy(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
  }
  static Integer PixelsDifferents(const QImage& AImage) {
    Integer Differents = 0;
    for (Integer X = 0; X < AImage.width(); ++X)
      for (Integer Y = 0; Y < AImage.height(); ++Y)
        Differents += AImage.pixel(X, Y) != AImage.pixel(1, 1);
    return Differents;
  }

  TTableGroupesEssai* FTable = new TTableGroupesEssai();
  TPossede<TContenuGroupesEssai> FContenu{Creer<TContenuGroupesEssai>(FTable)};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// The group row's line shows its first column's text, taken from the content for the row it stands on; its
// children show their own cells.
TEST_F(TEssaiLignesDeGroupe, LaLigneDeGroupeMontreSonTexte) {
  Montrer({});
  const QStringList Exportees = Lignes();
  ASSERT_EQ(Exportees.size(), 3) << Exportees.join(u'|').toStdString();
  EXPECT_TRUE(Exportees[0].contains(u"Relais du lycée"_s)) << Exportees.join(u'|').toStdString();
  EXPECT_FALSE(Exportees[0].contains(u"détail"_s)) << Exportees.join(u'|').toStdString();
  EXPECT_EQ(Exportees[1], u"\"poste a\";\"détail poste a\""_s);
}

// A group row drawn by its columns, not merged, paints each cell from the content, after the arrow on its first
// column.
TEST_F(TEssaiLignesDeGroupe, LigneDeGroupePeinteParSesColonnes) {
  FTable->Personnalise = true;
  FContenu->CellulesSeparees = true;
  Montrer({});
  const QStringList Exportees = Lignes();
  ASSERT_EQ(Exportees.size(), 3) << Exportees.join(u'|').toStdString();
  EXPECT_TRUE(Exportees[0].contains(u"Relais du lycée"_s)) << Exportees.join(u'|').toStdString();
  EXPECT_TRUE(Exportees[0].contains(u"détail Relais du lycée"_s)) << Exportees.join(u'|').toStdString();
}

// Merged, the cells of a group row drawn by its columns paint the merge with its first column's content, from
// whichever cell the grid paints, and leave the arrow where it is; the merge's text is copied once.
TEST_F(TEssaiLignesDeGroupe, LigneDeGroupePersonnaliseeFusionnee) {
  FTable->Personnalise = true;
  Montrer({});
  const Integer Row = Grille()->FixedRows();
  FContenu->Dessins.clear();
  Grille()->Peinture().DessinerListe();
  const TRect Fusion = Grille()->Geometrie().GetRectBloc(0, Row, 1, Row, false);
  ASSERT_TRUE(FContenu->Dessins.contains({1, 0}));
  const TRect Peinte = FContenu->Dessins.value({1, 0});
  EXPECT_EQ(Peinte.Right, Fusion.Right) << "la fusion couvre les deux colonnes";
  EXPECT_GT(Peinte.Left, Fusion.Left + Grille()->DessinCellule().GetTailleFlecheCumul()) << "après la flèche";
  EXPECT_FALSE(FContenu->Dessins.contains({2, 0})) << "la deuxième colonne peint le contenu de la première";
  EXPECT_EQ(FContenu->Dessins.value({2, 1}), Grille()->Geometrie().CellRect(1, Row + 1, false))
      << "les lignes filles à part";

  const QStringList Exportees = Lignes();
  ASSERT_EQ(Exportees.size(), 3) << Exportees.join(u'|').toStdString();
  EXPECT_EQ(Exportees[0].count(u"Relais du lycée"_s), 1) << Exportees.join(u'|').toStdString();
  EXPECT_FALSE(Exportees[0].contains(u"détail"_s)) << Exportees.join(u'|').toStdString();
}

// On a list with checks the group row shows its check, in the large picture, in the state its children give it;
// the content is asked before it is drawn, as for its children, and may leave it out.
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
  FContenu->CochesDemandees.clear();
  EXPECT_GT(PixelsDifferents(Peinture(0, Row)), 10);
  EXPECT_TRUE(FContenu->CochesDemandees.contains(u"Relais du lycée"_s))
      << FContenu->CochesDemandees.join(u'|').toStdString();
  EXPECT_TRUE(FContenu->CochesDemandees.contains(u"poste a"_s)) << FContenu->CochesDemandees.join(u'|').toStdString();

  FContenu->SansCocheGroupe = true;
  EXPECT_EQ(PixelsDifferents(Peinture(0, Row)), 0) << "le contenu refuse la case de la ligne de groupe";
  EXPECT_GT(PixelsDifferents(Peinture(0, Row + 1)), 10) << "celle d'une ligne fille reste";
}

// A click on the group row's arrow collapses it and hides its rows, a second one expands it again; on a list
// with checks, the arrow comes after the check column: the group's check box stays whole and takes its own
// clicks.
TEST_F(TEssaiLignesDeGroupe, UnClicSurLaFlecheReplieLeGroupe) {
  for (const bool AvecCheck : {false, true}) {
    SCOPED_TRACE(AvecCheck ? "avec cases à cocher" : "sans case à cocher");
    Montrer(AvecCheck ? TypeOptionsListeSelec{cSelecAvecCheck} : TypeOptionsListeSelec());
    const Integer Row = Grille()->FixedRows();
    const auto Deploye = [&] {
      TypeInfoCumul Cumul;
      EXPECT_TRUE(Grille()->GetInfoCumulLigne(Row, Cumul));
      return Cumul.FEstDeploye;
    };
    const auto LignesDeDonnees = [&] { return Grille()->RowCount() - Row; };
    ASSERT_TRUE(Deploye());
    ASSERT_EQ(LignesDeDonnees(), 3);
    const TRect Ligne = Grille()->Geometrie().CellRect(0, Row, false);
    const Integer DebutLigne = AvecCheck ? Grille()->Geometrie().CellRect(1, Row, false).Left : 0;
    const QPoint Fleche(DebutLigne + Grille()->GetEcart4() + Grille()->DessinCellule().GetTailleFlecheCumul() / 2,
                        (Ligne.Top + Ligne.Bottom) / 2);
    const QImage CocheDeploye = AvecCheck ? Peinture(0, Row) : QImage();

    CliquerEn(Grille(), Fleche);
    EXPECT_FALSE(Deploye());
    EXPECT_EQ(LignesDeDonnees(), 1) << "les lignes du groupe replié sont cachées";
    EXPECT_EQ(FListe->GetNbLignes(), 1);
    EXPECT_EQ(Lignes().size(), 1) << Lignes().join(u'|').toStdString();
    if (AvecCheck) {
      EXPECT_EQ(Peinture(0, Row), CocheDeploye) << "la flèche ne couvre pas la case";
    }

    CliquerEn(Grille(), Fleche);
    EXPECT_TRUE(Deploye());
    EXPECT_EQ(LignesDeDonnees(), 3);
    EXPECT_TRUE(Lignes().value(2).endsWith(u"\"poste b\";\"détail poste b\""_s)) << Lignes().join(u'|').toStdString();
    if (!AvecCheck) continue;

    // The middle of the check box checks the group and its rows; the group stays deployed.
    const TRect Coche = Grille()->Geometrie().CellRect(0, Row, false);
    CliquerEn(Grille(), QPoint((Coche.Left + Coche.Right) / 2, (Coche.Top + Coche.Bottom) / 2));
    EXPECT_TRUE(Deploye());
    EXPECT_EQ(FListe->GetEtatCoche(1), TypeEtatCoche::cEtatCoche);
    EXPECT_EQ(FListe->GetEtatCoche(2), TypeEtatCoche::cEtatCoche);
  }
}

}  // namespace
