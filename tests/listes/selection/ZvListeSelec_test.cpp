// The selection list against a content and a host of the test: its check model, its binding and validation,
// its columns and sizes, and the user's clicks, keys and typing.

#include "listes/selection/ZvListeSelec.h"

#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/selection/InfoColonneListeSelec.h"
#include "plateforme/Possession.h"

#include "SelectionEssai.h"
#include "support/ApplicationWidgets.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

namespace {

using enum TypeEtatCoche;
using enum TypeOptionListeSelec;

// Each test drives one list, placed on a form, whose content and host are scripted objects of the
// test. Most tests bind it through Lier, then call the list's handlers directly and read its
// state, the content's records or the host's Journal. Members are destroyed in reverse order of
// declaration, so FFiche goes before the host and the content that the list was given; keep
// FContenu and FHote declared above it.
class TEssaiListeSelec : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 400, 300);
    // FListe is a plain pointer that the fixture does not delete; the form is passed as its owner,
    // so it must not be used once FFiche is gone.
    FListe = new TListeSelec(FFiche.Get(), FHote.Get());
    FListe->SetParent(FFiche.Get());
  }
  // Rows of these initial states, bound with the options.
  bool Lier(QList<TypeEtatCoche> AEtats, TypeOptionsListeSelec AOptions) {
    // The states go in before the binding, because the list takes its rows from the content during
    // SetContenu. The result is that of SetContenu, false when the content's Remplir answers true,
    // as LiaisonsEtRemplissage shows.
    FContenu->Etats = std::move(AEtats);
    return FListe->SetContenu(FContenu.Get(), AOptions);
  }
  // A click in the middle of a grid cell, as the grid reports it.
  void Cliquer(Integer ACol, Integer ARow, TShiftState AShift = {}) {
    // The handler is called directly with the centre of the cell, without a mouse event, so the
    // form need not be shown. ARow is a grid row: pass a data row through Ligne, or 0 for the
    // title when there is a fixed row.
    const TRect Rect = FListe->GetGrille()->Geometrie().CellRect(ACol, ARow, false);
    FListe->ListeChoixMouseDown(TMouseButton::mbLeft, AShift, (Rect.Left + Rect.Right) / 2,
                                (Rect.Top + Rect.Bottom) / 2);
  }
  // Converts a data row into a grid row by skipping the fixed rows: with one fixed row, data row 0
  // is grid row 1. Ligne(-1) is the row just above the first data row, where LigneDeCreationEtHote
  // presses the creation row.
  Integer Ligne(Integer ADonnee) const { return ADonnee + FListe->GetGrille()->FixedRows(); }

  TPossede<TContenuEssai> FContenu{Creer<TContenuEssai>()};
  IRef<THoteEssai> FHote{Creer<THoteEssai>()};
  TPossede<TForm> FFiche;
  TListeSelec* FListe = nullptr;
};

// SetOptions may store something other than what it is given. With checks and no pencil, multiple
// selection is replaced by cSelecSansColorierSelection; adding cSelecEditableCrayon keeps it as
// asked.
TEST_F(TEssaiListeSelec, OptionsSelonLesCoches) {
  struct Cas {
    TypeOptionsListeSelec Donnees;
    TypeOptionsListeSelec Attendues;
    bool ParGrille;
  };
  // In these cases SelectionParGrille is true when checks and the pencil come together, whether or
  // not multiple selection is asked for, and false for checks without the pencil or for multiple
  // selection alone.
  const Cas LCas[] = {
      {{cSelecAvecCheck, cSelecAvecMultiSelection}, {cSelecAvecCheck, cSelecSansColorierSelection}, false},
      {{cSelecAvecCheck, cSelecEditableCrayon}, {cSelecAvecCheck, cSelecEditableCrayon}, true},
      {{cSelecAvecCheck, cSelecEditableCrayon, cSelecAvecMultiSelection},
       {cSelecAvecCheck, cSelecEditableCrayon, cSelecAvecMultiSelection},
       true},
      {{cSelecAvecMultiSelection}, {cSelecAvecMultiSelection}, false},
  };
  for (const Cas& C : LCas) {
    FListe->SetOptions(C.Donnees);
    EXPECT_EQ(FListe->GetOptions(), C.Attendues);
    EXPECT_EQ(FListe->SelectionParGrille(), C.ParGrille);
  }
}

// The three readings of "checked" and where each user deviation goes.
TEST_F(TEssaiListeSelec, ModeleDesCoches) {
  // Rows 0 to 3 start unchecked, checked, mixed and pseudo-checked. GetIndicesLignesCochees keeps
  // the plainly checked row 1, while GetLignesDEtatsCoches returns the rows of whichever states it
  // is asked for.
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatCoche, cEtatMixte, cEtatPseudoCoche}, {cSelecAvecCheck}));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{1}));
  EXPECT_EQ(FListe->GetLignesDEtatsCoches({cEtatMixte, cEtatPseudoCoche}), (QList<Integer>{2, 3}));

  // Unchecking the mixed row 2 is recorded as a deviation in the unchecked set. The same call on
  // the pseudo-checked row 3 has no effect: its state stays, and it does not enter the set.
  FListe->SetEtatCoche(2, cEtatDecoche, 2, false);
  FListe->SetEtatCoche(3, cEtatDecoche, 2, false);
  EXPECT_EQ(FListe->GetEnsembleDecoches().GetCopieTableau(), (QList<Integer>{2}));
  EXPECT_EQ(FListe->GetEtatCoche(3), cEtatPseudoCoche);
  // With row 1 unchecked no plainly checked row remains, yet AuMoinsUneLigneCochee still answers
  // true because of row 3. The two readings are therefore not interchangeable.
  FListe->SetEtatCoche(1, cEtatDecoche, 2, false);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>());
  EXPECT_TRUE(FListe->AuMoinsUneLigneCochee()) << "la ligne pseudo-cochée compte";
  // Row 0 was unchecked at first, so checking it goes to the checked set. Row -1, which is no data
  // row, reads as mixed instead of failing.
  FListe->SetEtatCoche(0, cEtatCoche, 2, false);
  EXPECT_EQ(FListe->GetEnsembleCoches().GetCopieTableau(), (QList<Integer>{0}));
  EXPECT_EQ(FListe->GetEtatCoche(-1), cEtatMixte);
}

// The caption counts the pseudo-checked row that GetIndicesLignesCochees leaves out; a content's provider wins.
TEST_F(TEssaiListeSelec, LibelleDeSelection) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatPseudoCoche, cEtatCoche}, {cSelecAvecCheck}));
  // The reference stays valid across the rebinding below, since the label belongs to the list and
  // not to the content. AfficherInfos has to be called before each reading to bring the caption up
  // to date.
  TInfosLibelle& Libelle = FListe->GetListeChoix()->GetLibelleSelection();
  FListe->GetListeChoix()->AfficherInfos();
  EXPECT_EQ(Libelle.Caption(), u"2"_s);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{2}));

  const TPossede<TContenuEssai> Autre(Creer<TContenuEssai>());
  Autre->Etats = {cEtatDecoche};
  Autre->FournisseurLibelleSelection = [] { return u"Aucun relais"_s; };
  ASSERT_TRUE(FListe->SetContenu(Autre.Get(), {cSelecAvecCheck}));
  FListe->GetListeChoix()->AfficherInfos();
  EXPECT_EQ(Libelle.Caption(), u"Aucun relais"_s);
  // Autre is local and dies at the end of this test, before the list does, so the list must let go
  // of it here.
  FListe->DetacherContenu();
}

// A freshly bound list has nothing to validate until a check changes. Read-only then takes
// precedence over that change.
TEST_F(TEssaiListeSelec, ValidableApresUnChangement) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck}));
  EXPECT_FALSE(FListe->EstValidable());
  FListe->SetLignesCochees({1});
  EXPECT_TRUE(FListe->EstValidable());
  FListe->SetOptions({cSelecAvecCheck, cSelecLectureSeule});
  EXPECT_FALSE(FListe->EstValidable());
  // Two options pull in opposite directions here: with no row checked,
  // cSelecSelectionVideNonValidable wins over cSelecToujoursValidable.
  FListe->SetOptions({cSelecAvecCheck, cSelecToujoursValidable, cSelecSelectionVideNonValidable});
  FListe->SetLignesCochees({});
  EXPECT_FALSE(FListe->EstValidable());
}

// Each answer of the content's Valider and Remplir, as the host hears it.
TEST_F(TEssaiListeSelec, FinDeValidation) {
  struct Cas {
    bool Valider;
    bool Remplir;
    TypeEtatValidation Etat;
  };
  // Valider answering true ends in cValidationOk, whatever Remplir would say. When it answers
  // false, the list turns to Remplir: true gives cValidationAbort, false gives cValidationDebut.
  for (const Cas& C :
       {Cas{true, false, TypeEtatValidation::cValidationOk}, Cas{false, true, TypeEtatValidation::cValidationAbort},
        Cas{false, false, TypeEtatValidation::cValidationDebut}}) {
    ASSERT_TRUE(Lier({cEtatDecoche}, {cSelecAvecCheck}));
    FContenu->ReponseValider = C.Valider;
    FContenu->ReponseRemplir = C.Remplir;
    // Cleared after the binding, so that the last entry read below can come from nothing but
    // Valider.
    FHote->Journal.clear();
    FListe->Valider();
    EXPECT_EQ(FHote->Journal.last(), u"validation %1"_s.arg(Integer(C.Etat)));
    // Reset before the next turn, because a Remplir that answers true would make the binding at
    // the top of the loop fail.
    FContenu->ReponseRemplir = false;
  }
  // With cSelecEditionPure, Valider leaves the host without any message, not even a refusal.
  FListe->SetOptions({cSelecAvecCheck, cSelecEditionPure});
  FHote->Journal.clear();
  FListe->Valider();
  EXPECT_TRUE(FHote->Journal.isEmpty());
}

TEST_F(TEssaiListeSelec, LiaisonsEtRemplissage) {
  // A true answer from Remplir makes SetContenu give up before the options reach the content,
  // hence the count of 0 below.
  FContenu->ReponseRemplir = true;
  EXPECT_FALSE(Lier({cEtatDecoche}, {cSelecAvecCheck}));
  EXPECT_EQ(FContenu->OptionsAppliquees, 0);

  // Here the caller supplies the row count, 3, and the checked rows, {2}. Remplissages stays at
  // the 1 left by the refused binding, and the binding succeeds although ReponseRemplir is still
  // true, since Remplir is not called.
  FListe->InitialiserSimple(FContenu.Get(), 3, {2}, {cSelecAvecCheck}, 120);
  EXPECT_EQ(FContenu->Remplissages, 1) << "InitialiserSimple ne remplit pas";
  EXPECT_EQ(FContenu->OptionsAppliquees, 1);
  EXPECT_EQ(FListe->GetNbLignes(), 3);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{2}));
  // Row -1 counts as a creation row when the list has one, and these options do not ask for it.
  EXPECT_FALSE(FListe->EstLigneCreation(-1));
  // Detaching hands back the content that was bound and leaves the list with none.
  EXPECT_EQ(FListe->DetacherContenu(), FContenu.Get());
  EXPECT_EQ(FListe->GetContenu(), nullptr);
}

// A declared width other than 0 is raised to at least 10 in size and keeps its sign: 4 becomes 10
// and -4 becomes -10, while 0 and 50 pass unchanged. The sign matters because a negative width
// marks a fixed column, as RepartitionDesLargeurs uses it.
TEST_F(TEssaiListeSelec, LargeursDeclarees) {
  FListe->InitialiserChoix({0, 1, 2, 3}, {4, -4, 0, 50}, {}, {});
  EXPECT_EQ(FListe->GetLargeurInitialeColonne(0), 10);
  EXPECT_EQ(FListe->GetLargeurInitialeColonne(1), -10);
  EXPECT_EQ(FListe->GetLargeurInitialeColonne(2), 0);
  EXPECT_EQ(FListe->GetLargeurInitialeColonne(3), 50);
  EXPECT_EQ(FListe->GetNomInterneColonne(3), u"TListeSelec_3"_s);
}

// Room shared in proportion to the declared widths, fixed columns kept, a share under 10 stopping there.
TEST_F(TEssaiListeSelec, RepartitionDesLargeurs) {
  FListe->SetOptions({});
  // The fixed column takes 30 of the 430, leaving 400 to share in the ratio 100 to 300, which
  // gives 100 and 300 again.
  FListe->InitialiserChoix({0, 1, 2}, {100, -30, 300}, {}, {});
  FListe->AjusterLargeursColonnes(430, true, 0);
  EXPECT_EQ(FListe->GetLargeurColonne(0), 100);
  EXPECT_EQ(FListe->GetLargeurColonne(2), 300);

  // Column 0 would get 120 * 10 / 610, about 2, which is under 10. The sharing stops there, so
  // column 1 keeps its 300 instead of shrinking to about 59.
  FListe->InitialiserChoix({0, 1, 2}, {10, 300, 300}, {}, {});
  FListe->AjusterLargeursColonnes(120, true, 0);
  EXPECT_EQ(FListe->GetLargeurColonne(0), 10) << "arrêt au premier partage trop étroit";
  EXPECT_EQ(FListe->GetLargeurColonne(1), 300);
}

// Hiding the first sort column moves the key to the first column and tells the content; no sort on checks.
TEST_F(TEssaiListeSelec, ClesDeTri) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck}));
  FListe->InitialiserChoix({0, 1, 2}, {50, 50, 50}, {}, {});
  // The second key, -1, means no second sort column. The content hears the pair of keys, here (1,
  // -1).
  FListe->SetColonnesTri(1, -1);
  ASSERT_FALSE(FContenu->Tris.isEmpty());
  EXPECT_EQ(FContenu->Tris.last(), std::pair(1, -1));
  // The third argument hides column 1, the current sort key. Column 0 takes over and the content
  // hears (0, -1) without another call to SetColonnesTri.
  FListe->InitialiserChoix({0, 1, 2}, {50, 50, 50}, {1}, {});
  EXPECT_EQ(FListe->GetColTri1(), 0);
  EXPECT_EQ(FContenu->Tris.last(), std::pair(0, -1));
  // The handler answers through this reference. It starts true and must become false for the check
  // column, then true again for column 2, so both answers are really written.
  bool Accepter = true;
  FListe->ListeChoixSurAutoriserTri(0, 0, u"Check"_s, Accepter);
  EXPECT_FALSE(Accepter);
  FListe->ListeChoixSurAutoriserTri(0, 0, FListe->GetNomInterneColonne(2), Accepter);
  EXPECT_TRUE(Accepter);
}

TEST_F(TEssaiListeSelec, HauteurPrefereeBorneeA25Lignes) {
  FContenu->Etats = QList<TypeEtatCoche>(100, cEtatDecoche);
  ASSERT_TRUE(FListe->SetContenu(FContenu.Get(), {}));
  auto* const Grille = FListe->GetGrille();
  // One row takes its own height plus the grid line under it. Of the 100 rows, 75 lie beyond the
  // limit of 25, so the expected height is the total less 75 such rows.
  const Integer Ligne = Grille->GetHauteurLigne(Grille->FixedRows()) + FListe->GetListeChoix()->GetListLineWidth();
  const Integer Toutes = FListe->GetListeChoix()->GetHauteurTotale();
  EXPECT_EQ(FListe->GetHauteurPreferee(), Toutes - 75 * Ligne);
  EXPECT_EQ(FHote->Taille.cy, Toutes - 75 * Ligne);

  // A page's list counts every row.
  auto* const Panneau = new TZvCustomSkinPanel(FFiche.Get());
  Panneau->SetParent(FFiche.Get());
  // A list made for a page has no limit of 25 rows, so its preferred height is the whole total. It
  // also gets the export button.
  TListeSelec* const Page = TListeSelec::CreerPourPage(Panneau, nullptr);
  Page->Placer(Panneau, 0, 0);
  ASSERT_TRUE(Page->SetContenu(FContenu.Get(), {}));
  EXPECT_EQ(Page->GetHauteurPreferee(), Page->GetListeChoix()->GetHauteurTotale());
  EXPECT_TRUE(Page->GetListeChoix()->GetAvecBouton(TypeBoutonInterne::bExport));
}

// A highlighted row out of view is brought to the top once the options are applied, and again by a layout
// after the user scrolled it away; a highlighted row on screen leaves the scroll as it is.
TEST_F(TEssaiListeSelec, LaSelectionEstAmeneeEnVue) {
  FContenu->Etats = QList<TypeEtatCoche>(100, cEtatDecoche);
  FFiche->Show();
  FListe->InitialiserSimple(FContenu.Get(), 100, {80}, {}, 200);
  TNorvikListe* const Grille = FListe->GetGrille();
  // Counts the rows the grid can show, computed anew at each call because it depends on the
  // current scroll and size.
  const auto Visibles = [&] {
    TListKivDrawInfo Infos;
    Grille->Geometrie().CalcDrawInfo(Infos);
    return Grille->Geometrie().GetNombreVisibles(Infos).cy;
  };
  // Guards the test: if 80 rows fitted on screen, row 80 could be in view without any scrolling
  // and the checks below would prove nothing.
  ASSERT_LT(Visibles(), 80);
  EXPECT_LE(Grille->TopRow(), Ligne(80));
  EXPECT_LT(Ligne(80), Grille->TopRow() + Visibles());

  Grille->SetTopRow(Ligne(0));
  FListe->MettreEnPage(0);
  EXPECT_LE(Grille->TopRow(), Ligne(80));
  EXPECT_LT(Ligne(80), Grille->TopRow() + Visibles());

  // Row 2 becomes the highlighted row. With row 1 at the top it is already visible, so the layout
  // must not pull it up to the first position.
  FListe->SetTableauxCoches({2}, {});
  Grille->SetTopRow(Ligne(1));
  FListe->MettreEnPage(0);
  EXPECT_EQ(Grille->TopRow(), Ligne(1));
}

// Without a host the list sizes itself to its preferred width when bound, except when it is
// aligned to the client area, where its bounds belong to the parent.
TEST_F(TEssaiListeSelec, SansHoteAligneeAuClientPasRedimensionnee) {
  auto* const Seule = new TListeSelec(FFiche.Get(), nullptr);
  Seule->SetParent(FFiche.Get());
  Seule->SetAlign(TAlign::alClient);
  const TRect Avant = Seule->BoundsRect();
  FContenu->Etats = {cEtatDecoche, cEtatDecoche};
  ASSERT_TRUE(Seule->SetContenu(FContenu.Get(), {}));
  EXPECT_EQ(Seule->BoundsRect(), Avant);
  auto* const AGauche = new TListeSelec(FFiche.Get(), nullptr);
  AGauche->SetParent(FFiche.Get());
  ASSERT_TRUE(AGauche->SetContenu(FContenu.Get(), {}));
  EXPECT_EQ(AGauche->Width(), AGauche->GetLargeurPreferee());
}

// With the pencil, only the check column toggles; the title check checks every changeable row.
TEST_F(TEssaiListeSelec, ClicsSurCochesEtCellules) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck, cSelecEditableCrayon}));
  // The content refuses changes to the check of row 2. This affects both the direct click on it
  // and the title check further down.
  FContenu->Verrouillees = {2};
  Cliquer(1, Ligne(0));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>());
  Cliquer(0, Ligne(0));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{0}));
  EXPECT_TRUE(FHote->Journal.contains(u"selection"_s));
  Cliquer(0, Ligne(2));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{0})) << "coche verrouillée";
  Cliquer(0, Ligne(0));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>());

  // One fixed row provides a title, so grid row 0 of column 0 now holds the title check.
  FListe->SetNombreLignesFixes(1);
  Cliquer(0, 0);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{0, 1}));
  // The locked row 2 stays unchecked, so the title never reaches fully checked and remains mixed.
  // A click on a mixed title checks the changeable rows again, so this second click does not
  // uncheck them.
  Cliquer(0, 0);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{0, 1})) << "mixte : toutes les modifiables";
}

// A press on the grid itself reaches the list.
TEST_F(TEssaiListeSelec, ClicSurLaGrille) {
  FFiche->Show();
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck}));
  // Pending events are handled first, so that the cell's rectangle is read from a grid that has
  // settled on the form.
  QApplication::processEvents();
  const TRect Rect = FListe->GetGrille()->Geometrie().CellRect(0, Ligne(1), false);
  CliquerEn(FListe->GetGrille(), QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2));
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{1}));
}

// Shift from an unchecked anchor unchecks the range and leaves the anchor itself; from a checked one, checks.
TEST_F(TEssaiListeSelec, PlagesAvecShift) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatCoche, cEtatCoche, cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck}));
  const TShiftState Shift{TShiftStateItem::ssShift};
  // Without the pencil a click on a text cell toggles the row too. Two clicks check row 0 and
  // uncheck it again, which leaves it as an unchecked anchor for the Shift click on row 2.
  Cliquer(1, Ligne(0));
  Cliquer(1, Ligne(0));
  ASSERT_EQ(FListe->GetEtatCoche(0), cEtatDecoche);
  Cliquer(1, Ligne(2), Shift);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), QList<Integer>());
  EXPECT_EQ(FListe->GetEtatCoche(0), cEtatDecoche);

  // A plain click moves the anchor. Row 3 becomes checked, so the next Shift click checks row 4
  // instead of unchecking it.
  Cliquer(1, Ligne(3));
  ASSERT_EQ(FListe->GetEtatCoche(3), cEtatCoche);
  Cliquer(1, Ligne(4), Shift);
  EXPECT_EQ(FListe->GetIndicesLignesCochees(), (QList<Integer>{3, 4}));
}

// The number returned depends on the options. With checks it is a data row from 0, so "br" gives 1
// for Bravo; without them it is a grid row from 1, so "ch" gives 3 for Charlie. A caller must not
// mix the two.
TEST_F(TEssaiListeSelec, RechercheALaFrappe) {
  FContenu->Textes = {u"Alpha"_s, u"Bravo"_s, u"Charlie"_s};
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, {cSelecAvecCheck}));
  EXPECT_EQ(FListe->ListeChoixSurParseur(u"br"_s), 1) << "ligne de données avec coches";
  EXPECT_EQ(FListe->ListeChoixSurParseur(u"zz"_s), 2) << "la dernière en recherche ordonnée";
  // An ordered search that finds nothing falls back on the last row, 2 here; once this is false
  // the same text gives -1.
  FListe->FRechercheOrdonnee = false;
  EXPECT_EQ(FListe->ListeChoixSurParseur(u"zz"_s), -1);
  EXPECT_EQ(FListe->ListeChoixSurParseur(String()), -1);
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, {}));
  EXPECT_EQ(FListe->ListeChoixSurParseur(u"ch"_s), 3) << "ligne de la grille, à partir de 1, sans coches";
  FListe->SetOptions({cSelecSansParseur});
  EXPECT_EQ(FListe->ListeChoixSurParseur(u"ch"_s), -1);
}

TEST_F(TEssaiListeSelec, BoutonsFlechesAuxExtremites) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, {cSelecAvecBoutonsFleches}));
  struct Cas {
    Integer Ligne;
    bool Bas;
    bool Haut;
  };
  // The first row can go down but not up, the last up but not down, and the middle one both ways.
  for (const Cas& C : {Cas{0, true, false}, Cas{1, true, true}, Cas{2, false, true}}) {
    FListe->SelectionnerLignes({C.Ligne});
    bool Bas = false, Haut = false;
    FListe->ListeChoixSurUpdateEtatBoutonsFleches(Bas, Haut);
    EXPECT_EQ(Bas, C.Bas) << C.Ligne;
    EXPECT_EQ(Haut, C.Haut) << C.Ligne;
  }
  FListe->SelectionnerLignes({0, 1});
  // Both start true, so the handler has to clear them itself; leaving them untouched would fail
  // the check.
  bool Bas = true, Haut = true;
  FListe->ListeChoixSurUpdateEtatBoutonsFleches(Bas, Haut);
  EXPECT_FALSE(Bas || Haut) << "plusieurs lignes";
}

// The title has three sources, from weakest to strongest: the default text, the deletion message
// once SupprimerSelection has run, and the content's own TitreDrag.
TEST_F(TEssaiListeSelec, TitreDuGlisser) {
  ASSERT_TRUE(Lier({cEtatDecoche}, {}));
  EXPECT_EQ(FListe->ListeChoixDragTitle({0, Ligne(0)}), u"Sélection"_s);
  FContenu->MessageSuppression = u"2 serveurs"_s;
  FListe->SetOptions({cSelecSupprSansInfoFantome});
  FListe->SupprimerSelection();
  EXPECT_EQ(FListe->ListeChoixDragTitle({0, Ligne(0)}), u"2 serveurs"_s);
  FContenu->TitreDrag = u"Relais"_s;
  EXPECT_EQ(FListe->ListeChoixDragTitle({0, Ligne(0)}), u"Relais"_s);
}

// Rows moved by dragging: with the ghost drop and the arrows the list starts the drag itself, shows the move and
// its line, and a drop moves the row as the arrows do (its check and highlight follow); without them the content
// decides the start. Every drop reaches the content, accepted or not.
TEST_F(TEssaiListeSelec, DeplacementParGlisser) {
  using enum TDragControlNorvik::TDropLinePosition;
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, {cSelecDropAvecInfoFantome, cSelecAvecBoutonsFleches}));
  // Without the check option, the checked set holds the highlighted rows, so this highlights row
  // 2, the one dragged below.
  FListe->SetTableauxCoches({2}, {});
  const TPossede<TDragControlNorvik> Drag(new TDragControlNorvik(FListe->GetGrille(), TDragAction::dlaAucun));
  EXPECT_TRUE(FListe->ListeChoixDragCreate(Drag.Get()));
  EXPECT_TRUE(FContenu->Glisser.isEmpty()) << "la liste décide seule";
  EXPECT_TRUE(FHote->Journal.contains(u"edition 1"_s));
  const TListCoord Origine{0, Ligne(2)};
  // The line shows on which side of the target the row will land: on top when row 2 moves up to
  // row 0, at the bottom when the target is row 2 itself.
  for (const auto& [Vers, Trait] : {std::pair{0, dlpTop}, std::pair{2, dlpBottom}}) {
    FListe->ListeChoixDragInfos(Drag.Get(), Origine, {0, Ligne(Vers)});
    EXPECT_TRUE(Drag->AcceptDrag());
    EXPECT_EQ(Drag->LookDragAction(), TDragAction::dlaChangerPosition);
    EXPECT_EQ(Drag->OverlayLine, Trait) << Vers;
  }
  FHote->Journal.clear();
  // The move reaches the content first, as "déplacer 2 0", and the drop notice follows. The drop
  // also closes the edition that ListeChoixDragCreate opened, hence "edition 0" in the Journal.
  FListe->ListeChoixOnDropInfos(Drag.Get(), TDropTargetInfo::dtiExchangePos, Origine, {0, Ligne(0)});
  EXPECT_EQ(FContenu->Glisser, (QStringList{u"déplacer 2 0"_s, u"dépôt 0"_s}));
  EXPECT_EQ(FListe->GetEnsembleCoches().GetCopieTableau(), QList<Integer>{0});
  EXPECT_EQ(FListe->GetLignesSelectionnees(), QList<Integer>{0});
  EXPECT_TRUE(FHote->Journal.contains(u"edition 0"_s));
  EXPECT_TRUE(FHote->Journal.contains(u"effectuee 3 %1"_s.arg(std::numeric_limits<Integer>::min())));

  // Refused by the content: no move, the drop still reaches it; without the options the content starts drags.
  FContenu->Glisser.clear();
  FContenu->DeplacementAccepte = false;
  FListe->ListeChoixDragInfos(Drag.Get(), Origine, {0, Ligne(1)});
  EXPECT_FALSE(Drag->AcceptDrag());
  FListe->ListeChoixOnDropInfos(Drag.Get(), TDropTargetInfo::dtiExchangePos, Origine, {0, Ligne(1)});
  EXPECT_EQ(FContenu->Glisser, QStringList{u"dépôt 0"_s});
  // Without the ghost drop and arrow options, the decision to start passes to the content, which
  // refuses here. With three rows numbered 0 to 2 and no origin, it is given 3.
  FListe->SetOptions({});
  FContenu->DebutDragAccepte = false;
  EXPECT_FALSE(FListe->ListeChoixDragCreate(Drag.Get()));
  EXPECT_EQ(FContenu->Glisser.last(), u"début 3"_s) << "sans origine : après la dernière ligne";
  // By default a drag starts only in a list that deletes with a ghost.
  FContenu->DebutDragParDefaut = true;
  for (const auto& [Option, Accepte] :
       {std::pair{cSelecSupprAvecInfoFantome, true}, std::pair{cSelecSupprSansInfoFantome, false},
        std::pair{cSelecSupprPoubelle, false}}) {
    FListe->SetOptions({Option});
    EXPECT_EQ(FListe->ListeChoixDragCreate(Drag.Get()), Accepte) << Integer(Option);
  }
}

TEST_F(TEssaiListeSelec, SuppressionAuClavier) {
  ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche}, {cSelecSupprSansInfoFantome, cSelecLectureSeule}));
  FListe->SelectionnerLignes({1});
  Word Touche = VK_DELETE;
  FListe->ListeChoixKeyDown(Touche, {});
  EXPECT_TRUE(FContenu->Supprimees.isEmpty()) << "liste en lecture seule";

  FListe->SetOptions({cSelecSupprSansInfoFantome});
  FListe->SetLignesCochees({1});
  // The key is set again so that the second call does not depend on what the first left in the
  // variable.
  Touche = VK_DELETE;
  FListe->ListeChoixKeyDown(Touche, {});
  EXPECT_EQ(FContenu->Supprimees, (QList<Integer>{1}));
  EXPECT_TRUE(FHote->Journal.contains(u"effectuee 2 %1"_s.arg(std::numeric_limits<Integer>::min())));

  // A failure that the content handles leaves the list as it was.
  FContenu->EchecSuppression = true;
  FListe->SupprimerSelection();
  EXPECT_EQ(FContenu->Exceptions, (QList<Integer>{3}));
  EXPECT_EQ(FListe->GetNbLignes(), 2);
  FContenu->ExceptionGeree = false;
  EXPECT_LEVE(FListe->SupprimerSelection(), EInvalidOperation, u"suppression refusée"_s);
}

// The group-by combo fits its items; in a list too narrow for it, it takes the room left beside its label, and
// it fits again when the list widens. The list never asks to be narrower than the fitted combo.
TEST_F(TEssaiListeSelec, LargeurDuChoixDeRegroupement) {
  FFiche->Show();
  ASSERT_TRUE(Lier({cEtatDecoche}, {}));
  // The list is made wide before the choices are set, so that the width read into Ajustee is the
  // fitted one and not one already cut down.
  FListe->SetWidth(1000);
  FListe->SetChoixRegroupement({u"Aucun"_s, u"Par serveur de relais distant"_s}, 1, nullptr);
  TZvComboBox* const Combo = FListe->GetComboBoxTri();
  const Integer Ajustee = Combo->Width();
  ASSERT_GT(Ajustee, 40);
  EXPECT_GE(FListe->GetLargeurPreferee(), Combo->Left() + Ajustee);
  // The first width leaves about half the room the combo needs, the second 50 more than enough.
  // With Left at 60, a fitted width of 200 and no border, the list is 160 then 310 wide and the
  // combo 100 then 200.
  for (const Integer Largeur : {Combo->Left() + Ajustee / 2, Combo->Left() + Ajustee + 50}) {
    FListe->SetWidth(Largeur);
    EXPECT_EQ(Combo->Width(), std::min(FListe->ClientWidth() - Combo->Left(), Ajustee)) << Largeur;
  }
}

// The grid's own deletion (Delete with the ghost) deletes the rows acted upon through the content, unless the
// list is read-only.
TEST_F(TEssaiListeSelec, SuppressionParLaGrille) {
  FFiche->Show();
  struct Cas {
    TypeOptionsListeSelec Options;
    QList<Integer> Supprimees;
  };
  const Cas Table[] = {{{cSelecSupprAvecInfoFantome}, {1}}, {{cSelecSupprAvecInfoFantome, cSelecLectureSeule}, {}}};
  for (const Cas& C : Table) {
    // The content is shared by both cases, so the deletion recorded by the first must not show up
    // in the read-only one.
    FContenu->Supprimees.clear();
    ASSERT_TRUE(Lier({cEtatDecoche, cEtatDecoche, cEtatDecoche}, C.Options));
    const TRect Rect = FListe->GetGrille()->Geometrie().CellRect(0, Ligne(1), false);
    CliquerEn(FListe->GetGrille(), QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2));
    // Row 1 is highlighted in the read-only list as well, so an empty Supprimees there comes from
    // the refusal and not from a lack of rows to delete.
    ASSERT_EQ(FListe->GetLignesSelectionnees(), QList<Integer>{1});
    EnvoyerTouche(FListe->GetGrille(), Qt::Key_Delete);
    EXPECT_EQ(FContenu->Supprimees, C.Supprimees) << C.Options.Contient(cSelecLectureSeule);
  }
}

// A press on the creation row runs an entry that the host hears start and end; a read-only list runs none.
TEST_F(TEssaiListeSelec, LigneDeCreationEtHote) {
  FFiche->Show();
  // No column of existing rows is editable; column 0 alone takes part in creating a row, which is
  // what the press below starts.
  FListe->DefinirColonnesEditables({}, {0});
  struct Cas {
    TypeOptionsListeSelec Options;
    QStringList Journal;
  };
  const Cas Table[] = {{{cSelecAvecLigneNouveau}, {u"edition 1"_s, u"edition 0"_s}},
                       {{cSelecAvecLigneNouveau, cSelecLectureSeule}, {}}};
  for (const Cas& C : Table) {
    ASSERT_TRUE(Lier({cEtatDecoche}, C.Options));
    FHote->Journal.clear();
    const TRect Rect = FListe->GetGrille()->Geometrie().CellRect(0, Ligne(-1), false);
    CliquerEn(FListe->GetGrille(), QPoint((Rect.Left + Rect.Right) / 2, (Rect.Top + Rect.Bottom) / 2));
    // The host also records other events, such as selections, so the start and end of the entry
    // are picked out, in order, before comparing.
    QStringList Editions;
    for (const String& Entree : FHote->Journal)
      if (Entree.startsWith(u"edition"_s)) Editions.append(Entree);
    EXPECT_EQ(Editions, C.Journal) << FHote->Journal.join(u'|').toStdString();
  }
}

// The inactive flag alone chooses the inactive variant, even for a checked box. A pseudo-checked
// state shares the image of a checked one, and pseudo-mixed uses the grey check.
TEST(ImageCoche, VarianteInactiveMemeCochee) {
  struct Cas {
    TypeEtatCoche Etat;
    bool Inactive;
    TypeCocheSelec Image;
  };
  using enum TypeCocheSelec;
  for (const Cas& C :
       {Cas{cEtatCoche, false, csCocheVerteAvecCadre}, Cas{cEtatCoche, true, csCocheVerteInactiveAvecCadre},
        Cas{cEtatPseudoCoche, false, csCocheVerteAvecCadre}, Cas{cEtatPseudoMixte, true, csCocheGriseInactiveAvecCadre},
        Cas{cEtatDecoche, true, csCocheVideInactiveAvecCadre}})
    EXPECT_EQ(ImageCoche(C.Etat, C.Inactive), C.Image) << Integer(C.Etat) << C.Inactive;
}

}  // namespace
