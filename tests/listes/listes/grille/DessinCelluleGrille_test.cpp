#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/PeintureGrille.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The part's own owner: it may raise once a cell is drawn and refuse the sizing of a column.
class TProprietaireDessin final : public TProprietaireEssai {
public:
  void SurDessinerCellule(Integer ACol, Integer ARow, TRect& ARect, TListKivDrawState AState) override {
    TProprietaireEssai::SurDessinerCellule(ACol, ARow, ARect, AState);
    if (Lever) throw EInvalidOperation(u"propriétaire en échec"_s);
  }
  void SurAutoriserChangerTailleColonne(Integer ACol, bool& AAutoriser) override {
    TaillesDemandees.append(ACol);
    if (!TaillePermise) AAutoriser = false;
  }

  bool Lever = false;
  bool TaillePermise = true;
  QList<Integer> TaillesDemandees;
};

// Its title raises.
class TColonneTitreEnEchec final : public TAbstractInfoColonneBase {
  NORVIK_CLASSE(TColonneTitreEnEchec, TAbstractInfoColonneBase);

public:
  Integer CalculerLargeurDefaultAuDPI() override { return 80; }
  void DessinerCelluleTitre(Integer, Integer, TRect&, TListKivDrawState) override {
    throw EInvalidOperation(u"titre en échec"_s);
  }
};

}  // namespace

// The part over a bare grid of two 80-pixel columns and three rows, painted once, and its own owner.
class TEssaiDessinCelluleGrille : public TEssaiPeinture {
protected:
  void SetUp() override {
    TEssaiPeinture::SetUp();
    Ajouter(80);
    Ajouter(80);
    Attacher();
    FGrille->Peinture().DessinerListe();
    FDessin.emplace(*FGrille, FProprietaireDessin, FProprietaireDessin);
  }
  void TearDown() override {
    FDessin.reset();
    TEssaiPeinture::TearDown();
  }
  // The cell as the last paint laid it out, over a white background, by the test's part or by APartie.
  void Dessiner(const TListCoord& ACell) { Dessiner(ACell, *FDessin); }
  void Dessiner(const TListCoord& ACell, TDessinCelluleGrille& APartie) {
    TMetaInfosCell* const Meta = FGrille->Geometrie().GetMetaInfosCell(ACell);
    ASSERT_NE(Meta, nullptr);
    TCanvas& Canvas = FGrille->GetCanvasDessin();
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(clWhite);
    Canvas.FillRect(Meta->FCellRect);
    const TALaSortie Terminer([this] { static_cast<TCanvasQt*>(FGrille->CanvasImage())->Terminer(); });
    APartie.DessinerCelluleListe(FGrille->Geometrie().StructPaint().FDrawInfo, *Meta);
  }

  TProprietaireDessin FProprietaireDessin;
  std::optional<TDessinCelluleGrille> FDessin;
};

// The owner the part was given hears of the cell; one that raises gets the whole cell in red and the error
// goes on.
TEST_F(TEssaiDessinCelluleGrille, ProprietaireQuiLeve) {
  const qsizetype DessineesGrille = FProprietaire.CellulesDessinees.size();
  Dessiner({1, 2});
  EXPECT_EQ(FProprietaireDessin.CellulesDessinees, QList<TListCoord>{(TListCoord{1, 2})});
  EXPECT_EQ(FProprietaire.CellulesDessinees.size(), DessineesGrille);
  EXPECT_NE(EtendueTexte(FGrille->Geometrie().CellRect(1, 2, true)).first, -1);

  FProprietaireDessin.Lever = true;
  EXPECT_THROW(Dessiner({1, 2}), EInvalidOperation);
  const TRect Zone = FGrille->Geometrie().CellRect(1, 2, true);
  for (const TPoint Coin : {TPoint{Zone.Left, Zone.Top}, TPoint{Zone.Right - 1, Zone.Bottom - 1}})
    EXPECT_EQ(Pixel(Coin.X, Coin.Y), 0xFF0000u);
  EXPECT_EQ(EtendueTexte(Zone).first, -1);
}

// A title that raises gets the error cell; the owner still hears of the cell.
TEST_F(TEssaiDessinCelluleGrille, TitreEnErreur) {
  FGrille->ColonnesGrille().AjouterInfoColonne(new TColonneTitreEnEchec);
  FGrille->Peinture().DessinerListe();
  Dessiner({2, 0});
  EXPECT_NE(Etendue(FGrille->Geometrie().CellRect(2, 0, true), Rgb(GetCouleurRouge(false))).first, -1);
  EXPECT_EQ(FProprietaireDessin.CellulesDessinees, QList<TListCoord>{(TListCoord{2, 0})});
}

// The spy's mark is green for one procedure, orange up to three, red beyond; the most overdrawn cell is the
// first that reached the highest count. The spy is the grid's own part's, to which the painting procedures
// announce themselves through the grid.
TEST_F(TEssaiDessinCelluleGrille, MarquesDeLEspion) {
  TDessinCelluleGrille& Dessin = FGrille->DessinCellule();
  Dessin.SetEspionPeinture(true);
  const TColor Vert = GetCouleurVert(false);
  const TColor Orange = GetCouleurOrange(false);
  const TColor Rouge = GetCouleurRouge(false);
  struct Cas {
    TListCoord Cellule;
    Integer EnPlus;
    TColor Marque;
  };
  const Cas Table[] = {
      {{1, 1}, 0, Vert},
      {{1, 2}, 2, Orange},
      {{1, 3}, 3, Rouge},
      {{0, 1}, 3, Rouge},
  };
  for (const Cas& LCas : Table) {
    // The grid's owner draws over the cell with as many more procedures.
    FProprietaire.ApresDessinCellule = [this, EnPlus = LCas.EnPlus] {
      TSupportDessinCellules& Support = *FGrille;
      for (Integer I = 0; I < EnPlus; ++I) {
        Support.DebutTraceDessin(u"Surcharge");
        Support.FinTraceDessin();
      }
    };
    Dessiner(LCas.Cellule, Dessin);
    SCOPED_TRACE(LCas.EnPlus);
    EXPECT_EQ(Dessin.TraceDessin().Cellule, LCas.Cellule);
    EXPECT_EQ(Dessin.TraceDessin().Procedures.size(), 1 + LCas.EnPlus);
    const TRect Zone = FGrille->Geometrie().CellRect(LCas.Cellule.X, LCas.Cellule.Y, true);
    for (const TColor Couleur : {Vert, Orange, Rouge})
      EXPECT_EQ(Etendue(Zone, Rgb(Couleur)).first != -1, Couleur == LCas.Marque) << Rgb(Couleur);
  }
  EXPECT_EQ(Dessin.MaxSurdessin(), 4);
  EXPECT_EQ(Dessin.PireCellule(), (TListCoord{1, 3}));
}

// The sizing mark goes on the right edge of the last title drawn, cut at the list's edge, when the part's owner
// allows it.
TEST_F(TEssaiDessinCelluleGrille, MarqueDeTailleDuDernierTitre) {
  FGrille->SetOptions(FGrille->Options() + TListOptions{TListOption::goColSizing});
  struct Cas {
    const char* Nom;
    Integer Col;
    Integer LargeurDerniere;
    bool Permise;
    bool Marque;
  };
  const Cas Table[] = {
      {"dernière", 1, 80, true, true},
      {"dernière coupée", 1, 400, true, true},
      {"refusée", 1, 80, false, false},
      {"première", 0, 80, true, false},
  };
  for (const Cas& LCas : Table) {
    SCOPED_TRACE(LCas.Nom);
    FGrille->SetColWidths(1, LCas.LargeurDerniere);
    FGrille->Peinture().DessinerListe();
    FProprietaireDessin.TaillePermise = LCas.Permise;
    FProprietaireDessin.TaillesDemandees.clear();
    Dessiner({LCas.Col, 0});
    const TRect Zone = FGrille->Geometrie().CellRect(LCas.Col, 0, false);
    const Integer Bord = FGrille->Geometrie().StructPaint().FDrawInfo.ListBoundaryX;
    const Integer X = LCas.LargeurDerniere > 300 ? Bord - 1 : Zone.Right - 1;
    ASSERT_LT(X, FGrille->Image().width());
    EXPECT_EQ(Pixel(X, Zone.Top + Zone.Height() / 2) == Rgb(GetCouleurCadre()), LCas.Marque);
    EXPECT_EQ(FProprietaireDessin.TaillesDemandees, LCas.Col == 1 ? QList<Integer>{1} : QList<Integer>());
  }
}

// Vertical sub-cells share the height; a sub-cell split again shares its own rectangle, with the cell's place.
// Measuring the sub-cells leaves the canvas's font style as it was.
TEST_F(TEssaiDessinCelluleGrille, CellulesScindeesVerticalesEtImbriquees) {
  FGrille->AppliquerPoliceNormale();
  TCanvas& Canvas = FGrille->GetCanvasDessin();
  const Integer Reference = Canvas.TextHeight(u"0"_s) + 2 * FGrille->GetEcart4();
  Canvas.Font().SetStyle({TFontStyle::fsItalic});
  auto Feuilles = [](Integer ANombre) {
    std::vector<TypeInfosCell> Resultat(static_cast<std::size_t>(ANombre));
    for (TypeInfosCell& Une : Resultat)
      Une.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    return Resultat;
  };
  TypeInfosCell Interieure;
  Interieure.CreateSplit(Feuilles(2), {{u"0"_s, 0}, {String(), 100}}, TypeSens::sVertical);
  std::vector<TypeInfosCell> Exterieures = Feuilles(1);
  Exterieures.push_back(Interieure);
  TypeInfosCell Cellule;
  Cellule.CreateSplit(Exterieures, {}, TypeSens::sHorizontal);
  Cellule.DefaultsProps(Rect(10, 0, 110, 60), TPoint{1, 4});
  FDessin->DisposerCellulesScindees(Cellule);

  ASSERT_EQ(Cellule.FSplittedCells.size(), 2u);
  EXPECT_EQ(Cellule.FSplittedCells[0].FCellRect, Rect(10, 0, 60, 60));
  const TypeInfosCell& Scindee = Cellule.FSplittedCells[1];
  EXPECT_EQ(Scindee.FCellRect, Rect(60, 0, 110, 60));
  ASSERT_EQ(Scindee.FSplittedCells.size(), 2u);
  EXPECT_EQ(Scindee.FSplittedCells[0].FCellRect, Rect(60, 0, 110, Reference));
  EXPECT_EQ(Scindee.FSplittedCells[1].FCellRect, Rect(60, Reference, 110, 60));
  for (const TypeInfosCell& Feuille : Scindee.FSplittedCells)
    EXPECT_EQ(Feuille.FCellPos, (TPoint{1, 4}));
  EXPECT_EQ(Canvas.Font().GetStyle(), TFontStyles{TFontStyle::fsItalic});
}
