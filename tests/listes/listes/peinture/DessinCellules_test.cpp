#include "listes/listes/peinture/DessinCellules.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvPelmFontCodes.h"
#include "html/ZvDrawHTML.h"

#include "support/ApplicationWidgets.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr TColor Claire = CouleurHtml(0xAA0000);
constexpr TColor Moyen = CouleurHtml(0x00AA00);
constexpr TColor Fonce = CouleurHtml(0x0000AA);
constexpr TColor Selection = CouleurHtml(0x0175E4);
constexpr TColor Blanc = CouleurHtml(0xFFFFFF);
constexpr TColor Noir = CouleurHtml(0x000000);

unsigned Rgb(TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; }

// A grid at 96 DPI without zoom, painting into a picture of 300 × 120 filled with white.
class TGrilleDessin final : public TSupportDessinCellules {
public:
  TGrilleDessin() : FImage(300, 120, QImage::Format_ARGB32), FCanvas(&FImage), FFenetre(&FImageFenetre) {
    FImage.fill(Qt::white);
    const TJeuxCouleurs Jeu{Claire, Moyen, Fonce, Noir, u"essai"_s};
    FCouleurs = TCouleursGrille::Creer(Jeu);
    AppliquerPoliceNormale();
  }

  TCanvas& GetCanvasDessin() override { return FExport ? static_cast<TCanvas&>(*FExport) : FCanvas; }
  TCanvasExportCSV* CanvasExport() const override { return FExport.get(); }
  bool ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                            TFontStyles AStyle, TColor ACouleur) override {
    ARectTexte = ARect;
    if (!FExport) return false;
    FExport->Font().SetStyle(AStyle);
    FExport->Font().SetColor(ACouleur);
    const TSize Taille = FExport->AjouterTexte(ARect.Left + ADecalage, ARect.Top, ATexte);
    if (Taille.cx > 0) ARectTexte = Bounds(ARect.Left + ADecalage, ARect.Top, Taille.cx, Taille.cy);
    return true;
  }
  TCanvas& GetCanvasFenetre() override { return FFenetre; }
  Integer AuZoom(Integer ALongueur) const override { return ALongueur; }
  TSize TailleCaractere() const override { return FTailleCaractere; }
  Integer DefaultRowHeight() const override { return 22; }
  Integer GetHauteurUtileLigne() override { return 18; }
  Integer GetTailleImageCellule(Integer) override { return 16; }
  void AppliquerPoliceGras() override {
    AppliquerPoliceNormale();
    FCanvas.Font().SetStyle({TFontStyle::fsBold});
  }
  void AppliquerPoliceNormale() override {
    FCanvas.Font().SetName(u"Arial"_s);
    FCanvas.Font().SetSize(9);
    FCanvas.Font().SetStyle({});
    FTailleCaractere = FCanvas.TextExtent(u"0"_s);
  }
  const TCouleursGrille& Couleurs() const override { return FCouleurs; }
  TColor CouleurSelectionPeinture() const override { return Selection; }
  TColor GetCouleurFond(TListKivDrawState AState) const override { return FCouleurs.GetCouleurFond(AState, Selection); }
  TListOptions Options() const override { return FOptions; }
  Integer FixedRows() const override { return 1; }
  Integer NombreNiveauxParDefaut() const override { return 3; }
  const QStringList& MotsRecherche() const override { return FMots; }
  bool PeintSurSonImage() const override { return true; }
  bool AvecColonneCoche() const override { return false; }
  Integer GetLargeurColonneCoche() override { return 0; }
  void DebutTraceDessin(const char16_t* ANom) override {
    Trace.append(u"%1%2"_s.arg(String(Profondeur, u'>'), String::fromUtf16(ANom)));
    ++Profondeur;
  }
  void FinTraceDessin() override { --Profondeur; }

  void OuvrirExport(TModeExport AMode) {
    AppliquerPoliceNormale();
    FExport = std::make_unique<TCanvasExportCSV>(FCanvas.Font(), 4, 2, AMode);
    FExport->PrepareNextCellExportCSV(Rect(0, 0, 200, 22));
  }
  unsigned Pixel(Integer AX, Integer AY) {
    FCanvas.Terminer();
    return FImage.pixel(AX, AY) & 0xFFFFFF;
  }
  // The columns of row AY between AGauche and ADroite whose colour is ACouleur.
  QList<Integer> Colonnes(Integer AY, Integer AGauche, Integer ADroite, TColor ACouleur) {
    QList<Integer> Resultat;
    for (Integer X = AGauche; X < ADroite; ++X)
      if (Pixel(X, AY) == Rgb(ACouleur)) Resultat.append(X);
    return Resultat;
  }
  // Some pixel of the rectangle is neither white nor AFond.
  bool Encre(const TRect& ARect, TColor AFond) {
    for (Integer Y = ARect.Top; Y < ARect.Bottom; ++Y)
      for (Integer X = ARect.Left; X < ARect.Right; ++X)
        if (Pixel(X, Y) != Rgb(AFond) && Pixel(X, Y) != Rgb(Blanc)) return true;
    return false;
  }

  QImage FImage;
  QImage FImageFenetre{10, 10, QImage::Format_ARGB32};
  TCanvasQt FCanvas;
  TCanvasQt FFenetre;
  std::unique_ptr<TCanvasExportCSV> FExport;
  TCouleursGrille FCouleurs;
  TSize FTailleCaractere;
  TListOptions FOptions;
  QStringList FMots;
  QStringList Trace;
  Integer Profondeur = 0;
};

// The application comes before the grid, which measures its font.
class TApplicationAvant {
protected:
  TApplicationAvant() { ApplicationWidgets(); }
};

class TEssaiDessinCellules : public ::testing::Test, protected TApplicationAvant {
protected:
  TGrilleDessin FGrille;
  TDessinCellules FDessin{FGrille};
};

}  // namespace

// The dash is 8 pixels long around the centre, 9 in an odd width, whatever the zoom.
TEST_F(TEssaiDessinCellules, TiretDesactive) {
  struct Cas {
    Integer Largeur;
    Integer Debut;
    Integer Fin;
  };
  for (const Cas& LCas : {Cas{10, 1, 9}, Cas{11, 1, 10}, Cas{40, 16, 24}}) {
    const TRect Cellule = Bounds(20, 10, LCas.Largeur, 20);
    FDessin.DrawDeactivatedCell(Cellule);
    QList<Integer> Attendu;
    for (Integer X = LCas.Debut; X < LCas.Fin; ++X)
      Attendu.append(20 + X);
    EXPECT_EQ(FGrille.Colonnes(20, 20, 20 + LCas.Largeur, GetCouleurCadre()), Attendu) << LCas.Largeur;
    EXPECT_EQ(FGrille.Pixel(20, 12), Rgb(FGrille.GetCouleurFond({TKivDrawState::gdDeactivate})));
  }
}

TEST_F(TEssaiDessinCellules, CouleursDesCumuls) {
  const TColor NonEditable = FGrille.GetCouleurFond({TKivDrawState::gdNotEditable});
  struct Cas {
    TListKivDrawState Etat;
    Integer Niveau;
    Integer Nombre;
    TColor Attendu;
  };
  const Cas Table[] = {
      {{TKivDrawState::gdSelected}, 1, 3, Selection},
      {{}, 1, -1, Moyen},  // the grid's default count, 3
      {{}, 2, 2, NonEditable},
      {{}, 3, 3, NonEditable},
      {{}, 1, 1, NonEditable},
      {{}, 0, 1, Claire},
      {{}, 0, 0, Claire},
      {{}, 1, 4, Moyen},
      {{}, 2, 4, Claire},
      {{}, 3, 5, Gris(4)},
      {{}, 4, 5, Gris(3)},
      {{}, 0, 5, Gris(3)},
      {{}, 1, 6, Fonce},
      {{}, 4, 7, Gris(4)},
      {{}, 5, 7, Gris(3)},
      {{}, 0, 6, Gris(3)},
  };
  for (const Cas& LCas : Table)
    EXPECT_EQ(FDessin.GetCouleurCumul(LCas.Etat, LCas.Niveau, LCas.Nombre), LCas.Attendu)
        << LCas.Niveau << " sur " << LCas.Nombre;
  EXPECT_EQ(FDessin.GetCouleurTexteCumul({}, 1, 6), Blanc);
  EXPECT_EQ(FDessin.GetCouleurTexteCumul({}, 3, 5), Noir);
  EXPECT_EQ(FDessin.GetCouleurTexteCumul({TKivDrawState::gdSelected}, 3, 5), GetCouleurTexteSelection());
}

TEST_F(TEssaiDessinCellules, CouleursDesTotaux) {
  struct Cas {
    TListKivDrawState Etat;
    TypeTotalStyle Style;
    TColor Fond;
    TColor Texte;
  };
  const Cas Table[] = {
      {{}, TypeTotalStyle::tsDarkTotal, Gris(7), Blanc},
      {{TKivDrawState::gdAlternate1}, TypeTotalStyle::tsDarkTotal, Gris(8), Blanc},
      {{TKivDrawState::gdAlternate2}, TypeTotalStyle::tsLightTotal, Gris(2), Noir},
      {{TKivDrawState::gdAlternate1}, TypeTotalStyle::tsAverage, Gris(3), Noir},
      {{TKivDrawState::gdSelected}, TypeTotalStyle::tsAverage, Selection, GetCouleurTexteSelection()},
  };
  for (const Cas& LCas : Table) {
    TColor Fond = clNone;
    TColor Texte = clNone;
    FDessin.GetCouleursTotal(LCas.Etat, LCas.Style, Fond, Texte);
    EXPECT_EQ(Fond, LCas.Fond);
    EXPECT_EQ(Texte, LCas.Texte);
  }
  // The total look fills with the style's background, or with the cell's own.
  TypeInfosCell Cellule;
  Cellule.CreateStd(u"12"_s, TAlignment::taLeftJustify, String());
  EXPECT_FALSE(FDessin.RemplirFondTotal(Cellule, Bounds(0, 0, 10, 10), {}));
  Cellule.FLookCell = TypeLookCell::lcTotal;
  Cellule.FTotalStyle = TypeTotalStyle::tsDarkTotal;
  EXPECT_TRUE(FDessin.RemplirFondTotal(Cellule, Bounds(0, 0, 10, 10), {}));
  EXPECT_EQ(FGrille.Pixel(5, 5), Rgb(Gris(7)));
  Cellule.FCustomBkgColor = CouleurHtml(0x123456);
  FDessin.RemplirFondTotal(Cellule, Bounds(0, 0, 10, 10), {});
  EXPECT_EQ(FGrille.Pixel(5, 5), 0x123456u);

  // The first data row is row 1.
  TListKivDrawState Etat;
  FDessin.AjouterEtatAlterne(2, Etat);
  EXPECT_TRUE(Etat.Contient(TKivDrawState::gdAlternate2));
  Etat = {};
  FDessin.AjouterEtatAlterne(5, Etat);
  EXPECT_TRUE(Etat.Contient(TKivDrawState::gdAlternate1));
}

// One line high: centred whatever the alignment asked; several lines: whole lines only, placed by the
// alignment.
TEST_F(TEssaiDessinCellules, PlaceDuTexte) {
  const Integer H = FGrille.TailleCaractere().cy;
  const String Long = u"un deux trois quatre cinq six sept huit neuf dix onze douze"_s;
  struct Cas {
    TRect Cellule;
    String Texte;
    TVerticalAlignment Alignement;
    Integer Haut;
    Integer Hauteur;
  };
  const TRect Ligne = Bounds(0, 0, 120, H);
  const TRect Trois = Bounds(0, 0, 60, 3 * H + H / 2 + 4);
  const Cas Table[] = {
      {Ligne, u"abc"_s, TVerticalAlignment::taAlignTop, 0, H},
      {Ligne, u"abc"_s, TVerticalAlignment::taAlignBottom, 0, H},
      {Trois, Long, TVerticalAlignment::taAlignTop, 2, 3 * H},
      {Trois, Long, TVerticalAlignment::taAlignBottom, Trois.Bottom - 2 - 3 * H, 3 * H},
      {Trois, Long, TVerticalAlignment::taVerticalCenter, 2 + (Trois.Height() - 4 - 3 * H) / 2, 3 * H},
  };
  for (const Cas& LCas : Table) {
    const TRect R = FDessin.DessinerTexteCellule(LCas.Cellule, LCas.Texte, {}, 4, TAlignment::taLeftJustify,
                                                 LCas.Alignement, {}, {TOptionTexte::otSansPointsSuspension});
    EXPECT_EQ(R.Top, LCas.Haut) << LCas.Texte.toStdString();
    EXPECT_LE(R.Height(), LCas.Hauteur);
    EXPECT_GT(R.Height(), LCas.Hauteur - H);
  }
  EXPECT_TRUE(FDessin
                  .DessinerTexteCellule(Ligne, u"   "_s, {}, 4, TAlignment::taLeftJustify,
                                        TVerticalAlignment::taAlignTop, {}, {})
                  .IsEmpty());
}

// A title passes margin -1: left-aligned it starts a pixel left of its rectangle and keeps a margin on the
// right; centred or right-aligned it has no inset. DrawStdCell turns -1 into a margin.
TEST_F(TEssaiDessinCellules, RetraitsDesTitres) {
  const TRect Cellule = Bounds(10, 10, 150, 22);
  struct Cas {
    TAlignment Alignement;
    Integer Gauche;
    Integer Droite;
  };
  for (const Cas& LCas : {Cas{TAlignment::taLeftJustify, 9, 156}, Cas{TAlignment::taCenter, 10, 160},
                          Cas{TAlignment::taRightJustify, 10, 160}}) {
    const TRect R = FDessin.DrawTitleExt(Cellule, u"Titre"_s, clNone, LCas.Alignement,
                                         TVerticalAlignment::taVerticalCenter, false, clNone, clNone, {});
    EXPECT_EQ(R.Left, LCas.Gauche);
    EXPECT_EQ(R.Right, LCas.Droite);
  }
  const TRect R = FDessin.DrawStdCell(Cellule, u"Texte"_s, {}, TAlignment::taLeftJustify, {}, clNone,
                                      TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter);
  EXPECT_EQ(R.Left, 14);
  EXPECT_TRUE(FDessin
                  .DrawTitleExt(Cellule, String(), clNone, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter,
                                false, clNone, clNone, {})
                  .Width() == 0);
}

// The long title stays when it fits on one line; measuring widths keeps it only when the user cannot
// resize the columns.
TEST_F(TEssaiDessinCellules, TitreLongOuCourt) {
  FGrille.AppliquerPoliceGras();
  const String Long = u"Adresse de messagerie"_s;
  const String Court = u"Mél"_s;
  const Integer Largeur = FGrille.FCanvas.TextWidth(Long);
  struct Cas {
    Integer LargeurCellule;
    TModeExport Mode;
    bool Redimensionnable;
    String TitreLong;
    String Attendu;
  };
  const Cas Table[] = {
      {Largeur + 10, TModeExport::meCSV, false, Long, Long},
      {Largeur - 10, TModeExport::meCSV, false, Long, Court},
      {Largeur / 2 + 10, TModeExport::meCSV, false, Long, Court},  // would fit on two lines of the cell
      {20, TModeExport::meCalcSize, false, Long, Long},
      {20, TModeExport::meCalcSize, true, Long, Court},
      {20, TModeExport::meCalcSize, false, String(), Court},
  };
  for (const Cas& LCas : Table) {
    FGrille.FOptions = LCas.Redimensionnable ? TListOptions{TListOption::goColSizing} : TListOptions();
    FGrille.OuvrirExport(LCas.Mode);
    FDessin.DrawTitle(Bounds(0, 0, LCas.LargeurCellule, 60), LCas.TitreLong, Court, false, clNone, clNone, clNone, {});
    if (LCas.Mode == TModeExport::meCSV) {
      EXPECT_EQ(FGrille.FExport->GetTexte(), LCas.Attendu);
    } else {
      // Measured in the export's font, from one pixel left of the cell.
      FGrille.AppliquerPoliceNormale();
      EXPECT_EQ(FGrille.FExport->GetWidth(), FGrille.FCanvas.TextWidth(LCas.Attendu) - 1);
    }
  }
}

// The fixed look: a band of the given colour along the top and the bottom, the light background between;
// selected, the whole cell in the selection colour.
TEST_F(TEssaiDessinCellules, AspectFixe) {
  const TColor Bande = CouleurHtml(0x336699);
  const TRect Cellule = Bounds(0, 0, 60, 24);
  struct Cas {
    TListKivDrawState Etat;
    std::array<TColor, 4> Attendu;  // at y 0, 3, 4 and 21
  };
  const Cas Table[] = {
      {{}, {Bande, Bande, GetCouleurFond(false), Bande}},
      {{TKivDrawState::gdSelected}, {Selection, Selection, Selection, Selection}},
  };
  for (const Cas& LCas : Table) {
    const TRect R =
        FDessin.DessinerFondCelluleFixe(Cellule, String(), LCas.Etat, Bande, TAlignment::taLeftJustify, clNone, {});
    EXPECT_EQ(R, Rect(0, 0, 0, 24));
    const Integer Lignes[] = {0, 3, 4, 21};
    for (std::size_t I = 0; I < 4; ++I)
      EXPECT_EQ(FGrille.Pixel(30, Lignes[I]), Rgb(LCas.Attendu[I])) << I;
  }
  // A fixed cell not marked not editable takes the look, in the state's not-editable background.
  FDessin.DrawStdCell(Cellule, u"x"_s, {TKivDrawState::gdFixed}, TAlignment::taLeftJustify, {}, clNone,
                      TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter);
  EXPECT_EQ(FGrille.Pixel(30, 1), Rgb(FGrille.GetCouleurFond({TKivDrawState::gdFixed, TKivDrawState::gdNotEditable})));
  EXPECT_EQ(FGrille.Pixel(59, 12), Rgb(GetCouleurFond(false)));
  FDessin.DrawStdCell(Cellule, u"x"_s, {TKivDrawState::gdFixed, TKivDrawState::gdNotEditable},
                      TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid,
                      TVerticalAlignment::taVerticalCenter);
  EXPECT_EQ(FGrille.Pixel(59, 12), Rgb(FGrille.GetCouleurFond({TKivDrawState::gdFixed, TKivDrawState::gdNotEditable})));
}

// A search word in lower case without accents marks the same word written with capitals and accents, at the
// width of its own characters; the highlight stops at the cell's edge.
TEST_F(TEssaiDessinCellules, MotsSurlignes) {
  const TColor Bleu = CouleurHtml(0xADD8E6);
  const String Texte = u"Un Été chaud"_s;
  // The highlight advances character by character.
  const auto Largeur = [this](const String& ATexte) {
    Integer Somme = 0;
    for (const QChar C : ATexte)
      Somme += FGrille.FCanvas.TextWidth(String(C));
    return Somme;
  };
  const Integer Debut = 4 + Largeur(u"Un "_s);
  const Integer Fin = Debut + Largeur(u"Été"_s);
  struct Cas {
    QStringList Mots;
    Integer LargeurCellule;
    Integer PremierBleu;
    Integer DernierBleu;
  };
  const Integer Large = 4 + Largeur(Texte) + 20;
  // The last row of the text's line, under the baseline: these letters leave no ink there.
  const Integer H = FGrille.TailleCaractere().cy;
  const Integer Ligne = 2 + (18 - H) / 2 + H - 1;
  const Cas Table[] = {
      {{u"ete"_s}, Large, Debut, Fin - 1},
      {{u"chaud"_s}, Debut + 10, -1, -1},  // the word lies past the edge: nothing marked
      {{u"un"_s, u"n"_s}, Large, 4, 4 + Largeur(u"Un"_s) - 1},
      {{u"xyz"_s}, Large, -1, -1},
  };
  for (const Cas& LCas : Table) {
    FGrille.FImage.fill(Qt::white);
    FGrille.FMots = LCas.Mots;
    FDessin.DrawStdCell(Bounds(0, 0, LCas.LargeurCellule, 22), Texte, {}, TAlignment::taLeftJustify, {}, clNone,
                        TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter);
    const QList<Integer> Bleus = FGrille.Colonnes(Ligne, 0, 300, Bleu);
    EXPECT_EQ(Bleus.isEmpty() ? -1 : Bleus.first(), LCas.PremierBleu) << LCas.Mots.join(u',').toStdString();
    EXPECT_EQ(Bleus.isEmpty() ? -1 : Bleus.last(), LCas.DernierBleu);
  }
  // A cut word: the highlight reaches the edge and stops there.
  FGrille.FImage.fill(Qt::white);
  FGrille.FMots = {u"chaud"_s};
  const Integer Bord = 4 + Largeur(u"Un Été ch"_s) + 4;
  FDessin.DrawStdCell(Bounds(0, 0, Bord + 4, 22), Texte, {}, TAlignment::taLeftJustify, {}, clNone,
                      TBrushStyle::bsSolid, TVerticalAlignment::taVerticalCenter);
  const QList<Integer> Bleus = FGrille.Colonnes(Ligne, 0, 300, Bleu);
  ASSERT_FALSE(Bleus.isEmpty());
  EXPECT_EQ(Bleus.last(), Bord - 1);
}

// Picture on the left, the text after it past the gap; a cell too narrow for both gives the picture at
// most two thirds of the width.
TEST_F(TEssaiDessinCellules, PictoEtTexte) {
  TypeInfoChar Glyphe = TypeInfoChar::CreateBasic(C_icon_bug, CouleurHtml(0xFF0000), TypePelmFontState::efsNormal,
                                                  TypePelmFontRatio::rNormal);
  Glyphe.HintPelmFont = u"Anomalie"_s;
  const Integer H = FGrille.TailleCaractere().cy;
  const Integer W = std::min(4 + H, 20);
  const TypeZonesDessinCellule Zones = FDessin.DrawPelmFontCell(
      Bounds(10, 0, 200, 22), Glyphe, {}, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter, u"Serveur"_s,
      TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
  EXPECT_FALSE(Zones.TexteDeborde);
  EXPECT_EQ(Zones.RectTexte.Left, 14 + W + 2);
  EXPECT_TRUE(FGrille.Encre(Bounds(14, 0, W, 22), FGrille.GetCouleurFond({})));
  ASSERT_EQ(FDessin.DrawHints().size(), 1);
  EXPECT_EQ(FDessin.DrawHints().first().FTexte, u"Anomalie"_s);
  EXPECT_TRUE(FDessin.DrawHints().first().FPicto);

  const TypeZonesDessinCellule Etroit = FDessin.DrawPelmFontCell(
      Bounds(0, 30, 24, 22), Glyphe, {}, TAlignment::taRightJustify, TVerticalAlignment::taVerticalCenter, u"Serveur"_s,
      TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
  EXPECT_TRUE(Etroit.TexteDeborde);
  // Without a picture of any kind, the plain text path.
  const TypeZonesDessinCellule Texte = FDessin.DrawPicCell(
      Bounds(0, 60, 100, 22), nullptr, {}, TAlignment::taLeftJustify, TVerticalAlignment::taVerticalCenter, u"Seul"_s,
      TAlignment::taLeftJustify, {}, clNone, TBrushStyle::bsSolid);
  EXPECT_EQ(Texte.RectTexte.Left, 4);
  EXPECT_TRUE(Texte.RectImage.IsEmpty());
  // No check picture: nothing at all.
  EXPECT_EQ(FDessin.DrawStdCoche(Bounds(0, 0, 30, 22), TypeCocheSelec::csPasDeCoche, false), TRect());
}

// While exporting, a glyph is told by its hint, in the order of the screen; measuring skips it; nothing is
// painted and no hint area is recorded.
TEST_F(TEssaiDessinCellules, ExportDesPictos) {
  TypeInfoChar Glyphe =
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  Glyphe.HintPelmFont = u"Anomalie"_s;
  struct Cas {
    TModeExport Mode;
    TAlignment Image;
    TAlignment Texte;
    String Attendu;
  };
  const Cas Table[] = {
      {TModeExport::meCSV, TAlignment::taLeftJustify, TAlignment::taLeftJustify, u"Anomalie Serveur"_s},
      {TModeExport::meCSV, TAlignment::taRightJustify, TAlignment::taLeftJustify, u"Serveur Anomalie"_s},
      {TModeExport::meCSV, TAlignment::taCenter, TAlignment::taLeftJustify, u"Serveur Anomalie"_s},
      {TModeExport::meCSV, TAlignment::taCenter, TAlignment::taRightJustify, u"Anomalie Serveur"_s},
      {TModeExport::meInfosCell, TAlignment::taLeftJustify, TAlignment::taLeftJustify, u"Anomalie Serveur"_s},
      {TModeExport::meCalcSize, TAlignment::taLeftJustify, TAlignment::taLeftJustify, String()},
  };
  for (const Cas& LCas : Table) {
    FGrille.OuvrirExport(LCas.Mode);
    FDessin.DrawPelmFontCell(Bounds(0, 0, 200, 22), Glyphe, {}, LCas.Image, TVerticalAlignment::taVerticalCenter,
                             u"Serveur"_s, LCas.Texte, {}, clNone, TBrushStyle::bsSolid);
    EXPECT_EQ(FGrille.FExport->GetTexte(), LCas.Attendu);
  }
  // Measured: the text after a square of the cell's height and the gap.
  FGrille.AppliquerPoliceNormale();
  EXPECT_EQ(FGrille.FExport->GetWidth(), 22 + 2 + 2 + FGrille.FCanvas.TextWidth(u"Serveur"_s));
  EXPECT_TRUE(FDessin.DrawHints().isEmpty());
  EXPECT_EQ(FDessin.DrawPelmFontType(Bounds(5, 0, 40, 22), Glyphe, {}, TAlignment::taLeftJustify,
                                     TVerticalAlignment::taVerticalCenter, clNone),
            Rect(5, 0, 5, 22));
  EXPECT_FALSE(FGrille.Encre(Rect(0, 0, 300, 120), Blanc));
}

// A cumul cell in the colour of its level, its text in the contrasting colour; a total in its style's.
TEST_F(TEssaiDessinCellules, CumulsEtTotaux) {
  const TRect Vide = FDessin.DrawStdCumul(Bounds(0, 0, 80, 22), String(), {}, 1, 6, TAlignment::taLeftJustify, {}, 0);
  EXPECT_EQ(Vide, Rect(0, 0, 0, 22));
  EXPECT_EQ(FGrille.Pixel(40, 11), Rgb(Fonce));
  FDessin.DrawStdCumul(Bounds(0, 30, 80, 22), u"Groupe"_s, {}, 1, 6, TAlignment::taLeftJustify, {}, 0);
  EXPECT_TRUE(FGrille.Encre(Bounds(0, 30, 80, 22), Fonce));
  FDessin.DrawTotalCell(Bounds(100, 0, 80, 22), u"9"_s, {TKivDrawState::gdAlternate1}, TAlignment::taLeftJustify,
                        TypeTotalStyle::tsDarkTotal, {}, clNone, TVerticalAlignment::taVerticalCenter);
  EXPECT_EQ(FGrille.Pixel(170, 2), Rgb(Gris(8)));
  FDessin.DrawEditableCumul(Bounds(200, 0, 80, 22), u"Modifiable"_s, {}, TAlignment::taLeftJustify, 2, 4, {});
  EXPECT_EQ(FGrille.Pixel(270, 1), Rgb(Claire));
  EXPECT_EQ(FGrille.Pixel(270, 11), Rgb(GetCouleurFond(false)));
}

// Shaded cells take the shade colours; with cell selection a selected one takes the selection colour.
TEST_F(TEssaiDessinCellules, CellulesOmbrees) {
  struct Cas {
    TListOptions Options;
    TListKivDrawState Etat;
    TColor Fond;
  };
  const Cas Table[] = {
      {{}, {}, FGrille.FCouleurs.FondOmbre},
      {{}, {TKivDrawState::gdSelected}, FGrille.FCouleurs.FondOmbre},
      {{TListOption::goCellSelect}, {TKivDrawState::gdSelected}, Selection},
  };
  for (const Cas& LCas : Table) {
    FGrille.FOptions = LCas.Options;
    FDessin.DrawShadeCell(Bounds(0, 0, 40, 22), u"a"_s, LCas.Etat, TAlignment::taRightJustify, {});
    EXPECT_EQ(FGrille.Pixel(2, 2), Rgb(LCas.Fond));
  }
}

// HTML: an empty text fills the cell and answers it; a text is drawn in the cell; while describing cells
// the HTML itself goes to the export canvas.
TEST_F(TEssaiDessinCellules, CellulesHtml) {
  const TRect Cellule = Bounds(0, 0, 150, 22);
  EXPECT_EQ(FDessin.DrawStdHTML(Cellule, String(), {TKivDrawState::gdAlternate2}, false), Cellule);
  EXPECT_EQ(FGrille.Pixel(100, 10), Rgb(FGrille.GetCouleurFond({TKivDrawState::gdAlternate2})));
  FDessin.DrawStdHTML(Cellule, u"<b>Gras</b> et maigre"_s, {}, false);
  EXPECT_TRUE(FGrille.Encre(Cellule, FGrille.GetCouleurFond({})));
  FGrille.OuvrirExport(TModeExport::meCalcInfoCell);
  FDessin.DrawStdHTML(Cellule, u"<b>Gras</b>"_s, {}, false);
  EXPECT_TRUE(FGrille.FExport->GetTexte().contains(u"<b>Gras</b>"_s));
  FGrille.OuvrirExport(TModeExport::meCSV);
  FDessin.DrawStdHTML(Cellule, u"<b>Gras</b> et maigre"_s, {}, false);
  EXPECT_EQ(FGrille.FExport->GetTexte(), u"Gras et maigre"_s);
}

// Rows growing with their text: at least the default height, one margin under two lines, two above.
TEST_F(TEssaiDessinCellules, HauteursDeTexte) {
  const Integer H = FGrille.TailleCaractere().cy;
  EXPECT_EQ(FDessin.AjouterMargesHauteur(H), H + 4);
  EXPECT_EQ(FDessin.AjouterMargesHauteur(2 * H), 2 * H + 8);
  EXPECT_EQ(FDessin.GetHauteurTexte(200, u"court"_s, {}), 22);
  EXPECT_GE(FDessin.GetHauteurTexte(60, u"un texte bien trop long pour une seule ligne"_s, {}), 3 * H + 8);
  EXPECT_TRUE(TDessinCellules::HauteurSuffisante(Bounds(0, 0, 10, H + 8), 4, H));
  EXPECT_FALSE(TDessinCellules::HauteurSuffisante(Bounds(0, 0, 10, H + 7), 4, H));
}

// Each procedure announces itself to the paint trace, the routines it calls inside it.
TEST_F(TEssaiDessinCellules, TraceDeDessin) {
  FDessin.DrawPicCell(Bounds(0, 0, 100, 22), nullptr, {}, TAlignment::taLeftJustify,
                      TVerticalAlignment::taVerticalCenter, u"Seul"_s, TAlignment::taLeftJustify, {}, clNone,
                      TBrushStyle::bsSolid);
  FDessin.DrawTitle(Bounds(0, 0, 100, 22), u"Titre"_s, String(), false, clNone, clNone, clNone, {});
  EXPECT_EQ(FGrille.Trace, (QStringList{u"DrawPicCell"_s, u">DrawStdCell"_s, u"DrawTitle"_s, u">DrawTitleExt"_s}));
  EXPECT_EQ(FGrille.Profondeur, 0);
}

// A title with a glyph: a centred block too wide falls back to the picture on the left and the text centred
// in the rest; without room for the text beside the picture, the picture alone, centred.
TEST_F(TEssaiDessinCellules, TitresAvecGlyphe) {
  TypeInfoChar Glyphe =
      TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
  Glyphe.HintPelmFont = u"Anomalie"_s;
  const String Long = u"Adresse de messagerie"_s;
  const TRect Etroite = Bounds(100, 0, 60, 22);
  const TypeZonesDessinCellule Repli =
      FDessin.DrawPelmFontTitle(Etroite, Glyphe, TPicTextPosition::ptpCenterPicRightTxt, Long, String());
  EXPECT_TRUE(Repli.TexteDeborde);
  EXPECT_TRUE(Repli.TitreDeborde);
  EXPECT_EQ(Repli.RectImage.Left, 103);
  EXPECT_GE(Repli.RectTexte.Left, Repli.RectImage.Left);

  const TRect TresEtroite = Bounds(10, 30, 30, 22);
  const TypeZonesDessinCellule Seule =
      FDessin.DrawPelmFontTitle(TresEtroite, Glyphe, TPicTextPosition::ptpCenterPicRightTxt, Long, u"Mél"_s);
  EXPECT_EQ(Seule.RectTexte, Rect(40, 30, 40, 52));
  EXPECT_EQ(Seule.RectImage.Left, 10 + (30 - 16) / 2);
  EXPECT_EQ(FDessin.DrawHints().size(), 2);

  // Wide enough: the long title centred with its picture on the right of it.
  const TypeZonesDessinCellule Large =
      FDessin.DrawPelmFontTitle(Bounds(0, 60, 250, 22), Glyphe, TPicTextPosition::ptpCenterPicLeftTxt, Long, u"Mél"_s);
  EXPECT_FALSE(Large.TexteDeborde);
  EXPECT_GT(Large.RectImage.Left, Large.RectTexte.Left);
}

namespace {

THtmlContent* PremierNoeud(THtmlDocument& ADocument, const String& ABalise, Integer ARang = 0) {
  for (THtmlContent* const Noeud : ADocument.Noeuds())
    if (Noeud->TypeToString() == ABalise && ARang-- == 0) return Noeud;
  return nullptr;
}

QStringList NoeudsSelectionnes(THtmlDocument& ADocument) {
  QStringList Noms;
  for (THtmlContent* const Noeud : ADocument.Noeuds())
    if (Noeud->FSelected) Noms.append(THtmlDocument::GetNodeText(Noeud));
  return Noms;
}

}  // namespace

// A cached document painted with something to show is listed once; one painted while exporting, empty or
// destroyed since is not.
TEST_F(TEssaiDessinCellules, DocumentsAffiches) {
  const TRect Cellule = Bounds(0, 0, 200, 44);
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<p>Un</p>"_s);
  TPossede<THtmlDocument> Vide(new THtmlDocument());
  FDessin.DrawStdHTMLCache(Cellule, *Document, {}, nullptr, false);
  FDessin.DrawStdHTMLCache(Cellule, *Document, {TKivDrawState::gdSelected}, nullptr, false);
  FDessin.DrawStdHTMLCache(Cellule, *Vide, {}, nullptr, false);
  EXPECT_EQ(FDessin.DocumentsAffiches(), std::vector<THtmlDocument*>{Document.Get()});
  Document = nullptr;
  EXPECT_TRUE(FDessin.DocumentsAffiches().empty());

  TPossede<THtmlDocument> Exporte(new THtmlDocument());
  Exporte->AffecterHTML(u"<p>Deux</p>"_s);
  FGrille.OuvrirExport(TModeExport::meCSV);
  FDessin.DrawStdHTMLCache(Cellule, *Exporte, {}, nullptr, false);
  EXPECT_TRUE(FDessin.DocumentsAffiches().empty());
  FGrille.FExport.reset();
  FDessin.DrawStdHTMLCache(Cellule, *Exporte, {}, nullptr, false);
  FDessin.ViderDocumentsAffiches();
  EXPECT_TRUE(FDessin.DocumentsAffiches().empty());
}

// In a selected cell the part given alone is marked, on the ground of the cell as if not selected, and it
// gets its own background back at the next painting; a node of another tree marks the whole.
TEST_F(TEssaiDessinCellules, PartieSelectionnee) {
  const TRect Cellule = Bounds(0, 0, 200, 60);
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<p>Un</p><p style=\"background-color: #00FF00\">Deux <b>gras</b></p>"_s);
  Document->PrepareDocument();
  THtmlContent* const Second = PremierNoeud(*Document, u"p"_s, 1);
  ASSERT_NE(Second, nullptr);
  const TColor FondPropre = Second->ColorBack();
  const TListKivDrawState Selectionne{TKivDrawState::gdSelected};

  FDessin.DrawStdHTMLCache(Cellule, *Document, Selectionne, Second, false);
  EXPECT_EQ(NoeudsSelectionnes(*Document), (QStringList{u"Deux gras"_s, u"Deux "_s, u"gras"_s, u"gras"_s}));
  EXPECT_EQ(Second->ColorBack(), Selection);
  EXPECT_EQ(FGrille.Pixel(1, 1), Rgb(FGrille.GetCouleurFond({})));
  // Painted again the same way, the marks stay as they are.
  FDessin.DrawStdHTMLCache(Cellule, *Document, Selectionne, Second, false);
  EXPECT_EQ(Second->ColorBack(), Selection);

  FDessin.DrawStdHTMLCache(Cellule, *Document, {}, nullptr, false);
  EXPECT_TRUE(NoeudsSelectionnes(*Document).isEmpty());
  EXPECT_EQ(Second->ColorBack(), FondPropre);

  TPossede<THtmlDocument> Autre(new THtmlDocument());
  Autre->AffecterHTML(u"<p>Autre</p>"_s);
  Autre->PrepareDocument();
  FDessin.DrawStdHTMLCache(Cellule, *Document, Selectionne, PremierNoeud(*Autre, u"p"_s), false);
  EXPECT_EQ(NoeudsSelectionnes(*Document).size(), qsizetype(Document->Noeuds().size()));
  EXPECT_EQ(FGrille.Pixel(1, 1), Rgb(Selection));
}

// Words highlighted for a search go once the search is over; the cell is then painted selected again.
TEST_F(TEssaiDessinCellules, MotsDuDocumentEffaces) {
  const TRect Cellule = Bounds(0, 0, 200, 22);
  TPossede<THtmlDocument> Document(new THtmlDocument());
  Document->AffecterHTML(u"<p>Un mot</p>"_s);
  FGrille.FMots = {u"mot"_s};
  FDessin.DrawStdHTMLCache(Cellule, *Document, {TKivDrawState::gdSelected}, nullptr, false);
  EXPECT_TRUE(Document->FWordsSelected);
  EXPECT_TRUE(NoeudsSelectionnes(*Document).isEmpty());
  FGrille.FMots.clear();
  FDessin.DrawStdHTMLCache(Cellule, *Document, {TKivDrawState::gdSelected}, nullptr, false);
  EXPECT_FALSE(Document->FWordsSelected);
  EXPECT_EQ(NoeudsSelectionnes(*Document).size(), qsizetype(Document->Noeuds().size()));
}
