/*
 * Covers the value types that describe a font glyph and what is drawn over it. A descriptor is
 * built by one of the Create functions or by Empty, then changed in place by Reset or the two
 * superposition updates, whose result tells whether anything changed. Equality is tested from both
 * sides, with the fields it ignores and those it compares. The last test reads the constant table
 * that gives a superposition its glyph, colour and fill mode.
 */
#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using enum TypePelmFontColor;
using enum TypePelmFontSuperposition;
using enum TVerticalAlignment;

TEST(ZvPelmFontCombinaisons, EmptyResetEtInitialisation) {
  const TypeInfoChar Vide = TypeInfoChar::Empty();
  EXPECT_EQ(Vide.BkgColor, clNone);
  EXPECT_EQ(Vide.FontColor, clNone);
  EXPECT_EQ(Vide.FRatio, TypePelmFontRatio::rNormal);
  EXPECT_FALSE(Vide.Initialized());
  // Starts from a filled descriptor so that Reset has something to clear. Reset and Empty do not
  // give the same state: Reset leaves a background of 0 and the ratio rGrand, Empty gives clNone
  // and rNormal.
  TypeInfoChar Remis = TypeInfoChar::CreateFull(C_icon_lock, fsLock, taAlignTop, fcRed, TypePelmFontState::efsDown);
  Remis.HintPelmFont = u"verrou"_s;
  Remis.Reset();
  EXPECT_EQ(Remis.BkgColor, 0);
  EXPECT_EQ(Remis.FRatio, TypePelmFontRatio::rGrand);
  EXPECT_EQ(Remis.InfoSuperposition.Superposition, fsNone);
  EXPECT_TRUE(Remis.HintPelmFont.isEmpty());

  EXPECT_FALSE(TypeInfoChar::CreateBaseString(String(), clNone, TypePelmFontState::efsNormal).Initialized());
  // A descriptor made from a string counts as initialised although its single code stays 0;
  // CharsString then returns the string.
  const TypeInfoChar Chaine = TypeInfoChar::CreateBaseString(u"\uF00C\uF00D"_s, 0xFF, TypePelmFontState::efsNormal);
  EXPECT_TRUE(Chaine.Initialized());
  EXPECT_EQ(Chaine.FCodeChar, 0);
  EXPECT_EQ(Chaine.CharsString(), u"\uF00C\uF00D"_s);
  // Without a string, CharsString converts the code, so an empty descriptor gives one null
  // character and not an empty string.
  EXPECT_EQ(Vide.CharsString(), String(QChar(0)));
  EXPECT_EQ(
      TypeInfoChar::CreateBasic(C_icon_ok, 0, TypePelmFontState::efsNormal, TypePelmFontRatio::rPetit).CharsString(),
      u"\uF00C"_s);
}

TEST(ZvPelmFontCombinaisons, MiseAJourDeLaSuperposition) {
  TypeInfoChar Info = TypeInfoChar::CreateFull(C_icon_user, fsLock, taAlignTop, fcRed, TypePelmFontState::efsNormal);
  // fcNone means "keep the present colour". Kind and alignment are already those of the
  // descriptor, so nothing changes and the result is false.
  EXPECT_FALSE(Info.UpdateSuperposition(fsLock, fcNone, taAlignTop));
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, fcRed);
  EXPECT_TRUE(Info.UpdateSuperposition(fsLock, fcGreen, taAlignTop));
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, fcGreen);
  // The kind and the alignment change here while fcNone leaves the green set just before.
  EXPECT_TRUE(Info.UpdateSuperposition(fsDelete, fcNone, taAlignBottom));
  EXPECT_EQ(Info.InfoSuperposition.Superposition, fsDelete);
  EXPECT_EQ(Info.InfoSuperposition.SuperposVAlign, taAlignBottom);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, fcGreen);

  // The text update follows the same rule: a new text is a change, the same text with the colour
  // already in place is not, and a new colour alone is one again.
  EXPECT_TRUE(Info.UpdateSuperpositionText(u"3"_s, fcNone, taAlignBottom));
  EXPECT_FALSE(Info.UpdateSuperpositionText(u"3"_s, fcGreen, taAlignBottom));
  EXPECT_TRUE(Info.UpdateSuperpositionText(u"3"_s, fcBlue, taAlignBottom));
  EXPECT_EQ(Info.InfoSuperposition.SuperposText, u"3"_s);
  EXPECT_EQ(Info.InfoSuperposition.SuperposClr, fcBlue);
}

// Only the glyph, its string, its colour, its state and its superposition make two descriptors differ.
TEST(ZvPelmFontCombinaisons, Egalite) {
  const TypeInfoChar Base =
      TypeInfoChar::CreateFull(C_icon_user, fsLock, taAlignTop, fcRed, TypePelmFontState::efsNormal);
  TypeInfoChar Autre = Base;
  // These fields are set to values unlike those of Base, and the two descriptors must still
  // compare equal.
  Autre.FRatio = TypePelmFontRatio::rPetit;
  Autre.BkgColor = 0xFF;
  Autre.DetourageForce = true;
  Autre.DetourageColor = 0xFF00;
  Autre.AvecRondBlancDessous = true;
  Autre.FullFrameSuperpositionInfo.push_back(TypeFullFrameSuperpositionInfoChar::Empty());
  Autre.HintPelmFont = u"indice"_s;
  EXPECT_EQ(Autre, Base);
  // Each function alters one compared field, so a failure points to a single missing comparison.
  const std::function<void(TypeInfoChar&)> Differences[] = {
      [](TypeInfoChar& AInfo) { AInfo.FCodeChar = C_icon_ok; },
      [](TypeInfoChar& AInfo) { AInfo.FPelmString = u"x"_s; },
      [](TypeInfoChar& AInfo) { AInfo.FontColor = 0xFF; },
      [](TypeInfoChar& AInfo) { AInfo.PictoState = TypePelmFontState::efsDisabled; },
      [](TypeInfoChar& AInfo) { AInfo.InfoSuperposition.Superposition = fsUnlock; },
      [](TypeInfoChar& AInfo) { AInfo.InfoSuperposition.SuperposVAlign = taVerticalCenter; },
      [](TypeInfoChar& AInfo) { AInfo.InfoSuperposition.SuperposText = u"1"_s; },
      [](TypeInfoChar& AInfo) { AInfo.InfoSuperposition.SuperposClr = fcBlue; },
      [](TypeInfoChar& AInfo) { AInfo.InfoSuperposition.SuperposHorsCadre = TypePelmFontHorsCadre::hcACote; },
  };
  for (const auto& Changer : Differences) {
    // A new copy for each change keeps the previous one from hiding a field that equality forgot.
    TypeInfoChar Different = Base;
    Changer(Different);
    EXPECT_NE(Different, Base);
  }
}

TEST(ZvPelmFontCombinaisons, CouchesEtTableDesSuperpositions) {
  const TypeFullFrameSuperpositionInfoChar Couche =
      TypeFullFrameSuperpositionInfoChar::CreateFFBasic(C_icon_ok, TypePelmFontRatio::rPetit, fcGreen);
  EXPECT_TRUE(Couche.Detoure);
  EXPECT_TRUE(Couche.FFInitialized());
  EXPECT_EQ(Couche.FullFrameCharsString(), u"\uF00C"_s);
  EXPECT_FALSE(TypeFullFrameSuperpositionInfoChar::Empty().FFInitialized());

  // The enumerator's value is the index into the table, so the order of the rows must follow the
  // order of the enumeration.
  const auto Entree = [](TypePelmFontSuperposition AGenre) { return C_SuperpositionsPelmFont[size_t(AGenre)]; };
  EXPECT_EQ(Entree(fsNone).Code, 0);
  EXPECT_EQ(Entree(fsCheckNone).Code, C_icon_fermeture_widget);
  EXPECT_TRUE(Entree(fsCheckAll).CouleurToujours);
  EXPECT_EQ(Entree(fsCheckAll).Couleur, fcGreen);
  EXPECT_EQ(Entree(fsLock).Couleur, fcRed);
  EXPECT_FALSE(Entree(fsLock).CouleurToujours);
  EXPECT_EQ(Entree(fsVS).FillMode, TypePelmFillMode::fmRect);
  EXPECT_EQ(Entree(fsFood).Code, C_icon_food);
  EXPECT_EQ(Entree(fsFood).FillMode, TypePelmFillMode::fmDetoure);
}

}  // namespace
