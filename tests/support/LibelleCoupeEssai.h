#pragma once
// For the tests of labels cut with "...": what the label draws, and what a label of the same place, font and
// alignment draws of the text cut by hand.

#include "controles/controles/ZvLabel.h"
#include "vcl/graphiques/Images.h"

#include <QImage>

// The label drawn on white, its parent's background left out.
inline QImage RenduLibelle(TZvLabel& ALibelle) {
  QImage Image(ALibelle.size(), QImage::Format_RGB32);
  Image.fill(Qt::white);
  ALibelle.render(&Image, QPoint(), QRegion(), QWidget::DrawChildren);
  return Image;
}

// ADebut's longest beginning that, followed by "..." and AFin, fits ALibelle's width in its font.
inline String TexteCoupe(TZvLabel& ALibelle, const String& ADebut, const String& AFin = String()) {
  TBitmap Mesure;
  Mesure.SetSize(1, 1);
  Mesure.Canvas().Font().Assign(ALibelle.Font());
  qsizetype Longueur = ADebut.size();
  while (Longueur > 0 && Mesure.Canvas().TextWidth(ADebut.left(Longueur) + u"..."_s + AFin) > ALibelle.Width())
    --Longueur;
  return ADebut.left(Longueur) + u"..."_s + AFin;
}

// What ALibelle would draw of ATexte, not cut, at its place, in its font and alignment.
inline QImage RenduTexte(TZvLabel& ALibelle, const String& ATexte) {
  auto* const Temoin = new TZvLabel(ALibelle.GetParent());
  Temoin->SetParent(ALibelle.GetParent());
  Temoin->SetAutoSize(false);
  Temoin->SetFont(ALibelle.Font());
  Temoin->SetAlignment(ALibelle.GetAlignment());
  Temoin->SetLayout(ALibelle.GetLayout());
  Temoin->SetBounds(ALibelle.Left(), ALibelle.Top(), ALibelle.Width(), ALibelle.Height());
  Temoin->SetCaption(ATexte);
  const QImage Image = RenduLibelle(*Temoin);
  Temoin->Free();
  return Image;
}
