/*
 * Carries out the parts of the settings groups that need the graph itself or do more than store
 * one value. Setters write their field first and then ask the graph to repaint, so the repaint
 * sees the new value. The AssignTo methods write the destination's fields directly, which skips
 * both its limits and its repaint.
 */
#include "controles/graphes/ZvGraphOptions.h"

#include "controles/graphes/ZvDrawGraphiques.h"

#include <algorithm>

namespace {

constexpr Integer LignesOrdonneesMin = 2;
constexpr Integer LignesOrdonneesMax = 50;
constexpr Integer EpaisseurMax = 8;

}  // namespace

void TGraphOption::Redessiner() { FGraph->Repaint(); }

// While loading, limits must wait: with the default range -10..10, reading a stored minimum of 20
// before its maximum of 30 would otherwise cut it to 10.
bool TGraphOption::EnChargement() const { return FGraph->ComponentState().Contient(TComponentStateItem::csLoading); }

// Moves both ends with a single repaint. Going from 10..20 to 30..40 through SetMinSize first
// would cut 30 down to the old maximum, 20.
void TBarSizes::SetMinMaxSize(Integer AMin, Integer AMax) {
  if (AMin > AMax || (AMin == FMin && AMax == FMax)) return;
  FMin = AMin;
  FMax = AMax;
  Redessiner();
}

void TBarSizes::AssignTo(TBarSizes& ADest) const {
  ADest.FMin = FMin;
  ADest.FMax = FMax;
}

void TGraphColors::AssignTo(TGraphColors& ADest) const {
  ADest.FTitleBkgColor = FTitleBkgColor;
  ADest.FTitleTxtColor = FTitleTxtColor;
  ADest.FSelectedColor = FSelectedColor;
  ADest.FSelectedTxtColor = FSelectedTxtColor;
  ADest.FAbsColor = FAbsColor;
  ADest.FOrdsColor = FOrdsColor;
  ADest.FGraphTxtColor = FGraphTxtColor;
  ADest.FAxisColor = FAxisColor;
  ADest.FSelectedFrameColor = FSelectedFrameColor;
  ADest.FGraphBkgClr = FGraphBkgClr;
}

TGraphStrings::TGraphStrings(TZvDrawGraphique* AGraph)
    : TGraphOption(AGraph),
      FTitle(ZvDrawGraphiques_RS_Titre),
      FAbsString(ZvDrawGraphiques_RS_Abscisses),
      FOrdString(ZvDrawGraphiques_RS_Ordonnees) {}

void TGraphStrings::AssignTo(TGraphStrings& ADest) const {
  ADest.FTitle = FTitle;
  ADest.FAbsString = FAbsString;
  ADest.FOrdString = FOrdString;
  ADest.FAbs0String = FAbs0String;
}

void TGraphAxisOptions::SetAutoOrds(bool AValue) {
  const bool Change = AValue != FAutoOrds;
  FAutoOrds = AValue;
  // The new flag is already stored when the range is recomputed, and the repaint that follows uses
  // the result. An unchanged flag skips the computation but still repaints.
  if (Change) FGraph->CalcAutoOrds();
  Redessiner();
}

void TGraphAxisOptions::SetNbMinOrdLines(Integer AValue) {
  // Out-of-range requests are brought to the nearest limit, not refused: 1 becomes 2 and 80
  // becomes 50.
  FNbMinOrdLines = std::clamp(AValue, LignesOrdonneesMin, LignesOrdonneesMax);
  Redessiner();
}

void TGraphAxisOptions::SetPenWidth(Integer AValue) {
  FPenWidth = std::clamp(AValue, 1, EpaisseurMax);
  Redessiner();
}

void TGraphAxisOptions::AssignTo(TGraphAxisOptions& ADest) const {
  ADest.FAutoOrds = FAutoOrds;
  ADest.FDrawAbsLines = FDrawAbsLines;
  ADest.FDrawOrdsLines = FDrawOrdsLines;
  ADest.FAbsLabelOnAbsLine = FAbsLabelOnAbsLine;
  ADest.FForceFullLabels = FForceFullLabels;
  ADest.FNbMinOrdLines = FNbMinOrdLines;
  ADest.FPenWidth = FPenWidth;
  // Copied as a pair without the setters, which would limit each end by the destination's old
  // range.
  ADest.FMinOrd = FMinOrd;
  ADest.FMaxOrd = FMaxOrd;
  ADest.FAbsLabelVAlignment = FAbsLabelVAlignment;
}

Integer TGraphDrawOptions::GetDotSize() const { return FGraph->ScaleLength(FDotSize); }

void TGraphDrawOptions::AssignTo(TGraphDrawOptions& ADest) const {
  ADest.FDotSize = FDotSize;
  ADest.FDrawAbsValues = FDrawAbsValues;
  ADest.FContrastedTxt = FContrastedTxt;
  ADest.FShowLegend = FShowLegend;
  ADest.FShowTarget = FShowTarget;
  ADest.FSelectionAbs = FSelectionAbs;
  ADest.FDrawLabels = FDrawLabels;
  ADest.FDrawValueBarStyle = FDrawValueBarStyle;
  ADest.FDrawValueDotStyle = FDrawValueDotStyle;
  ADest.FDrawBarStyle = FDrawBarStyle;
}
