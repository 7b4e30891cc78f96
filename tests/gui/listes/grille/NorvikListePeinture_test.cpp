/*
 * Draws a small grid of three rows into its image and reads the pixels back to check areas,
 * colours and glyphs. The painted columns supply the content, each in a mode picked by the test:
 * text, failure, glyphs or empty. A painting test adds its columns first, then calls Attacher to
 * give the grid its row count and data source, then paints, and only then reads pixels. The
 * scanning helpers turn a rectangle into the first and last pixel column that meet a colour
 * condition. One further test checks the theme colours without a grid.
 */
#include "gui/listes/grille/GrilleEssai.h"

#include "gui/fondation/CouleursTheme.h"
#include "gui/glyphes/ZvPelmFontCodes.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Possession.h"

#include <gtest/gtest.h>

namespace {

// Each cell shows its row's reference; a failing column raises instead of drawing; a glyph column puts a
// red and a blue glyph before its text.
class TColonnePeinte final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonnePeinte, TAbstractInfoColonneBase);

public:
  enum class TGenre { gTexte, gEchec, gGlyphes, gVide };
  TColonnePeinte(Integer ALargeur, TGenre AGenre) : FLargeur(ALargeur), FGenre(AGenre) {
    CreateNom(u"colonne"_s, ALargeur, String());
  }
  Integer CalculerLargeurDefaultAuDPI() override { return FLargeur; }
  bool GetInfosCell(Cardinal ANumero, TListKivDrawState&, TypeInfosCell& AInfosCell) override {
    // Counted before the failure test, so refused requests count too. The test of the kept frame
    // reads this counter to see whether a paint asked the column again.
    ++Demandes;
    if (FGenre == TGenre::gEchec) return false;
    AInfosCell.CreateStd(FGenre == TGenre::gVide ? String() : u"Ligne %1"_s.arg(ANumero), TAlignment::taLeftJustify,
                         String());
    if (FGenre == TGenre::gGlyphes) {
      std::vector<TElementInfo> Glyphes;
      for (TColor Couleur : {TColor(clRed), TColor(clBlue)})
        Glyphes.push_back(TElementInfo::CreatePelmFont(
            TypeInfoChar::CreateBasic(C_icon_bug, Couleur, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
            TVerticalAlignment::taVerticalCenter));
      AInfosCell.AddElementsToCell(Glyphes, TAlignment::taLeftJustify);
    }
    return true;
  }
  bool GetFixedInfosCell(Cardinal, TypeFixedCellKind, Integer ARang, TListKivDrawState&,
                         TypeInfosCell& AInfosCell) override {
    AInfosCell.CreateStd(u"Total %1"_s.arg(ARang), TAlignment::taLeftJustify, String());
    // The text is filled in for every kind, but only a gTexte column reports a fixed cell. ARang
    // starts at 0, so the second bottom row reads "Total 1".
    return FGenre == TGenre::gTexte;
  }
  void DessinerCellule(Integer, Integer, TRect&, TListKivDrawState) override {
    throw EInvalidOperation(u"colonne en échec"_s);
  }

  Integer Demandes = 0;

private:
  Integer FLargeur;
  TGenre FGenre;
};

// Drops the alpha byte, as Pixel does, so the two values can be compared directly.
unsigned Rgb(TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; }

// Sets the dark theme for one test.
class TThemeSombre {
public:
  TThemeSombre() : FAvant(OptionsLibrairies().GestionThemesVCL.ModeSombre) {
    OptionsLibrairies().GestionThemesVCL.ModeSombre = true;
  }
  // Puts back the value found at construction rather than false, so a theme that was already dark
  // stays dark.
  ~TThemeSombre() { OptionsLibrairies().GestionThemesVCL.ModeSombre = FAvant; }

private:
  bool FAvant;
};

}  // namespace

class TEssaiPeinture : public TEssaiGrille {
protected:
  void SetUp() override {
    TEssaiGrille::SetUp();
    FGrille->SetBounds(0, 0, 300, 120);
    for (Cardinal Ref : {10u, 20u, 30u})
      FTable->Ajouter(LigneGrille{Ref});
    FTable->ValiderModifications();
  }
  TColonnePeinte* Ajouter(Integer ALargeur, TColonnePeinte::TGenre AGenre = TColonnePeinte::TGenre::gTexte) {
    auto* const Colonne = new TColonnePeinte(ALargeur, AGenre);
    FGrille->AjouterInfoColonne(Colonne);
    return Colonne;
  }
  void Attacher() {
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(FTable->GetNombreLignesTriees(), 0);
    FGrille->AttacherInterfaceur(FTable->GetInterfaceur());
  }
  unsigned Pixel(Integer AX, Integer AY) const { return FGrille->Image().pixel(AX, AY) & 0xFFFFFF; }
  // The columns holding a pixel of ACouleur in the rectangle, as [first, last]; (-1, -1) when none.
  std::pair<int, int> Etendue(const TRect& ARect, unsigned ACouleur) const {
    return EtendueSi(ARect, [ACouleur](unsigned APixel) { return APixel == ACouleur; });
  }
  // The same for the dark pixels of a text drawn in the theme's text colour, smoothed at its edges.
  std::pair<int, int> EtendueTexte(const TRect& ARect) const {
    // All three channels must lie below 96, so pure red and pure blue, each with a channel at 255,
    // do not count as text. This is what lets a test tell a text from the glyphs beside it.
    return EtendueSi(ARect,
                     [](unsigned APixel) { return qRed(APixel) < 96 && qGreen(APixel) < 96 && qBlue(APixel) < 96; });
  }
  template <class F>
  std::pair<int, int> EtendueSi(const TRect& ARect, F ACondition) const {
    // One hit is enough for a pixel column, hence the break, and gaps between hits are not
    // reported: hits at x = 12 and x = 15 give [12, 15]. Right and Bottom themselves are not
    // scanned.
    std::pair<int, int> Resultat{-1, -1};
    for (int X = ARect.Left; X < ARect.Right; ++X)
      for (int Y = ARect.Top; Y < ARect.Bottom; ++Y)
        if (ACondition(Pixel(X, Y))) {
          if (Resultat.first < 0) Resultat.first = X;
          Resultat.second = X;
          break;
        }
    return Resultat;
  }

  // Destroyed with the fixture, after TearDown has freed the grid, so the grid's data source
  // outlives the grid.
  TPossede<TTableGrille> FTable{Creer<TTableGrille>()};
};

// Right of the last column and below the last row lies the background.
TEST_F(TEssaiPeinture, ZonesVides) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FGrille->DessinerListe();
  const unsigned Fond = Rgb(FGrille->Couleurs().Fond);
  EXPECT_EQ(FGrille->Image().size(), QSize(300, 120));
  // With two columns of 60, x = 200 is right of the last one; x = 30 lies inside the first column,
  // so y = 115 there checks the area below the rows.
  EXPECT_EQ(Pixel(200, 10), Fond);
  EXPECT_EQ(Pixel(299, 119), Fond);
  EXPECT_EQ(Pixel(30, 115), Fond);
  const TRect Cellule = FGrille->CellRect(0, 1, true);
  EXPECT_EQ(Pixel(Cellule.Right - 2, Cellule.Top + 2), Rgb(FGrille->GetCouleurFond({})));
  // Cellule.Right is the first pixel past the cell, where the separating line is drawn.
  EXPECT_EQ(Pixel(Cellule.Right, Cellule.Top + 2), Rgb(FGrille->Couleurs().LigneCentrale));
  EXPECT_NE(EtendueTexte(Cellule).first, -1);
}

// The frame is kept: a paint with nothing changed asks no column again.
TEST_F(TEssaiPeinture, UneImageGardeeEntreDeuxPeintures) {
  TColonnePeinte* const Colonne = Ajouter(60);
  Attacher();
  const QImage Premiere = FGrille->grab().toImage();
  const Integer Demandes = Colonne->Demandes;
  EXPECT_GT(Demandes, 0);
  EXPECT_EQ(FGrille->grab().toImage(), Premiere);
  EXPECT_EQ(Colonne->Demandes, Demandes);
  FGrille->Invalidate();
  FGrille->grab();
  EXPECT_GT(Colonne->Demandes, Demandes);
}

// A failing column gets the error cell, the other columns are drawn all the same.
TEST_F(TEssaiPeinture, CelluleEnErreur) {
  Ajouter(60, TColonnePeinte::TGenre::gEchec);
  Ajouter(80);
  Attacher();
  FGrille->DessinerListe();
  const TRect Erreur = FGrille->CellRect(0, 1, true);
  EXPECT_NE(Etendue(Erreur, Rgb(GetCouleurRouge(false))).first, -1);
  EXPECT_NE(EtendueTexte(FGrille->CellRect(1, 1, true)).first, -1);
  EXPECT_EQ(Etendue(FGrille->CellRect(1, 1, true), Rgb(GetCouleurRouge(false))).first, -1);
}

// The caption of the creation row is the long one when it fits, else the short one.
TEST_F(TEssaiPeinture, LigneDeCreation) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FGrille->SetFixedRows(2);
  FGrille->SetKivOptions({TKivOption::AvecCreation});
  auto Rendu = [this](const String& ACourt, const String& ALong) {
    FGrille->SetLibellesCreation(ACourt, ALong);
    FGrille->DessinerListe();
    const TRect Zone = FGrille->RectClickCreation();
    return FGrille->Image().copy(Zone.Left, Zone.Top, Zone.Width(), Zone.Height());
  };
  const String Long = u"Créer un nouvel élément dans la liste des connexions"_s;
  // The long caption does not fit, so it must give the same image as no long caption at all.
  // "Nouveau" fits: its image differs from that of "Créer", and replacing the short caption by
  // "Autre" changes nothing.
  EXPECT_EQ(Rendu(u"Créer"_s, Long), Rendu(u"Créer"_s, String()));
  EXPECT_NE(Rendu(u"Créer"_s, u"Nouveau"_s), Rendu(u"Créer"_s, String()));
  EXPECT_EQ(Rendu(u"Créer"_s, u"Nouveau"_s), Rendu(u"Autre"_s, u"Nouveau"_s));
  EXPECT_FALSE(FGrille->RectClickCreation().IsEmpty());
}

// Two glyphs on the left, 2 pixels apart at least, then the text in what remains.
TEST_F(TEssaiPeinture, DeuxGlyphesAGauche) {
  Ajouter(160, TColonnePeinte::TGenre::gGlyphes);
  Attacher();
  FGrille->DessinerListe();
  const TRect Cellule = FGrille->CellRect(0, 1, true);
  const auto Rouge = Etendue(Cellule, 0xFF0000);
  const auto Bleu = Etendue(Cellule, 0x0000FF);
  const auto Texte = EtendueTexte(Cellule);
  ASSERT_NE(Rouge.first, -1);
  ASSERT_NE(Bleu.first, -1);
  EXPECT_GE(Rouge.first, Cellule.Left + FGrille->GetEcart2());
  // Counts the pixel columns strictly between the glyphs: red ending at 12 and blue starting at 15
  // leave 13 and 14, so 15 - 12 - 1 = 2.
  EXPECT_GE(Bleu.first - Rouge.second - 1, FGrille->GetEcart2());
  EXPECT_GT(Texte.first, Bleu.second);
}

TEST(CouleursGrille, CouleursSelonLeTheme) {
  const TThemeSombre Sombre;
  // The first colour passes through unchanged, while pure red is replaced by the grid's own red,
  // which depends on whether the cell is selected.
  EXPECT_EQ(AdapterCouleurListe({}, CouleurHtml(0x123456)), CouleurHtml(0x123456));
  EXPECT_EQ(AdapterCouleurListe({}, CouleurHtml(0xFF0000)), GetCouleurRouge(false));
  EXPECT_EQ(AdapterCouleurListe({TKivDrawState::gdSelected}, CouleurHtml(0xFF0000)), GetCouleurRouge(true));
  const TCouleursGrille Couleurs = TCouleursGrille::Creer(JeuCouleursNeutre());
  EXPECT_EQ(Couleurs.GetCouleurFond({TKivDrawState::gdNotEditable, TKivDrawState::gdAlternate2}, clNone),
            CouleurHtml(0x6B6E77));
  EXPECT_EQ(Couleurs.GetCouleurFond({}, clNone), CouleurHtml(0x000000));
  // A background given explicitly wins over the selected state; clNone leaves the choice to the
  // states.
  EXPECT_EQ(Couleurs.GetCouleurFond({TKivDrawState::gdSelected}, clGreen), clGreen);
}

// Every row measured as it would be drawn; a column of empty cells has no optimal width.
TEST_F(TEssaiPeinture, LargeurOptimale) {
  Ajouter(20);
  Ajouter(20, TColonnePeinte::TGenre::gVide);
  Attacher();
  const Integer Largeur = FGrille->CalculerLargeurOptimale(0, false);
  // TextWidth depends on the canvas's current font, so the normal one is set before the comparison
  // text is measured.
  FGrille->AppliquerPoliceNormale();
  const Integer Texte = FGrille->GetCanvasDessin().TextWidth(u"Ligne 3"_s);
  EXPECT_GT(Largeur, Texte + 2 * FGrille->GetEcart4());
  // Passing true also stores the result as the column's raw width. For the empty column the result
  // is 0, and its width of 20 is kept rather than overwritten. Column 5 does not exist and gives 0
  // as well.
  EXPECT_EQ(FGrille->CalculerLargeurOptimale(0, true), Largeur);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(0), Largeur);
  EXPECT_EQ(FGrille->CalculerLargeurOptimale(1, true), 0);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 20);
  EXPECT_EQ(FGrille->CalculerLargeurOptimale(5, true), 0);
  EXPECT_FALSE(FGrille->EstEnExport());
}

// Fixed bottom rows follow the data rows, beside them a fixed right column, each with its own cells.
TEST_F(TEssaiPeinture, LignesFixesEnBasEtColonneFixeADroite) {
  Ajouter(60);
  Attacher();
  TPossede<TColonnePeinte> Droite(new TColonnePeinte(50, TColonnePeinte::TGenre::gTexte));
  FProprietaire.FixesBas = {20, 20};
  FProprietaire.FixesDroite = {{Droite.Get(), 50}};
  FGrille->DessinerListe();
  // The boundaries are read after the paint. ListBoundaryY is where the data rows end, so the
  // first bottom row covers the 20 pixels from there on.
  const TListKivDrawInfo& Info = FGrille->StructPaint().FDrawInfo;
  const TRect Total = Rect(0, Info.ListBoundaryY, 60, Info.ListBoundaryY + 20);
  EXPECT_NE(EtendueTexte(Total).first, -1);
  EXPECT_EQ(FGrille->GetMetaInfosCell({0, 1})->FCadran, TypeCadran::cCentral);
  TNorvikListe::TMetaInfosCell* Meta = nullptr;
  ASSERT_EQ(FGrille->GetMetaInfosCellAt({0, FGrille->GetLigneMatriceBas(1)}, Meta), TypeReponseMeta::rmInitialisee);
  EXPECT_EQ(Meta->FCadran, TypeCadran::cBottom);
  // Positions of bottom rows run on past the grid's own rows: rank 1, the second one, is at
  // RowCount() + 1.
  EXPECT_EQ(Meta->FPositionCell.Y, FGrille->RowCount() + 1);
  EXPECT_EQ(Meta->FInfosCell.FTexte, u"Total 1"_s);
  const TRect ZoneDroite = Droite->DisplayRect();
  EXPECT_NE(EtendueTexte(Rect(ZoneDroite.Left, Info.FixedBoundaryY, ZoneDroite.Right, Info.ListBoundaryY)).first, -1);
}
