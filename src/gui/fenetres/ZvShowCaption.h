#pragma once
// The caption text that forms and panels draw inside their client area.

#include "gui/fenetres/I_ZvForm.h"

// Fills AR with ACouleur and draws the text there, aligned both ways, in the font that AFormat chooses
// (pcfCustomized keeps the canvas's); ARTexte receives the text's rectangle, empty (and nothing drawn) for
// an empty text.
void DessinerShowCaption(TCanvas& ACanvas, TColor ACouleur, const TRect& AR, const String& ATexte, TAlignment AHAlign,
                         TVerticalAlignment AVAlign, TypePCaptionFormat AFormat, TRect& ARTexte);
