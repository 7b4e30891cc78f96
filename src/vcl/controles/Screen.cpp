/*
 * Asks Qt for the screen's measures at each call, so a change of display shows at once, and falls
 * back to fixed values when there is no screen. It also holds the application's cursor, the table
 * of numbered cursors and the form list in which the active window is looked up.
 */
#include "vcl/controles/Screen.h"

#include <QApplication>
#include <QScreen>

#include <cmath>

Integer TScreen::GetPixelsPerInch() const {
  if (FPixelsPerInchEssai > 0) return FPixelsPerInchEssai;
  const QScreen* const Ecran = QGuiApplication::primaryScreen();
  return Ecran ? Integer(std::lround(Ecran->logicalDotsPerInch())) : 96;
}

TRect TScreen::WorkAreaRect() const {
  const QScreen* const Ecran = QGuiApplication::primaryScreen();
  return Ecran ? TRect::DeQRect(Ecran->availableGeometry()) : TRect{};
}

TRect TScreen::WorkAreaRect(const TPoint& APoint) const {
  const QScreen* const Ecran = QGuiApplication::screenAt(APoint.VersQPoint());
  // A point outside all screens gives the primary screen's work area.
  return Ecran ? TRect::DeQRect(Ecran->availableGeometry()) : WorkAreaRect();
}

TRect TScreen::DesktopRect() const {
  const QScreen* const Ecran = QGuiApplication::primaryScreen();
  return Ecran ? TRect::DeQRect(Ecran->virtualGeometry()) : TRect{};
}

void TScreen::SetCursor(TCursor ACursor) {
  if (ACursor == FCursor) return;
  // Qt stacks override cursors. Removing the previous one before setting the next keeps at most
  // one entry from here, so crDefault brings back the controls' own cursors.
  if (FCursor != crDefault) QGuiApplication::restoreOverrideCursor();
  FCursor = ACursor;
  if (ACursor != crDefault) QGuiApplication::setOverrideCursor(CurseurQt(ACursor));
}

QCursor TScreen::GetCursors(TCursor ANumero) const {
  const auto Position = FCursors.find(ANumero);
  return Position != FCursors.end() ? Position->second : QCursor(Qt::ArrowCursor);
}

void TScreen::SetCursors(TCursor ANumero, const QCursor& ACurseur) { FCursors[ANumero] = ACurseur; }

TCustomForm* TScreen::ActiveCustomForm() const {
  QWidget* const Active = QApplication::activeWindow();
  for (const TFicheListee& Listee : FForms)
    if (Listee.Fenetre == Active) return Listee.Fiche;
  return nullptr;
}

TWinControl* TScreen::ActiveControl() const {
  // Climbs from the focused widget, so an inner Qt editor leads to the control that contains it.
  for (QWidget* Widget = QApplication::focusWidget(); Widget; Widget = Widget->parentWidget())
    if (auto* const Controle = dynamic_cast<TWinControl*>(Widget)) return Controle;
  return nullptr;
}

TScreen& Screen() {
  static TScreen Instance;
  return Instance;
}
