/*
 * Draws debug marks with the canvas's own pen and font, which are borrowed: the routines that
 * change them save the old settings first and put them back when their scope ends.
 */
#include "impression/dessin/TraceDebug.h"

#include "impression/dessin/ImpressionDessin.h"
#include "plateforme/ALaSortie.h"

void TTraceDebug::TraceZone(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const String& ATexte) {
  TracerRectangleDebug(ACanvas, ARect, AColor);
  if (!ATexte.isEmpty()) TraceTexte(ACanvas, ARect, AColor, ATexte);
}

void TTraceDebug::TraceTexte(TCanvas& ACanvas, const TRect& ARect, TColor AColor, const String& ATexte) {
  if (ATexte.isEmpty()) return;
  TFont Sauvegarde;
  // The whole font is copied, so colour and size come back together whatever the writing below
  // does to it.
  Sauvegarde.Assign(ACanvas.Font());
  const TALaSortie Restauration([&] { ACanvas.Font().Assign(Sauvegarde); });
  ACanvas.Font().SetColor(AColor);
  // Starts large so the fitting can shrink the text; 5 is the minimum size passed to it, "." the
  // cut mark.
  ACanvas.Font().SetSize(60);
  TDessinImp::EcrireTexteAjuste(ACanvas, ARect, ATexte, 5, TAlignment::taCenter, TAlignment::taCenter, true, u"."_s);
}

void TTraceDebug::TracerRectangleDebug(TCanvas& ACanvas, const TRect& ARect, TColor AColor) {
  const TPenStyle Style = ACanvas.Pen().GetStyle();
  const TColor Couleur = ACanvas.Pen().GetColor();
  const TALaSortie Restauration([&] {
    ACanvas.Pen().SetStyle(Style);
    ACanvas.Pen().SetColor(Couleur);
  });
  ACanvas.Pen().SetStyle(TPenStyle::psDashDot);
  ACanvas.Pen().SetColor(AColor);
  ACanvas.Rectangle(ARect);
}
