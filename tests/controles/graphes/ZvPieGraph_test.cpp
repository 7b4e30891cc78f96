/*
 * Draws pies and their legends off-screen and checks angles, shares, labels, hit tests, input
 * events and hints. Values go into the pie first, a buffer rebuild then lays out the slices, and
 * only after that do the rectangles, pixels and hit tests match those values. The legend's row
 * rectangles are kept in the pie's own values, so the tests attach the legend and rebuild the pie
 * before drawing it. Layouts too large to spell out are dumped as text and compared with an
 * expected dump.
 */
#include "controles/graphes/ZvPieGraph.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"

#include "controles/graphes/EssaisGraphes.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

// The clock of the double-click test: it moves only when that test adds to it, and it is not reset
// afterwards.
Int64 GTemps = 1000;
Int64 Temps() { return GTemps; }

class TEssaiCamembert : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FPie = TPossede<TZvPieGraph>(new TZvPieGraph(nullptr));
    FPie->SetBounds(0, 0, 300, 300);
  }
  // Appends without clearing, so a test that fills the pie twice must call Vider in between. Names
  // restart at v1 on each call and the colours repeat after six values.
  void Valeurs(std::initializer_list<double> AValeurs) {
    const TColor Couleurs[] = {clRed, clGreen, clBlue, clYellow, clTeal, clPurple};
    Integer I = 0;
    for (const double Valeur : AValeurs) {
      FPie->Values().AjouterValeurSimple(u"v"_s + String::number(I + 1), Valeur, Couleurs[I % 6]);
      ++I;
    }
  }
  // Rebuilds at once instead of waiting for a paint event, so what is read afterwards matches the
  // current values.
  const QImage& Dessiner() {
    FPie->RebuildBuffer(FPie->Width(), FPie->Height());
    return FPie->Buffer().Image();
  }
  unsigned Pixel(TPoint APoint) { return FPie->Buffer().Image().pixel(APoint.X, APoint.Y) & 0xFFFFFF; }
  // The point at AFacteur of the radius, at AAngle degrees clockwise from 3 o'clock.
  TPoint Point(double AAngle, double AFacteur) {
    // Y grows downwards, so 90 degrees is straight below the centre: Point(90, 0.5) is half a
    // radius under it, and 315 degrees is up and to the right.
    const double A = AAngle * std::numbers::pi / 180, R = FPie->GetRadius() * AFacteur;
    return {FPie->GetCenter().X + Integer(std::lround(R * std::cos(A))),
            FPie->GetCenter().Y + Integer(std::lround(R * std::sin(A)))};
  }
  // Qt's buttons argument is the state after the event, so a release reports none held while a
  // press reports its own button.
  void Souris(QEvent::Type AType, TPoint APoint, Qt::MouseButton ABouton = Qt::LeftButton) {
    const QPointF P(APoint.X, APoint.Y);
    QMouseEvent Evenement(AType, P, FPie->mapToGlobal(P), ABouton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(ABouton),
                          Qt::NoModifier);
    QApplication::sendEvent(FPie.Get(), &Evenement);
  }
  void Cliquer(TPoint APoint) {
    Souris(QEvent::MouseButtonPress, APoint);
    Souris(QEvent::MouseButtonRelease, APoint);
  }
  // TColor keeps red in the low byte, QImage pixels in the third one: clRed, 0x0000FF, becomes
  // 0xFF0000.
  static unsigned Rgb(TColor ACouleur) {
    return unsigned((ACouleur & 0xFF) << 16 | (ACouleur & 0xFF00) | ((ACouleur >> 16) & 0xFF));
  }

  TPossede<TZvPieGraph> FPie;
};

String Texte(const TRect& R) {
  return u"("_s + String::number(R.Left) + u","_s + String::number(R.Top) + u","_s + String::number(R.Right) + u","_s +
         String::number(R.Bottom) + u")"_s;
}

}  // namespace

// The slices and the label rectangles after their moves, for a table of pies.
TEST(TEssaiDispositionGraphes, Camemberts) {
  ApplicationWidgets();
  struct TCas {
    const char16_t* Nom;
    std::vector<double> Valeurs;
    TZvPieGraph::TOrientation Orientation;
    double Debut, Regroupement;
  };
  const TCas Cas[] = {
      {u"un, un, deux", {1, 1, 2}, TZvPieGraph::TOrientation::CounterClockWise, 0, 0},
      {u"sens horaire depuis 90", {3, 1, 1, 5}, TZvPieGraph::TOrientation::ClockWise, 90, 0},
      {u"petites parts voisines", {1, 1, 1, 1, 1, 1, 30, 1, 1, 1}, TZvPieGraph::TOrientation::CounterClockWise, 0, 0},
      {u"regroupement sous 10", {5, 7, 88}, TZvPieGraph::TOrientation::CounterClockWise, 0, 10},
  };
  String Obtenu;
  for (const TCas& LCas : Cas) {
    TPossede<TZvPieGraph> Pie(new TZvPieGraph(nullptr));
    Pie->Orientation = LCas.Orientation;
    Pie->SetStartAtAngle(LCas.Debut);
    Pie->RegroupAngleLessThan = LCas.Regroupement;
    for (const double Valeur : LCas.Valeurs)
      Pie->Values().AjouterValeurSimple(u"part "_s + String::number(Pie->Values().Count() + 1), Valeur, clBlue);
    Pie->RebuildBuffer(400, 300);
    Obtenu += String::fromUtf16(LCas.Nom) + u" : camembert "_s + Texte(Pie->GetPieRect()) + u'\n';
    const auto Ligne = [&](const TGraphValue* V) {
      const TGraphValue::TPieValueRec& P = V->ValPieInfo;
      Obtenu += u"  "_s + V->ValName + (P.ValGrouped ? u" regroupée"_s : u""_s) + u" debut "_s +
                String::number(P.ValStartAngle) + u" balayage "_s + String::number(P.ValSweepAngle) + u" etiquette "_s +
                Texte(V->ValRect) + u'\n';
    };
    for (const TGraphValue* Valeur : Pie->Values())
      Ligne(Valeur);
    if (Pie->Others().ValDouble > 0) Ligne(&Pie->Others());
  }
  ComparerDisposition(u"camemberts.txt"_s, Obtenu);
}

TEST_F(TEssaiCamembert, PartsPourcentagesEtEtiquettes) {
  Valeurs({1, 1, 2});
  Dessiner();
  // The sum is 4, so a value of 1 takes a quarter, 90 degrees. Negative sweeps run
  // counterclockwise, and each slice starts where the previous one ended.
  const double Balayages[] = {-90, -90, -180}, Debuts[] = {0, -90, -180};
  const String Etiquettes[] = {u"v1 - (25,00%)"_s, u"v2 - (25,00%)"_s, u"v3 - (50,00%)"_s};
  for (Integer I = 0; I < 3; ++I) {
    const TGraphValue* const Valeur = FPie->Values().GetValeur(I);
    EXPECT_FLOAT_EQ(Valeur->ValPieInfo.ValSweepAngle, Balayages[I]);
    EXPECT_FLOAT_EQ(Valeur->ValPieInfo.ValStartAngle, Debuts[I]);
    EXPECT_EQ(FPie->LabelText(FPie->Values().GetValeur(I)), Etiquettes[I]);
  }
  // Counterclockwise from 3 o'clock: the first slice up to 12 o'clock, the last one underneath.
  EXPECT_EQ(FPie->ValueAt(Point(315, 0.5).X, Point(315, 0.5).Y), FPie->Values().GetValeur(0));
  EXPECT_EQ(FPie->ValueAt(Point(225, 0.5).X, Point(225, 0.5).Y), FPie->Values().GetValeur(1));
  EXPECT_EQ(FPie->ValueAt(Point(90, 0.5).X, Point(90, 0.5).Y), FPie->Values().GetValeur(2));
  EXPECT_EQ(Pixel(Point(90, 0.5)), Rgb(clBlue));
  EXPECT_EQ(FPie->ValueAt(FPie->GetCenter().X, FPie->GetCenter().Y), nullptr);
}

TEST_F(TEssaiCamembert, RegroupementDansAutres) {
  // The threshold does not compare degrees: 5 and 7 of 100 span 18 and 25.2 degrees, yet both are
  // grouped at 10. Together they make the 12% of Others.
  FPie->RegroupAngleLessThan = 10;
  Valeurs({5, 7, 88});
  Dessiner();
  EXPECT_TRUE(FPie->Values().GetValeur(0)->ValPieInfo.ValGrouped);
  EXPECT_TRUE(FPie->Values().GetValeur(1)->ValPieInfo.ValGrouped);
  EXPECT_FALSE(FPie->Values().GetValeur(2)->ValPieInfo.ValGrouped);
  EXPECT_DOUBLE_EQ(FPie->Others().ValPerCent, 12);
  // "Autres" is drawn last, in its own colour, and never answers.
  const double Milieu = -(88 + 6) * 3.6;
  // The 88% slice comes first, then the 12% group, whose middle lies 94% of the way round: 94 *
  // 3.6 = 338.4 degrees counterclockwise, which is 21.6 clockwise.
  EXPECT_EQ(Pixel(Point(Milieu + 360, 0.5)), Rgb(FPie->GetOthersColor()));
  EXPECT_EQ(FPie->ValueAt(Point(Milieu + 360, 0.5).X, Point(Milieu + 360, 0.5).Y), nullptr);
}

TEST_F(TEssaiCamembert, DisqueCompletEtTotalNul) {
  Valeurs({0, 4, 0});
  Dessiner();
  // The zero values are radii at 3 o'clock.
  for (const double Angle : {45.0, 135.0, 225.0, 315.0})
    EXPECT_EQ(Pixel(Point(Angle, 0.6)), Rgb(clGreen)) << Angle;
  FPie->Values().Vider();
  // A total of zero leaves no shares to compute, so the pie area keeps the background colour and
  // no point answers.
  Valeurs({0, 0});
  Dessiner();
  EXPECT_EQ(FPie->ValueAt(Point(45, 0.5).X, Point(45, 0.5).Y), nullptr);
  EXPECT_EQ(Pixel(Point(45, 0.5)), Rgb(FPie->GetColor()));
}

// Infinite and missing values take no share and give no NaN angle: the finite values share the pie, in
// proportion; a sum that overflows leaves an empty pie.
TEST_F(TEssaiCamembert, ValeursNonFinies) {
  constexpr double Infini = std::numeric_limits<double>::infinity();
  constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& LValeurs :
       {std::initializer_list<double>{1, Infini, 2}, {1, -Infini, 2, Nan}, {1, Infini, -Infini, 2}, {1, 2, Nan}}) {
    FPie->Values().Vider();
    Valeurs(LValeurs);
    Dessiner();
    for (const TGraphValue* Valeur : FPie->Values()) {
      EXPECT_TRUE(std::isfinite(Valeur->ValPieInfo.ValStartAngle) && std::isfinite(Valeur->ValPieInfo.ValSweepAngle));
      EXPECT_TRUE(std::isfinite(Valeur->ValPerCent));
    }
    // In every list the finite values are 1 and 2, so the first takes a third: a sweep of -120
    // degrees, with its middle at 300 clockwise.
    const TGraphValue* const Premiere = FPie->Values().GetValeur(0);
    EXPECT_NEAR(Premiere->ValPerCent, 100.0 / 3, 1E-9);
    EXPECT_FLOAT_EQ(Premiere->ValPieInfo.ValSweepAngle, -120);
    EXPECT_EQ(Pixel(Point(300, 0.5)), Rgb(clRed));
    EXPECT_EQ(FPie->ValueAt(Point(300, 0.5).X, Point(300, 0.5).Y), Premiere);
  }
  FPie->Values().Vider();
  // Each value is finite, but their sum passes the largest double, about 1.8E308.
  Valeurs({1E308, 1E308});
  Dessiner();
  EXPECT_EQ(FPie->ValueAt(Point(45, 0.5).X, Point(45, 0.5).Y), nullptr);
  EXPECT_EQ(Pixel(Point(45, 0.5)), Rgb(FPie->GetColor()));
}

TEST_F(TEssaiCamembert, ModesAnglesEtSurvol) {
  // Donut mode is not requested here: it follows from labels and values both being off. Leaving it
  // with SetDonutMode(false) turns labels, lines and values back on.
  FPie->DrawLabels = false;
  FPie->DrawValues = false;
  EXPECT_TRUE(FPie->GetDonutMode());
  FPie->SetDonutMode(false);
  EXPECT_TRUE(FPie->DrawLabels && FPie->DrawLines && FPie->DrawValues);
  // Above 360 the angle is clamped, so 400 gives 360 and not 40; a negative one gains a full turn,
  // -90 giving 270.
  for (const auto& [Demande, Garde] : {std::pair{400.0, 360.0}, {-90.0, 270.0}, {45.0, 45.0}}) {
    FPie->SetStartAtAngle(Demande);
    EXPECT_EQ(FPie->GetStartAtAngle(), Garde);
  }
  FPie->SetStartAtAngle(0);
  Valeurs({1, 1, 2});
  Dessiner();
  // Hovered, the slice stands out of the pie by an eighth of the radius (away from its leader line).
  const TPoint Dehors = Point(60, 1.06);
  EXPECT_EQ(Pixel(Dehors), Rgb(FPie->GetColor()));
  // The third slice covers 0 to 180 degrees clockwise, so 60 is inside it, and 1.06 radii lies
  // beyond the pie but short of the 1.125 reached when highlighted. The buffer shows the change
  // only after a rebuild.
  FPie->HighlightValue(FPie->Values().GetValeur(2));
  Dessiner();
  EXPECT_EQ(Pixel(Dehors), Rgb(clBlue));
}

TEST_F(TEssaiCamembert, ClicsEtDoubleClics) {
  THorlogeApplication::Definir(&Temps);
  const TALaSortie Retablir([] { THorlogeApplication::Definir(nullptr); });
  Valeurs({1, 1, 2});
  Dessiner();
  std::vector<std::pair<char, TGraphValue*>> Evenements;
  FPie->OnValueClick = [&](TZvPieGraph*, TGraphValue* AValeur, Integer, Integer) {
    Evenements.push_back({'c', AValeur});
  };
  const TPoint Part3 = Point(90, 0.5);
  Cliquer(Part3);
  Cliquer(Part3);
  EXPECT_EQ(Evenements.size(), 2u);
  FPie->OnValueDblClick = [&](TZvPieGraph*, TGraphValue* AValeur, Integer, Integer) {
    Evenements.push_back({'d', AValeur});
  };
  Evenements.clear();
  // The clock has not moved since the two clicks above, yet this one must be a plain click: those
  // made before the handler was set do not begin a double click. The next, 100 later, completes
  // one; the last, 5000 later, starts afresh.
  Cliquer(Part3);
  GTemps += 100;
  Cliquer(Part3);
  GTemps += 5000;
  Cliquer(Part3);
  const std::vector<std::pair<char, TGraphValue*>> Attendus{
      {'c', FPie->Values().GetValeur(2)}, {'d', FPie->Values().GetValeur(2)}, {'c', FPie->Values().GetValeur(2)}};
  EXPECT_EQ(Evenements, Attendus);
  // Nothing under the point, no event.
  Cliquer({1, 299});
  EXPECT_EQ(Evenements.size(), 3u);
}

TEST_F(TEssaiCamembert, FlechesEtIcones) {
  Valeurs({1, 1, 2});
  Dessiner();
  std::vector<TPoint> Clics;
  FPie->OnValueClick = [&](TZvPieGraph*, TGraphValue*, Integer AX, Integer AY) { Clics.push_back({AX, AY}); };
  // KeyDown takes the key by reference and zeroes it once handled. With nothing selected, left
  // picks the first value.
  Word Touche = VK_LEFT;
  FPie->KeyDown(Touche, {});
  EXPECT_EQ(Touche, 0);
  EXPECT_EQ(FPie->GetSelected(), FPie->Values().GetValeur(0));
  ASSERT_EQ(Clics.size(), 1u);
  // A key has no mouse position, so the click event carries the pie's centre.
  EXPECT_EQ(Clics[0], FPie->GetCenter());
  Touche = VK_RIGHT;
  // From the first value, right steps back past the start and wraps to the last.
  FPie->KeyDown(Touche, {});
  EXPECT_EQ(FPie->GetSelected(), FPie->Values().GetValeur(2));
  EXPECT_FALSE(FPie->Values().GetValeur(0)->ValSelected);
  const TRect Beignet = FPie->GetDonutModeRect();
  Souris(QEvent::MouseButtonPress, {Beignet.Left + 4, Beignet.Top + 4});
  EXPECT_TRUE(FPie->GetDonutMode());
  const TRect Camembert = FPie->GetPieModeRect();
  Souris(QEvent::MouseButtonPress, {Camembert.Left + 4, Camembert.Top + 4});
  EXPECT_FALSE(FPie->GetDonutMode());
}

TEST_F(TEssaiCamembert, BullesEnTexteBrut) {
  Valeurs({2.5, 5});
  FPie->Values().GetValeur(0)->ValName = u"<b>Paris</b>"_s;
  Dessiner();
  // After the name come value, total and share: 2.5 of 7.5 is 33.3%. The markup in the name is
  // passed through as it stands.
  EXPECT_EQ(TZvPieGraph::HintText(FPie.Get(), FPie->Values().GetValeur(0)), u"<b>Paris</b>\r\n2,5/7,5 (33,3%)"_s);
  FPie->OnValueHint = [](TZvPieGraph*, TGraphValue*, bool& AAfficher, String&) { AAfficher = false; };
  EXPECT_TRUE(TZvPieGraph::HintText(FPie.Get(), FPie->Values().GetValeur(0)).isEmpty());
}

TEST_F(TEssaiCamembert, CentainesDeParts) {
  // The values cycle through 1, 2 and 3 and add up to 600, so the thinnest slices span 0.6
  // degrees.
  for (Integer I = 0; I < 300; ++I)
    FPie->Values().AjouterValeurSimple(u"part "_s + String::number(I), 1 + I % 3, clRed);
  // The label placement stops: each label steps a bounded number of times.
  EXPECT_NO_THROW(Dessiner());
  Integer Etiquettes = 0;
  for (const TGraphValue* Valeur : FPie->Values())
    Etiquettes += Valeur->ValRect.IsEmpty() ? 0 : 1;
  EXPECT_GT(Etiquettes, 100);
}

// Adds a legend, left detached until a test passes it to SetLegend. As a member of the derived
// class it is destroyed before the pie; SurvolTailleEtCopie frees the pie first instead.
class TEssaiLegendeCamembert : public TEssaiCamembert {
protected:
  void SetUp() override {
    TEssaiCamembert::SetUp();
    FLegende = TPossede<TZvPieLegend>(new TZvPieLegend(nullptr));
    FLegende->SetBounds(0, 0, 200, 200);
  }
  // One line per row with a hit area: its name, number and share, from the row's rectangle.
  String Lignes() {
    String Resultat;
    for (const TGraphValue* Valeur : FPie->Values())
      Resultat += Valeur->ValName + u' ' + Texte(Valeur->ValPieInfo.ValLgdRect) + u'\n';
    return Resultat + u"taille "_s + String::number(FLegende->GetSizes().cx) + u'x' +
           String::number(FLegende->GetSizes().cy) + u'\n';
  }

  // Sized by its measure, then drawn, as its first paint does.
  void DessinerLegende() {
    FLegende->Repaint();
    FLegende->RebuildBuffer(FLegende->Width(), FLegende->Height());
  }

  TPossede<TZvPieLegend> FLegende;
};

TEST_F(TEssaiLegendeCamembert, Formats) {
  EXPECT_EQ(TZvPieLegend::FormatValue(2.5), u"2,50"_s);
  EXPECT_EQ(TZvPieLegend::FormatValue(4), u"4"_s);
  EXPECT_EQ(TZvPieLegend::FormatPercent(100.0 / 3), u"33,33%"_s);
  EXPECT_EQ(TZvPieLegend::FormatPercent(25), u"25%"_s);
  // No integer holds these: written as numbers.
  constexpr double Infini = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TZvPieLegend::FormatValue(Infini), u"INF"_s);
  EXPECT_EQ(TZvPieLegend::FormatValue(-Infini), u"-INF"_s);
  EXPECT_EQ(TZvPieLegend::FormatPercent(std::numeric_limits<double>::quiet_NaN()), u"NAN%"_s);
}

// The rows of a table of legends, compared with the expected dump.
TEST_F(TEssaiLegendeCamembert, DispositionDesLignes) {
  String Obtenu;
  const auto Cas = [&](const char16_t* ANom, std::initializer_list<double> AValeurs, auto AReglage) {
    // The legend stays detached while values and settings change and is attached again before the
    // pie is rebuilt, so it is laid out from the finished state. What AReglage sets outlives its
    // case, so later cases have to undo it.
    FPie->SetLegend(nullptr);
    FPie->Values().Vider();
    FLegende->SetBounds(0, 0, 200, 200);
    Valeurs(AValeurs);
    AReglage();
    FPie->SetLegend(FLegende.Get());
    FPie->RebuildBuffer(300, 300);
    DessinerLegende();
    Obtenu += String::fromUtf16(ANom) + u'\n' + Lignes();
  };
  Cas(u"un, un, deux", {1, 1, 2}, [] {});
  Cas(u"une valeur nulle", {1, 0, 2}, [] {});
  Cas(u"valeurs nulles en place", {1, 0, 2}, [&] { FLegende->KeepNullValuesPosition = true; });
  Cas(u"sans valeurs nulles", {1, 0, 2}, [&] {
    FLegende->KeepNullValuesPosition = false;
    FLegende->DrawNullValues = false;
  });
  Cas(u"regroupées", {5, 7, 88}, [&] {
    FLegende->DrawNullValues = true;
    FPie->RegroupAngleLessThan = 10;
  });
  Cas(u"pourcentages seuls", {1, 1, 2}, [&] {
    FPie->RegroupAngleLessThan = 0;
    // Nothing restores the columns afterwards, so a case added after this one would show
    // percentages alone.
    FLegende->SetColumns({TColonneLegende::colPercent});
  });
  ComparerDisposition(u"legendes.txt"_s, Obtenu);
}

TEST_F(TEssaiLegendeCamembert, SurvolTailleEtCopie) {
  Valeurs({1, 1, 2});
  FPie->SetLegend(FLegende.Get());
  EXPECT_EQ(FLegende->GetNullValuesLegend(), u"Valeurs nulles"_s);
  FPie->RebuildBuffer(300, 300);
  DessinerLegende();
  // Sized to its content plus a text height.
  const Integer Ligne = FLegende->GetCharSize().cy;
  EXPECT_EQ(FLegende->Width(), Ligne + FLegende->GetSizes().cx);
  EXPECT_EQ(FLegende->Height(), Ligne + FLegende->GetSizes().cy);
  // Once the legend is aligned to the top, a repaint must no longer change its width.
  FLegende->SetAlign(TAlign::alTop);
  const Integer Largeur = FLegende->Width();
  FLegende->Repaint();
  EXPECT_EQ(FLegende->Width(), Largeur);
  const TRect Rangee = FPie->Values().GetValeur(1)->ValPieInfo.ValLgdRect;
  FLegende->MouseMove({}, Rangee.Left + 2, Rangee.Top + 2);
  EXPECT_EQ(FPie->GetHighlighted(), FPie->Values().GetValeur(1));
  TPossede<TZvPieLegend> Copie(new TZvPieLegend(nullptr));
  // Set before Assign to show that this flag is not copied, while the link to the pie is.
  Copie->DrawNullValues = false;
  Copie->Assign(*FLegende);
  EXPECT_FALSE(Copie->DrawNullValues);
  EXPECT_EQ(Copie->GetGraph(), FPie.Get());
  // Freed, the pie leaves its legends detached.
  FPie = nullptr;
  EXPECT_EQ(FLegende->GetGraph(), nullptr);
  EXPECT_EQ(Copie->GetGraph(), nullptr);
}

// Measured before its first paint, the legend still shows its rows at that paint.
TEST_F(TEssaiLegendeCamembert, PremierePeintureApresLaMesure) {
  Valeurs({1, 1, 2});
  FPie->SetLegend(FLegende.Get());
  FPie->RebuildBuffer(300, 300);
  // Unlike with DessinerLegende, nothing repaints or rebuilds the legend beforehand: grab brings
  // its first paint. The row rectangle is read after it.
  const QImage Image = FLegende->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TRect Rangee = FPie->Values().GetValeur(0)->ValPieInfo.ValLgdRect;
  bool Encre = false;
  // One line of pixels, a quarter of the way down, is searched for any colour other than the
  // 0xF8F8F8 taken as blank.
  for (Integer X = 0; X < Image.width() && !Encre; ++X)
    Encre = (Image.pixel(X, Image.height() / 4) & 0xFFFFFF) != 0xF8F8F8;
  EXPECT_TRUE(Encre);
  EXPECT_FALSE(Rangee.IsEmpty());
}
