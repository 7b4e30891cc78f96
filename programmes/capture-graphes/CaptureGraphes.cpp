// A window of the drawn graphics for people to look at: the hourglass half way through a task begun ten
// seconds ago, a running gauge of each kind, bars side by side and stacked, a curve over its area with its
// legend and title, and a pie with its legend; the screen is photographed and saved as PNG to the path given.

#include "graphisme/fondation/CouleursTheme.h"
#include "controles/graphes/ZvGaugeInfinie.h"
#include "controles/graphes/ZvGraphiques.h"
#include "controles/graphes/ZvHourglass.h"
#include "controles/graphes/ZvPieGraph.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"
#include "commun/PhotographieFenetre.h"

#include <QApplication>
#include <QTimer>

#include <cmath>
#include <cstdio>

namespace {

// Barres reads these by index beside its values, so their order and number must match the six
// values of each series.
const String Mois[] = {u"Janv."_s, u"Févr."_s, u"Mars"_s, u"Avril"_s, u"Mai"_s, u"Juin"_s};

// Places the hourglass, a flat gauge beside it and six animated gauges below, then leaves the
// gauges' progress to be set once events are processed.
void Jauges(TForm* AFiche) {
  auto* const Sablier = new THourglass(AFiche);
  Sablier->SetParent(AFiche);
  Sablier->SetBounds(16, 16, 120, 120);
  // Dates count in days, so ten seconds are 10 divided by the seconds in a day. With 50 on a scale
  // of 0 to 100, half the task took those ten seconds.
  Sablier->SetProgress(Now() - 10.0 / SecsPerDay, 0, 100, 50);
  auto* const Carres = new TZvGaugeInfinie(AFiche);
  Carres->SetParent(AFiche);
  Carres->SetBounds(160, 16, 380, 22);
  Carres->SetStartAuto(true);
  const TProgressionAnimation Genres[] = {
      TProgressionAnimation::atRotate,         TProgressionAnimation::atAlternate,
      TProgressionAnimation::atSpeedVariation, TProgressionAnimation::atComboPapillon,
      TProgressionAnimation::atComboAbeille,   TProgressionAnimation::atCarreNorvik};
  // Starts with the flat gauge so that the timer below sets its progress along with the others.
  std::vector<TZvGaugeInfinie*> LJauges{Carres};
  Integer X = 16, Y = 160;
  for (const TProgressionAnimation Genre : Genres) {
    auto* const Jauge = new TZvGaugeInfinie(AFiche);
    Jauge->SetParent(AFiche);
    const bool Logo = Genre == TProgressionAnimation::atCarreNorvik;
    Jauge->SetBounds(X, Y, Logo ? 380 : 110, 110);
    Jauge->SetAnimationType(Genre);
    Jauge->SetProgressCaptions({TProgressCaption::pcPerCent});
    Jauge->SetStartAuto(true);
    LJauges.push_back(Jauge);
    // The first four gauges start at 16, 146, 276 and 406; X then reaches 536, beyond 420, and the
    // row wraps to y = 285. There the fifth stands at 16 and the wide one at 146, ending at 526.
    // The bottom edge is 395, above the curve that starts at 440.
    X += Logo ? 390 : 130;
    if (X > 420) {
      X = 16;
      Y += 125;
    }
  }
  // The list is captured by copy because this function has returned by the time the timer fires.
  QTimer::singleShot(0, [LJauges] {
    for (TZvGaugeInfinie* const Jauge : LJauges)
      Jauge->SetProgress(0, 100, 40);
  });
}

// Common base of the bar and curve graphs: gives the graph its parent, place, title and axis
// names, and leaves the series to the caller.
TZvGraphique* Graphe(TForm* AFiche, const TRect& ABornes, const String& ATitre) {
  auto* const Resultat = new TZvGraphique(AFiche);
  Resultat->SetParent(AFiche);
  Resultat->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
  Resultat->GraphStrings().SetTitle(ATitre);
  Resultat->GraphStrings().SetAbsString(u"Mois"_s);
  Resultat->GraphStrings().SetOrdString(u"Inscriptions"_s);
  return Resultat;
}

// Draws the same three series in either style, so that the two pictures can be compared.
void Barres(TForm* AFiche, const TRect& ABornes, bool AEmpilees) {
  TZvGraphique* const LGraphe = Graphe(AFiche, ABornes, AEmpilees ? u"Barres empilées"_s : u"Barres côte à côte"_s);
  if (AEmpilees) LGraphe->GraphDrawOptions().SetDrawBarStyle(TGraphDrawOptions::TDrawBarStyle::bsRepartition);
  LGraphe->GraphDrawOptions().SetDrawValueBarStyle(TGraphDrawOptions::TDrawValueStyle::dvsHorizontal);
  const struct {
    const char16_t* Nom;
    TColor Couleur;
    double Valeurs[6];
  } Series[] = {{u"Collège", 0xC07030, {12, 18, 9, 14, 20, 7}},
                {u"Lycée", 0x3080E0, {8, 11, 15, 6, 9, 13}},
                {u"Internat", 0x50A050, {3, 5, 4, 7, 2, 6}}};
  for (const auto& Donnees : Series) {
    TSerie* const Serie = LGraphe->NewSerie(String::fromUtf16(Donnees.Nom), Donnees.Couleur, TypeGenreSerie::gsBarres);
    for (const double Valeur : Donnees.Valeurs)
      Serie->AjouterValeurCouleurSerie(String(), Valeur);
  }
  // Comes after the series are filled, because the abscissas are reached by index and must already
  // exist. The values were added with empty texts; the months are written in here once for all
  // series.
  for (Integer I = 0; I < 6; ++I)
    LGraphe->GetAbscisses()[std::size_t(I)].AbsText = Mois[I];
}

void Courbe(TForm* AFiche, const TRect& ABornes) {
  TZvGraphique* const LGraphe = Graphe(AFiche, ABornes, u"Connexions par semaine"_s);
  LGraphe->GraphDrawOptions().SetDrawLabels(false);
  TSerie* const Aire = LGraphe->NewSerie(u"Relais principal"_s, 0xB06020, TypeGenreSerie::gsPoints);
  Aire->FAireSousCourbe = true;
  Aire->FFormePoint = TypeFormePoint::fpEllipse;
  TSerie* const Points = LGraphe->NewSerie(u"Relais secondaire"_s, 0x2020C0, TypeGenreSerie::gsPoints);
  Points->FFormePoint = TypeFormePoint::fpTriangle;
  Points->FAfficherMoyenne = true;
  for (Integer I = 0; I < 12; ++I) {
    // Dividing by 2.0 keeps the half steps, which an integer division would lose. The values swing
    // around 40, between 15 and 65, while the other series climbs straight from 20 to 53 and so
    // crosses them.
    Aire->AjouterValeurCouleurSerie(String(), 40 + 25 * std::sin(I / 2.0));
    Points->AjouterValeurCouleurSerie(String(), 20 + 3 * I);
  }
}

void Camembert(TForm* AFiche, const TRect& ABornes) {
  auto* const Pie = new TZvPieGraph(AFiche);
  Pie->SetParent(AFiche);
  Pie->SetBounds(ABornes.Left, ABornes.Top, ABornes.Width(), ABornes.Height());
  Pie->SetCaption(u"Postes connectés"_s);
  Pie->RegroupAngleLessThan = 4;
  // The values are plain counts adding up to 112, not percentages. "Infirmerie", at 2, makes about
  // 6.4 degrees of the circle, and "Intendance", at 0, puts an empty share among the data.
  const struct {
    const char16_t* Nom;
    double Valeur;
    TColor Couleur;
  } Parts[] = {{u"Vie scolaire", 34, 0xC07030}, {u"Professeurs", 52, 0x3080E0}, {u"Direction", 9, 0x50A050},
               {u"Secrétariat", 12, 0x4040C0},  {u"Infirmerie", 2, 0xA040A0},   {u"CDI", 3, 0x40A0A0},
               {u"Intendance", 0, 0x808080}};
  for (const auto& Part : Parts)
    Pie->Values().AjouterValeurSimple(String::fromUtf16(Part.Nom), Part.Valeur, Part.Couleur);
  auto* const Legende = new TZvPieLegend(AFiche);
  Legende->SetParent(AFiche);
  // Stands 10 pixels to the right of the pie: with the pie ending at 960, it runs from 970 to
  // 1170, inside the form's 1200.
  Legende->SetBounds(ABornes.Right + 10, ABornes.Top, 200, 200);
  Legende->SetCaption(u"Postes"_s);
  Legende->SetEdges({true, true, true, true});
  Pie->SetLegend(Legende);
  // Needs the values to have been added, since it picks one of them by index.
  Pie->HighlightValue(Pie->Values().GetValeur(1));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_graphes <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Sablier, jauges et graphes"_s);
  Fiche->SetBounds(40, 40, 1200, 880);
  Fiche->SetColor(GetCouleurFondClair());
  Jauges(Fiche);
  // These rectangles are given by their edges, not by a size: this one is 604 by 270. The left
  // column ends at 570 and the right one starts at 580, with 10 pixels between the graphs stacked
  // there.
  Barres(Fiche, Rect(580, 16, 1184, 286), false);
  Barres(Fiche, Rect(580, 296, 1184, 566), true);
  Courbe(Fiche, Rect(16, 440, 570, 864));
  Camembert(Fiche, Rect(580, 576, 960, 864));
  Fiche->Show();
  // The timer left by Jauges fires while this call processes events, so the gauges have their
  // progress for the picture. The form is freed only afterwards.
  const int Resultat = PhotographierFenetre(Fiche, 1000, 1280, 960, argv[1]);
  Fiche->Free();
  return Resultat;
}
