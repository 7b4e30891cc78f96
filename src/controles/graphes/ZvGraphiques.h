#pragma once
// The bar and curve graph made interactive: a frame around the values of the series under the mouse, value
// hints, a target cross-hair that follows a drag with the left button and shows the abscissa and ordinate
// under it, the selection of one abscissa with the mouse or the arrow keys (its event posted, so that it runs
// once the mouse or key message is handled), a zoom of the bar widths with Ctrl and the wheel (Ctrl+0 puts
// them back), Ctrl+R between side-by-side and stacked bars, click events on values, and a horizontal scroll
// bar under the plot area when the abscissae do not all fit (the wheel moves it). What it draws over the
// picture (target, frames, selected abscissa, the margins beside the bar) is drawn on the window at each
// paint, never into the picture. Main thread only.

#include "controles/controles/ZvStdCtrls.h"
#include "controles/graphes/ZvDrawGraphiques.h"

class TZvGraphique : public TZvDrawGraphique {
  NORVIK_CLASSE(TZvGraphique, TZvDrawGraphique);

public:
  using TTargetTextEvent = std::function<void(TZvDrawGraphique* ASender, Integer AX, Integer AY, double AAbs,
                                              double AOrd, String& ATargetStr)>;
  // AAbs from 1; -1 when the selection was cleared.
  using TAbsSelectionEvent = std::function<void(TZvDrawGraphique* ASender, Integer AAbs)>;
  using TValueHintEvent =
      std::function<void(TZvDrawGraphique* ASender, TSerie* ASerie, TGraphValue* AValue, bool& AShow, String& AHint)>;
  using TValueClickEvent =
      std::function<void(TZvDrawGraphique* ASender, TSerie* ASerie, TGraphValue* AValue, Integer AX, Integer AY)>;

  // Hints shown, series framed under the mouse.
  explicit TZvGraphique(TComponent* AOwner);

  // Scrolls to AAbs (from 0) when it differs and is in range, and shows the picture at once.
  void SetPremiereAbscisse(Integer AAbs);
  // ANumero from 1; false, the selection cleared, when it is not visible.
  bool SelectionnerAbscisse(Integer ANumero);
  void AnnulerSelectionAbscisse();
  Integer GetAbscisseSelectionnee() const { return FAbscisseSelectionnee; }
  // Frames the values of ASerie on the window.
  void EncadrerSerie(TSerie* ASerie);
  TSerie* GetSerieEncadree() const { return FSerieEncadree; }
  void SetEncadrementSerie(bool AValue) { FEncadrementSerie = AValue; }
  // The event of the value under the point, with its series; false over nothing.
  bool DeclencherEvenementValeur(Integer AX, Integer AY, const TValueClickEvent& AEvenement);
  // The cross-hair at APoint with the abscissa and ordinate under it.
  void DessinerCible(TPoint APoint);
  bool GetCibleAffichee() const { return FCibleAffichee; }
  // The room the scroll bar takes under the plot area: 0 while it is hidden.
  Integer HauteurBarre() const;
  // The bar follows a first visible abscissa AAbs (from 0): hidden when everything shows from 0, shown
  // otherwise. Nothing while the user drags it. False when AAbs is out of range.
  bool AjusterBarre(Integer AAbs);
  TZvScrollBar& BarreDefilement() const { return *FScrollBar; }
  String GetTexteCible() const { return FTexteCible; }

  TValueHintEvent OnValueHint;
  TAbsSelectionEvent OnAbsSelectionEvent;
  TTargetTextEvent OnTargetTextEvent;
  TValueClickEvent OnValueLClick;
  TValueClickEvent OnValueRClick;
  TValueClickEvent OnValueDblClick;

  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void KeyDown(Word& AKey, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;
  // The abscissa selection's message, posted to the graph itself.
  static constexpr Cardinal MessageSelectionAbscisse = 0x3400;

protected:
  ~TZvGraphique() override = default;

  void DrawBuffer(Integer AWidth, Integer AHeight) override;
  // The picture, then the selected abscissa, the frames and the target when they are shown.
  void PaintBuffer() override;
  bool HintShow(THintInfo& AHintInfo) override;
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void Paint() override;
  void SetScrollBarVisible(bool AVisible) override;
  // Spans the bar over the plot area, its arrows outside it, and gives it the visible range.
  void UpdateScrollBar() override;
  void CalcGraphTopBottom() override;
  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;

private:
  // The picture shown again: the frames and the target it covered go.
  void Effacer();
  void DessinerSelectionAbscisse(TCanvas& ACanvas);
  void DessinerCadres(TCanvas& ACanvas);
  void DessinerCroix(TCanvas& ACanvas);
  void Zoomer(Integer AWheelDelta);
  // The user is dragging the bar or stepping through it: the graph leaves it alone.
  bool EnDefilement() const { return FScrollBar->EstEnDefilement(); }
  void SurChangementBarre();
  void DessinerBordsBarre(TCanvas& ACanvas);

  bool FCibleAffichee = false;
  TPoint FPointCible;
  String FTexteCible;
  TPoint FPointEnfonce;
  Int64 FTempsDernierClic = 0;
  // From 1; 0 at creation, -1 after a clear: below 1, none.
  Integer FAbscisseSelectionnee = 0;
  TSerie* FSerieEncadree = nullptr;
  // What the window shows over the picture until the next copy of it.
  bool FCadresVisibles = false;
  bool FCibleVisible = false;
  Integer FTailleMinSauvee = 0;
  Integer FTailleMaxSauvee = 0;
  bool FSansZoom = true;
  bool FEncadrementSerie = true;
  // Owned as a component.
  TZvScrollBar* FScrollBar;
};
