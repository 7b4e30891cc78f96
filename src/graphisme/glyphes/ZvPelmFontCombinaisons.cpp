/*
 * Builds, updates and compares the glyph descriptors that the drawing routines read. The factories
 * of the main descriptor all pass through CreateBasic, which sets glyph, colour, state and ratio;
 * the fuller ones then fill in a string or a superposition. The update methods change a
 * superposition in place and answer whether anything differed, so that a caller can act on real
 * changes alone. Nothing is drawn here.
 */
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

TypeFullFrameSuperpositionInfoChar TypeFullFrameSuperpositionInfoChar::CreateFFBasic(TypeCodeChar ACodeChar,
                                                                                     TypePelmFontRatio ARatio,
                                                                                     TypePelmFontColor APelmFontColor) {
  // Starting from Empty() brings in the halo: a layer that is merely default-constructed has
  // Detoure false and the ratio rGrand.
  TypeFullFrameSuperpositionInfoChar Resultat = Empty();
  Resultat.FFFCodeChar = ACodeChar;
  Resultat.Ratio = ARatio;
  Resultat.PelmFontColor = APelmFontColor;
  return Resultat;
}

TypeFullFrameSuperpositionInfoChar TypeFullFrameSuperpositionInfoChar::Empty() {
  TypeFullFrameSuperpositionInfoChar Resultat;
  Resultat.Ratio = TypePelmFontRatio::rNormal;
  Resultat.Detoure = true;
  return Resultat;
}

// With neither string nor code the result is one U+0000 character, not an empty text, so emptiness
// must be tested with FFInitialized.
String TypeFullFrameSuperpositionInfoChar::FullFrameCharsString() const {
  return FFFPelmString.isEmpty() ? String(QChar(FFFCodeChar)) : FFFPelmString;
}

TypeInfoChar TypeInfoChar::CreateBasic(TypeCodeChar ACodeChar, TColor AColor, TypePelmFontState AState,
                                       TypePelmFontRatio ARatio) {
  TypeInfoChar Resultat;
  Resultat.FCodeChar = ACodeChar;
  Resultat.FontColor = AColor;
  // The field's own default is 0, which is black, so clNone has to be set to mean no background.
  Resultat.BkgColor = clNone;
  Resultat.PictoState = AState;
  Resultat.FRatio = ARatio;
  return Resultat;
}

TypeInfoChar TypeInfoChar::CreateBaseString(const String& APelmString, TColor AColor, TypePelmFontState AState) {
  // Code 0 leaves Initialized() to the string alone: an empty APelmString gives an uninitialised
  // descriptor.
  TypeInfoChar Resultat = CreateBasic(0, AColor, AState, TypePelmFontRatio::rNormal);
  Resultat.FPelmString = APelmString;
  return Resultat;
}

TypeInfoChar TypeInfoChar::CreateFull(TypeCodeChar ACodeChar, TypePelmFontSuperposition ASuperposition,
                                      TVerticalAlignment ASupVAlign, TypePelmFontColor ASuperposColor,
                                      TypePelmFontState AState) {
  TypeInfoChar Resultat = CreateBasic(ACodeChar, clNone, AState, TypePelmFontRatio::rNormal);
  Resultat.InfoSuperposition.Superposition = ASuperposition;
  // fcNone leaves the choice to C_SuperpositionsPelmFont: fsLock then gets fcRed, whereas fcBlue
  // given here would win; fsDelete is fcRed in both cases, being marked Toujours.
  Resultat.InfoSuperposition.SuperposClr = ASuperposColor;
  Resultat.InfoSuperposition.SuperposVAlign = ASupVAlign;
  return Resultat;
}

TypeInfoChar TypeInfoChar::CreateFullSupText(TypeCodeChar ACodeChar, const String& ASuperposText,
                                             TVerticalAlignment ASupVAlign, TypePelmFontColor ASuperposColor,
                                             TypePelmFontState AState) {
  TypeInfoChar Resultat = CreateBasic(ACodeChar, clNone, AState, TypePelmFontRatio::rNormal);
  Resultat.InfoSuperposition.SuperposText = ASuperposText;
  Resultat.InfoSuperposition.SuperposClr = ASuperposColor;
  Resultat.InfoSuperposition.SuperposVAlign = ASupVAlign;
  return Resultat;
}

TypeInfoChar TypeInfoChar::Empty() {
  // Not equal to a descriptor after Reset(), whose FontColor is 0 instead of clNone, though
  // neither is initialised.
  return CreateBasic(0, clNone, TypePelmFontState::efsNormal, TypePelmFontRatio::rNormal);
}

namespace {

// With fcRed stored, fcNone and fcRed give false and fcBlue gives true. The update methods
// therefore cannot put a colour back to fcNone.
bool CouleurChange(TypePelmFontColor ACourante, TypePelmFontColor ANouvelle) {
  return ANouvelle != TypePelmFontColor::fcNone && ANouvelle != ACourante;
}

}  // namespace

bool TypeInfoChar::UpdateSuperposition(TypePelmFontSuperposition ASuperposition, TypePelmFontColor ASuperposColor,
                                       TVerticalAlignment ASupVAlign) {
  TypeInfoSuperposition& Sup = InfoSuperposition;
  if (Sup.Superposition == ASuperposition && Sup.SuperposVAlign == ASupVAlign &&
      !CouleurChange(Sup.SuperposClr, ASuperposColor))
    return false;
  // SuperposText stays as it is, and a non-empty one still wins over the kind stored here.
  Sup.Superposition = ASuperposition;
  Sup.SuperposVAlign = ASupVAlign;
  if (ASuperposColor != TypePelmFontColor::fcNone) Sup.SuperposClr = ASuperposColor;
  return true;
}

bool TypeInfoChar::UpdateSuperpositionText(const String& ASuperposText, TypePelmFontColor ASuperposColor,
                                           TVerticalAlignment ASupVAlign) {
  TypeInfoSuperposition& Sup = InfoSuperposition;
  if (Sup.SuperposText == ASuperposText && Sup.SuperposVAlign == ASupVAlign &&
      !CouleurChange(Sup.SuperposClr, ASuperposColor))
    return false;
  Sup.SuperposText = ASuperposText;
  Sup.SuperposVAlign = ASupVAlign;
  if (ASuperposColor != TypePelmFontColor::fcNone) Sup.SuperposClr = ASuperposColor;
  return true;
}

String TypeInfoChar::CharsString() const { return FPelmString.isEmpty() ? String(QChar(FCodeChar)) : FPelmString; }

// Equal descriptors may still draw differently: two that differ only in FRatio, say rGrand and
// rPetit, compare equal.
bool operator==(const TypeInfoChar& A, const TypeInfoChar& B) {
  const TypeInfoSuperposition& SA = A.InfoSuperposition;
  const TypeInfoSuperposition& SB = B.InfoSuperposition;
  return A.FCodeChar == B.FCodeChar && SA.Superposition == SB.Superposition && SA.SuperposVAlign == SB.SuperposVAlign &&
         SA.SuperposText == SB.SuperposText && SA.SuperposClr == SB.SuperposClr &&
         SA.SuperposHorsCadre == SB.SuperposHorsCadre && A.FPelmString == B.FPelmString && A.FontColor == B.FontColor &&
         A.PictoState == B.PictoState;
}
