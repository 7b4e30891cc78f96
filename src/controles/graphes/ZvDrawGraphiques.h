#pragma once
// The bar and curve graph: series of numbers over common abscissae, as bars side by side or stacked, dots
// joined by curves (their area filled when asked) and background bands; an ordinate axis scaled from the
// values or by hand, abscissa labels, a legend at the right and a title at the top. The whole picture is drawn
// into the double-buffered base at each rebuild; changing values or series does not redraw by itself
// (Repaint), changing a setting does. Abscissae are numbered from 0 inside the graph and from 1 in texts and
// events. Main thread only.

#include "controles/graphes/ZvDoubleBufferedCtrl.h"
#include "controles/graphes/ZvGraphObjects.h"
#include "controles/graphes/ZvGraphOptions.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource ZvDrawGraphiques_RS_Titre{u"TITRE", u"ZvDrawGraphiques_RS_Titre"};
inline constexpr TChaineRessource ZvDrawGraphiques_RS_Abscisses{u"ABSCISSES", u"ZvDrawGraphiques_RS_Abscisses"};
inline constexpr TChaineRessource ZvDrawGraphiques_RS_Ordonnees{u"ORDONNEES", u"ZvDrawGraphiques_RS_Ordonnees"};

class TZvDrawGraphique : public TZvDoubleBufferedCtrl {
  NORVIK_CLASSE(TZvDrawGraphique, TZvDoubleBufferedCtrl);

public:
  // One abscissa: its slot (recomputed at each drawing), its text (empty: its number) and the decorations of
  // its label and column; clNone leaves one out.
  struct TAbscisse {
    TGraphValue::TDomain AbsDomain;
    String AbsText;
    TColor AbsPenClr = clNone;
    TPenStyle AbsPenStyle = TPenStyle::psSolid;
    TColor AbsBkgBrushColor = clNone;
    TColor AbsLblBrushColor = clNone;
    TBrushStyle AbsLblBrushStyle = TBrushStyle::bsSolid;

    static TAbscisse Default(const String& ATxt) { return TAbscisse{{}, ATxt}; }
  };
  // A text across (above, inside the end of a bar, beside a dot) or along a bar.
  enum class TypeTextPosition : Byte { tpHorizontal, tpVertical };

  // AAbs from 1.
  using TAbsTextEvent = std::function<void(TZvDrawGraphique* ASender, Integer AAbs, String& ACaption)>;
  using TOrdTextEvent = std::function<void(TZvDrawGraphique* ASender, double AOrd, String& ACaption)>;
  using TValueTextEvent = std::function<void(TZvDrawGraphique* ASender, TGraphValue* AValue,
                                             TypeTextPosition ATextDrawing, String& ACaption)>;
  // Before a value is drawn (clearing ADefaultDraw skips it) and after.
  using TValueDrawEvent =
      std::function<void(TZvDrawGraphique* ASender, TCanvas& ACanvas, TGraphValue* AValue, bool& ADefaultDraw)>;

  // Bold standard font, the colour 0xF8F8F8, no series.
  explicit TZvDrawGraphique(TComponent* AOwner);

  // The colour, font, hint flag, copies of the series and the settings; not the abscissae nor the events.
  void Assign(TZvDrawGraphique& ASource);
  // In the form designer only: three sample series.
  void Loaded() override;
  void ChangeScale(Integer AM, Integer AD) override;

  TGraphAxisOptions& GraphAxisOptions() { return FGraphAxisOptions; }
  TBarSizes& GraphBarSizes() { return FGraphBarSizes; }
  TGraphColors& GraphColors() { return FGraphColors; }
  TGraphDrawOptions& GraphDrawOptions() { return FGraphDrawOptions; }
  TGraphStrings& GraphStrings() { return FGraphStrings; }
  const TGraphAxisOptions& GraphAxisOptions() const { return FGraphAxisOptions; }
  const TBarSizes& GraphBarSizes() const { return FGraphBarSizes; }
  const TGraphColors& GraphColors() const { return FGraphColors; }
  const TGraphDrawOptions& GraphDrawOptions() const { return FGraphDrawOptions; }
  const TGraphStrings& GraphStrings() const { return FGraphStrings; }
  // Each copies the given settings into the graph's, then redraws.
  void SetGraphAxisOptions(const TGraphAxisOptions& AValue);
  void SetGraphBarSizes(const TBarSizes& AValue);
  void SetGraphColors(const TGraphColors& AValue);
  void SetGraphDrawOptions(const TGraphDrawOptions& AValue);
  void SetGraphStrings(const TGraphStrings& AValue);

  // The series of the graph, owned; the callers fill them.
  TSeries& Series() { return *FSeries; }
  // A series owning its values, pen width 1, added to the graph, which owns it.
  TSerie* NewSerie(const String& AName, TColor AColor, TypeGenreSerie AGenre);
  // The graph owns ASerie from now on.
  void AddSerie(TSerie* ASerie);
  // One record per abscissa at least; change a record by writing it back.
  std::vector<TAbscisse>& GetAbscisses();
  void EnsureAbscisses();
  Integer MaxValueCount() const;
  // The bar series, then the dot series, in order, not owned; ANbBar the bar slots of one abscissa.
  TPossede<TSeries> OrderedSeries(Integer& ANbBar) const;
  Integer BarSeriesCount() const;
  // The automatic ordinate range from the values, when AutoOrds; stacked bars start at 0 whatever.
  void CalcAutoOrds();

  // Coordinates, valid after a drawing. AbsToX: the left edge of the slot of APos (from FFirstAbs when
  // ARelative).
  Integer AbsToX(Integer APos, bool ARelative) const;
  Integer ValToY(double AValue) const;
  // The fractional abscissa position at AX, from position 0.
  double XToAbs(Integer AX) const;
  // 0 when the plot area has no height.
  double YToVal(Integer AY) const;
  // The dot, else the bar drawn under the point; nullptr over nothing.
  TGraphValue* ValueAt(Integer AX, Integer AY) const;

  // The layout of the last drawing.
  TRect GetGraphRect() const { return FGraphRect; }
  Integer GetOriginX() const { return FOriginX; }
  Integer GetZeroY() const { return FZeroY; }
  Integer GetAbsWidth() const { return FAbsWidth; }
  Integer GetNbAbs() const { return FNbAbs; }
  Integer GetFirstAbs() const { return FFirstAbs; }
  Integer GetLastAbs() const { return FLastAbs; }
  Integer GetVisibleAbsCount() const { return FVisibleAbsCount; }
  TSize GetLegendSize() const { return FLegendSize; }
  const std::vector<double>& GetOrdValues() const { return FOrdValues; }
  // A frame around the whole control in SelectedFrameColor.
  void SetSelected(bool AValue) { FSelected = AValue; }

  TAbsTextEvent OnAbsTxtEvt;
  TOrdTextEvent OnOrdTxtEvt;
  TValueTextEvent OnValTxtEvt;
  TValueDrawEvent OnValDrawEvt;
  TValueDrawEvent OnValAfterDrawEvt;

protected:
  ~TZvDrawGraphique() override;

  void DrawBuffer(Integer AWidth, Integer AHeight) override;
  // The whole drawing sequence on DrawCanvas.
  void DrawGraph();
  virtual void CalcLegendSize();
  virtual void ClampLegendHeight();
  virtual void DrawLegend();
  // Hooks of the interactive graph: its scroll bar.
  virtual void SetScrollBarVisible(bool) {}
  virtual void UpdateScrollBar() {}
  virtual void CalcGraphTopBottom();

  // Texts, with their halo when ContrastedTxt; clNone: the graph's text colour, no background.
  void TextOutGraph(Integer AX, Integer AY, const String& AText, TColor ATextColor, TColor ABackColor);
  // AHAlign 0 from the point, 1 ending left of it, 2 centred; AVAlign 0 above, 1 below, 2 centred.
  void DrawTextAligned(Integer AX, Integer AY, const String& AText, Byte AHAlign, Byte AVAlign, TColor ATextColor,
                       TColor ABackColor);
  // Cut with "..." to AWidth; nothing when not even "..." fits.
  void DrawTextEllipsis(Integer AX, Integer AY, Integer AWidth, const String& AText, TColor AColor);
  // cx along the text, cy across.
  TSize RotatedTextExtent(const String& AText);
  // 900 reads upwards from the bottom left of ARect, -900 downwards from its top right; cut to its height.
  void DrawRotatedText(const TRect& ARect, Integer AAngle, const String& AText, TColor AColor);

  String FormatAbs(Integer APos);
  String FormatOrd(double AValue);

  Integer FMargin = 20;
  Integer FBottomMargin = 10;
  Integer FMarkerOffset = 8;
  Integer FAbsLabelIndent = 1;
  std::vector<TAbscisse> FAbscisses;
  Integer FAbsWidth = 0;
  Integer FNbAbs = 0;
  TPossede<TSeries> FSeries;
  Integer FOrdLabelWidth = 0;
  TSize FLegendSize;
  TRect FGraphRect;
  Integer FTextHeight = 0;
  Integer FOriginX = 0;
  Integer FZeroY = 0;
  bool FSelected = false;
  Integer FFirstAbs = 0;
  Integer FLastAbs = 0;
  Integer FVisibleAbsCount = 0;
  std::vector<double> FOrdValues;
  std::vector<double> FAbsSums;

private:
  void CalcOrdValues();
  void CalcGraphLeftRight();
  void CalcAbsWidth();
  void CalcVisibleRange();
  void CalcValueDomains();

  // Axes, labels and title.
  void DrawAbsBackgrounds();
  void DrawAbscissae();
  void DrawOrdinates();
  void DrawTitle();
  void DrawAbsLine(Integer APos, TColor AColor, TPenStyle AStyle);
  void DrawAbsTick(Integer APos);
  void DrawOrdLine(double AValue, TColor AColor, TPenStyle AStyle);
  void DrawOrdTick(double AValue);
  void DrawOrdLabel(double AValue, const String& AText);
  void DrawAbsLabel(Integer APos, const String& AText);
  void DrawLegendSymbol(const TSerie& ASerie, Integer AX, Integer AY, Integer AH);

  // Series.
  struct TEtatSeries;
  void DrawBackgroundSeries();
  void DrawSeries();
  void DrawBars(TEtatSeries& AEtat);
  void DrawHorzBarTexts(TEtatSeries& AEtat);
  void CalcMeansMedians(const TSeries& AOrdered);
  void DrawBarTexts(TEtatSeries& AEtat);
  void DrawDotSeries(TSerie& ASerie);
  void DrawDotTexts(const TEtatSeries& AEtat);
  void DrawValue(TGraphValue* AValue);
  void DrawSideBySideBar(TGraphValue* AValue);
  TRect FillBar(TGraphValue* AValue);
  void DrawDot(const TRect& ARect, const TSerie& ASerie);
  void FillArea(std::vector<TPoint>& APolygon, TColor AColor, Integer AX);
  String ValueLabel(const char16_t* AFormat, TGraphValue* AValue, TypeTextPosition APosition);
  String RepartitionLabel(const char16_t* AFormat, TGraphValue* AValue);
  void DrawHorzValueLabel(TGraphValue* AValue);
  void DrawBarValueLabel(TGraphValue* AValue, Integer AHorzHeight);
  void DrawBkgValueTexts();
  void DrawMeanMedianLines();
  void DrawMeanMedianLine(double AValue, TColor AColor, Integer AX1, Integer AX2);
  // The brush of a value (its colour, the selection's, or its series'), and the pen darkened from it.
  TColor PrepareValueTools(TGraphValue* AValue);
  bool Empile() const;

  // The last outline derived from a fill colour: the dots of a series share it.
  TColor FDerniereCouleur = clNone;
  TColor FDernierContour = clNone;
  TBarSizes FGraphBarSizes;
  TGraphColors FGraphColors;
  TGraphStrings FGraphStrings;
  TGraphAxisOptions FGraphAxisOptions;
  TGraphDrawOptions FGraphDrawOptions;
};
