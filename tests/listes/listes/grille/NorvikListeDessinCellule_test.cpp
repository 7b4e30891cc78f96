#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GrilleEssai.h"
#include "listes/listes/grille/PeintureGrille.h"
#include "listes/listes/grille/SurvolGrille.h"

#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

namespace {

// A colour set whose shades are none of the greys.
const TJeuxCouleurs JeuBleu{CouleurHtml(0xDAE5F2), CouleurHtml(0xB5D6F9), CouleurHtml(0x3273B5), CouleurHtml(0x114B88),
                            u"Bleu"_s};

}  // namespace

// A group row is one band in its level's colour over the whole row, cell-drawn groups fill each cell;
// detail rows keep the plain background.
TEST_F(TEssaiPeinture, LignesDeCumul) {
  struct Cas {
    TypeDessinCumul Dessin;
    bool AvecCouleurs;
    bool Bande;  // the level colour also lies under the first cell, before the arrow
  };
  const Cas Table[] = {
      {TypeDessinCumul::dcLigne, true, true},
      {TypeDessinCumul::dcTitre, true, true},
      {TypeDessinCumul::dcCellule, true, true},
      {TypeDessinCumul::dcLigne, false, false},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    TPossede<TTableGrille> Groupes{Creer<TTableGrille>()};
    Groupes->Dessin = LCas.Dessin;
    Groupes->AvecCouleurs = LCas.AvecCouleurs;
    for (const LigneGrille& Ligne : {LigneGrille{10, 1}, LigneGrille{20, 2}, LigneGrille{30, 2}})
      Groupes->Ajouter(Ligne);
    Groupes->ValiderModifications();
    FGrille->SetBounds(0, 0, 300, 120);
    FGrille->AppliquerJeuCouleurs(JeuBleu);
    Ajouter(80);
    Ajouter(80);
    FGrille->SetFixedCols(0);
    FGrille->SetNombreLignes(3, 0);
    FGrille->AttacherInterfaceur(Groupes->GetInterfaceur());
    FGrille->Peinture().DessinerListe();
    const unsigned Niveau = Rgb(JeuBleu.Claire);
    const TRect Groupe = FGrille->Geometrie().CellRect(1, 1, true);
    const TRect Detail = FGrille->Geometrie().CellRect(1, 2, true);
    const TRect Premiere = FGrille->Geometrie().CellRect(0, 1, true);
    SCOPED_TRACE(Integer(LCas.Dessin));
    EXPECT_EQ(Pixel(Groupe.Right - 3, Groupe.Bottom - 2) == Niveau, LCas.AvecCouleurs);
    EXPECT_EQ(Pixel(Premiere.Left + 1, Premiere.Bottom - 2) == Niveau, LCas.Bande);
    EXPECT_NE(Pixel(Detail.Right - 3, Detail.Bottom - 2), Niveau);
    if (LCas.Dessin == TypeDessinCumul::dcLigne && LCas.AvecCouleurs) {
      // The band runs to the list's edge over the line between the two cells.
      EXPECT_EQ(Pixel(Groupe.Left - 1, Groupe.Top + 2), Niveau);
      // Level 1 starts at the row's left edge, where the mouse finds its arrow.
      TypeInfoCumul Souris;
      ASSERT_TRUE(FGrille->GetInfoCumulLigne(1, Souris));
      const Integer Indentation =
          FGrille->DessinCellule().GetIndentationCumul(FGrille->Geometrie().GetMetaInfosCell({1, 1})->FInfosCumul);
      EXPECT_EQ(Indentation,
                FGrille->GetEcart4() + FGrille->DessinCellule().GetTailleFlecheCumul() + FGrille->GetEcart4());
      EXPECT_EQ(Indentation, FGrille->DessinCellule().GetIndentationCumul(Souris));
    }
  }
}

// The owner hears of every drawn cell after the grid drew it, fixed bottom cells included.
TEST_F(TEssaiPeinture, EvenementDeDessinDesCellules) {
  Ajouter(60);
  Ajouter(60);
  Attacher();
  FProprietaire.FixesBas = {20};
  FGrille->Peinture().DessinerListe();
  const QList<TListCoord>& Cellules = FProprietaire.CellulesDessinees;
  for (const TListCoord Cellule :
       {TListCoord{0, 0}, TListCoord{1, 0}, TListCoord{0, 3}, TListCoord{1, 3}, TListCoord{1, FGrille->RowCount()}})
    EXPECT_TRUE(Cellules.contains(Cellule)) << Cellule.X << ", " << Cellule.Y;
  EXPECT_EQ(Cellules.count(TListCoord{1, 1}), 1);
}

// Sub-cells share the cell by reference text and ratio, else equally; the last ends at the edge only when
// the ratios make 100.
TEST_F(TEssaiPeinture, CellulesScindees) {
  FGrille->AppliquerPoliceNormale();
  const Integer Reference = FGrille->GetCanvasDessin().TextWidth(u"0000"_s) + 2 * FGrille->GetEcart4();
  struct Cas {
    std::vector<TypeInfoSplit> Infos;
    std::vector<Integer> Bords;  // the right edge of each sub-cell
  };
  const Cas Table[] = {
      {{}, {33, 66, 100}},
      {{{String(), 50}, {String(), 25}, {String(), 25}}, {50, 75, 100}},
      {{{String(), 50}, {String(), 20}, {String(), 10}}, {50, 70, 80}},
      {{{u"0000"_s, 0}, {String(), 50}, {String(), 50}}, {Reference, Reference + (100 - Reference + 1) / 2, 100}},
  };
  for (const Cas& LCas : Table) {
    TypeInfosCell Cellule;
    std::vector<TypeInfosCell> Sous(3);
    for (TypeInfosCell& Une : Sous)
      Une.CreateStd(u"x"_s, TAlignment::taLeftJustify, String());
    Cellule.CreateSplit(Sous, LCas.Infos, TypeSens::sHorizontal);
    Cellule.DefaultsProps(Rect(0, 0, 100, 20), TPoint{2, 3});
    FGrille->DessinCellule().DisposerCellulesScindees(Cellule);
    std::vector<Integer> Bords;
    for (const TypeInfosCell& Une : Cellule.FSplittedCells) {
      Bords.push_back(Une.FCellRect.Right);
      EXPECT_EQ(Une.FCellRect.Height(), 20);
      EXPECT_EQ(Une.FCellPos, (TPoint{2, 3}));
    }
    EXPECT_EQ(Bords, LCas.Bords);
  }
}

// Hints are recorded for the cells that show something, not for an empty kind or a hidden zero.
TEST_F(TEssaiPeinture, HintsDesCellules) {
  struct Cas {
    std::function<void(TypeInfosCell&)> Creer;
    bool Hint;
  };
  const Cas Table[] = {
      {[](TypeInfosCell& AC) { AC.CreateStd(u"texte"_s, TAlignment::taLeftJustify, u"le hint"_s); }, true},
      {[](TypeInfosCell& AC) { AC.CreateNombre(0, 0, TypeAffichageZero::azVide, false); }, false},
      {[](TypeInfosCell& AC) { AC.CreateNombre(0, 0, TypeAffichageZero::azDefaut, false); }, true},
      {[](TypeInfosCell& AC) { AC.CreateNombre(3, 0, TypeAffichageZero::azVide, false); }, true},
  };
  for (const Cas& LCas : Table) {
    Recommencer();
    FGrille->SetBounds(0, 0, 300, 120);
    TColonnePeinte* const Colonne = Ajouter(80);
    Colonne->Cellule = [&LCas](Cardinal, TypeInfosCell& AInfosCell) {
      LCas.Creer(AInfosCell);
      AInfosCell.FHint = u"le hint"_s;
      return true;
    };
    Attacher();
    FGrille->Peinture().DessinerListe();
    EXPECT_EQ(FGrille->Dessin().DrawHints().isEmpty(), !LCas.Hint);
  }
}

// A record without kind draws no text and records no hint; a centre element leaves no room for the text.
TEST_F(TEssaiPeinture, SansTexte) {
  TColonnePeinte* const Colonne = Ajouter(160);
  Colonne->Cellule = [](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    AInfosCell.FTexte = u"Ligne"_s;
    AInfosCell.FHint = u"le hint"_s;
    if (ANumero == 1) return true;
    AInfosCell.CreateStd(u"Ligne centrée"_s, TAlignment::taLeftJustify, String());
    AInfosCell.FCustomBkgColor = clYellow;
    AInfosCell.AddElementsToCell(
        {TElementInfo::CreatePelmFont(
            TypeInfoChar::CreateBasic(C_icon_bug, clRed, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal),
            TVerticalAlignment::taVerticalCenter)},
        TAlignment::taCenter);
    return true;
  };
  Attacher();
  FGrille->Peinture().DessinerListe();
  const TRect Vide = FGrille->Geometrie().CellRect(0, 1, true);
  const TRect Centre = FGrille->Geometrie().CellRect(0, 2, true);
  EXPECT_EQ(Pixel(Vide.Left + 2, Vide.Top + 2), Rgb(FGrille->Geometrie().GetMetaInfosCell({0, 1})->FBrushColor));
  EXPECT_EQ(Pixel(Centre.Left + 2, Centre.Top + 2), Rgb(clYellow));
  for (const TRect& Cellule : {Vide, Centre})
    EXPECT_EQ(EtendueTexte(Cellule).first, -1);
  EXPECT_NE(Etendue(Centre, 0xFF0000).first, -1);
  EXPECT_TRUE(FGrille->Dessin().DrawHints().isEmpty());

  // Measured, a record without kind is as wide as nothing.
  FGrille->Export().OuvrirCanvasExport(TModeExport::meCalcSize);
  const TALaSortie Fermer([this] { FGrille->Export().FermerCanvasExport(); });
  TypeInfosCell Cellule;
  Cellule.FTexte = u"Ligne"_s;
  Cellule.DefaultsProps(Rect(0, 0, 80, 20), TPoint{0, 1});
  FGrille->Export().PreparerCelluleExport(Cellule.FCellRect);
  FGrille->DessinCellule().DessinerInfosCell(Cellule, {}, false);
  EXPECT_EQ(FGrille->Export().GetLargeurExport(), 0);
  EXPECT_TRUE(FGrille->Export().EstExportTaille());
}

// Totals take the colours of their style, in the fixed bottom rows as in the data rows.
TEST_F(TEssaiPeinture, Totaux) {
  TColonnePeinte* const Colonne = Ajouter(80);
  Colonne->Cellule = [](Cardinal, TypeInfosCell& AInfosCell) {
    AInfosCell.CreateStd(String(), TAlignment::taLeftJustify, String());
    AInfosCell.AppliquerLookTotal(TypeTotalStyle::tsLightTotal);
    return true;
  };
  Attacher();
  FGrille->Peinture().DessinerListe();
  const TRect Cellule = FGrille->Geometrie().CellRect(0, 1, true);
  TColor Fond = clNone;
  TColor Texte = clNone;
  FGrille->Dessin().GetCouleursTotal(FGrille->Geometrie().GetMetaInfosCell({0, 1})->FState,
                                     TypeTotalStyle::tsLightTotal, Fond, Texte);
  EXPECT_EQ(Pixel(Cellule.Left + 2, Cellule.Top + 2), Rgb(Fond));
  EXPECT_EQ(Texte, CouleurHtml(0x000000));
  FGrille->Dessin().GetCouleursTotal({}, TypeTotalStyle::tsDarkTotal, Fond, Texte);
  EXPECT_EQ(Fond, CouleurHtml(0x6B6E77));
  EXPECT_EQ(Texte, CouleurHtml(0xFFFFFF));
  FGrille->Dessin().GetCouleursTotal({TKivDrawState::gdAlternate1}, TypeTotalStyle::tsDarkTotal, Fond, Texte);
  EXPECT_EQ(Fond, CouleurHtml(0x4B4B4B));
}

// Cumul colours by level count: one colour up to two levels, a colour per level then the last one deeper.
TEST_F(TEssaiPeinture, CouleursDesCumuls) {
  const TJeuxCouleurs Jeu = JeuBleu;
  FGrille->AppliquerJeuCouleurs(Jeu);
  struct Cas {
    Integer Niveau;
    Integer Niveaux;
    TColor Attendu;
  };
  const Cas Table[] = {
      {1, 2, Jeu.Claire},
      {1, 3, Jeu.Moyen},
      {3, 5, CouleurHtml(0xD9DBDC)},
      {0, 4, CouleurHtml(0xE2E2E2)},
      {4, 5, CouleurHtml(0xE2E2E2)},
      {1, 6, Jeu.Fonce},
      {5, 7, CouleurHtml(0xE2E2E2)},
      {0, 6, CouleurHtml(0xE2E2E2)},
      {3, 3, FGrille->GetCouleurFond({TKivDrawState::gdNotEditable})},
  };
  for (const Cas& LCas : Table)
    EXPECT_EQ(FGrille->Dessin().GetCouleurCumul({}, LCas.Niveau, LCas.Niveaux), LCas.Attendu)
        << LCas.Niveau << "/" << LCas.Niveaux;
}

// In the CSV export a record's own export text goes out alone.
TEST_F(TEssaiPeinture, ExportCSVPersonnalise) {
  FGrille->Export().OuvrirCanvasExport(TModeExport::meCSV);
  const TALaSortie Fermer([this] { FGrille->Export().FermerCanvasExport(); });
  TypeInfosCell Cellule;
  Cellule.CreateStd(u"affiché"_s, TAlignment::taLeftJustify, String());
  Cellule.DefaultsProps(Rect(0, 0, 80, 20), TPoint{0, 1});
  FGrille->Export().PreparerCelluleExport(Cellule.FCellRect);
  FGrille->DessinCellule().DessinerInfosCell(Cellule, {}, false);
  EXPECT_EQ(FGrille->Export().GetTexteExport(), u"affiché"_s);
  Cellule.CustomExportCSV = u"exporté"_s;
  FGrille->Export().PreparerCelluleExport(Cellule.FCellRect);
  FGrille->DessinCellule().DessinerInfosCell(Cellule, {}, false);
  EXPECT_EQ(FGrille->Export().GetTexteExport(), u"exporté"_s);
  EXPECT_FALSE(FGrille->Export().EstExportTaille());
}

// With the paint spy on, a cell records only its outermost painting procedure and shows their number.
TEST_F(TEssaiPeinture, EspionDePeinture) {
  Ajouter(60);
  Attacher();
  FGrille->DessinCellule().SetEspionPeinture(true);
  FGrille->Peinture().DessinerListe();
  EXPECT_EQ(FGrille->DessinCellule().TraceDessin().Procedures, QStringList{u"DrawStdCell"_s});
  EXPECT_EQ(FGrille->DessinCellule().MaxSurdessin(), 1);
  EXPECT_EQ(FGrille->DessinCellule().PireCellule(), (TListCoord{0, 1}));
  EXPECT_NE(Etendue(FGrille->Geometrie().CellRect(0, 2, true), Rgb(GetCouleurVert(false))).first, -1);
  FGrille->DessinCellule().SetEspionPeinture(false);
  FGrille->Peinture().DessinerListe();
  EXPECT_EQ(Etendue(FGrille->Geometrie().CellRect(0, 2, true), Rgb(GetCouleurVert(false))).first, -1);
}

TEST(GrilleSaisie, DeplacementApresSaisie) {
  using enum TypeToucheDeValidation;
  ApplicationWidgets();
  TProprietaireEssai Proprietaire;
  TPossede<TGrilleEssai> Grille(new TGrilleEssai(nullptr, Proprietaire));
  struct Cas {
    TypeToucheDeValidation Touche;
    TListCoord Pas;
    TListCoord PasCreation;
  };
  const Cas Table[] = {
      {tvAucune, {0, 0}, {0, 0}},          {tvRetour, {0, 1}, {1, 0}},      {tvPageBas, {0, 1}, {0, 0}},
      {tvTabulationAvant, {1, 0}, {1, 0}}, {tvFin, {1, 0}, {0, 0}},         {tvTabulationArriere, {-1, 0}, {0, 0}},
      {tvFlecheGauche, {-1, 0}, {0, 0}},   {tvFlecheHaut, {0, -1}, {0, 0}}, {tvPageHaut, {0, -1}, {0, 0}},
  };
  for (const Cas& LCas : Table) {
    Grille->Edition().SetSaisieCreationEnCours(false);
    EXPECT_EQ(Grille->Edition().GetDeplacementApresSaisie(LCas.Touche), LCas.Pas) << Integer(LCas.Touche);
    Grille->Edition().SetSaisieCreationEnCours(true);
    EXPECT_EQ(Grille->Edition().GetDeplacementApresSaisie(LCas.Touche), LCas.PasCreation) << Integer(LCas.Touche);
  }
}

// A rich hint is escaped text, or marked HTML whose width it keeps, in the grid's size and the colours.
TEST_F(TEssaiGrille, HintsRiches) {
  TColorsArray Couleurs;
  InitialiserCouleursHtml(Couleurs);
  Couleurs[TypeFontColorStyle::fcsFont] = CouleurHtml(0x123456);
  const String Taille = Format(u"font-size: %dpt;"_s, {FGrille->GetTaillePoliceZoom()});
  EXPECT_EQ(FGrille->Survol().GetHintRicheCellule(u"  "_s, Couleurs, {}), String());
  const String Simple = FGrille->Survol().GetHintRicheCellule(u"a<b"_s, Couleurs, {});
  EXPECT_TRUE(Simple.startsWith(MarquerHtmlNorvik(u"<div"_s, 0)));
  EXPECT_TRUE(Simple.contains(u"a&lt;b</div>"_s));
  EXPECT_TRUE(Simple.contains(u"color: #123456;"_s));
  EXPECT_TRUE(Simple.contains(Taille));
  EXPECT_FALSE(Simple.contains(u"font-weight"_s));
  const String Html =
      FGrille->Survol().GetHintRicheCellule(MarquerHtmlNorvik(u"<b>gras</b>"_s, 250), Couleurs, {TFontStyle::fsItalic});
  EXPECT_TRUE(Html.startsWith(MarquerHtmlNorvik(u"<div"_s, 250)));
  EXPECT_TRUE(Html.contains(u"<b>gras</b></div>"_s));
  EXPECT_TRUE(Html.contains(u"font-style:italic;"_s));
  EXPECT_TRUE(FGrille->Survol()
                  .GetHintRicheTexte(u"<i>x</i>"_s, Couleurs, {}, 120)
                  .startsWith(MarquerHtmlNorvik(u"<div"_s, 120)));
}

// A mail cell whose addresses are not all well formed is written in red.
TEST_F(TEssaiPeinture, MailMalForme) {
  TColonnePeinte* const Colonne = Ajouter(200);
  Colonne->Cellule = [](Cardinal ANumero, TypeInfosCell& AInfosCell) {
    static const QStringList Adresses{u"jean@exemple.fr"_s, u"pas une adresse"_s, u"jean@exemple.fr; faux@"_s};
    AInfosCell.CreateMail(Adresses.value(Integer(ANumero) - 1));
    return true;
  };
  Attacher();
  FGrille->Peinture().DessinerListe();
  auto Rouge = [](unsigned APixel) { return qRed(APixel) > 160 && qGreen(APixel) < 90 && qBlue(APixel) < 90; };
  EXPECT_EQ(EtendueSi(FGrille->Geometrie().CellRect(0, 1, true), Rouge).first, -1);
  EXPECT_NE(EtendueSi(FGrille->Geometrie().CellRect(0, 2, true), Rouge).first, -1);
  EXPECT_NE(EtendueSi(FGrille->Geometrie().CellRect(0, 3, true), Rouge).first, -1);
}
