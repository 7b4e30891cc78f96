#pragma once
// A windowless control that shows one glyph of the icon font, optionally framed. Main thread only.

#include "graphisme/dessin/ZvDrawingZone.h"
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

class TZvPelmFontImage : public TZvCustomDrawingZone {
  NORVIK_CLASSE(TZvPelmFontImage, TZvCustomDrawingZone);

  // Shows C_icon_bug.
  explicit TZvPelmFontImage(TComponent* AOwner);

  const TypeInfoChar& GetInfoChar() const { return FInfoChar; }
  void SetInfoChar(const TypeInfoChar& AInfoChar);
  // CreateBasic with efsNormal and rNormal.
  void SetGlyphe(TypeCodeChar ACodeChar, TColor AColor);
  bool GetEncadre() const { return FEncadre; }
  void SetEncadre(bool AValeur);
  // 0: the smaller side of the control.
  Word GetGlyphSize() const { return FGlyphSize; }
  void SetGlyphSize(Word AValeur);
  TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment AValeur);

  // A non-zero glyph size follows the scale.
  void ChangeScale(Integer AM, Integer AD) override;

protected:
  void DessinerContenu() override;

private:
  TypeInfoChar FInfoChar;
  bool FEncadre = false;
  Word FGlyphSize = 0;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
};
