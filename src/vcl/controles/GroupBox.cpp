/*
 * Draws a frame with the caption set into its top line and keeps the controls inside clear of that
 * band. ClientRect and Paint each measure the line height from the control's font, and the two
 * must agree for the contents to start below the caption.
 */
#include "vcl/controles/GroupBox.h"

#include <QFontMetrics>

namespace {

// The caption starts this far from the left edge, and keeps this much room on each side.
constexpr Integer RetraitLegende = 8;
constexpr Integer MargeLegende = 2;

}  // namespace

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {}

TRect TCustomGroupBox::ClientRect() const {
  TRect Resultat = TCustomControl::ClientRect();
  const Integer Bande = QFontMetrics(const_cast<TCustomGroupBox*>(this)->Font().VersQFont()).height();
  // Each edge is held by its opposite, so a box lower than its band gives an empty rectangle, not
  // an inverted one: Bottom 10 with a band of 16 puts Top at 10.
  Resultat.Top = std::min(Resultat.Bottom, Resultat.Top + Bande);
  Resultat.Left = std::min(Resultat.Right, Resultat.Left + 1);
  Resultat.Right = std::max(Resultat.Left, Resultat.Right - 1);
  Resultat.Bottom = std::max(Resultat.Top, Resultat.Bottom - 1);
  return Resultat;
}

void TCustomGroupBox::Paint() {
  TCanvas& LCanvas = Canvas();
  LCanvas.Font().Assign(Font());
  const Integer Bande = LCanvas.TextHeight(u"0"_s);
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  LCanvas.Brush().SetColor(GetColor());
  LCanvas.FillRect(Rect(0, 0, Width(), Height()));
  LCanvas.Pen().SetColor(clBtnShadow);
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.Rectangle(0, Bande / 2, Width(), Height());
  if (GetCaption().isEmpty()) return;
  const Integer Largeur = LCanvas.TextWidth(GetCaption());
  LCanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  // Solid again to erase the frame line behind the caption, from x = 6 with these constants.
  LCanvas.FillRect(Rect(RetraitLegende - MargeLegende, 0, RetraitLegende + Largeur + MargeLegende, Bande));
  LCanvas.Brush().SetStyle(TBrushStyle::bsClear);
  LCanvas.TextOut(RetraitLegende, 0, GetCaption());
}

void TCustomGroupBox::TextChanged() {
  Invalidate();
  Realign();
}
