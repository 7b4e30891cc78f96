/*
 * Paints one icon-font glyph in a square placed inside the control, over an optional frame. The
 * setters store a value and repaint at once, and DessinerContenu reads them all when it paints.
 */
#include "controles/controlesdessines/ZvPelmFontImage.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

TZvPelmFontImage::TZvPelmFontImage(TComponent* AOwner) : TZvCustomDrawingZone(AOwner) {
  FInfoChar = TypeInfoChar::CreateBasic(C_icon_bug, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
}

void TZvPelmFontImage::SetInfoChar(const TypeInfoChar& AInfoChar) {
  FInfoChar = AInfoChar;
  Repaint();
}

void TZvPelmFontImage::SetGlyphe(TypeCodeChar ACodeChar, TColor AColor) {
  SetInfoChar(TypeInfoChar::CreateBasic(ACodeChar, AColor, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal));
}

void TZvPelmFontImage::SetEncadre(bool AValeur) {
  FEncadre = AValeur;
  Repaint();
}

void TZvPelmFontImage::SetGlyphSize(Word AValeur) {
  FGlyphSize = AValeur;
  Repaint();
}

void TZvPelmFontImage::SetVerticalAlignment(TVerticalAlignment AValeur) {
  FVerticalAlignment = AValeur;
  Repaint();
}

// Multiplies before dividing to keep precision: 16 scaled by 144/96 gives 24. A size of 0 stays 0
// and so keeps following the control's sides.
void TZvPelmFontImage::ChangeScale(Integer AM, Integer AD) {
  TZvCustomDrawingZone::ChangeScale(AM, AD);
  if (FGlyphSize != 0 && AD != 0) FGlyphSize = Word(Integer(FGlyphSize) * AM / AD);
}

void TZvPelmFontImage::DessinerContenu() {
  TZvCustomDrawingZone::DessinerContenu();
  TCanvas& Dessin = GetCanvasDessin();
  const TRect Client = ClientRect();
  if (FEncadre) {
    Dessin.Brush().SetColor(GetCouleurFondClair());
    Dessin.Pen().SetColor(GetCouleurCadre());
    Dessin.Rectangle(Client);
  }
  const Integer Cote = FGlyphSize != 0 ? FGlyphSize : std::min(Client.Width(), Client.Height());
  // Vertical position code for PositionnerRectDansRect: 0 for top, 1 for bottom, 2 for centre.
  const Integer Vertical = FVerticalAlignment == TVerticalAlignment::taAlignTop      ? 0
                           : FVerticalAlignment == TVerticalAlignment::taAlignBottom ? 1
                                                                                     : 2;
  const TRect Carre = PositionnerRectDansRect(Cote, Cote, Client, 2, Vertical);
  // The disabled look goes on a copy, so the glyph's stored state returns when the control is
  // enabled again.
  TypeInfoChar Glyphe = FInfoChar;
  if (!GetEnabled()) Glyphe.PictoState = TypePelmFontState::efsDisabled;
  DessinerInfoChar(Dessin, Carre, Glyphe, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
}
