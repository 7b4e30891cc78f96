// The developer diagnostics for people to look at: F11 over a drawn control of the demo controls opens the
// structure spy with its overlay and its report; then the HTML memo debugger shows a coloured document. The
// screen is photographed each time and saved as PNG to the two paths given.

#include "PanneauBoutonsDessines.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "dialogues/diagnostics/FicheEspionStructureF11.h"
#include "dialogues/diagnostics/FiltreEspionF11.h"
#include "dialogues/diagnostics/InstanciateurFicheEspionStructureF11.h"
#include "dialogues/diagnostics/ZvHTMLMemoDebug.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int LargeurEcran = 1400;
constexpr int HauteurEcran = 1100;

// Lets the windows settle for AMillisecondes.
void Attendre(int AMillisecondes) {
  QEventLoop Boucle;
  QTimer::singleShot(AMillisecondes, &Boucle, &QEventLoop::quit);
  Boucle.exec();
}

bool Photographier(const QWidget* AFenetre, const char* AChemin) {
  QScreen* const Ecran = AFenetre->screen();
  const QPixmap Image = Ecran->grabWindow(0, 0, 0, LargeurEcran, HauteurEcran);
  if (Image.save(QString::fromLocal8Bit(AChemin), "PNG")) return true;
  std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", AChemin);
  return false;
}

const char16_t DocumentColore[] =
    u"<div style=\"background-color: #F0F4FF\">\n<h1 class=\"titre\">Relais du collège</h1>\n"
    u"<p>Connexions <b>actives</b> : <span style=\"color: red\">12</span></p>\n"
    u"<table border=\"1\"><tr><td>Poste</td><td>PC12</td></tr></table>\n<inconnu>balise non reconnue</inconnu>\n"
    u"</div>\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "Usage : capture_diagnostics <espion.png> <memo.png>\n");
    return 2;
  }
  PreparerApplicationQt();
  QApplication Application(argc, argv);
  Screen().SetPixelsPerInchEssai(96);
  // The spy is modal: its run waits in the application's nested wait.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  auto* const Fiche = new TForm(nullptr);
  Fiche->SetName(u"FicheDemo"_s);
  Fiche->SetCaption(u"Contrôles dessinés"_s);
  Fiche->SetBounds(0, 0, 560, 220);
  TCustomControl* const Controles = CreerPanneauBoutonsDessines(Fiche);
  Controles->SetParent(Fiche);
  Controles->SetAlign(TAlign::alClient);
  Fiche->Show();
  Attendre(400);

  OptionsLibrairies().EspionStructureNorvik = true;
  TFiltreEspionF11 Filtre([Controles] { return Controles->ClientToScreen({60, 40}); });
  bool Espion = false;
  // The spy's loop runs until Escape: the photograph is taken from inside it.
  QTimer::singleShot(0, [&] {
    auto* const Fenetre = static_cast<TFicheEspionStructureF11*>(Filtre.Instanciateur()->FicheOuverte());
    Fenetre->SetBounds(0, 250, Fenetre->Width(), Fenetre->Height());
    Attendre(1000);
    Espion = Photographier(Fenetre, argv[1]);
    Word Echap = VK_ESCAPE;
    Fenetre->KeyDown(Echap, {});
  });
  QKeyEvent F11(QEvent::KeyRelease, Qt::Key_F11, Qt::NoModifier);
  Filtre.eventFilter(Fiche, &F11);

  auto* const FicheMemo = new TForm(nullptr);
  FicheMemo->SetCaption(u"Source HTML"_s);
  FicheMemo->SetBounds(0, 0, 640, 520);
  auto* const Memo = new TZvHTMLMemoDebug(FicheMemo);
  Memo->SetParent(FicheMemo);
  Memo->SetAlign(TAlign::alClient);
  Memo->SetText(QString::fromUtf16(DocumentColore));
  Memo->Formater(true);
  FicheMemo->Show();
  Attendre(800);
  const bool MemoPhotographie = Photographier(FicheMemo, argv[2]);

  FicheMemo->Free();
  Fiche->Free();
  TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID);
  return Espion && MemoPhotographie ? 0 : 1;
}
