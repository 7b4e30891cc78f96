#pragma once
// For the tests of the windowed controls: mouse and wheel events sent to a widget as Qt delivers them.

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// A press, a move (with ABouton held, or none), or a release of ABouton at APoint.
inline void EnvoyerSouris(QWidget* AWidget, QEvent::Type AType, QPoint APoint,
                          Qt::MouseButton ABouton = Qt::LeftButton) {
  const QPointF Point(APoint);
  const Qt::MouseButtons Tenus = AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(ABouton);
  QMouseEvent Evenement(AType, Point, AWidget->mapToGlobal(Point), ABouton, Tenus, Qt::NoModifier);
  QApplication::sendEvent(AWidget, &Evenement);
}

// The mouse moved there, pressed and released.
inline void CliquerEn(QWidget* AWidget, QPoint APoint) {
  EnvoyerSouris(AWidget, QEvent::MouseMove, APoint, Qt::NoButton);
  EnvoyerSouris(AWidget, QEvent::MouseButtonPress, APoint);
  EnvoyerSouris(AWidget, QEvent::MouseButtonRelease, APoint);
}

// A click in the middle of AWidget, as on a button.
inline void Cliquer(QWidget& AWidget) { CliquerEn(&AWidget, QPoint(AWidget.width() / 2, AWidget.height() / 2)); }

// One notch of the wheel towards the user (ACrans negative) or away from the user.
inline void TournerMolette(QWidget* AWidget, QPoint APoint, int ACrans) {
  const QPointF Point(APoint);
  QWheelEvent Evenement(Point, AWidget->mapToGlobal(Point), QPoint(), QPoint(0, 120 * ACrans), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(AWidget, &Evenement);
}
