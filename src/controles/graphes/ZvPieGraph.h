#pragma once
// The pie graph and its table legend. The pie draws one series as a pie or a donut: slices in list order from
// a start angle in either direction, labels on leader lines moved apart so that they do not overlap, the
// small slices gathered into "Autres", the hovered slice enlarged, the selected ones in the selection colour,
// a title band and two icons that switch the mode; in donut mode the hovered or selected value is written in
// the hole. The wheel turns it, the arrow keys move the selection, clicks on a slice or a label raise events.
// The legend lists the values with their numbers and shares, follows the pie's hover and sizes itself to its
// content; the pie repaints it after each of its own pictures. Neither owns the other. Main thread only.

#include "controles/graphes/ZvDoubleBufferedCtrl.h"
#include "controles/graphes/ZvGraphObjects.h"

#include "plateforme/ChaineRessource.h"

#include <boost/describe/enum.hpp>

#include <QPointer>

inline constexpr TChaineRessource ZvPieGraph_RS_GRAPH_OTHERS{u"Autres", u"ZvPieGraph_RS_GRAPH_OTHERS"};
inline constexpr TChaineRessource ZvPieGraph_RS_NULL_VALUES{u"Valeurs nulles", u"ZvPieGraph_RS_NULL_VALUES"};
inline constexpr TChaineRessource ZvPieGraph_RS_PieMode{u"Mode camembert", u"ZvPieGraph_RS_PieMode"};
inline constexpr TChaineRessource ZvPieGraph_RS_DonutMode{u"Mode beignet", u"ZvPieGraph_RS_DonutMode"};
inline constexpr TChaineRessource ZvPieGraph_RS_LEGEND_TOTAL{u"Total", u"ZvPieGraph_RS_LEGEND_TOTAL"};

class TZvPieLegend;

// The number columns of the pie legend.
enum class TColonneLegende : Byte { colVal, colPercent };
BOOST_DESCRIBE_ENUM(TColonneLegende, colVal, colPercent)

class TZvPieGraph : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(TZvPieGraph, TZvDoubleBufferedCtrl);

public:
  using TValueClickEvent = std::function<void(TZvPieGraph* ASender, TGraphValue* AValue, Integer AX, Integer AY)>;
  // Clearing AShow leaves no hint.
  using TValueHintEvent = std::function<void(TZvPieGraph* ASender, TGraphValue* AValue, bool& AShow, String& AHint)>;
  using TValueDrawTxtEvent = std::function<void(TZvPieGraph* ASender, TGraphValue* AValue, String& AText)>;
  // False: no text in the hole.
  using TValueDonutEvent =
      std::function<bool(TZvPieGraph* ASender, TGraphValue* AValue, String& AValText, String& AValDesc)>;
  enum class TTextStyle : Byte { tsNormal, tsAngular };
  enum class TOrientation : Byte { CounterClockWise, ClockWise };

  explicit TZvPieGraph(TComponent* AOwner);

  // The look, the settings and copies of the values; not the legend nor the events.
  void Assign(TZvPieGraph& ASource);
  // In the form designer only: four sample values.
  void Loaded() override;

  // The values, in drawing order; owned. Every change recomputes the total and the shares, without repaint.
  TSerie& Values() { return *FValues; }
  double GetTotal() const { return FTotal; }
  TGraphValue& Others() { return *FOthers; }
  TGraphValue* GetHighlighted() const { return FHighlighted; }
  TGraphValue* GetSelected() const { return FSelected; }

  // True also whenever neither labels nor values are drawn.
  bool GetDonutMode() const;
  // Off turns the labels, lines and values back on.
  void SetDonutMode(bool AValue);
  double GetStartAtAngle() const { return FStartAtAngle; }
  // Within −360..360, a negative angle taken from 360; no repaint.
  void SetStartAtAngle(double AValue);
  TZvPieLegend* GetLegend() const { return FLegend; }
  // Detaches the previous legend, attaches this one (not owned) and repaints both.
  void SetLegend(TZvPieLegend* AValue);
  TColor GetLineColor() const { return FLineColor == clNone ? GetColor() : FLineColor; }
  void SetLineColor(TColor AValue) { FLineColor = AValue; }
  TColor GetOthersColor() const { return FOthersColor; }
  void SetOthersColor(TColor AValue) { FOthersColor = AValue; }
  TColor GetSelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor AValue) { FSelectionColor = AValue; }
  TColor GetTitleColor() const { return FTitleColor; }
  void SetTitleColor(TColor AValue) { FTitleColor = AValue; }
  TColor GetTitleTextColor() const { return FTitleTextColor; }
  void SetTitleTextColor(TColor AValue) { FTitleTextColor = AValue; }

  void RecalcTotal();
  // The slice, else the label under the point; nullptr in the hole, over "Autres" and elsewhere.
  TGraphValue* ValueAt(Integer AX, Integer AY) const;
  // AAngle in degrees clockwise from 3 o'clock.
  TGraphValue* ValueAtAngle(double AAngle) const;
  void HighlightValue(TGraphValue* AValue);
  // AValue selected too (others keep theirs); with AFire, OnValueClick at the centre.
  void SelectValue(TGraphValue* AValue, bool AFire);
  void ClearSelection();
  // The next (previous) value, wrapping, selected alone with its click event; the first when none is.
  void SelectNext();
  void SelectPrevious();
  // "name\r\nvalue/total (share%)", or what OnValueHint makes of it.
  static String HintText(TZvPieGraph* APie, TGraphValue* AValue);
  String LabelText(TGraphValue* AValue);
  // The slice's outline from its colour, or the selection's colours.
  void SetValueBrushAndPen(TCanvas& ACanvas, const TGraphValue* AValue) const;
  TRect GetPieRect() const { return FPieRect; }
  TRect GetHoleRect() const { return FHoleRect; }
  TPoint GetCenter() const { return FCenter; }
  Integer GetRadius() const { return FRadius; }
  TRect GetPieModeRect() const { return FPieModeRect; }
  TRect GetDonutModeRect() const { return FDonutModeRect; }

  bool DrawLabels = true;
  bool DrawLines = true;
  bool DrawValues = true;
  // Labels in black with a white halo.
  bool ContrastedText = false;
  Integer TitleFontSize = 8;
  Integer TitleLineCount = 1;
  TTextStyle TextStyle = TTextStyle::tsNormal;
  // Values whose share is below it are gathered into "Autres".
  double RegroupAngleLessThan = 0;
  TOrientation Orientation = TOrientation::CounterClockWise;
  // Distance of the labels from the pie, in percent of the radius.
  Byte ValuesSpacePerCent = 10;

  TValueClickEvent OnValueClick;
  TValueClickEvent OnValueDblClick;
  TValueHintEvent OnValueHint;
  TValueDonutEvent OnValueDonut;
  // The text of a label or a legend name; the text of a legend number.
  TValueDrawTxtEvent OnValueDrawTxtEvent;
  TValueDrawTxtEvent OnFormatColValEvent;

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

protected:
  ~TZvPieGraph() override = default;

  void DrawBuffer(Integer AWidth, Integer AHeight) override;
  void MouseLeave() override;
  bool HintShow(THintInfo& AHintInfo) override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;

private:
  friend class TZvPieLegend;

  TPoint PointAt(double AC, double AF) const;
  void DrawPie(Integer AWidth, Integer AHeight);
  void LayoutSlice(TGraphValue* AValue, double& ACumul, TPoint& APrecedent);
  void DrawSlice(const TGraphValue* AValue);
  void DrawLabel(TGraphValue* AValue);
  void PlaceNormalLabel(TGraphValue* AValue, const String& AText);
  // One pixel outward, away from (AForward) or towards the horizontal axis.
  void MoveLabel(TGraphValue* AValue, bool AForward) const;
  // Steps the label until it meets neither an earlier label nor the pie; its distance from the slice.
  double AvoidOverlap(TGraphValue* AValue, bool AForward) const;
  void DrawLabelText(Integer AX, Integer AY, const String& AText, bool ASelected);
  void DrawHighlight();
  void DrawDonutTexts(TGraphValue* AValue);
  void DrawModeIcons(Integer AWidth);
  void RotateByWheel(Integer AWheelDelta);
  // The value APas positions after the selected one, wrapping; the first when none is selected.
  void SelectStep(Integer APas);
  bool PieIcon(TPoint APoint) const { return FPieModeRect.Contains(APoint); }
  bool DonutIcon(TPoint APoint) const { return FDonutModeRect.Contains(APoint); }

  TColor FLineColor = 0x808080;
  TColor FOthersColor = 0x767679;
  TColor FSelectionColor = 0xE47501;
  TColor FTitleColor;
  TColor FTitleTextColor;
  TRect FPieModeRect;
  TRect FDonutModeRect;
  bool FDonutMode = false;
  Integer FTextHeight = 0;
  // Not owned; cleared when the legend goes.
  QPointer<TZvPieLegend> FLegend;
  TPossede<TGraphValue> FOthers;
  TGraphValue* FHighlighted = nullptr;
  TGraphValue* FSelected = nullptr;
  TPoint FCenter;
  Integer FDiameter = 0;
  Integer FRadius = 0;
  TRect FPieRect;
  TRect FHoleRect;
  double FStartAtAngle = 0;
  double FTotal = 0;
  TPoint FMouseDownPos;
  // 0: no click that may start a double click.
  Int64 FLastClickTick = 0;
  TPossede<TSerie> FValues;
};

class TZvPieLegend : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(TZvPieLegend, TZvDoubleBufferedCtrl);

public:
  using TColumn = TColonneLegende;
  using TColumns = TypeSet<TColonneLegende>;

  explicit TZvPieLegend(TComponent* AOwner);

  // The look, the edges, the columns and the pie (which is not told); not the null-value settings.
  void Assign(TZvPieLegend& ASource);

  TZvPieGraph* GetGraph() const { return FGraph; }
  // The measured content, valid after a repaint.
  TSize GetSizes() const { return FSizes; }
  void ResetSizes() { FSizes = {}; }
  // Which sides get a line: left, top, right, bottom.
  struct TEdges {
    bool Left = false, Top = false, Right = false, Bottom = false;
  };
  void SetEdges(TEdges AValue);
  void SetEdgeClr(TColor AValue);
  TColumns GetColumns() const { return FColumns; }
  void SetColumns(TColumns AValue);
  void SetNullValuesLegend(const String& AValue) { FNullValuesLegend = AValue; }
  String GetNullValuesLegend() const { return FNullValuesLegend; }

  // "2.50" with a fraction, "2" without; "33.33%" and "25%".
  static String FormatValue(double AValue);
  static String FormatPercent(double AValue);
  String ValueText(TGraphValue* AValue);
  String NameText(TGraphValue* AValue);
  // The pie's value whose row holds the point; nullptr for "Autres", the header and without a pie.
  TGraphValue* ValueAt(Integer AX, Integer AY) const;

  // Measures the content, sizes itself to it (as far as its alignment lets it), then shows it.
  void Repaint() override;

  bool AutoSize = true;
  bool DrawNullValues = true;
  // The values of 0 in place among the others rather than in a group of their own.
  bool KeepNullValuesPosition = false;

  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;

protected:
  ~TZvPieLegend() override = default;

  void DrawBuffer(Integer AWidth, Integer AHeight) override;
  void MouseLeave() override;
  bool HintShow(THintInfo& AHintInfo) override;

private:
  friend class TZvPieGraph;

  struct TColonnes;
  struct TLignes {
    bool Nombres = false;
    bool Case = false;
    bool Gras = false;
  };
  void DrawRows(const std::vector<TGraphValue*>& AValues, TLignes ALignes, const TColonnes& AColonnes, Integer& AY);

  // Not owned; cleared when the pie goes.
  QPointer<TZvPieGraph> FGraph;
  TSize FSizes;
  TEdges FEdges;
  TColor FEdgeClr = clBlack;
  TColumns FColumns{TColumn::colVal, TColumn::colPercent};
  bool FMeasuring = false;
  String FNullValuesLegend;
};
