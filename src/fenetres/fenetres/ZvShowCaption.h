#pragma once
// The caption text that forms and panels draw inside their client area.

#include "fenetres/fenetres/I_ZvForm.h"

// Fills AR with ACouleur and draws the text there, aligned both ways, in the font that AFormat chooses
// (pcfCustomized keeps the canvas's); ARTexte receives the text's rectangle, empty (and nothing drawn) for
// an empty text.
void DessinerShowCaption(TCanvas& ACanvas, TColor ACouleur, const TRect& AR, const String& ATexte, TAlignment AHAlign,
                         TVerticalAlignment AVAlign, TypePCaptionFormat AFormat, TRect& ARTexte);

// The caption text of a form or frame, with where it was drawn last.
struct TShowCaption {
  TypePCaptionFormat Format = TypePCaptionFormat::pcfDefault;
  String Texte;
  TAlignment HAlign = TAlignment::taCenter;
  TVerticalAlignment VAlign = TVerticalAlignment::taVerticalCenter;
  // Empty without text.
  TRect RectTexte;

  void Dessiner(TCanvas& ACanvas, TColor ACouleur, const TRect& AR) {
    DessinerShowCaption(ACanvas, ACouleur, AR, Texte, HAlign, VAlign, Format, RectTexte);
  }
};
