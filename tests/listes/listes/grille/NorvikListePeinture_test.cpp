#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/PeintureGrille.h"

#include <gtest/gtest.h>

// Right of the last column and below the last row lies the background.
TEST_F(TEssaiPeinture, ZonesVides) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FGrille->Peinture().DessinerListe();
  const unsigned Fond = Rgb(FGrille->Couleurs().Fond);
  EXPECT_EQ(FGrille->Image().size(), QSize(300, 120));
  EXPECT_EQ(Pixel(200, 10), Fond);
  EXPECT_EQ(Pixel(299, 119), Fond);
  EXPECT_EQ(Pixel(30, 115), Fond);
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, true);
  EXPECT_EQ(Pixel(Cellule.Right - 2, Cellule.Top + 2), Rgb(FGrille->GetCouleurFond({})));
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
  FGrille->Peinture().DessinerListe();
  const TRect Erreur = FGrille->Geometrie().CellRect(0, 1, true);
  EXPECT_NE(Etendue(Erreur, Rgb(GetCouleurRouge(false))).first, -1);
  EXPECT_NE(EtendueTexte(FGrille->Geometrie().CellRect(1, 1, true)).first, -1);
  EXPECT_EQ(Etendue(FGrille->Geometrie().CellRect(1, 1, true), Rgb(GetCouleurRouge(false))).first, -1);
}

// The caption of the creation row is the long one when it fits, else the short one.
TEST_F(TEssaiPeinture, LigneDeCreation) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FGrille->SetFixedRows(2);
  FGrille->SetKivOptions({TKivOption::AvecCreation});
  auto Rendu = [this](const String& ACourt, const String& ALong) {
    FGrille->DessinCellule().SetLibellesCreation(ACourt, ALong);
    FGrille->Peinture().DessinerListe();
    const TRect Zone = FGrille->DessinCellule().RectClickCreation();
    return FGrille->Image().copy(Zone.Left, Zone.Top, Zone.Width(), Zone.Height());
  };
  const String Long = u"Créer un nouvel élément dans la liste des connexions"_s;
  EXPECT_EQ(Rendu(u"Créer"_s, Long), Rendu(u"Créer"_s, String()));
  EXPECT_NE(Rendu(u"Créer"_s, u"Nouveau"_s), Rendu(u"Créer"_s, String()));
  EXPECT_EQ(Rendu(u"Créer"_s, u"Nouveau"_s), Rendu(u"Autre"_s, u"Nouveau"_s));
  EXPECT_FALSE(FGrille->DessinCellule().RectClickCreation().IsEmpty());
}

// Two glyphs on the left, 2 pixels apart at least, then the text in what remains.
TEST_F(TEssaiPeinture, DeuxGlyphesAGauche) {
  Ajouter(160, TColonnePeinte::TGenre::gGlyphes);
  Attacher();
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, true);
  const auto Rouge = Etendue(Cellule, 0xFF0000);
  const auto Bleu = Etendue(Cellule, 0x0000FF);
  const auto Texte = EtendueTexte(Cellule);
  ASSERT_NE(Rouge.first, -1);
  ASSERT_NE(Bleu.first, -1);
  EXPECT_GE(Rouge.first, Cellule.Left + FGrille->GetEcart2());
  EXPECT_GE(Bleu.first - Rouge.second - 1, FGrille->GetEcart2());
  EXPECT_GT(Texte.first, Bleu.second);
}

TEST(CouleursGrille, CouleursSelonLeTheme) {
  const TThemeSombre Sombre;
  EXPECT_EQ(AdapterCouleurListe({}, CouleurHtml(0x123456)), CouleurHtml(0x123456));
  EXPECT_EQ(AdapterCouleurListe({}, CouleurHtml(0xFF0000)), GetCouleurRouge(false));
  EXPECT_EQ(AdapterCouleurListe({TKivDrawState::gdSelected}, CouleurHtml(0xFF0000)), GetCouleurRouge(true));
  const TCouleursGrille Couleurs = TCouleursGrille::Creer(JeuCouleursNeutre());
  EXPECT_EQ(Couleurs.GetCouleurFond({TKivDrawState::gdNotEditable, TKivDrawState::gdAlternate2}, clNone),
            CouleurHtml(0x6B6E77));
  EXPECT_EQ(Couleurs.GetCouleurFond({}, clNone), CouleurHtml(0x000000));
  EXPECT_EQ(Couleurs.GetCouleurFond({TKivDrawState::gdSelected}, clGreen), clGreen);
}

// Every row measured as it would be drawn; a column of empty cells has no optimal width.
TEST_F(TEssaiPeinture, LargeurOptimale) {
  Ajouter(20);
  Ajouter(20, TColonnePeinte::TGenre::gVide);
  Attacher();
  const Integer Largeur = FGrille->Export().CalculerLargeurOptimale(0, false);
  FGrille->AppliquerPoliceNormale();
  const Integer Texte = FGrille->GetCanvasDessin().TextWidth(u"Ligne 3"_s);
  EXPECT_GT(Largeur, Texte + 2 * FGrille->GetEcart4());
  EXPECT_EQ(FGrille->Export().CalculerLargeurOptimale(0, true), Largeur);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(0), Largeur);
  EXPECT_EQ(FGrille->Export().CalculerLargeurOptimale(1, true), 0);
  EXPECT_EQ(FGrille->GetLargeurColonneBrute(1), 20);
  EXPECT_EQ(FGrille->Export().CalculerLargeurOptimale(5, true), 0);
  EXPECT_FALSE(FGrille->Dessin().EstEnExport());
}

// Fixed bottom rows follow the data rows, beside them a fixed right column, each with its own cells.
TEST_F(TEssaiPeinture, LignesFixesEnBasEtColonneFixeADroite) {
  Ajouter(60);
  Attacher();
  TPossede<TColonnePeinte> Droite(new TColonnePeinte(50, TColonnePeinte::TGenre::gTexte));
  FProprietaire.FixesBas = {20, 20};
  FProprietaire.FixesDroite = {{Droite.Get(), 50}};
  FGrille->Peinture().DessinerListe();
  const TListKivDrawInfo& Info = FGrille->Geometrie().StructPaint().FDrawInfo;
  const TRect Total = Rect(0, Info.ListBoundaryY, 60, Info.ListBoundaryY + 20);
  EXPECT_NE(EtendueTexte(Total).first, -1);
  EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCell({0, 1})->FCadran, TypeCadran::cCentral);
  TNorvikListe::TMetaInfosCell* Meta = nullptr;
  ASSERT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({0, FGrille->Geometrie().GetLigneMatriceBas(1)}, Meta),
            TypeReponseMeta::rmInitialisee);
  EXPECT_EQ(Meta->FCadran, TypeCadran::cBottom);
  EXPECT_EQ(Meta->FPositionCell.Y, FGrille->RowCount() + 1);
  EXPECT_EQ(Meta->FInfosCell.FTexte, u"Total 1"_s);
  const TRect ZoneDroite = Droite->DisplayRect();
  EXPECT_NE(EtendueTexte(Rect(ZoneDroite.Left, Info.FixedBoundaryY, ZoneDroite.Right, Info.ListBoundaryY)).first, -1);
}

// The paint-stage handler hears of stages 0, 1 and 2; a refusal skips what follows it.
TEST_F(TEssaiPeinture, EtapesDePeinture) {
  TColonnePeinte* const Colonne = Ajouter(60);
  Attacher();
  QList<Integer> Etapes;
  Integer Refusee = -1;
  FGrille->Peinture().SetSurEtapePeinture([&](TNorvikListe* AGrille, Integer AEtape, bool& AContinuer) {
    EXPECT_EQ(AGrille, FGrille);
    Etapes.append(AEtape);
    AContinuer = AEtape != Refusee;
  });
  for (Integer Etape : {0, 1, -1}) {
    Refusee = Etape;
    Etapes.clear();
    const Integer Demandes = Colonne->Demandes;
    FGrille->Invalidate();
    FGrille->grab();
    EXPECT_EQ(Colonne->Demandes > Demandes, Etape == -1) << Etape;
    const QList<Integer> Attendues = Etape == 0 ? QList<Integer>{0} : QList<Integer>{0, 1, 2};
    EXPECT_EQ(Etapes, Attendues) << Etape;
  }
  EXPECT_EQ(Pixel(30, FGrille->Geometrie().CellRect(0, 1, true).Top + 3), Rgb(FGrille->GetCouleurFond({})));
}

// Sort arrows sit at the bottom of their title: the first filled with the accent, the second outlined;
// none when the only fixed row is the creation row.
TEST_F(TEssaiPeinture, FlechesDeTri) {
  Ajouter(60);
  Ajouter(60);
  Ajouter(60);
  Attacher();
  const unsigned Accent = Rgb(FGrille->GetCouleurAccent());
  auto Fleches = [&] {
    FGrille->Peinture().DessinerListe();
    QList<bool> Resultat;
    for (Integer Col = 0; Col < 3; ++Col)
      Resultat.append(Etendue(FGrille->Geometrie().CellRect(Col, 0, true), Accent).first != -1);
    return Resultat;
  };
  EXPECT_EQ(Fleches(), (QList<bool>{false, false, false}));
  FProprietaire.ColonnesTri = {3, 1};
  EXPECT_EQ(Fleches(), (QList<bool>{true, false, true}));
  const TRect Titre = FGrille->Geometrie().CellRect(2, 0, true);
  const auto Fleche = Etendue(Titre, Accent);
  EXPECT_GE(Fleche.first, Titre.Left + Titre.Width() / 2 - FGrille->TailleCaractere().cy);
  EXPECT_LE(Fleche.second, Titre.Left + Titre.Width() / 2 + FGrille->TailleCaractere().cy);
  EXPECT_EQ(Etendue(Rect(Titre.Left, Titre.Top, Titre.Right, Titre.Top + Titre.Height() / 2), Accent).first, -1);
  FGrille->SetKivOptions({TKivOption::AvecCreation});
  EXPECT_EQ(Fleches(), (QList<bool>{false, false, false}));
}

// Selected rows take the selection colour in the scrolling columns; rows of selected cells are marked over
// the fixed columns with a line on their right; no selection, no selection colour.
TEST_F(TEssaiPeinture, SelectionEtMarques) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FGrille->SetFixedCols(1);
  const unsigned Selection = Rgb(FGrille->GetCouleurSelection());
  auto Selectionnee = [&](Integer ACol, Integer ARow) {
    const TRect Cellule = FGrille->Geometrie().CellRect(ACol, ARow, true);
    return Pixel(Cellule.Right - 3, Cellule.Top + 2) == Selection;
  };
  FGrille->Peinture().DessinerListe();
  for (Integer Row = 1; Row <= 3; ++Row)
    EXPECT_FALSE(Selectionnee(1, Row));
  FGrille->SelectionnerLigne(2);
  FGrille->SelectionnerCellule({1, 3});
  FGrille->Peinture().DessinerListe();
  EXPECT_FALSE(Selectionnee(1, 1));
  EXPECT_TRUE(Selectionnee(1, 2));
  EXPECT_FALSE(Selectionnee(0, 2));
  const TRect Marque = FGrille->Geometrie().CellRect(0, 3, true);
  const Integer Bord = FGrille->Geometrie().StructPaint().FDrawInfo.FixedBoundaryX;
  EXPECT_EQ(Pixel(Bord - 1, Marque.Top + 2), Selection);
  EXPECT_NE(Pixel(Marque.Left + 2, Marque.Top + 2), Rgb(FGrille->Geometrie().GetMetaInfosCell({0, 3})->FBrushColor));
  EXPECT_NE(Pixel(Bord - 1, FGrille->Geometrie().CellRect(0, 1, true).Top + 2), Selection);
  FGrille->SetKivOptions({TKivOption::SansSelection});
  FGrille->Peinture().DessinerListe();
  EXPECT_FALSE(Selectionnee(1, 2));
  EXPECT_NE(Pixel(Bord - 1, Marque.Top + 2), Selection);
}

// A highlighted column is overlaid in the accent colour.
TEST_F(TEssaiPeinture, ColonneEnSurbrillance) {
  Ajouter(60);
  TColonnePeinte* const Seconde = Ajouter(60);
  Attacher();
  FGrille->Peinture().DessinerListe();
  const QImage Avant = FGrille->Image();
  Seconde->Highlighted = true;
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 2, true);
  EXPECT_NE(Pixel(Cellule.Right - 3, Cellule.Top + 3), Avant.pixel(Cellule.Right - 3, Cellule.Top + 3) & 0xFFFFFF);
  EXPECT_EQ(Pixel(Seconde->DisplayRect().Left, Cellule.Top + 3), Rgb(FGrille->GetCouleurAccent()));
  const TRect Premiere = FGrille->Geometrie().CellRect(0, 2, true);
  EXPECT_EQ(Pixel(Premiere.Left + 3, Premiere.Top + 3), Avant.pixel(Premiere.Left + 3, Premiere.Top + 3) & 0xFFFFFF);
}

// The leading columns share one caption cell per bottom row; a fixed right column fills only the footers
// it declares; the creation row of a fixed right column only takes its colour.
TEST_F(TEssaiPeinture, PiedsEtLegendes) {
  Ajouter(40);
  Ajouter(40);
  Ajouter(40);
  Attacher();
  FGrille->SetFixedRows(2);
  FGrille->SetKivOptions({TKivOption::AvecCreation});
  TPossede<TColonnePeinte> Droite(new TColonnePeinte(50, TColonnePeinte::TGenre::gTexte));
  FProprietaire.FixesBas = {20};
  FProprietaire.PremiereColonneBas = 2;
  for (const Integer Pieds : {0, 1}) {
    FProprietaire.FixesDroite = {{Droite.Get(), 50, Pieds}};
    FGrille->Peinture().DessinerListe();
    const Integer Bas = FGrille->Geometrie().GetLigneMatriceBas(0);
    TNorvikListe::TMetaInfosCell* Meta = nullptr;
    ASSERT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({0, Bas}, Meta), TypeReponseMeta::rmInitialisee);
    EXPECT_EQ(Meta->FRightCol, 1);
    EXPECT_EQ(Meta->FCellRect.Right, FGrille->Geometrie().CellRect(1, 2, true).Right);
    EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({1, Bas}, Meta), TypeReponseMeta::rmNonInitialisee);
    ASSERT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({2, Bas}, Meta), TypeReponseMeta::rmInitialisee);
    EXPECT_EQ(Meta->FInfosCell.FTexte, u"Total 0"_s);
    const Integer Pied = FGrille->Geometrie().GetColonneMatriceFixeDroite(0);
    EXPECT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({Pied, Bas}, Meta),
              Pieds == 0 ? TypeReponseMeta::rmNonInitialisee : TypeReponseMeta::rmInitialisee);
    if (Pieds > 0) {
      EXPECT_EQ(Meta->FCadran, TypeCadran::cFooter);
    }
    const TListKivDrawInfo& Info = FGrille->Geometrie().StructPaint().FDrawInfo;
    const TRect Footer =
        Rect(Droite->DisplayRect().Left, Info.ListBoundaryY, Droite->DisplayRect().Right, Info.ListBoundaryY + 20);
    EXPECT_EQ(EtendueTexte(Footer).first != -1, Pieds > 0);
    ASSERT_EQ(FGrille->Geometrie().GetMetaInfosCellAt({Pied, 1}, Meta), TypeReponseMeta::rmInitialisee);
    EXPECT_EQ(Meta->FInfoCol, nullptr);
    EXPECT_EQ(Meta->FBrushColor, FGrille->Couleurs().FondCreation);
  }
}

// Animated rectangles move one pixel at each tick, over the kept frame, until an empty list is given.
TEST_F(TEssaiPeinture, RectanglesAnimes) {
  Ajouter(60);
  Attacher();
  const QImage Simple = FGrille->grab().toImage();
  const TRect Zone = Rect(10, 30, 50, 60);
  FGrille->Peinture().DefinirRectanglesAnimes({Zone});
  const QImage Premiere = FGrille->grab().toImage();
  const unsigned Vert = Rgb(GetCouleurVert(false));
  QList<unsigned> Haut;
  for (Integer X = Zone.Left; X < Zone.Right; ++X)
    Haut.append(Premiere.pixel(X, Zone.Top) & 0xFFFFFF);
  EXPECT_TRUE(Haut.contains(Vert));
  EXPECT_TRUE(Haut.contains(0xFFFFFFu));
  EXPECT_EQ(Premiere.pixel(Zone.Left + 5, Zone.Top + 5), Simple.pixel(Zone.Left + 5, Zone.Top + 5));
  FGrille->TimerTick(TNorvikListe::TimerRectanglesAnimes);
  const QImage Suivante = FGrille->grab().toImage();
  EXPECT_NE(Suivante, Premiere);
  EXPECT_EQ(Suivante.pixel(Zone.Left + 2, Zone.Top), Premiere.pixel(Zone.Left + 1, Zone.Top));
  FGrille->Peinture().DefinirRectanglesAnimes({});
  EXPECT_EQ(FGrille->grab().toImage(), Simple);
}

// The frame of a cell: white, accent, accent, white from the inside out, and the strips from the edges.
TEST_F(TEssaiPeinture, CadreDUneCellule) {
  QImage Image(100, 80, QImage::Format_RGB32);
  Image.fill(Qt::black);
  TCanvasQt Canvas;
  Canvas.SetPeripherique(&Image);
  FGrille->Peinture().DessinerCadreCellule(Canvas, Rect(40, 30, 70, 50));
  Canvas.Terminer();
  const unsigned Accent = Rgb(FGrille->GetCouleurAccent());
  const QList<unsigned> Anneaux{Image.pixel(40, 40) & 0xFFFFFF, Image.pixel(39, 40) & 0xFFFFFF,
                                Image.pixel(38, 40) & 0xFFFFFF, Image.pixel(37, 40) & 0xFFFFFF};
  EXPECT_EQ(Anneaux, (QList<unsigned>{0xFFFFFF, Accent, Accent, 0xFFFFFF}));
  EXPECT_EQ(Image.pixel(10, 30) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Image.pixel(10, 31) & 0xFFFFFF, Accent);
  EXPECT_EQ(Image.pixel(55, 40) & 0xFFFFFF, 0u);
}

// With merging on, a column's optimal width leaves out its bottom cells that a cell starting further left covers.
TEST_F(TEssaiPeinture, LargeurOptimaleSousUneFusionDuBas) {
  TColonnePeinte* const Premiere = Ajouter(60);
  TColonnePeinte* const Seconde = Ajouter(60);
  FProprietaire.FixesBas = {20};
  Attacher();
  Premiere->SpanBas = 2;
  Seconde->TexteBas = u"un pied bien plus long que les lignes"_s;
  const Integer SansFusion = FGrille->Export().CalculerLargeurOptimale(1, false);
  FGrille->SetAvecFusionCellules(true);
  EXPECT_LT(FGrille->Export().CalculerLargeurOptimale(1, false), SansFusion);
}

// The entry of a group row's cell customised on a column takes the customised cell, one margin to the left
// when the column gives no record of its own.
TEST_F(TEssaiPeinture, SaisieDansUneCellulePersonnalisee) {
  FTable->Dessin = TypeDessinCumul::dcCellule;
  FTable->ColonnePersonnalisee = 1;
  FTable->Ajouter(LigneGrille{5, 1});
  FTable->ValiderModifications();
  Ajouter(100);
  Ajouter(100);
  Attacher();
  TypeInfoCumul Cumul;
  FTable->GetInfosCumul(FTable->GetNumeroAuRang(1), Cumul);
  const TRect Cellule = FGrille->Geometrie().CellRect(1, 1, false);
  EXPECT_EQ(FGrille->Edition().GetRectEditionCellule(1, 1, 0, true).Left,
            FGrille->DessinCellule().GetRectTexteCumul(Cellule, Cumul).Left - FGrille->GetEcart4());
}
