#pragma once
// The look of the viewer's scroll bar: plain rectangles in the palette's colours and small arrows, over the
// geometry and the behaviour of the application's style. The application's style paints its bar with
// gradients, each one spread over worker threads: repainted at every wheel step, the bar alone cost several
// times the document's own drawing. Main thread only.

#include <QProxyStyle>

class TStyleBarreDefilement final : public QProxyStyle {
public:
  // One style for every viewer, owned by the application and made again with a new one.
  static QStyle* Instance();

  void drawComplexControl(ComplexControl AControle, const QStyleOptionComplex* AOption, QPainter* APeintre,
                          const QWidget* AWidget) const override;

private:
  TStyleBarreDefilement() = default;
};
