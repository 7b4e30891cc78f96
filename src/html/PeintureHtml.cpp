#include "html/PeintureHtml.h"

#include "html/ZvDrawHTML.h"

#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "vcl/graphiques/Graphics.h"

void TPeintureHtml::Ellipse(const TRect& ARect, Byte AAlpha) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics == nullptr) {
    FDocument.FCanvas->Ellipse(ARect);
    return;
  }
  if (FDocument.FCanvas->Brush().GetStyle() != TBrushStyle::bsClear)
    RemplirEllipseGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, ARect, AAlpha, HachureAucune);
  if (FDocument.FCanvas->Pen().GetStyle() != TPenStyle::psClear)
    DessinerEllipseGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, ARect);
}

void TPeintureHtml::Line(const TPoint& APt1, const TPoint& APt2) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics != nullptr) {
    DessinerLigneGdiPlus(*FDocument.FGraphics, *FDocument.FCanvas, APt1, APt2);
    return;
  }
  FDocument.FCanvas->MoveTo(APt1.X, APt1.Y);
  FDocument.FCanvas->LineTo(APt2.X, APt2.Y);
}

void TPeintureHtml::Rectangle(const TRect& ARect) {
  if (FDocument.FCanvas != nullptr) FDocument.FCanvas->Rectangle(ARect);
}

void TPeintureHtml::RoundRectangle(const TRect& ARect, Integer ARayon) {
  if (FDocument.FCanvas == nullptr) return;
  if (FDocument.FGraphics != nullptr)
    DessinerFormeArrondieGdiPlus(*FDocument.FCanvas, ARect, OpaciteOpaque, FDocument.RealDPISize(10));
  else
    FDocument.FCanvas->RoundRect(ARect, ARayon, ARayon);
}

void TPeintureHtml::ShowDebugBorders(TCanvas& ACanvas, bool ABlocks, bool AInlines) const {
  if (!FDocument.FLoaded || (!ABlocks && !AInlines)) return;
  ACanvas.Brush().SetStyle(TBrushStyle::bsClear);
  const auto Tracer = [&ACanvas](const std::vector<TRect>& ARects, TColor ACouleur, TPenStyle AStyle,
                                 Integer ALargeur) {
    ACanvas.Pen().SetColor(ACouleur);
    ACanvas.Pen().SetStyle(AStyle);
    ACanvas.Pen().SetWidth(ALargeur);
    for (const TRect& LRect : ARects)
      ACanvas.Rectangle(LRect);
  };
  for (const THtmlContent* Noeud : FDocument.Noeuds()) {
    if (Noeud->EstBloc() && ABlocks) {
      const auto* Bloc = static_cast<const THtmlBlock*>(Noeud);
      if (Bloc->FKind == TypeHtmlBlock::hbTable) {
        constexpr TColor Couleurs[] = {clRed, clBlue, clGreen};
        Tracer(Bloc->FRects, Couleurs[static_cast<int>(Bloc->TableLayout())], TPenStyle::psSolid, 2);
      } else {
        Tracer(Bloc->FRects, Bloc->EstCellule() ? clNavy : clAqua, TPenStyle::psSolid, 1);
      }
      Tracer(Bloc->FCalcRects, clLime, TPenStyle::psDot, 1);
    } else if (!Noeud->EstBloc() && AInlines) {
      Tracer(Noeud->FRects, clLime, TPenStyle::psSolid, 1);
    }
  }
}
