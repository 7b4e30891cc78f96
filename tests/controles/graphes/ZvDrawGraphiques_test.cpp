/*
 * Fills series of a graph that is not shown, has RebuildBuffer lay them out and draw them at a
 * chosen size, then reads back rectangles, ordinate bounds, events and pixels. Positions such as
 * ValRect, GetZeroY and GetGraphRect are results of that drawing, so they are read after it and go
 * stale when a series or setting changes. A table of graphs is dumped as text and compared with a
 * stored file, while the other tests state their numbers in place. The bar functions are tried on
 * a plain canvas, and the last test follows a drawing through a metafile to a PDF page and
 * measures where its words stand.
 */
#include "controles/graphes/ZvDrawGraphiques.h"

#include "controles/graphes/ZvGraphDrawFunctions.h"

#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/CanvasEssai.h"
#include "support/DossierTemporaire.h"

#include "controles/graphes/EssaisGraphes.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

// Marks a missing value in a series. NaN differs even from itself, so the tests look at its
// effects, such as an empty rectangle or a range that leaves it out, and do not compare it.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
using TStyleBarres = TGraphDrawOptions::TDrawBarStyle;

// A graph that lets the tests see its protected steps.
class TGrapheEssai final : public TZvDrawGraphique {
  NORVIK_CLASSE(TGrapheEssai, TZvDrawGraphique);

public:
  using TZvDrawGraphique::DrawTextEllipsis;
  using TZvDrawGraphique::TZvDrawGraphique;
};

// Gives each test a new graph with its default settings, so a setting changed in one test cannot
// reach another.
class TEssaiGraphe : public ::testing::Test {
protected:
  void SetUp() override {
    // Has to come first: Qt needs its application object before widgets are created or text is
    // measured.
    ApplicationWidgets();
    FGraphe = TPossede<TGrapheEssai>(new TGrapheEssai(nullptr));
    FGraphe->SetBounds(0, 0, 400, 300);
  }
  // Names are built from the count before the series is added, so the first series is "S0", while
  // its values count from "v1". An empty list gives a series without values, and NaN in the list a
  // value that is present but missing its number.
  TSerie* Serie(TypeGenreSerie AGenre, std::initializer_list<double> AValeurs, TColor ACouleur = 0x3060C0) {
    TSerie* const Resultat = FGraphe->NewSerie(u"S"_s + String::number(FGraphe->Series().Count()), ACouleur, AGenre);
    Integer I = 0;
    for (const double Valeur : AValeurs)
      Resultat->AjouterValeurCouleurSerie(u"v"_s + String::number(++I), Valeur);
    return Resultat;
  }
  // Layout and drawing are both finished when this returns. The size given here is the one drawn,
  // whatever bounds SetUp chose: one test draws 200 × 40 on the same graph.
  const QImage& Dessiner(Integer ALargeur = 400, Integer AHauteur = 300) {
    FGraphe->RebuildBuffer(ALargeur, AHauteur);
    return FGraphe->Buffer().Image();
  }
  unsigned Pixel(Integer AX, Integer AY) { return FGraphe->Buffer().Image().pixel(AX, AY) & 0xFFFFFF; }

  TPossede<TGrapheEssai> FGraphe;
};

String Texte(const TRect& R) {
  return u"("_s + String::number(R.Left) + u","_s + String::number(R.Top) + u","_s + String::number(R.Right) + u","_s +
         String::number(R.Bottom) + u")"_s;
}

// Everything the layout decided, one line per item.
String Disposition(TZvDrawGraphique& AGraphe) {
  // This text is matched against a stored dump, so a change to its wording, spacing or order
  // alters the expected result of each case. Rectangles are written left, top, right, bottom.
  String Resultat = u"zone "_s + Texte(AGraphe.GetGraphRect()) + u" origine "_s + String::number(AGraphe.GetOriginX()) +
                    u" zero "_s + String::number(AGraphe.GetZeroY()) + u" case "_s +
                    String::number(AGraphe.GetAbsWidth()) + u" visibles "_s + String::number(AGraphe.GetFirstAbs()) +
                    u".."_s + String::number(AGraphe.GetLastAbs()) + u" ordonnees "_s +
                    String::number(AGraphe.GraphAxisOptions().GetMinOrd()) + u".."_s +
                    String::number(AGraphe.GraphAxisOptions().GetMaxOrd()) + u" graduations"_s;
  for (const double Graduation : AGraphe.GetOrdValues())
    Resultat += u' ' + String::number(Graduation);
  Resultat += u'\n';
  for (const TSerie* Serie : AGraphe.Series()) {
    Resultat += u"  "_s + Serie->FNom + u" legende "_s + Texte(Serie->FRectLegende) + u'\n';
    // The domain is the horizontal extent given to the value's slot, the rectangle what its own
    // mark takes up. Dumping both shows whether a shift comes from the slots or from the marks
    // inside them.
    for (const TGraphValue* Valeur : *Serie)
      Resultat += u"    "_s + Valeur->ValName + u" domaine "_s + String::number(Valeur->ValDomain.X1) + u".."_s +
                  String::number(Valeur->ValDomain.X2) + u" rect "_s + Texte(Valeur->ValRect) + u'\n';
  }
  return Resultat;
}

}  // namespace

// The layout of a table of graphs, compared with the expected dump (scripts/rafraichir-dispositions-html).
TEST(TEssaiDispositionGraphes, BarresEtCourbes) {
  // No fixture here, so the test has to prepare the application itself.
  ApplicationWidgets();
  struct TCas {
    const char16_t* Nom;
    std::function<void(TZvDrawGraphique&)> Remplir;
  };
  // Does the fixture's work on a graph passed in, because each case below has its own. The cases
  // capture this lambda by reference, so they can run only while this test's body does.
  const auto Serie = [](TZvDrawGraphique& AGraphe, TypeGenreSerie AGenre, std::initializer_list<double> AValeurs) {
    TSerie* const Resultat = AGraphe.NewSerie(u"S"_s + String::number(AGraphe.Series().Count()), clRed, AGenre);
    Integer I = 0;
    for (const double Valeur : AValeurs)
      Resultat->AjouterValeurCouleurSerie(u"v"_s + String::number(++I), Valeur);
    return Resultat;
  };
  const TCas Cas[] = {
      {u"vide", [](TZvDrawGraphique&) {}},
      {u"deux series cote a cote",
       [&](TZvDrawGraphique& G) {
         // The gaps fall in different slots, the fourth for this series and the first for the
         // next, so the dump shows both a left and a right neighbour missing.
         Serie(G, TypeGenreSerie::gsBarres, {3, -2, 7, NaN});
         Serie(G, TypeGenreSerie::gsBarres, {NaN, 4, 5, 1});
       }},
      {u"empilees",
       [&](TZvDrawGraphique& G) {
         G.GraphDrawOptions().SetDrawBarStyle(TStyleBarres::bsRepartition);
         Serie(G, TypeGenreSerie::gsBarres, {3, 1, 2});
         // The first slot stacks -2 with 3, mixing signs, while the two others add up to 5 and 4,
         // more than any single value.
         Serie(G, TypeGenreSerie::gsBarres, {-2, 4, 2});
       }},
      {u"courbe, aire et fonds",
       [&](TZvDrawGraphique& G) {
         Serie(G, TypeGenreSerie::gsPoints, {1, NaN, 3, 2})->FAireSousCourbe = true;
         Serie(G, TypeGenreSerie::gsFonds, {2, 2, 2, 2});
         Serie(G, TypeGenreSerie::gsFonds, {1, -1, 1, 1});
       }},
      {u"largeur maximale, sans titre ni legende",
       [&](TZvDrawGraphique& G) {
         // Five bars of at most 10 pixels cannot fill a picture 400 pixels wide, so the dump
         // records where the plot area stops.
         G.GraphBarSizes().SetMinMaxSize(0, 10);
         G.GraphStrings().SetTitle(String());
         G.GraphDrawOptions().SetShowLegend(false);
         Serie(G, TypeGenreSerie::gsBarres, {1, 2, 3, 4, 5});
       }},
      {u"trop de barres pour la largeur",
       [&](TZvDrawGraphique& G) {
         // Ten bars held at 40 pixels need 400, the whole width of the picture before the axis
         // takes its part. The dumped first and last visible abscissas tell which slots remain.
         G.GraphBarSizes().SetMinMaxSize(40, 40);
         Serie(G, TypeGenreSerie::gsBarres, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
       }},
      {u"ordonnees fixes",
       [&](TZvDrawGraphique& G) {
         G.GraphAxisOptions().SetAutoOrds(false);
         G.GraphAxisOptions().SetMaxOrd(5);
         G.GraphAxisOptions().SetMinOrd(-5);
         G.GraphAxisOptions().SetAbsLabelVAlignment(TVerticalAlignment::taVerticalCenter);
         // With bounds fixed at -5 and 5, 8 passes the top and -9 the bottom, while 2 fits.
         Serie(G, TypeGenreSerie::gsBarres, {8, -9, 2});
         Serie(G, TypeGenreSerie::gsPoints, {1, 2, 3});
       }},
  };
  String Obtenu;
  for (const TCas& LCas : Cas) {
    // A new graph for each case, since the cases change settings and do not put them back.
    TPossede<TZvDrawGraphique> Graphe(new TZvDrawGraphique(nullptr));
    LCas.Remplir(*Graphe);
    Graphe->RebuildBuffer(400, 300);
    Obtenu += String::fromUtf16(LCas.Nom) + u'\n' + Disposition(*Graphe);
  }
  ComparerDisposition(u"barres.txt"_s, Obtenu);
}

TEST_F(TEssaiGraphe, LimitesDesReglages) {
  TBarSizes& Tailles = FGraphe->GraphBarSizes();
  // On a new graph a minimum of 5 asked for alone is not kept, and the pair (5, 0) below leaves
  // the maximum at 0: the maximum is not raised to make room for the minimum.
  Tailles.SetMinSize(5);
  EXPECT_EQ(Tailles.GetMinSize(), 0);
  Tailles.SetMinMaxSize(5, 0);
  EXPECT_EQ(Tailles.GetMaxSize(), 0);
  // Starts from equal bounds, then raises the maximum through the pair setter, which must keep 20
  // and take 100.
  Tailles.SetMinMaxSize(20, 20);
  Tailles.SetMinMaxSize(20, 100);
  EXPECT_EQ(Tailles.GetMinSize(), 20);
  EXPECT_EQ(Tailles.GetMaxSize(), 100);
  TGraphAxisOptions& Axes = FGraphe->GraphAxisOptions();
  struct TCas {
    Integer Demande, Lignes, Epaisseur;
  };
  // One request goes to both setters, which have different limits: 2 to 50 for the lines, 1 to 8
  // for the pen. So 99 becomes 50 and 8, 0 becomes 2 and 1, and 20 is kept for the lines but
  // becomes 8 for the pen.
  for (const TCas& LCas : {TCas{1, 2, 1}, TCas{99, 50, 8}, TCas{0, 2, 1}, TCas{20, 20, 8}}) {
    Axes.SetNbMinOrdLines(LCas.Demande);
    Axes.SetPenWidth(LCas.Demande);
    EXPECT_EQ(Axes.GetNbMinOrdLines(), LCas.Lignes) << LCas.Demande;
    EXPECT_EQ(Axes.GetPenWidth(), LCas.Epaisseur) << LCas.Demande;
  }
  // A minimum of 30 is not taken as asked: it comes back as 10.
  Axes.SetMinOrd(30);
  EXPECT_EQ(Axes.GetMinOrd(), 10);
  // Read from a form, a pair is kept as stored.
  FGraphe->BeginLoading();
  // The pair ends with its minimum, 30, above its maximum, 20, which the setters refuse outside
  // loading. Reading it back after Loaded shows that the end of loading does not put it right
  // either.
  Tailles.SetMaxSize(20);
  Tailles.SetMinSize(30);
  FGraphe->Loaded();
  EXPECT_EQ(Tailles.GetMinSize(), 30);
  EXPECT_EQ(Tailles.GetMaxSize(), 20);
}

TEST_F(TEssaiGraphe, CopieDesReglagesEtDesSeries) {
  TPossede<TGrapheEssai> Source(new TGrapheEssai(nullptr));
  Source->GraphDrawOptions().SetDrawDotLines(false);
  Source->GraphDrawOptions().SetShowLegend(false);
  Source->GraphBarSizes().SetBarSpace(4);
  Source->GraphStrings().SetTitle(u"Ventes"_s);
  Source->NewSerie(u"A"_s, clRed, TypeGenreSerie::gsBarres)->AjouterValeurCouleurSerie(u"x"_s, 2);
  // The copy is partial, and the expectations fix which part: the legend setting, the title and
  // the series come across, while the dotted lines stay on and the bar space stays 0 although the
  // source has false and 4. A setting added to the copy would change this contract.
  FGraphe->Assign(*Source);
  EXPECT_TRUE(FGraphe->GraphDrawOptions().GetDrawDotLines());
  EXPECT_FALSE(FGraphe->GraphDrawOptions().GetShowLegend());
  EXPECT_EQ(FGraphe->GraphBarSizes().GetBarSpace(), 0);
  EXPECT_EQ(FGraphe->GraphStrings().GetTitle(), u"Ventes"_s);
  ASSERT_EQ(FGraphe->Series().Count(), 1);
  EXPECT_EQ(FGraphe->Series().GetSerie(0)->GetValeur(0)->ValDouble, 2);
}

TEST_F(TEssaiGraphe, PlageAutomatique) {
  struct TCas {
    std::initializer_list<double> Valeurs;
    TStyleBarres Style;
    double Min, Max;
  };
  // Equal values are spread to 4.5..5.5 so that the range has a height, but zeros alone stay at
  // 0..0. Stacked bars start from 0, so {3, -2} gives 0..3 and the negative value does not lower
  // it. NaN is left out, giving -4..7.
  const TCas Cas[] = {
      {{5, 5, 5}, TStyleBarres::bsHistogram, 4.5, 5.5},
      {{0, 0}, TStyleBarres::bsHistogram, 0, 0},
      {{3, -2}, TStyleBarres::bsRepartition, 0, 3},
      {{NaN, -4, 7}, TStyleBarres::bsHistogram, -4, 7},
  };
  for (const TCas& LCas : Cas) {
    // The cases share one graph, so the values of the previous case must go or they would count in
    // this range.
    FGraphe->Series().Vider();
    FGraphe->GraphDrawOptions().SetDrawBarStyle(LCas.Style);
    Serie(TypeGenreSerie::gsBarres, LCas.Valeurs);
    // Called without drawing, so the bounds checked are those of this step alone.
    FGraphe->CalcAutoOrds();
    EXPECT_DOUBLE_EQ(FGraphe->GraphAxisOptions().GetMinOrd(), LCas.Min);
    EXPECT_DOUBLE_EQ(FGraphe->GraphAxisOptions().GetMaxOrd(), LCas.Max);
  }
  // All zero: no tick, every number on the bottom line.
  FGraphe->Series().Vider();
  // The style is still bsHistogram here, left by the last case of the table.
  Serie(TypeGenreSerie::gsBarres, {0, 0});
  Dessiner();
  EXPECT_TRUE(FGraphe->GetOrdValues().empty());
  EXPECT_EQ(FGraphe->ValToY(12), FGraphe->GetGraphRect().Bottom);
  // Stacked without the automatic range still start at 0.
  FGraphe->GraphAxisOptions().SetAutoOrds(false);
  FGraphe->GraphDrawOptions().SetDrawBarStyle(TStyleBarres::bsRepartition);
  FGraphe->CalcAutoOrds();
  EXPECT_EQ(FGraphe->GraphAxisOptions().GetMinOrd(), 0);
}

// Numbers whose range overflows a double: the graph draws them without ordinate ticks.
TEST_F(TEssaiGraphe, PlageQuiDeborde) {
  // The largest double is about 1.8E308, so 1E308 - (-1E308) gives infinity although both ends are
  // finite. No tick step can be derived from such a range.
  Serie(TypeGenreSerie::gsBarres, {1E308, -1E308, 2});
  Dessiner();
  EXPECT_TRUE(FGraphe->GetOrdValues().empty());
  EXPECT_EQ(FGraphe->GraphAxisOptions().GetMaxOrd(), 1E308);
}

// An infinite bound gives no share of the height to either side of zero: the zero line stays in the plot
// area, at its bottom.
TEST_F(TEssaiGraphe, BorneInfinie) {
  constexpr double Infini = std::numeric_limits<double>::infinity();
  // The first pair has one infinite end, the second has two, which makes a ratio of the bounds
  // infinite or NaN. Naming the type of the first pair lets the second be written as a plain
  // braced list.
  for (const auto& Valeurs : {std::initializer_list<double>{-Infini, 3}, {-Infini, Infini}}) {
    FGraphe->Series().Vider();
    Serie(TypeGenreSerie::gsBarres, Valeurs);
    Dessiner();
    EXPECT_EQ(FGraphe->GetZeroY(), FGraphe->GetGraphRect().Bottom);
  }
}

TEST_F(TEssaiGraphe, CasesEtBarres) {
  FGraphe->GraphBarSizes().SetMinMaxSize(0, 10);
  TSerie* const Barres = Serie(TypeGenreSerie::gsBarres, {1, 0, 3, 4, 5});
  Dessiner();
  // A bar of at most 10 pixels gets a slot of 11, so five slots take the 55 pixels expected below.
  EXPECT_EQ(FGraphe->GetAbsWidth(), 11);
  // The plot area ends after the fifth slot, the legend right of it.
  EXPECT_EQ(FGraphe->GetGraphRect().Right, FGraphe->GetOriginX() + 55);
  EXPECT_EQ(Barres->FRectLegende.Left, FGraphe->GetGraphRect().Right + 10);
  // A zero bar is one pixel high, and still found under the mouse.
  const TRect Zero = Barres->GetValeur(1)->ValRect;
  EXPECT_EQ(Zero.Top, FGraphe->GetZeroY());
  EXPECT_EQ(Zero.Bottom, FGraphe->GetZeroY() + 1);
  // The point lies two pixels above the bar's top, outside ValRect, so the search must accept more
  // than the drawn rectangle. Where there is no value, as in the corner tested next, it returns
  // nullptr.
  EXPECT_EQ(FGraphe->ValueAt(Zero.Left + 1, Zero.Top - 2), Barres->GetValeur(1));
  EXPECT_EQ(FGraphe->ValueAt(1, 1), nullptr);
  // The coordinates go both ways.
  const Integer Y = FGraphe->ValToY(2);
  // ValToY gives a whole pixel row, and values up to 5 on fewer than 300 rows make a row worth at
  // least 5 / 300, about 0.017. The tolerance leaves room for that rounding, while the horizontal
  // trip below must come back almost exactly.
  EXPECT_NEAR(FGraphe->YToVal(Y), 2, 0.05);
  EXPECT_NEAR(FGraphe->XToAbs(FGraphe->AbsToX(3, false)), 3, 1E-9);
}

TEST_F(TEssaiGraphe, UnPointCouvreUneBarre) {
  TSerie* const Barres = Serie(TypeGenreSerie::gsBarres, {4, 4});
  TSerie* const Points = Serie(TypeGenreSerie::gsPoints, {4, 2});
  Dessiner();
  const TRect Point = Points->GetValeur(0)->ValRect;
  ASSERT_FALSE(Point.IsEmpty());
  // The first point and the first bar are both worth 4, so the middle of the point's mark also
  // touches the bar. The point has to win there.
  const TPoint Milieu{(Point.Left + Point.Right) / 2, (Point.Top + Point.Bottom) / 2};
  EXPECT_EQ(FGraphe->ValueAt(Milieu.X, Milieu.Y), Points->GetValeur(0));
  const TRect Barre = Barres->GetValeur(1)->ValRect;
  // Near the bottom left corner of the second bar no point is in the way, so the bar itself is
  // found.
  EXPECT_EQ(FGraphe->ValueAt(Barre.Left + 1, Barre.Bottom - 2), Barres->GetValeur(1));
}

TEST_F(TEssaiGraphe, ValeurManquanteEtFondsEnColonnes) {
  TSerie* const Premiere = Serie(TypeGenreSerie::gsBarres, {NaN, 2});
  TSerie* const Seconde = Serie(TypeGenreSerie::gsBarres, {3, 2});
  // Several series of this kind share the slot side by side instead of covering one another.
  TSerie* Fonds[3];
  for (TSerie*& Fond : Fonds)
    Fond = Serie(TypeGenreSerie::gsFonds, {1, 1});
  Dessiner();
  EXPECT_TRUE(Premiere->GetValeur(0)->ValRect.IsEmpty());
  // The second bar keeps its own place beside the empty slot.
  EXPECT_EQ(Seconde->GetValeur(0)->ValRect.Left, Seconde->GetValeur(1)->ValRect.Left - FGraphe->GetAbsWidth());
  const TGraphValue::TDomain Domaine = Fonds[0]->GetValeur(0)->ValDomain;
  // The division drops the remainder, which goes to the last column: a domain 100 pixels wide
  // gives columns of 33, 33 and 34. Hence the check that the third one ends exactly at X2.
  const Integer W = (Domaine.X2 - Domaine.X1) / 3;
  EXPECT_EQ(Fonds[0]->GetValeur(0)->ValRect.Left, Domaine.X1);
  EXPECT_EQ(Fonds[1]->GetValeur(0)->ValRect.Left, Domaine.X1 + W);
  EXPECT_EQ(Fonds[2]->GetValeur(0)->ValRect.Left, Domaine.X1 + 2 * W);
  EXPECT_EQ(Fonds[2]->GetValeur(0)->ValRect.Right, Domaine.X2);
}

TEST_F(TEssaiGraphe, MoyenneEtMediane) {
  struct TCas {
    std::initializer_list<double> Valeurs;
    double Moyenne, Mediane;
  };
  // Four values average 16 / 4 = 4 and have no middle one, so the median is (2 + 3) / 2 = 2.5.
  // Three values give 13 / 3 and the middle value, 2.
  for (const TCas& LCas : {TCas{{1, 2, 3, 10}, 4, 2.5}, TCas{{1, 2, 10}, 13.0 / 3, 2}}) {
    FGraphe->Series().Vider();
    TSerie* const Points = Serie(TypeGenreSerie::gsPoints, LCas.Valeurs);
    // Both flags are set before the drawing, and the results are read from the series after it.
    Points->FAfficherMoyenne = true;
    Points->FAfficherMediane = true;
    Dessiner();
    EXPECT_DOUBLE_EQ(Points->FMoyenne, LCas.Moyenne);
    EXPECT_DOUBLE_EQ(Points->FMediane, LCas.Mediane);
  }
}

TEST_F(TEssaiGraphe, EvenementsDeDessin) {
  TSerie* const Barres = Serie(TypeGenreSerie::gsBarres, {1, 2});
  TSerie* const Fonds = Serie(TypeGenreSerie::gsFonds, {1, 2});
  std::vector<TGraphValue*> Avant, Apres;
  FGraphe->OnValDrawEvt = [&](TZvDrawGraphique*, TCanvas&, TGraphValue* AValeur, bool& ADessiner) {
    Avant.push_back(AValeur);
    // Refuses the first bar alone. The event before drawing still comes for all four values, but
    // the one after drawing comes just for the second bar: neither the refused bar nor the two
    // gsFonds values raise it.
    ADessiner = AValeur != Barres->GetValeur(0);
  };
  FGraphe->OnValAfterDrawEvt = [&](TZvDrawGraphique*, TCanvas&, TGraphValue* AValeur, bool&) {
    Apres.push_back(AValeur);
  };
  std::vector<Integer> Abscisses;
  FGraphe->OnAbsTxtEvt = [&](TZvDrawGraphique*, Integer AAbs, String& ATexte) {
    Abscisses.push_back(AAbs);
    // The text offered to the handler is the abscissa's number, counted from 1, and not the
    // value's name "v1".
    EXPECT_EQ(ATexte, String::number(AAbs));
  };
  Dessiner();
  EXPECT_EQ(Avant.size(), 4u);
  EXPECT_EQ(Apres, std::vector<TGraphValue*>{Barres->GetValeur(1)});
  EXPECT_EQ(Abscisses, (std::vector<Integer>{1, 2}));
  (void)Fonds;
}

TEST_F(TEssaiGraphe, MarqueursDeDepassement) {
  FGraphe->GraphAxisOptions().SetAutoOrds(false);
  FGraphe->GraphAxisOptions().SetMaxOrd(10);
  FGraphe->GraphAxisOptions().SetMinOrd(0);
  // A plain fill and uncontrasted text keep the exact colours, so a pure red pixel can come from a
  // marker but not from the blue bars.
  FGraphe->GraphDrawOptions().SetBarGradientColor(false);
  FGraphe->GraphDrawOptions().SetContrastedTxt(false);
  FGraphe->GraphColors().SetGraphTxtColor(clRed);
  TSerie* const Barres = Serie(TypeGenreSerie::gsBarres, {25, -3}, clBlue);
  Dessiner();
  // The values 25 and -3 lie outside the fixed range 0..10, so each bar is cut at the edge of the
  // plot area it passes.
  const TRect Haut = Barres->GetValeur(0)->ValRect, Bas = Barres->GetValeur(1)->ValRect;
  const TRect Zone = FGraphe->GetGraphRect();
  EXPECT_EQ(Haut.Top, Zone.Top);
  EXPECT_EQ(Bas.Bottom, Zone.Bottom);
  // "+" in red above the plot area, "-" under it.
  const QImage& Image = FGraphe->Buffer().Image();
  EXPECT_FALSE(
      BoiteEncreImage(Image.convertToFormat(QImage::Format_RGB32), Rect(Haut.Left, Zone.Top - 8, Haut.Right, Zone.Top))
          .IsEmpty());
  // Smoothed glyph edges blend with the background, so one pixel of pure red within the 8 rows
  // beside the plot area is enough. Each bar's own columns are searched, which ties the marker to
  // its bar.
  bool RougeEnHaut = false, RougeEnBas = false;
  for (Integer X = Haut.Left; X < Haut.Right; ++X)
    for (Integer Y = Zone.Top - 8; Y < Zone.Top; ++Y)
      RougeEnHaut |= (Image.pixel(X, Y) & 0xFFFFFF) == 0xFF0000;
  for (Integer X = Bas.Left; X < Bas.Right; ++X)
    for (Integer Y = Zone.Bottom; Y < Zone.Bottom + 8; ++Y)
      RougeEnBas |= (Image.pixel(X, Y) & 0xFFFFFF) == 0xFF0000;
  EXPECT_TRUE(RougeEnHaut);
  EXPECT_TRUE(RougeEnBas);
}

TEST_F(TEssaiGraphe, EntreesDegenerees) {
  // Three ways to hold no number: values that are all missing, a series without values, and a
  // series shorter than the first.
  Serie(TypeGenreSerie::gsPoints, {NaN, NaN});
  Serie(TypeGenreSerie::gsBarres, {});
  Serie(TypeGenreSerie::gsFonds, {NaN});
  for (const TSize Taille : {TSize{0, 0}, TSize{1, 1}, TSize{30, 20}, TSize{400, 300}})
    EXPECT_NO_THROW(Dessiner(Taille.cx, Taille.cy)) << Taille.cx;
  // Without a number in any series there is no range to convert with, and the answer is 0 instead
  // of a division by zero.
  EXPECT_EQ(FGraphe->YToVal(5), 0);
}

TEST_F(TEssaiGraphe, TexteCoupeParPointsDeSuspension) {
  FGraphe->GraphDrawOptions().SetContrastedTxt(false);
  // Gives the buffer its size first. It is then painted white, so that the ink found afterwards
  // can come from the text alone.
  Dessiner(200, 40);
  TCanvas& Dessin = FGraphe->DrawCanvas();
  Dessin.Brush().SetColor(clWhite);
  Dessin.FillRect(Rect(0, 0, 200, 40));
  // One pixel less than the dots themselves need: nothing at all is drawn, not even a cut
  // ellipsis.
  FGraphe->DrawTextEllipsis(0, 0, Dessin.TextWidth(u"..."_s) - 1, u"abc"_s, clBlack);
  EXPECT_TRUE(BoiteEncreImage(FGraphe->Buffer().Image().convertToFormat(QImage::Format_RGB32)).IsEmpty());
  FGraphe->DrawTextEllipsis(0, 0, 200, u"abc"_s, clBlack);
  const TRect Encre = BoiteEncreImage(FGraphe->Buffer().Image().convertToFormat(QImage::Format_RGB32));
  EXPECT_FALSE(Encre.IsEmpty());
  // The ink stays within the measured width of "abc", give or take a pixel, so no dots were added
  // to a text that fits.
  EXPECT_LE(Encre.Right, Dessin.TextWidth(u"abc"_s) + 1);
}

using TEssaiBarres = TEssaiCanvas;

TEST_F(TEssaiBarres, DegradeGrisEtContour) {
  // The grey falls by one level per column from the left edge: column 11 is one step in, 128 - 1 =
  // 127, or 0x7F. The outline covers the outer columns, so the shading is read just inside it.
  DessinerBarreDegradee(Canvas(), Rect(10, 10, 60, 30), 0x808080, false, true);
  EXPECT_EQ(Pixel(11, 20), 0x7F7F7Fu);
  EXPECT_EQ(Pixel(10, 10), 0x3A3A3Au);
  // The last column inside the outline: 128 − 48.
  EXPECT_EQ(Pixel(58, 20), 0x505050u);
  Effacer();
  DessinerBarreDegradee(Canvas(), Rect(10, 10, 60, 30), 0x808080, false, false);
  EXPECT_EQ(Pixel(10, 20), 0x808080u);
  // Without an outline the shading reaches the edges. The right bound is excluded, so column 59 is
  // the last, 49 steps in: 128 - 49 = 79, or 0x4F.
  EXPECT_EQ(Pixel(59, 20), 0x4F4F4Fu);
  Effacer();
  // The 5 narrows the bar on both sides, from 10..60 to 15..55, and the rectangle returned is the
  // one painted: column 14 keeps the background, column 15 has the colour.
  const TRect Dessine = DessinerRectangleBarre(Canvas(), Rect(10, 10, 60, 30), clRed, 5, 0, false, false, false);
  EXPECT_EQ(Dessine, Rect(15, 10, 55, 30));
  EXPECT_EQ(Pixel(14, 20), 0xFFFFFFu);
  EXPECT_EQ(Pixel(15, 20), 0xFF0000u);
}

using TEssaiGraphePdf = TEssaiDossierTemporaire;

// Drawn through a metafile canvas, then played back ten times larger on a PDF page at 600 DPI: the title
// stands centred and each abscissa label within its slot.
TEST_F(TEssaiGraphePdf, TitreEtAbscissesALeurPlace) {
  ApplicationWidgets();
  TPossede<TZvDrawGraphique> Graphe(new TZvDrawGraphique(nullptr));
  Graphe->GraphStrings().SetTitle(u"Ventes"_s);
  // The names only under the slots, not along the bars too.
  Graphe->GraphDrawOptions().SetDrawLabels(false);
  TSerie* const Serie = Graphe->NewSerie(u"Magasin"_s, clGreen, TypeGenreSerie::gsBarres);
  const String Mois[] = {u"Janvier"_s, u"Mars"_s, u"Juin"_s};
  for (const String& Nom : Mois)
    Serie->AjouterValeurCouleurSerie(Nom, Serie->Count() + 2);
  // The labels are indexed from 0 here, unlike the abscissa numbers passed to OnAbsTxtEvt, which
  // start at 1.
  for (Integer I = 0; I < 3; ++I)
    Graphe->GetAbscisses()[std::size_t(I)].AbsText = Mois[I];
  // The visible range is the screen's.
  Graphe->RebuildBuffer(400, 300);
  TMetafile Metafichier;
  Metafichier.SetSize(400, 300);
  {
    // The block destroys the canvas before the metafile is played: as with the VCL's
    // TMetafileCanvas, the recording is complete only then.
    TMetafileCanvas Canvas(Metafichier);
    Graphe->SetExternalCanvas(&Canvas);
    Graphe->RebuildBuffer(400, 300);
    // The graph was given the address of a local canvas, so it must let go of it before the block
    // ends.
    Graphe->SetExternalCanvas(nullptr);
  }
  const String Texte = MotsPdf(Metafichier, Rect(0, 0, 4000, 3000), Chemin(u"graphe.pdf"_s));
  // Points per drawn pixel.
  const double Echelle = 10 * 72.0 / 600;
  // Returns the horizontal centre and the top of a word, brought back from PDF points to graph
  // pixels: a centre at 240 points is 240 / 1.2 = 200. The first match is taken, so a word must
  // stand once on the page, and it enters the pattern unescaped, so it must hold no special
  // characters.
  const auto Mot = [&](const String& AMot) {
    const QRegularExpressionMatch Trouve =
        QRegularExpression(uR"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">)re"_s + AMot + u"<"_s)
            .match(Texte);
    // An ASSERT cannot be used in a lambda that returns a value. A word not found is reported here
    // and then measured as 0.
    EXPECT_TRUE(Trouve.hasMatch()) << AMot.toStdString() << Texte.toStdString();
    return std::pair{(Trouve.captured(1).toDouble() + Trouve.captured(3).toDouble()) / 2 / Echelle,
                     Trouve.captured(2).toDouble() / Echelle};
  };
  const auto [XTitre, YTitre] = Mot(u"Ventes"_s);
  EXPECT_NEAR(XTitre, 200, 3);
  EXPECT_LT(YTitre, Graphe->GetGraphRect().Top);
  for (Integer I = 0; I < 3; ++I) {
    const auto [X, Y] = Mot(Mois[I]);
    const TGraphValue::TDomain Domaine = Serie->GetValeur(I)->ValDomain;
    EXPECT_NEAR(X, (Domaine.X1 + Domaine.X2) / 2.0, 3) << I;
    EXPECT_NEAR(Y, Graphe->GetGraphRect().Bottom, 3) << I;
  }
}
