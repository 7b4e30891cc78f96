#pragma once
// Writing the text of an owner-drawn cell: a centred text that does not fit is left-aligned 3 pixels in
// from each side, one line unless word wrap is asked, no prefixes, vertical centring by measuring, and the
// plain text output for canvases without a device.

#include "vcl/graphiques/Graphics.h"

// Without a device, the text at (AX, AY) by TextOut, and true; otherwise nothing and false.
bool EcrireSiSansHandle(TCanvas& ACanvas, Integer AX, Integer AY, const String& ATexte);
// ARect placed vertically around the text, AMarge kept above and below when the text is higher than it; a
// rectangle lower than one line stays as it is.
void CentrerTexteVerticalement(TCanvas& ACanvas, TRect& ARect, const String& ATexte, Cardinal AFlags, Integer AMarge);
void EcrireTexteDansRect(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags);
// In the rectangle moved by (ADX, ADY), its right edge brought in by ADX.
void EcrireTexteDecale(TCanvas& ACanvas, const TRect& ARect, Integer ADX, Integer ADY, const String& ATexte,
                       Cardinal AFlags);
// The rectangle filled with the brush first.
void RemplirEtEcrireTexte(TCanvas& ACanvas, const TRect& ARect, const String& ATexte, Cardinal AFlags, Integer ADX,
                          Integer ADY);
