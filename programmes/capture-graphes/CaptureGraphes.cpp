// A window of the drawn graphics for people to look at: the hourglass half way through a task begun ten
// seconds ago, and a running gauge of each kind; the screen is photographed and saved as PNG to the path
// given.

#include "gui/fondation/CouleursTheme.h"
#include "gui/graphes/ZvGaugeInfinie.h"
#include "gui/graphes/ZvHourglass.h"

#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage : capture_graphes <image.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetCaption(u"Sablier et jauges"_s);
  Fiche->SetBounds(40, 40, 560, 420);
  Fiche->SetColor(GetCouleurFondClair());
  auto* const Sablier = new THourglass(Fiche);
  Sablier->SetParent(Fiche);
  Sablier->SetBounds(16, 16, 120, 120);
  Sablier->SetProgress(Now() - 10.0 / SecsPerDay, 0, 100, 50);
  auto* const Carres = new TZvGaugeInfinie(Fiche);
  Carres->SetParent(Fiche);
  Carres->SetBounds(160, 16, 380, 22);
  Carres->SetStartAuto(true);
  const TProgressionAnimation Genres[] = {
      TProgressionAnimation::atRotate,         TProgressionAnimation::atAlternate,
      TProgressionAnimation::atSpeedVariation, TProgressionAnimation::atComboPapillon,
      TProgressionAnimation::atComboAbeille,   TProgressionAnimation::atCarreNorvik};
  std::vector<TZvGaugeInfinie*> Jauges{Carres};
  Integer X = 16, Y = 160;
  for (const TProgressionAnimation Genre : Genres) {
    auto* const Jauge = new TZvGaugeInfinie(Fiche);
    Jauge->SetParent(Fiche);
    const bool Logo = Genre == TProgressionAnimation::atCarreNorvik;
    Jauge->SetBounds(X, Y, Logo ? 380 : 110, 110);
    Jauge->SetAnimationType(Genre);
    Jauge->SetProgressCaptions({TProgressCaption::pcPerCent});
    Jauge->SetStartAuto(true);
    Jauges.push_back(Jauge);
    X += Logo ? 390 : 130;
    if (X > 420) {
      X = 16;
      Y += 125;
    }
  }
  Fiche->Show();
  for (TZvGaugeInfinie* const Jauge : Jauges)
    Jauge->SetProgress(0, 100, 40);
  int Resultat = 1;
  QTimer::singleShot(1000, [&] {
    QScreen* const Ecran = Fiche->screen();
    const QPixmap Image = Ecran ? Ecran->grabWindow(0, 0, 0, 640, 520) : Fiche->grab();
    Resultat = Image.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
    if (Resultat != 0) std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", argv[1]);
    QApplication::quit();
  });
  QApplication::exec();
  Fiche->Free();
  return Resultat;
}
