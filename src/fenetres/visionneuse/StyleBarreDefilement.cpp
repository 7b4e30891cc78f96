/*
 * Paints a scroll bar as a flat background, a thumb and two arrows, and leaves other complex
 * controls to the base style. Each part is placed by subControlRect, the geometry query of the
 * underlying style, so what is drawn stays where the mouse acts. One shared instance is created on
 * first use and belongs to the application.
 */
#include "fenetres/visionneuse/StyleBarreDefilement.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPolygon>
#include <QStyleOptionSlider>

namespace {

// A small triangle pointing along the bar, centred in ARect.
void DessinerFleche(QPainter& APeintre, const QRect& ARect, bool AVertical, bool AVersLaFin, const QColor& ACouleur) {
  if (ARect.isEmpty()) return;
  // A quarter of the shorter side, never below 2 pixels: a 16 by 16 button gives 4, so the base is
  // 8 wide and the tip lies 3 pixels past the centre.
  const int Demi = std::max(2, std::min(ARect.width(), ARect.height()) / 4);
  const QPoint C = ARect.center();
  const int S = AVersLaFin ? 1 : -1;
  QPolygon Triangle;
  if (AVertical)
    Triangle << QPoint(C.x() - Demi, C.y() - S * Demi / 2) << QPoint(C.x() + Demi, C.y() - S * Demi / 2)
             << QPoint(C.x(), C.y() + S * Demi / 2 + S);
  else
    Triangle << QPoint(C.x() - S * Demi / 2, C.y() - Demi) << QPoint(C.x() - S * Demi / 2, C.y() + Demi)
             << QPoint(C.x() + S * Demi / 2 + S, C.y());
  APeintre.setPen(Qt::NoPen);
  APeintre.setBrush(ACouleur);
  APeintre.drawPolygon(Triangle);
}

}  // namespace

QStyle* TStyleBarreDefilement::Instance() {
  // The pointer empties itself when the application deletes the style, so a later call creates a
  // new one instead of returning a dead object.
  static QPointer<QStyle> Style;
  if (!Style) {
    Style = new TStyleBarreDefilement();
    Style->setParent(qApp);
  }
  return Style;
}

void TStyleBarreDefilement::drawComplexControl(ComplexControl AControle, const QStyleOptionComplex* AOption,
                                               QPainter* APeintre, const QWidget* AWidget) const {
  const auto* const Barre = qstyleoption_cast<const QStyleOptionSlider*>(AOption);
  if (AControle != CC_ScrollBar || !Barre) {
    QProxyStyle::drawComplexControl(AControle, AOption, APeintre, AWidget);
    return;
  }
  const QPalette& Palette = Barre->palette;
  const bool Actif = Barre->state.testFlag(State_Enabled);
  const bool Vertical = Barre->orientation == Qt::Vertical;
  APeintre->save();
  APeintre->fillRect(Barre->rect, Palette.color(QPalette::Window));
  QRect Curseur = subControlRect(CC_ScrollBar, Barre, SC_ScrollBarSlider, AWidget);
  Curseur = Vertical ? Curseur.adjusted(2, 1, -2, -1) : Curseur.adjusted(1, 2, -1, -2);
  const bool Enfonce = Barre->activeSubControls.testFlag(SC_ScrollBarSlider) && Barre->state.testFlag(State_Sunken);
  // The thumb is left out when the bar is disabled or has no range to scroll; the arrows are still
  // drawn.
  if (Actif && Barre->maximum > Barre->minimum)
    APeintre->fillRect(Curseur, Palette.color(Enfonce ? QPalette::Dark : QPalette::Mid));
  const QColor Fleches = Palette.color(Actif ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText);
  DessinerFleche(*APeintre, subControlRect(CC_ScrollBar, Barre, SC_ScrollBarSubLine, AWidget), Vertical, false,
                 Fleches);
  DessinerFleche(*APeintre, subControlRect(CC_ScrollBar, Barre, SC_ScrollBarAddLine, AWidget), Vertical, true, Fleches);
  APeintre->restore();
}
