/*
 * Draws a progress dial: a ring of ticks that fills clockwise, a glyph in the middle and an
 * estimate of the remaining time below. SetProgress stores the range and position and asks for a
 * repaint only after enough movement; DrawBuffer then reads those fields and gets the text from
 * TexteTempsRestant.
 */
#include "controles/graphes/ZvHourglass.h"

#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/glyphes/ZvDrawPelmFont.h"

#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Format.h"

#include <cmath>

namespace {

// The dial moves by 4 degrees before it is rebuilt.
constexpr double PasRafraichissement = 1.0 / 90;
constexpr Integer MargeCadran = 4;
constexpr Integer PasGraduation = 10;
constexpr Integer AngleGraduation = 8;
// 12 o'clock, in degrees clockwise from 3 o'clock.
constexpr Integer AngleMidi = 270;
constexpr TypeCodeChar GlypheSablier = C_icon_kiv_permanence;

}  // namespace

THourglass::THourglass(TComponent* AOwner) : TZvDoubleBufferedCtrl(AOwner) {
  TFont Police;
  InitialiserPolice(&Police, {TFontStyle::fsBold}, 7, Gris(8));
  SetFont(Police);
}

void THourglass::SetProgress(TDateTime AStartTime, double AMin, double AMax, double APosition) {
  FStartTime = AStartTime;
  FMin = AMin;
  FMax = AMax;
  FPosition = APosition;
  EnsurePainting();
  // Written as a negation so that a NaN bound is refused like an empty range, before the division
  // below.
  if (!(FMax > FMin) || !GetVisible()) return;
  // For a range of 0 to 450 the position must advance by more than 5 since the last repaint.
  if ((FPosition - FLastPainted) / (FMax - FMin) <= PasRafraichissement) return;
  FLastPainted = FPosition;
  Repaint();
}

String THourglass::TexteTempsRestant() const {
  // No progress yet means no speed to extrapolate from, and a division by zero.
  if (FPosition == FMin) return String();
  // Assumes a constant speed: position 25 of 0 to 100 after 30 s leaves 75 * 30 / 25 = 90 s.
  const double Restant = (FMax - FPosition) * (THorlogeApplication::Now() - FStartTime) / (FPosition - FMin);
  // A missing number or a position out of the range gives no estimate.
  if (!std::isfinite(Restant) || Restant < 0) return String();
  // To the millisecond first, so that 10 s computed in days stays 10 s.
  const Int64 Millisecondes = std::llround(Restant * MSecsPerDay);
  // Whole seconds plus one, so the text never announces 0: 400 ms gives 1, and exactly 90 s gives
  // 91.
  return Format(ZvHourglass_RS_TempsRestant, {int(Millisecondes / MSecsPerSec) + 1});
}

void THourglass::DrawBuffer(Integer, Integer AHeight) {
  TCanvas& Dessin = DrawCanvas();
  const Integer H = AHeight;
  // The dial is a square on the height; the width is not used.
  TRect R = Rect(0, 0, H, H);
  Dessin.Brush().SetColor(GetCouleurCadre());
  Dessin.Pen().SetStyle(TPenStyle::psClear);
  Dessin.FrameRect(R);
  R.Inflate(-MargeCadran, -MargeCadran);
  Dessin.Brush().SetColor(Gris(2));
  Ellipse(R, OpaciteOpaque, HachureAucune);
  Dessin.Brush().SetColor(Gris(5));
  // Without a valid range the empty disc is all that is drawn.
  if (!(FMax > FMin)) return;
  const double Angle = (FPosition - FMin) * 360 / (FMax - FMin);
  // Ticks of 8 degrees every 10 leave gaps of 2. A quarter done gives an angle of 90 and nine
  // ticks, from 0 to 80. Past that the start angle exceeds 360, which Pie has to accept.
  for (Integer A = 0; A < Angle; A += PasGraduation)
    Pie(R, A + AngleMidi, AngleGraduation, OpaciteOpaque, HachureAucune);
  TRect Centre = R;
  Centre.Inflate(-(H / 7), -(H / 7));
  Dessin.Brush().SetColor(Gris(2));
  // Covers the inner part of the slices, which leaves only a ring of ticks.
  Ellipse(Centre, OpaciteOpaque, HachureAucune);
  TRect Glyphe = R;
  Glyphe.Inflate(-(H / 3), -(H / 3));
  // Moves the glyph's top to one character height below the top of the inner disc, leaving room
  // for the text under it.
  Glyphe.Offset(0, Centre.Top + GetCharSize().cy - Glyphe.Top);
  TypeInfoChar Sablier =
      TypeInfoChar::CreateBasic(GlypheSablier, clWhite, TypePelmFontState::efsNormal, TypePelmFontRatio::rGrand);
  Sablier.DetourageForce = true;
  Sablier.DetourageColor = Gris(6);
  DessinerInfoChar(Dessin, Glyphe, Sablier, TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, clNone);
  const String Texte = TexteTempsRestant();
  if (Texte.isEmpty()) return;
  const Integer HauteurCaractere = GetCharSize().cy;
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteCentre(Dessin,
                      Rect(R.Left, Glyphe.Bottom, R.Right, Glyphe.Bottom + HauteurCaractere + HauteurCaractere / 2),
                      Texte, TAlignment::taCenter, {TOptionTexte::otLigneUnique}, clNone);
}
