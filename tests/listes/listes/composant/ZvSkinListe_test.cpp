/*
 * Drives the list component through its setters, its callbacks and synthetic Qt events, then
 * checks the geometry, the state and the order of the calls that come back. The fixtures supply
 * FListe, the component under test, and FFiche, the form that shows it. Most tests first call
 * Remplir with one width per column, which gives columns named c1, c2 and so on, three data rows
 * and a title row. Grid-level checks go through GetListe(), the inner grid that the component
 * wraps. Handlers often append to a string list, so one comparison covers both which callbacks ran
 * and in what order. Expected sizes are mostly computed from metrics read off the list, so that
 * they hold for the scroll bar and row sizes in use.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/PeintureGrille.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "controles/graphes/ZvHourglass.h"
#include "html/ZvHTMLUtils.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ALaSortie.h"
#include "vcl/systeme/Clipboard.h"

#include "SkinListeEssai.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Counts the layouts that were done, not those that an update block deferred.
class TListeComptee final : public TZvCustomSkinListe {
  NORVIK_CLASSE(TListeComptee, TZvCustomSkinListe);

public:
  using TZvCustomSkinListe::TZvCustomSkinListe;
  // Public so that a test can zero it once the list is filled and count its own changes alone.
  Integer Dispositions = 0;

protected:
  // Protected, so a test cannot delete the list directly; it is released through Free().
  ~TListeComptee() override = default;
  // Counts first, then hands over to the base class, which does the real layout; without that call
  // the geometry tests would read stale bounds.
  void DisposerParties() override {
    ++Dispositions;
    TZvCustomSkinListe::DisposerParties();
  }
};

}  // namespace

class TEssaiSkinListe : public TEssaiListeSur<TListeComptee> {};

TEST_F(TEssaiSkinListe, ValeursPublieesParDefaut) {
  // A separate object of the published class, because FListe is a TListeComptee, which derives
  // from TZvCustomSkinListe and not from TZvSkinListe.
  auto* const Liste = Creer<TZvSkinListe>();
  EXPECT_EQ(Liste->GetListe()->GetName(), u"Liste"_s);
  EXPECT_EQ(Liste->GetListe()->GetParent(), Liste);
  EXPECT_EQ(Liste->GetFixedCols(), 1);
  EXPECT_EQ(Liste->GetFixedRows(), 1);
  EXPECT_EQ(Liste->GetColCount(), 5);
  EXPECT_EQ(Liste->GetRowCount(), 5);
  EXPECT_EQ(Liste->GetDefaultMinColWidth(), 16);
  EXPECT_EQ(Liste->GetDefaultColWidth(), 64);
  // The height of 22 passes through the DPI scaling of the list itself, so the check does not
  // depend on the screen. The two column widths above are compared unscaled.
  EXPECT_EQ(Liste->GetDefaultRowHeight(), AdapterDPI(22, Liste->GetPixelsPerInch()));
  EXPECT_TRUE(Liste->GetEditable());
  EXPECT_EQ(Liste->GetKivOptions(), TKivOptions{TKivOption::AvecMultiSelec});
  EXPECT_EQ(Liste->GetOptions(), TNorvikListe::OptionsParDefaut);
  EXPECT_EQ(Liste->GetListLineWidth(), 1);
  EXPECT_EQ(Liste->GetNombreTris(), 0);
  EXPECT_FALSE(Liste->GetShowHintTitre());
  EXPECT_EQ(Liste->GetNombreNiveaux(), 0);
  EXPECT_EQ(Liste->GetNiveauCourant(), 0);
  EXPECT_FALSE(Liste->GetAvecBoutonSansCumul());
  EXPECT_TRUE(Liste->GetLibelleCreationLong().isEmpty() && Liste->GetLibelleCreationCourt().isEmpty());
  EXPECT_EQ(Liste->GetAlignment(), TAlignment::taCenter);
  EXPECT_TRUE(Liste->GetShowHint());
  EXPECT_FALSE(Liste->GetTabStop());
  EXPECT_TRUE(Liste->GetVisible());
  EXPECT_FALSE(Liste->EnMiseAJour());
  EXPECT_EQ(Liste->GetNombreLignesFixesBas(), 0);
  EXPECT_EQ(Liste->GetNombreColonnesFixesDroite(), 0);
  EXPECT_EQ(Liste->GetEtendueLibelleBas(), 0);
  EXPECT_FALSE(Liste->GetZoneLibre().Visible());
  EXPECT_TRUE(Liste->GetZoneLibre().Caption().isEmpty());
  EXPECT_EQ(Liste->GetLargeurBord(), 1);
  EXPECT_GT(Liste->GetLargeurAscenseurV(), 2);
  EXPECT_EQ(Liste->GetListe()->NiveauZoom(), 1);
}

TEST_F(TEssaiSkinListe, BornesDesTrisEtDesNiveaux) {
  // The sort count is clamped to 0..2 rather than refused: 5 is stored as 2 and -1 as 0.
  for (const auto& [Valeur, Attendu] : {std::pair{5, 2}, {-1, 0}, {1, 1}, {2, 2}}) {
    FListe->SetNombreTris(Valeur);
    EXPECT_EQ(FListe->GetNombreTris(), Attendu) << Valeur;
  }
  // A list without levels accepts level 0.
  FListe->SetNiveauCourant(0);
  EXPECT_EQ(FListe->GetNiveauCourant(), 0);
  FListe->SetAvecBoutonSansCumul(true);
  // Going from no level to three moves the current level from 0 to 1 and clears the flag that was
  // set just before.
  FListe->SetNombreNiveaux(3);
  EXPECT_EQ(FListe->GetNiveauCourant(), 1);
  EXPECT_FALSE(FListe->GetAvecBoutonSansCumul());
  // With three levels and the flag off, the valid range is 1 to 3. Values outside it leave the
  // current level at 1; they are not clamped, unlike the sort count.
  for (Integer Refuse : {0, 4, -1}) {
    FListe->SetNiveauCourant(Refuse);
    EXPECT_EQ(FListe->GetNiveauCourant(), 1) << Refuse;
  }
  FListe->SetNiveauCourant(3);
  EXPECT_EQ(FListe->GetNiveauCourant(), 3);
  // The flag is what makes level 0 valid while levels exist: the same call was refused in the loop
  // above.
  FListe->SetAvecBoutonSansCumul(true);
  FListe->SetNiveauCourant(0);
  EXPECT_EQ(FListe->GetNiveauCourant(), 0);
  // 10 and -1 are out of range, and 3 is already the count. None of them may act as a change,
  // which the flag shows: it stays true, whereas the real change to three levels cleared it.
  for (Integer Ignore : {10, -1, 3}) {
    FListe->SetNombreNiveaux(Ignore);
    EXPECT_EQ(FListe->GetNombreNiveaux(), 3) << Ignore;
    EXPECT_TRUE(FListe->GetAvecBoutonSansCumul()) << Ignore;
  }
  FListe->SetNombreNiveaux(0);
  EXPECT_EQ(FListe->GetNiveauCourant(), 0);
}

// Inside a block every change only marks the layout, which the end does once.
TEST_F(TEssaiSkinListe, UneDispositionParBloc) {
  Remplir({60, 60});
  FListe->Dispositions = 0;
  // The call that opens the block returns true and the nested one false. The nested call adds no
  // depth: the single EndUpdate below closes the block.
  ASSERT_TRUE(FListe->BeginUpdate());
  EXPECT_FALSE(FListe->BeginUpdate());
  FListe->SetBounds(0, 0, 250, 150);
  FListe->SetNombreLignesFixesBas(1);
  FListe->SetFixedCols(1);
  FListe->SetDefaultRowHeight(30);
  FListe->SetLargeurColonne(u"c1"_s, 90);
  FListe->SetNombreLignes(5);
  EXPECT_EQ(FListe->Dispositions, 0);
  // The vertical bar stands right of the last column.
  EXPECT_EQ(BoundsGrille().Width(), 60 + 1 + 60 + 1);
  FListe->EndUpdate();
  EXPECT_EQ(FListe->Dispositions, 1);
  EXPECT_FALSE(FListe->EnMiseAJour());
  // Column c1 went from 60 to 90, so the grid grows from 122 to 152, each column being followed by
  // a line of one pixel. Until EndUpdate the bounds still read 122.
  EXPECT_EQ(BoundsGrille().Width(), 90 + 1 + 60 + 1);
  EXPECT_EQ(FListe->GetAscenseurV()->Left(), BoundsGrille().Right);
  EXPECT_EQ(FListe->GetLargeurColonneGrille(0), 90);
  // Outside a block a single change lays the list out at once, which takes the counter from 1 to
  // 2.
  FListe->SetBounds(0, 0, 260, 150);
  EXPECT_EQ(FListe->Dispositions, 2);
}

// The grid fills the frame above the horizontal bar; the free zone and the bottom rows take their share of the
// height.
TEST_F(TEssaiSkinListe, Disposition) {
  Remplir({60, 60});
  // The free zone lays a shown list out only.
  FFiche->Show();
  const Integer BarreH = FListe->GetHauteurAscenseurH();
  // The grid starts at 1, 1, inside the frame. Its width is 60 + 1 + 60 + 1 = 122, and its bottom
  // edge meets the top of the horizontal bar.
  EXPECT_EQ(BoundsGrille(), Rect(1, 1, 1 + 122, 200 - BarreH));
  EXPECT_EQ(FListe->GetAscenseurH()->Top(), 200 - BarreH);
  FListe->GetZoneLibre().SetCaption(u"  Aucune ligne  "_s);
  FListe->GetZoneLibre().SetVisible(true);
  // The caption is stored without its outer spaces.
  EXPECT_EQ(FListe->GetZoneLibre().Caption(), u"Aucune ligne"_s);
  const Integer Zone = FListe->GetHauteurZoneLibre();
  // One and a half rows, cut to a whole pixel: a row height of 23 gives 34.5, hence 34.
  EXPECT_EQ(Zone, Integer(FListe->GetDefaultRowHeight() * 1.5));
  EXPECT_EQ(BoundsGrille().Height(), 199 - BarreH - Zone);
  // A long caption wraps and the zone grows.
  FListe->GetZoneLibre().SetCaption(String(40, u'x').append(u" ").repeated(6));
  EXPECT_GT(FListe->GetHauteurZoneLibre(), Zone);
  FListe->GetZoneLibre().SetVisible(false);
  EXPECT_EQ(FListe->GetHauteurZoneLibre(), 0);

  // Title, three rows and two bottom rows: the grid ends under the last bottom row.
  FListe->SetNombreLignesFixesBas(2);
  const Integer Ligne = FListe->GetListLineWidth();
  Integer Hauteur = 0;
  // Title and three data rows, each followed by a line. The two bottom rows added next have a line
  // between them but none after the last, so six rows carry five lines.
  for (Integer Row = 0; Row < 4; ++Row)
    Hauteur += FListe->GetHauteurLigne(Row) + Ligne;
  Hauteur += FListe->GetHauteurLigneFixeBas(0) + Ligne + FListe->GetHauteurLigneFixeBas(1);
  EXPECT_EQ(BoundsGrille().Height(), Hauteur);
  // One more than the grid's height, because the grid itself starts one pixel down, under the top
  // of the frame.
  EXPECT_EQ(FListe->GetAscenseurH()->Top(), Hauteur + 1);
  // Index 2 is past the two bottom rows and gives a height of 0; a negative index gives a null
  // pointer. Neither may fail.
  EXPECT_EQ(FListe->GetHauteurLigneFixeBas(2), 0);
  EXPECT_EQ(FListe->GetLigneFixeBas(-1), nullptr);
  FListe->GetLigneFixeBas(1)->SetRowHeight(40);
  // The sum above counted the second bottom row at the default height, so that part is taken out
  // and the new height put in. The new height is read back from the list rather than written as
  // 40.
  EXPECT_EQ(BoundsGrille().Height(), Hauteur - FListe->GetDefaultRowHeight() + FListe->GetHauteurLigneFixeBas(1));
}

// A list freed while it is shown and painted: freeing its grid repaints the list, whose parts are going.
TEST_F(TEssaiSkinListe, LibereeAlorsQuAffichee) {
  Remplir({60, 60});
  FFiche->Show();
  // Forces a paint now, so that the list has really been drawn before it is freed.
  FListe->Repaint();
  FListe->Free();
  // The object is gone, so the fixture must not keep a pointer to it.
  FListe = nullptr;
  // The form must be able to paint again with its former child destroyed.
  FFiche->Repaint();
}

TEST_F(TEssaiSkinListe, Tailles) {
  const Integer V = FListe->GetLargeurAscenseurV();
  const Integer BarreH = FListe->GetHauteurAscenseurH();
  // Without columns the width is the frame's and the vertical bar's alone.
  FListe->SupprimerColonnes();
  EXPECT_EQ(FListe->GetColCount(), 0);
  EXPECT_EQ(FListe->GetLargeurTotale(), FListe->GetLargeurHorsColonnes());
  // One frame pixel, plus one line between neighbouring columns, plus the bar. The number of lines
  // is the number of columns minus one, so with no column it is -1 and cancels the frame pixel.
  EXPECT_EQ(FListe->GetLargeurHorsColonnes(), 1 - 1 + V);

  Remplir({60, 80, 100});
  EXPECT_EQ(FListe->GetLargeurHorsColonnes(), 1 + 2 + V);
  EXPECT_EQ(FListe->GetLargeurTotale(), 3 + V + 240);
  // The width c2 would need for the columns to fill the list exactly: the list's 300, less the
  // total of 243 + V, plus the 80 that c2 already has. That is 137 - V. An unknown name gives 0.
  EXPECT_EQ(FListe->GetLargeurRemplissageColonneNom(u"c2"_s), 300 + 80 - 243 - V);
  EXPECT_EQ(FListe->GetLargeurRemplissageColonneNom(u"inconnue"_s), 0);
  auto* const Droite = new TColonneTexte(u"droite"_s, 50);
  FListe->AjouterColonneFixeDroite(Droite).SetColWidth(50);
  // A null column is ignored: the checks below count one extra line and one extra width of 50,
  // both from the column added just before.
  FListe->AjouterColonneFixeDroite(nullptr);
  EXPECT_EQ(FListe->GetLargeurHorsColonnes(), 3 + V + 1);
  EXPECT_EQ(FListe->GetLargeurTotale(), 4 + V + 50 + 240);
  EXPECT_EQ(FListe->GetNomColonneEnX(10), u"c1"_s);
  // A point is matched against the place where a right-hand column is displayed, so the name is
  // found although that column is not among the ordinary ones.
  EXPECT_EQ(FListe->GetNomColonneEnX(Droite->DisplayRect().Left + 5), u"droite"_s);

  const Integer H = FListe->GetDefaultRowHeight();
  // Three rows of height H, the two lines between them and one frame pixel, plus the bar. With H =
  // 22 that is 66 + 2 + 1 = 69 plus the bar.
  EXPECT_EQ(FListe->GetHauteurPourNombreLignes(3), 2 + 3 * H + 1 + BarreH);
  EXPECT_EQ(FListe->GetHauteurHorsLignes(), 1 + 3 + BarreH);
  // The title's height is read separately because it need not equal the default. The 4 is the
  // frame pixel and the three lines between the four rows.
  EXPECT_EQ(FListe->GetHauteurTotale(), 4 + BarreH + FListe->GetHauteurLigne(0) + 3 * H);
  FListe->SetNombreLignesFixesBas(2);
  EXPECT_EQ(FListe->GetHauteurHorsLignes(), 1 + 4 + BarreH + 1);
  // Two bottom rows bring two more lines, so 4 becomes 6, and two more default heights, so 3 * H
  // becomes 5 * H.
  EXPECT_EQ(FListe->GetHauteurTotale(), 6 + BarreH + FListe->GetHauteurLigne(0) + 5 * H);
  // Few rows: the vertical bar's buttons and arrows set the least height.
  FListe->SetNombreLignes(0);
  FListe->SetNombreLignesFixesBas(0);
  for (TypeBoutonInterne Bouton : {TypeBoutonInterne::bRecherche, TypeBoutonInterne::bCle, TypeBoutonInterne::bPlus})
    FListe->SetAvecBouton(Bouton, true);
  // With V = 17 this is 2 * 15 + 1 + 4 * 16 = 95 plus the horizontal bar. With no data row the
  // content is shorter than that, so the total height returns the minimum instead.
  const Integer Minimum = 2 * (V - 2) + 1 + 4 * (V - 1) + BarreH;
  EXPECT_EQ(FListe->GetHauteurMinimale(), Minimum);
  EXPECT_EQ(FListe->GetHauteurTotale(), Minimum);
  FListe->SetNombreLignes(3);
  FListe->SetNombreLignesFixesBas(2);

  // A change of DPI scales the sizes given, not those that follow the defaults.
  FListe->GetLigneFixeBas(0)->SetRowHeight(10);
  const Integer Avant = FListe->GetHauteurLigneFixeBas(0);
  // Bottom row 0 was given its own height, so that height doubles. Row 1 was never given one and
  // must still read the default.
  FListe->ChangeScale(2, 1);
  EXPECT_EQ(FListe->GetHauteurLigneFixeBas(0), 2 * Avant);
  EXPECT_EQ(FListe->GetHauteurLigneFixeBas(1), FListe->GetDefaultRowHeight());
  // The 100 is the right-hand column's width of 50 after doubling. Once it and the space outside
  // the columns are taken away, the three ordinary columns remain.
  EXPECT_EQ(
      FListe->GetLargeurTotale() - FListe->GetLargeurHorsColonnes() - 100,
      FListe->GetLargeurColonneGrille(0) + FListe->GetLargeurColonneGrille(1) + FListe->GetLargeurColonneGrille(2));
}

// Replaces the measuring of cell text by fixed optimal widths, so that the sharing of the width
// can be checked with exact numbers, and counts how often a column is measured.
class TEssaiLargeursColonnes : public TEssaiSkinListe {
protected:
  void SetUp() override {
    TEssaiSkinListe::SetUp();
    Remplir({60, 60, 60});
    // The character width bounds the columns; a paint measures it.
    FListe->GetListe()->Peinture().DessinerListe();
    // The handler indexes an array of three without a bounds check, so tests on this fixture must
    // keep exactly the three columns set up here.
    FListe->OnCalcColWidth = [this](TObject*, Integer ACol, Integer& ALargeur, bool& AAccepter) {
      ++Mesures;
      ALargeur = Optimales[std::size_t(ACol)];
      AAccepter = false;
    };
  }
  Integer Somme() const {
    return FListe->GetLargeurColonneGrille(0) + FListe->GetLargeurColonneGrille(1) + FListe->GetLargeurColonneGrille(2);
  }

  // The sum is 300, so the columns share the available width in the ratio 1 : 2 : 3.
  std::array<Integer, 3> Optimales{50, 100, 150};
  Integer Mesures = 0;
};

TEST_F(TEssaiLargeursColonnes, PartageProportionnel) {
  // Leaves exactly 600 for the columns: 600 * 50 / 300 = 100 for the first, then 200 and 300.
  FListe->SetWidth(FListe->GetLargeurHorsColonnes() + 600);
  FListe->AjusterLargeursColonnes();
  EXPECT_EQ(FListe->GetLargeurColonneGrille(0), 100);
  EXPECT_EQ(FListe->GetLargeurColonneGrille(1), 200);
  EXPECT_EQ(FListe->GetLargeurColonneGrille(2), 300);
  EXPECT_EQ(Mesures, 3);
  // A second adjustment reuses the widths measured by the first, so the handler is not called
  // again and the count stays at one call per column.
  FListe->AjusterLargeursColonnes();
  EXPECT_EQ(Mesures, 3);
  // A change of the row count measures again.
  FListe->SetNombreLignes(2);
  FListe->AjusterLargeursColonnes();
  EXPECT_EQ(Mesures, 6);
  EXPECT_FALSE(FListe->EnMiseAJour());
}

// Every column held at its minimum takes it; the share that rounding leaves goes to the first columns.
TEST_F(TEssaiLargeursColonnes, ToutesAuMinimum) {
  const Integer C = FListe->GetListe()->TailleCaractere().cx;
  // A character width of 0 would mean that nothing had been measured, and the minimum taken next
  // would prove nothing.
  ASSERT_GT(C, 0);
  // Clamping a width of 0 returns the lower bound itself.
  const Integer Minimum = FListe->GetListe()->ColonnesGrille().BornerLargeurColonne(0, 0);
  // Room for a single minimum, shared by three columns: each share falls below the bound, so all
  // three are raised to it and together exceed the room.
  FListe->SetWidth(FListe->GetLargeurHorsColonnes() + Minimum);
  FListe->AjusterLargeursColonnes();
  for (Integer Col = 0; Col < 3; ++Col)
    EXPECT_EQ(FListe->GetLargeurColonneGrille(Col), Minimum) << Col;
  // Optimal widths that sum to 0 give no proportion to share by, so the widths must stay as they
  // are. The 77 set below is the mark that shows it. The change of row count is needed first, to
  // have the new optimal widths measured.
  Optimales = {0, 0, 0};
  FListe->SetNombreLignes(2);
  FListe->SetLargeurColonneGrille(0, 77);
  FListe->AjusterLargeursColonnes();
  EXPECT_EQ(FListe->GetLargeurColonneGrille(0), 77);
  // Rounding: 3 columns in proportion 1, 1, 1 over a width that does not divide by 3.
  Optimales = {10, 10, 10};
  FListe->SetNombreLignes(3);
  // 302 shared by three gives 100 each and leaves 2. The first column takes both, hence 102, and
  // the sum must come back to exactly 302 with no pixel lost.
  FListe->SetWidth(FListe->GetLargeurHorsColonnes() + 3 * 100 + 2);
  FListe->AjusterLargeursColonnes();
  EXPECT_EQ(FListe->GetLargeurColonneGrille(0), 102);
  EXPECT_EQ(Somme(), 302);
}

TEST_F(TEssaiSkinListe, BullesDesCellules) {
  Remplir({150, 30});
  FListe->GetListe()->Peinture().DessinerListe();
  String Bulle;
  // The text fits: no hint; the same text in a narrow column: a rich hint with the text escaped.
  EXPECT_FALSE(FListe->GetHintCellule({0, 1}, Bulle));
  EXPECT_TRUE(Bulle.isEmpty());
  ASSERT_TRUE(FListe->GetHintCellule({1, 1}, Bulle));
  EXPECT_TRUE(EstHtmlNorvik(Bulle));
  // Markup that closes with a bracket comes before the text, so only the end of the hint is
  // compared.
  EXPECT_TRUE(Bulle.endsWith(u"]Ligne 1"_s)) << Bulle.toStdString();
  // Forces the hint for one cell whose text fits. Row 3 of the same column is not forced and still
  // gives none.
  FListe->SurForcerHint = [](TObject*, Integer ALigne, const String& ANom) { return ALigne == 2 && ANom == u"c1"_s; };
  EXPECT_TRUE(FListe->GetHintCellule({0, 2}, Bulle));
  EXPECT_FALSE(FListe->GetHintCellule({0, 3}, Bulle));
  // This handler receives 2 for grid column 1, one more than the grid's index, while the row
  // number is unchanged. The title handler set further down receives the grid's index as it is.
  FListe->SurAccederHint = [](TObject*, Integer AColonne, Integer ALigne, const String&, Integer& ALargeurSup) {
    ALargeurSup = 100;
    return AColonne == 2 && ALigne == 3 ? u"a < b"_s : String();
  };
  ASSERT_TRUE(FListe->GetHintCellule({1, 3}, Bulle));
  EXPECT_TRUE(Bulle.contains(u"a &lt; b"_s));

  // Titles: only with ShowHintTitre; the creation row never.
  EXPECT_FALSE(FListe->GetHintCellule({0, 0}, Bulle));
  FListe->SetShowHintTitre(true);
  ASSERT_TRUE(FListe->GetHintCellule({0, 0}, Bulle));
  EXPECT_EQ(Bulle, u"titre"_s);
  FListe->OnHintTitre = [](TObject*, Integer ACol, Integer) { return ACol == 1 ? u"propre"_s : String(); };
  ASSERT_TRUE(FListe->GetHintCellule({1, 0}, Bulle));
  EXPECT_EQ(Bulle, u"propre"_s);
  FListe->SetOptions(FListe->GetOptions() + TListOptions{TListOption::goColSizing});
  // While the cursor shows a column resize, the resize text wins over the title handler, which is
  // still set and would answer for this column.
  FListe->GetListe()->SetCursor(crSizeWE);
  ASSERT_TRUE(FListe->GetHintCellule({1, 0}, Bulle));
  EXPECT_EQ(Bulle, ZvSkinListe_RS_RedimensionnerColonne.Chaine());
  // The second fixed row makes row 1 the creation row, which gives no hint. Column 5 does not
  // exist in this list of two columns and must return false as well.
  FListe->SetFixedRows(2);
  FListe->SetKivOptions({TKivOption::AvecCreation});
  EXPECT_FALSE(FListe->GetHintCellule({1, 1}, Bulle));
  EXPECT_FALSE(FListe->GetHintCellule({5, 1}, Bulle));
}

TEST_F(TEssaiSkinListe, LargeurDuContenuDUneCellule) {
  TypeInfosCell Cellule;
  Cellule.CreateStd(u"texte"_s, TAlignment::taLeftJustify, String());
  // Plain text alone counts for nothing here; the width comes from the elements added below.
  EXPECT_EQ(FListe->GetLargeurContenuCellule(Cellule), 0);
  TShapeInfos Forme;
  Cellule.AddElementsToCell({TElementInfo::CreateShapeText(Forme, TVerticalAlignment::taVerticalCenter),
                             TElementInfo::CreatePng(u"image"_s, String(), TVerticalAlignment::taVerticalCenter)},
                            TAlignment::taLeftJustify);
  TNorvikListe& Grille = *FListe->GetListe();
  // The expected width is built from the grid's own image size, gap and zoomed margin, so it
  // follows the current zoom.
  EXPECT_EQ(FListe->GetLargeurContenuCellule(Cellule),
            Grille.GetTailleImageCellule(0) + 2 * Grille.AuZoom(3) + Grille.GetEcart4());
}

// Records the three file-drag callbacks in one list and sends the component drag events built by
// hand, with no real drag under way.
class TEssaiDepotFichiers : public TEssaiSkinListe {
protected:
  void SetUp() override {
    TEssaiSkinListe::SetUp();
    Remplir({100, 100});
    FListe->OnFileDragEnter = [this](TObject*, TShiftState, const TPoint&, TDragCursor&) {
      Appels.append(u"entree"_s);
      return true;
    };
    FListe->OnFileDrop = [this](TObject*, TShiftState, const TPoint& APoint, TDragCursor& ACurseur) {
      // The files are read from inside the handler, because the list forgets them once the drop is
      // over.
      Appels.append(u"depot %1 %2"_s.arg(APoint.X).arg(FListe->GetFichiersGlisses().join(u',')));
      // Chosen here so that the test can see it come back as the drop action of the Qt event.
      ACurseur = TDragCursor::dcLink;
      return true;
    };
    FListe->OnFileDragLeave = [this](TObject*) {
      Appels.append(u"sortie"_s);
      return true;
    };
  }
  // The drag event as Qt delivers it with these addresses; true when the list took it.
  bool Envoyer(QEvent::Type AType, QPoint APoint, const QStringList& AAdresses = {}) {
    // The event keeps a pointer to this object and not a copy. That works because sendEvent
    // returns after the event has been handled, while the object still exists.
    QMimeData Donnees;
    QList<QUrl> Adresses;
    for (const QString& Adresse : AAdresses)
      Adresses.append(QUrl(Adresse));
    Donnees.setUrls(Adresses);
    // A leave event carries neither data nor position, and the true returned here says nothing
    // about whether the list took it.
    if (AType == QEvent::DragLeave) {
      QDragLeaveEvent Sortie;
      QApplication::sendEvent(FListe, &Sortie);
      return true;
    }
    // The enter and move events derive from QDropEvent, so one pointer can hold any of the three.
    std::unique_ptr<QDropEvent> Evenement;
    if (AType == QEvent::Drop)
      Evenement = std::make_unique<QDropEvent>(QPointF(APoint), Qt::CopyAction | Qt::LinkAction, &Donnees,
                                               Qt::LeftButton, Qt::NoModifier);
    else if (AType == QEvent::DragEnter)
      Evenement = std::make_unique<QDragEnterEvent>(APoint, Qt::CopyAction | Qt::LinkAction, &Donnees, Qt::LeftButton,
                                                    Qt::NoModifier);
    else
      Evenement = std::make_unique<QDragMoveEvent>(APoint, Qt::CopyAction | Qt::LinkAction, &Donnees, Qt::LeftButton,
                                                   Qt::NoModifier);
    // Qt events start out accepted. Clearing the flag first means that a true result can come only
    // from the list.
    Evenement->ignore();
    QApplication::sendEvent(FListe, Evenement.get());
    Action = Evenement->dropAction();
    return Evenement->isAccepted();
  }
  // The list's point in the middle of the grid cell.
  QPoint Centre(Integer ACol, Integer ARow) const {
    // The cell is given in the grid's coordinates. The grid sits one pixel inside the list, hence
    // the + 1 on both axes.
    const TRect Zone = FListe->GetListe()->Geometrie().CellRect(ACol, ARow, true);
    return QPoint(Zone.Left + Zone.Width() / 2 + 1, Zone.Top + Zone.Height() / 2 + 1);
  }

  QStringList Appels;
  Qt::DropAction Action = Qt::IgnoreAction;
};

// Only local files are taken; the drop goes to the cell under the point.
TEST_F(TEssaiDepotFichiers, FichiersLocauxSurUneCellule) {
  // With no local file among the addresses the drag is refused before the form's handler is asked.
  EXPECT_FALSE(Envoyer(QEvent::DragEnter, Centre(0, 1), {u"https://exemple.fr/a.txt"_s}));
  EXPECT_TRUE(Appels.isEmpty());
  // One local file is enough to accept the drag. The web address is dropped from the list, and the
  // file comes out as a plain path.
  ASSERT_TRUE(Envoyer(QEvent::DragEnter, Centre(0, 1), {u"https://exemple.fr/a.txt"_s, u"file:///tmp/a b.csv"_s}));
  EXPECT_EQ(FListe->GetFichiersGlisses(), QStringList{u"/tmp/a b.csv"_s});
  // This event carries no address, so the list relies on the files it kept when the drag entered.
  EXPECT_TRUE(Envoyer(QEvent::DragMove, Centre(1, 2)));
  EXPECT_EQ(FListe->GetRectDepotCourant(), FListe->GetListe()->Geometrie().CellRect(1, 2, true));
  // The titles take no file.
  EXPECT_FALSE(FListe->GetRectDepotFichier(TPoint{Centre(1, 0).x(), Centre(1, 0).y()}).IsEmpty());
  // With one fixed row a point on row 0 still gave a rectangle; with two it gives none.
  FListe->SetFixedRows(2);
  EXPECT_TRUE(FListe->GetRectDepotFichier(TPoint{Centre(1, 0).x(), Centre(1, 0).y()}).IsEmpty());
  // The handler may empty the rectangle to rule out a cell. The move is still accepted, so a test
  // for a possible drop must look at the rectangle and not at the acceptance.
  FListe->OnFileCustomDrag = [](TObject*, const TPoint&, Integer ACol, Integer, TRect& ARect) {
    if (ACol == 0) ARect = TRect();
  };
  EXPECT_TRUE(Envoyer(QEvent::DragMove, Centre(0, 2)));
  EXPECT_TRUE(FListe->GetRectDepotCourant().IsEmpty());
  EXPECT_TRUE(Envoyer(QEvent::Drop, Centre(1, 2)));
  EXPECT_EQ(Action, Qt::LinkAction);
  // The drop reports the point in the list's own coordinates, and it does not call the leave
  // handler as well.
  EXPECT_EQ(Appels, (QStringList{u"entree"_s, u"depot %1 /tmp/a b.csv"_s.arg(Centre(1, 2).x())}));
  EXPECT_TRUE(FListe->GetFichiersGlisses().isEmpty());
  EXPECT_TRUE(FListe->GetRectDepotCourant().IsEmpty());
}

// With a creation row, a file goes across the whole list; leaving forgets the rectangle.
TEST_F(TEssaiDepotFichiers, LigneDeCreationEtSortie) {
  FListe->SetKivOptions({TKivOption::AvecCreation});
  FListe->SetFixedRows(2);
  ASSERT_TRUE(Envoyer(QEvent::DragEnter, Centre(1, 1), {u"file:///tmp/a.csv"_s}));
  EXPECT_TRUE(Envoyer(QEvent::DragMove, Centre(1, 1)));
  const TRect Creation = FListe->GetRectDepotCourant();
  // The rectangle spans the width of the component, not that of the grid or the cell; its top is
  // that of the creation row.
  EXPECT_EQ(Creation.Left, 0);
  EXPECT_EQ(Creation.Right, FListe->Width());
  EXPECT_EQ(Creation.Top, FListe->GetListe()->Geometrie().CellRect(1, 1, true).Top);
  Envoyer(QEvent::DragLeave, QPoint());
  EXPECT_TRUE(FListe->GetRectDepotCourant().IsEmpty());
  EXPECT_EQ(Appels, (QStringList{u"entree"_s, u"sortie"_s}));
}

TEST_F(TEssaiSkinListe, TextesDeDebogage) {
  Remplir({60, 60});
  FListe->SetNombreTris(2);
  FListe->SetNombreLignesFixesBas(2);
  auto* const Droite = new TColonneTexte(u"a<b"_s, 40);
  FListe->AjouterColonneFixeDroite(Droite);
  const String Texte = FListe->GetInfosDebug({})->Texte(TypeDebugGenerique::dgInfos);
  EXPECT_TRUE(Texte.contains(u"<div>2 FixedBottomRows</div>"_s)) << Texte.toStdString();
  // Right-hand columns are numbered from 1, and their names are escaped so that a "<" in a name
  // cannot open a tag.
  EXPECT_TRUE(Texte.contains(u"<tr><td>1</td><td>a&lt;b</td>"_s)) << Texte.toStdString();
  EXPECT_TRUE(Texte.endsWith(u"NombreTris: 2"_s)) << Texte.toStdString();
}

// The grid's requests are granted without a handler; its reports reach the events.
TEST_F(TEssaiSkinListe, RequetesEtRapportsDeLaGrille) {
  Remplir({60, 60});
  FListe->SetKivOptions({TKivOption::AvecSuppression, TKivOption::AvecModification});
  TNorvikListe& Grille = *FListe->GetListe();
  EXPECT_TRUE(Grille.RequeteSuppression({0, 1}));
  EXPECT_TRUE(Grille.RequeteModification({0, 1}));
  QStringList Appels;
  // Returning false refuses the deletion that was granted above while no handler was set. The
  // comparison of the sender is logged as 1 when it is the component and not the inner grid.
  FListe->SurRequeteSuppression = [&](TObject* ASender, const TListCoord& ACell) {
    Appels.append(u"suppression %1 %2"_s.arg(ASender == FListe).arg(ACell.Y));
    return false;
  };
  FListe->OnTopLeftChanged = [&](TObject*) { Appels.append(u"haut %1"_s.arg(FListe->GetTopRow())); };
  FListe->OnRowCountChanged = [&](TObject*) { Appels.append(u"lignes %1"_s.arg(FListe->GetRowCount())); };
  EXPECT_FALSE(Grille.RequeteSuppression({0, 2}));
  // Makes the list too low for all its rows, so that row 3 can become the top row.
  FListe->SetHeight(60);
  FListe->SetTopRow(3);
  // Fewer rows bring the top row back first.
  FListe->SetNombreLignes(2);
  // The last entry says 3 because the row count includes the title: 2 data rows + 1. The top row
  // is already back at 1 when the new count is reported.
  EXPECT_EQ(Appels, (QStringList{u"suppression 1 2"_s, u"haut 3"_s, u"haut 1"_s, u"lignes 3"_s}));
}

// The bin without a handler deletes the selected rows as the Delete key does, once the list grants it; with a
// handler, the handler alone runs.
TEST_F(TEssaiSkinListe, PoubelleSansEtAvecGestionnaire) {
  Remplir({60, 60});
  FListe->SetKivOptions({TKivOption::AvecSuppression});
  FListe->SetAvecBouton(TypeBoutonInterne::bPoubelle, true);
  FFiche->Show();
  QStringList Appels;
  FListe->SurRequeteSuppression = [&](TObject*, const TListCoord& ACell) {
    Appels.append(u"requête %1"_s.arg(ACell.Y));
    return true;
  };
  FListe->SurSuppression = [&](TObject*) { Appels.append(u"suppression"_s); };
  // The request handler receives the selected row in ACell.Y, hence "2" in the expected call.
  FListe->GetListe()->SetLignesSelectionnees({2});
  Cliquer(*FListe->GetBoutonInterne(TypeBoutonInterne::bPoubelle));
  EXPECT_EQ(Appels, (QStringList{u"requête 2"_s, u"suppression"_s}));

  Appels.clear();
  // The request and deletion handlers stay set and row 2 had been selected, so their absence from
  // the log shows that this handler replaces the default deletion.
  FListe->OnBoutonPoubelleClick = [&](TObject*) { Appels.append(u"poubelle"_s); };
  Cliquer(*FListe->GetBoutonInterne(TypeBoutonInterne::bPoubelle));
  EXPECT_EQ(Appels, QStringList{u"poubelle"_s});
}

// A list that declares no column has no creation order: the release that ends a press on its creation row asks
// the form to create, once.
TEST_F(TEssaiSkinListe, CreationDemandeeAuRelachement) {
  FListe->SetFixedRows(2);
  FListe->SetKivOptions({TKivOption::AvecCreation});
  FFiche->Show();
  Integer Creations = 0;
  FListe->SurCreation = [&](TObject* ASender) {
    EXPECT_EQ(ASender, FListe);
    ++Creations;
    return false;
  };
  TNorvikListe& Grille = *FListe->GetListe();
  // Row 1 is the creation row, just under the title, since two rows are fixed.
  const TRect Creation = Grille.Geometrie().CellRect(0, 1, true);
  // Stops here if the row is not laid out, because the point computed below would then hit
  // something else.
  ASSERT_FALSE(Creation.IsEmpty());
  const QPoint Point(Creation.Left + 5, (Creation.Top + Creation.Bottom) / 2);
  EnvoyerSouris(&Grille, QEvent::MouseButtonPress, Point);
  EXPECT_EQ(Creations, 0);
  EnvoyerSouris(&Grille, QEvent::MouseButtonRelease, Point);
  EXPECT_EQ(Creations, 1);
  // A release with no press before it must not create anything, so the count stays at 1.
  EnvoyerSouris(&Grille, QEvent::MouseButtonRelease, Point);
  EXPECT_EQ(Creations, 1);
}

// A paint walks over the data rows it draws, as a copy does, for a form that follows them with its own data.
TEST_F(TEssaiSkinListe, LaPeintureParcourtLesLignes) {
  Remplir({60, 60});
  QStringList Appels;
  FListe->SurSauverPointeurs = [&](TObject*) { Appels.append(u"sauver"_s); };
  // This handler and the next return false, yet the walk goes on to the last row, so their result
  // does not end it.
  FListe->SurAccederAuPremier = [&](TObject* ASender, const TListCoord& ACell) {
    EXPECT_EQ(ASender, FListe);
    Appels.append(u"premier %1 %2"_s.arg(ACell.X).arg(ACell.Y));
    return false;
  };
  FListe->SurAvancer = [&](TObject*, const TListCoord& ACell) {
    Appels.append(u"suivant %1 %2"_s.arg(ACell.X).arg(ACell.Y));
    return false;
  };
  FListe->SurRestaurerPointeurs = [&](TObject*) { Appels.append(u"restaurer"_s); };
  FListe->GetListe()->Invalidate();
  // Renders the grid at once, so the callbacks have all run before the check.
  FListe->GetListe()->grab();
  // The title row is not visited, and saving and restoring enclose the walk, so the form finds its
  // own position unchanged afterwards.
  EXPECT_EQ(Appels, (QStringList{u"sauver"_s, u"premier 0 1"_s, u"suivant 0 2"_s, u"suivant 0 3"_s, u"restaurer"_s}));
}

// The component hears of each cell the grid drew, and of a Shift range of rows.
TEST_F(TEssaiSkinListe, CellulesDessineesEtPlageDeLignes) {
  Remplir({60, 60});
  QList<TListCoord> Dessinees;
  FListe->OnDrawCell = [&](TObject* ASender, Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState) {
    EXPECT_EQ(ASender, FListe);
    // The rectangle handed to the form must be the one the grid keeps for that cell.
    EXPECT_EQ(ARect, FListe->GetListe()->Geometrie().GetMetaInfosCell({ACol, ARow})->FCellRect);
    Dessinees.append({ACol, ARow});
  };
  Integer Plages = 0;
  FListe->SurRequeteSelectionBloc = [&](TObject*) { ++Plages; };
  FFiche->Show();
  TNorvikListe& Grille = *FListe->GetListe();
  Grille.Invalidate();
  Grille.grab();
  // Looks for two cells, a data cell and a title cell, rather than comparing the whole list,
  // because showing the form may paint cells more than once.
  EXPECT_TRUE(Dessinees.contains(TListCoord{1, 3}));
  EXPECT_TRUE(Dessinees.contains(TListCoord{0, 0}));
  Grille.SetLignesSelectionnees({1});
  Grille.SetCelluleCourante(0, 1);
  // Extends the selection from row 1 to row 2. The block request is raised once for the range, not
  // once per row.
  EnvoyerTouche(&Grille, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Grille.GetNombreLignesSelectionnees(), 2);
  EXPECT_EQ(Plages, 1);
}

// The select kind of the pressed or reached cell switches the grid between cell and row mode before it selects;
// the form hears of the press first.
TEST_F(TEssaiSkinListe, GenreDeSelectionDeLaCellule) {
  Remplir({60, 60});
  FFiche->Show();
  // Column 1 asks for cell selection and the other column for row selection, so moving between
  // them must switch the mode each time.
  FListe->OnSelectKind = [](TObject*, Integer ACol, Integer, TypeCellSelectKind& AGenre) {
    AGenre = ACol == 1 ? TypeCellSelectKind::ctkCell : TypeCellSelectKind::ctkRow;
  };
  QStringList Appuis;
  FListe->OnBeforeMouseDown = [&](TObject* ASender, TMouseButton, TShiftState, Integer AX, Integer AY) {
    EXPECT_EQ(ASender, FListe);
    Appuis.append(u"%1 %2"_s.arg(AX).arg(AY));
  };
  TNorvikListe& Grille = *FListe->GetListe();
  // In the grid's coordinates, with no offset for the frame: the form is told the position as the
  // grid received it.
  const auto Centre = [&](Integer ACol, Integer ARow) {
    const TRect R = Grille.Geometrie().CellRect(ACol, ARow, true);
    return QPoint((R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2);
  };
  CliquerEn(&Grille, Centre(1, 2));
  EXPECT_TRUE(FListe->GetOptions().Contient(TListOption::goCellSelect));
  EXPECT_EQ(Grille.Selection().CellulesSelectionnees(), (QList<TListCoord>{{1, 2}}));
  EXPECT_EQ(Appuis, QStringList{u"%1 %2"_s.arg(Centre(1, 2).x()).arg(Centre(1, 2).y())});
  // Moves from column 1 to column 0 on row 2. The keyboard must switch the mode as a click does,
  // and row 2 must then be selected as a whole.
  EnvoyerTouche(&Grille, Qt::Key_Left);
  EXPECT_FALSE(FListe->GetOptions().Contient(TListOption::goCellSelect));
  EXPECT_TRUE(Grille.Selection().EstLigneSelectionnee(2));
  CliquerEn(&Grille, Centre(1, 3));
  EXPECT_TRUE(FListe->GetOptions().Contient(TListOption::goCellSelect));
  CliquerEn(&Grille, Centre(0, 1));
  EXPECT_FALSE(FListe->GetOptions().Contient(TListOption::goCellSelect));
  EXPECT_TRUE(Grille.Selection().EstLigneSelectionnee(1));
}

// A long operation shows the hourglass over the grid only after half a second.
TEST_F(TEssaiSkinListe, SablierApresUneDemiSeconde) {
  // Static so that the clock function below can read it without capturing anything.
  static TDateTime Heure;
  Heure = TDateTime(46000.5);
  THorlogeApplication::DefinirNow([] { return Heure; });
  // Restores the real clock when the test ends, even when the ASSERT_NE below leaves early;
  // otherwise later tests would run on the frozen time.
  const TALaSortie Remettre([] { THorlogeApplication::DefinirNow(nullptr); });
  FListe->DebuterOperationLongue();
  // A TDateTime counts days, so seconds are divided by 86400. This step reaches 0.4 s, still under
  // the threshold, and the next one 0.6 s.
  Heure = Heure + 0.4 / 86400;
  FListe->AfficherSablier(0, 100, 10);
  EXPECT_EQ(FListe->GetSablier(), nullptr);
  Heure = Heure + 0.2 / 86400;
  FListe->AfficherSablier(0, 100, 20);
  ASSERT_NE(FListe->GetSablier(), nullptr);
  const TRect Sablier = FListe->GetSablier()->BoundsRect();
  // Half the side is a quarter of the grid's smaller dimension, capped at the zoomed 60. A grid of
  // 200 by 120 gives 120 / 4 = 30, hence a side of 60 if the cap is larger.
  EXPECT_EQ(Sablier.Width(), 2 * std::min(std::min(BoundsGrille().Width(), BoundsGrille().Height()) / 4,
                                          FListe->GetListe()->AuZoom(60)));
  EXPECT_EQ(Sablier.Left + Sablier.Width() / 2, BoundsGrille().Left + BoundsGrille().Width() / 2);
  FListe->MasquerSablier();
  EXPECT_EQ(FListe->GetSablier(), nullptr);
}

namespace {

// An export with a fixed text, in which "%1" marks the place of the separator, so the test can see
// which separator was asked for.
class TExportEssai final : public TImplemente<TObjetInterfacable, IGestionExportCSVMultiListes> {
  NORVIK_CLASSE(TExportEssai, TObjetInterfacable);

  explicit TExportEssai(String ATexte) : TImplemente(true), FTexte(std::move(ATexte)) {}
  String GetTexteCSV(QChar ASeparateur) override { return FTexte.arg(ASeparateur); }

private:
  String FTexte;
};

}  // namespace

// Ctrl+C copies through the export handler; Ctrl with 0 and the numeric pad's + and - zoom.
TEST_F(TEssaiSkinListe, RaccourcisDuComposant) {
  Remplir({60});
  Clipboard().SetAsText(u"avant"_s);
  FListe->SetGestionExportCSVMultiListes(IRef<IGestionExportCSVMultiListes>(::Creer<TExportEssai>(String())));
  // An export that returns no text must leave the clipboard as it was, which the text "avant"
  // placed there shows.
  FListe->TraiterToucheRelachee('C', {TShiftStateItem::ssCtrl});
  EXPECT_EQ(Clipboard().GetAsText(), u"avant"_s);
  FListe->SetGestionExportCSVMultiListes(IRef<IGestionExportCSVMultiListes>(::Creer<TExportEssai>(u"a%1b"_s)));
  // The letter without Ctrl does not copy, even with a handler that has text to give.
  FListe->TraiterToucheRelachee('C', {});
  EXPECT_EQ(Clipboard().GetAsText(), u"avant"_s);
  // Typed on the grid, the shortcut reaches the component.
  TNorvikListe& Grille = *FListe->GetListe();
  EnvoyerTouche(&Grille, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
  // The separator requested is the tab. With an export handler set, adding Shift still copies
  // through it.
  EXPECT_EQ(Clipboard().GetAsText(), u"a\tb"_s);
  // Each level follows from the step before: 1 to 2 to 3, back to 2, then '0' returns to 1. The
  // last two steps show that 0x60 resets the zoom as '0' does.
  for (const auto& [Touche, Niveau] :
       {std::pair<Word, Integer>{0x6B, 2}, {0x6B, 3}, {0x6D, 2}, {'0', 1}, {0x6B, 2}, {0x60, 1}}) {
    FListe->TraiterToucheRelachee(Touche, {TShiftStateItem::ssCtrl});
    EXPECT_EQ(Grille.NiveauZoom(), Niveau) << Touche;
  }
  // The component's own key handler comes before the grid's.
  Word Recu = 0;
  FListe->OnKeyDown = [&](TObject*, Word& ATouche, TShiftState) { Recu = ATouche; };
  EnvoyerTouche(&Grille, Qt::Key_Escape);
  // The Qt key reaches the handler translated into its virtual key code.
  EXPECT_EQ(Recu, VK_ESCAPE);
}

// Without an export handler the grid copies: Ctrl+C the selection, Ctrl+Shift+C the whole list.
TEST_F(TEssaiSkinListe, CopieSansGestionnaire) {
  Remplir({60});
  // One row out of three is selected, so the two copies below give different results.
  FListe->GetListe()->SetLignesSelectionnees({2});
  FListe->TraiterToucheRelachee('C', {TShiftStateItem::ssCtrl});
  EXPECT_EQ(Clipboard().GetAsText(), u"\"Ligne 2\"\r\n"_s);
  FListe->TraiterToucheRelachee('C', {TShiftStateItem::ssCtrl, TShiftStateItem::ssShift});
  // Only the end of the text is compared; the three data rows must be there although row 2 alone
  // is selected.
  EXPECT_TRUE(Clipboard().GetAsText().endsWith(u"\r\n\"Ligne 1\"\r\n\"Ligne 2\"\r\n\"Ligne 3\"\r\n"_s));
}
