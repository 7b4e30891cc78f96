#pragma once
// The settings of the bar and curve graph, in five groups that its owner edits: bar widths, colours, texts,
// axes and drawing. Each setter stores the value, applies its limits and redraws the graph; the limits between
// two values are not applied while the graph is being loaded, so a stored pair comes back as it was. AssignTo
// copies a group into another without redrawing it. Main thread only.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"

#include "noyau/types/Couleurs.h"

#include <algorithm>

class TZvDrawGraphique;

// A group of settings of one graph, which it redraws when a value changes.
class TGraphOption {
public:
  explicit TGraphOption(TZvDrawGraphique* AGraph) : FGraph(AGraph) {}
  TGraphOption(const TGraphOption&) = delete;
  TGraphOption& operator=(const TGraphOption&) = delete;

protected:
  void Redessiner();
  template <class T>
  void Changer(T& AChamp, const T& AValue) {
    AChamp = AValue;
    Redessiner();
  }
  // The low end of a pair, at most the high end; the high end at least the low end.
  template <class T>
  void ChangerBas(T& AChamp, T AValue, T AHaut) {
    Changer(AChamp, EnChargement() ? AValue : std::min(AValue, AHaut));
  }
  template <class T>
  void ChangerHaut(T& AChamp, T AValue, T ABas) {
    Changer(AChamp, EnChargement() ? AValue : std::max(AValue, ABas));
  }
  // The graph is being read from its form: the limits between two values wait.
  bool EnChargement() const;

  TZvDrawGraphique* const FGraph;
};

// Widths in pixels of the drawing surface; the graph does not rescale them.
class TBarSizes final : public TGraphOption {
public:
  using TGraphOption::TGraphOption;

  Integer GetMinSize() const { return FMin; }
  // At most MaxSize.
  void SetMinSize(Integer AValue) { ChangerBas(FMin, AValue, FMax); }
  Integer GetMaxSize() const { return FMax; }
  // At least MinSize; 0 for no maximum.
  void SetMaxSize(Integer AValue) { ChangerHaut(FMax, AValue, FMin); }
  Integer GetBarSpace() const { return FBarSpace; }
  void SetBarSpace(Integer AValue) { Changer(FBarSpace, AValue); }
  Integer GetBarValueSpace() const { return FBarValueSpace; }
  void SetBarValueSpace(Integer AValue) { Changer(FBarValueSpace, AValue); }
  // Both at once; nothing when AMin > AMax or when the pair is the current one.
  void SetMinMaxSize(Integer AMin, Integer AMax);
  // MinSize and MaxSize only.
  void AssignTo(TBarSizes& ADest) const;

private:
  friend class TZvDrawGraphique;

  Integer FMin = 0;
  Integer FMax = 0;
  Integer FBarSpace = 0;
  Integer FBarValueSpace = 0;
};

class TGraphColors final : public TGraphOption {
public:
  using TGraphOption::TGraphOption;

  TColor GetTitleBkgColor() const { return FTitleBkgColor; }
  void SetTitleBkgColor(TColor AValue) { Changer(FTitleBkgColor, AValue); }
  TColor GetTitleTxtColor() const { return FTitleTxtColor; }
  void SetTitleTxtColor(TColor AValue) { Changer(FTitleTxtColor, AValue); }
  TColor GetSelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor AValue) { Changer(FSelectedColor, AValue); }
  TColor GetSelectedTxtColor() const { return FSelectedTxtColor; }
  void SetSelectedTxtColor(TColor AValue) { Changer(FSelectedTxtColor, AValue); }
  TColor GetAbsColor() const { return FAbsColor; }
  void SetAbsColor(TColor AValue) { Changer(FAbsColor, AValue); }
  TColor GetOrdsColor() const { return FOrdsColor; }
  void SetOrdsColor(TColor AValue) { Changer(FOrdsColor, AValue); }
  TColor GetGraphTxtColor() const { return FGraphTxtColor; }
  void SetGraphTxtColor(TColor AValue) { Changer(FGraphTxtColor, AValue); }
  TColor GetAxisColor() const { return FAxisColor; }
  void SetAxisColor(TColor AValue) { Changer(FAxisColor, AValue); }
  TColor GetSelectedFrameColor() const { return FSelectedFrameColor; }
  void SetSelectedFrameColor(TColor AValue) { Changer(FSelectedFrameColor, AValue); }
  TColor GetGraphBkgClr() const { return FGraphBkgClr; }
  void SetGraphBkgClr(TColor AValue) { Changer(FGraphBkgClr, AValue); }
  void AssignTo(TGraphColors& ADest) const;

private:
  TColor FTitleBkgColor = 0xC5C5C5;
  TColor FTitleTxtColor = clBlack;
  TColor FSelectedColor = 0xE47501;
  TColor FSelectedTxtColor = clHighlightText;
  TColor FAbsColor = clWhite;
  TColor FOrdsColor = clWhite;
  TColor FGraphTxtColor = 0x4B4B4B;
  TColor FAxisColor = clBlack;
  TColor FSelectedFrameColor = 0xE47501;
  TColor FGraphBkgClr = 0xEDEDED;
};

class TGraphStrings final : public TGraphOption {
public:
  explicit TGraphStrings(TZvDrawGraphique* AGraph);

  // Empty: no title and no room kept for it.
  String GetTitle() const { return FTitle; }
  void SetTitle(const String& AValue) { Changer(FTitle, AValue); }
  String GetAbsString() const { return FAbsString; }
  void SetAbsString(const String& AValue) { Changer(FAbsString, AValue); }
  String GetOrdString() const { return FOrdString; }
  void SetOrdString(const String& AValue) { Changer(FOrdString, AValue); }
  // The label before the first abscissa, on the ordinate axis, when labels stand on the lines.
  String GetAbs0String() const { return FAbs0String; }
  void SetAbs0String(const String& AValue) { Changer(FAbs0String, AValue); }
  void AssignTo(TGraphStrings& ADest) const;

private:
  String FTitle;
  String FAbsString;
  String FOrdString;
  String FAbs0String;
};

class TGraphAxisOptions final : public TGraphOption {
public:
  using TGraphOption::TGraphOption;

  bool GetAutoOrds() const { return FAutoOrds; }
  // A change recomputes the automatic range before the graph is redrawn.
  void SetAutoOrds(bool AValue);
  bool GetDrawAbsLines() const { return FDrawAbsLines; }
  void SetDrawAbsLines(bool AValue) { Changer(FDrawAbsLines, AValue); }
  bool GetDrawOrdsLines() const { return FDrawOrdsLines; }
  void SetDrawOrdsLines(bool AValue) { Changer(FDrawOrdsLines, AValue); }
  bool GetAbsLabelOnAbsLine() const { return FAbsLabelOnAbsLine; }
  void SetAbsLabelOnAbsLine(bool AValue) { Changer(FAbsLabelOnAbsLine, AValue); }
  bool GetForceFullLabels() const { return FForceFullLabels; }
  void SetForceFullLabels(bool AValue) { Changer(FForceFullLabels, AValue); }
  Integer GetNbMinOrdLines() const { return FNbMinOrdLines; }
  // Within 2..50.
  void SetNbMinOrdLines(Integer AValue);
  Integer GetPenWidth() const { return FPenWidth; }
  // Within 1..8.
  void SetPenWidth(Integer AValue);
  double GetMinOrd() const { return FMinOrd; }
  // At most MaxOrd.
  void SetMinOrd(double AValue) { ChangerBas(FMinOrd, AValue, FMaxOrd); }
  double GetMaxOrd() const { return FMaxOrd; }
  // At least MinOrd.
  void SetMaxOrd(double AValue) { ChangerHaut(FMaxOrd, AValue, FMinOrd); }
  TVerticalAlignment GetAbsLabelVAlignment() const { return FAbsLabelVAlignment; }
  void SetAbsLabelVAlignment(TVerticalAlignment AValue) { Changer(FAbsLabelVAlignment, AValue); }
  void AssignTo(TGraphAxisOptions& ADest) const;

private:
  friend class TZvDrawGraphique;

  bool FAutoOrds = true;
  bool FDrawAbsLines = true;
  bool FDrawOrdsLines = true;
  bool FAbsLabelOnAbsLine = false;
  bool FForceFullLabels = false;
  Integer FNbMinOrdLines = 5;
  Integer FPenWidth = 1;
  double FMinOrd = -10.0;
  double FMaxOrd = 10.0;
  TVerticalAlignment FAbsLabelVAlignment = TVerticalAlignment::taAlignBottom;
};

class TGraphDrawOptions final : public TGraphOption {
public:
  // dvsNot: no number; dvsVertical: along the bar; dvsHorizontal: across.
  enum class TDrawValueStyle : Byte { dvsNot, dvsVertical, dvsHorizontal };
  // bsHistogram: the bars of one abscissa side by side; bsRepartition: stacked.
  enum class TDrawBarStyle : Byte { bsHistogram, bsRepartition };

  using TGraphOption::TGraphOption;

  bool GetDrawAbsValues() const { return FDrawAbsValues; }
  void SetDrawAbsValues(bool AValue) { Changer(FDrawAbsValues, AValue); }
  bool GetContrastedTxt() const { return FContrastedTxt; }
  void SetContrastedTxt(bool AValue) { Changer(FContrastedTxt, AValue); }
  bool GetDrawLabels() const { return FDrawLabels; }
  void SetDrawLabels(bool AValue) { Changer(FDrawLabels, AValue); }
  bool GetShowLegend() const { return FShowLegend; }
  void SetShowLegend(bool AValue) { Changer(FShowLegend, AValue); }
  bool GetShowTarget() const { return FShowTarget; }
  void SetShowTarget(bool AValue) { Changer(FShowTarget, AValue); }
  bool GetSelectionAbscisse() const { return FSelectionAbs; }
  void SetSelectionAbscisse(bool AValue) { Changer(FSelectionAbs, AValue); }
  bool GetDrawDotLines() const { return FDrawDotLines; }
  void SetDrawDotLines(bool AValue) { Changer(FDrawDotLines, AValue); }
  bool GetBarGradientColor() const { return FBarGradientColor; }
  void SetBarGradientColor(bool AValue) { Changer(FBarGradientColor, AValue); }
  bool GetBarVerticalGradient() const { return FBarVerticalGradient; }
  void SetBarVerticalGradient(bool AValue) { Changer(FBarVerticalGradient, AValue); }
  bool GetBarDarkPerimeterColor() const { return FBarDarkPerimeterColor; }
  void SetBarDarkPerimeterColor(bool AValue) { Changer(FBarDarkPerimeterColor, AValue); }
  // Scaled to the surface being drawn; stored at 96 DPI.
  Integer GetDotSize() const;
  Integer GetDotSize96() const { return FDotSize; }
  void SetDotSize(Integer AValue) { Changer(FDotSize, AValue); }
  TDrawValueStyle GetDrawValueBarStyle() const { return FDrawValueBarStyle; }
  void SetDrawValueBarStyle(TDrawValueStyle AValue) { Changer(FDrawValueBarStyle, AValue); }
  TDrawValueStyle GetDrawValueDotStyle() const { return FDrawValueDotStyle; }
  void SetDrawValueDotStyle(TDrawValueStyle AValue) { Changer(FDrawValueDotStyle, AValue); }
  TDrawBarStyle GetDrawBarStyle() const { return FDrawBarStyle; }
  void SetDrawBarStyle(TDrawBarStyle AValue) { Changer(FDrawBarStyle, AValue); }
  // Not the four bar-drawing flags (dot lines, gradient and its direction, dark outline).
  void AssignTo(TGraphDrawOptions& ADest) const;

private:
  bool FDrawAbsValues = true;
  bool FContrastedTxt = true;
  bool FDrawLabels = true;
  bool FShowLegend = true;
  bool FShowTarget = true;
  bool FSelectionAbs = true;
  bool FDrawDotLines = true;
  bool FBarGradientColor = true;
  bool FBarVerticalGradient = false;
  bool FBarDarkPerimeterColor = true;
  Integer FDotSize = 8;
  TDrawValueStyle FDrawValueBarStyle = TDrawValueStyle::dvsVertical;
  TDrawValueStyle FDrawValueDotStyle = TDrawValueStyle::dvsHorizontal;
  TDrawBarStyle FDrawBarStyle = TDrawBarStyle::bsHistogram;
};
