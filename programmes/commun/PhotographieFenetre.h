#pragma once

#include "vcl/formes/Forms.h"
#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

// Runs the loop of a capture program: once the shown form has had ADelai ms to settle, photographs the top left
// ALargeur × AHauteur pixels of its screen into AChemin (PNG), closes a menu left open and ends the loop.
// Returns the program's exit code, 0 when the picture was written.
inline int PhotographierFenetre(TCustomForm* AFiche, int ADelai, int ALargeur, int AHauteur, const char* AChemin) {
  int Resultat = 1;
  QTimer::singleShot(ADelai, [&] {
    QScreen* const Ecran = AFiche->screen();
    const QPixmap Image = Ecran ? Ecran->grabWindow(0, 0, 0, ALargeur, AHauteur) : AFiche->grab();
    Resultat = Image.save(QString::fromLocal8Bit(AChemin), "PNG") ? 0 : 1;
    if (Resultat != 0) std::fprintf(stderr, "Impossible d'écrire l'image %s.\n", AChemin);
    // A menu runs a loop of its own: close it first, then leave the program's loop. Not quit(): it asks every
    // window to close first and gives up when one refuses, which left a capture running for ever.
    if (QWidget* const Popup = QApplication::activePopupWidget()) Popup->close();
    QTimer::singleShot(0, [] { QApplication::exit(0); });
  });
  QApplication::exec();
  return Resultat;
}
