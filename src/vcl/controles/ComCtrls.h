#pragma once
// The common controls of the VCL that the GUI derives from, each painting itself.

#include "vcl/controles/Controls.h"

#include <optional>

enum class TTrackBarOrientation : Byte { trHorizontal, trVertical };

// The track bar: a thumb on a channel between Min and Max with a tick every Frequency. The arrows move it by
// one, Page Up and Page Down by PageSize, Home and End to the ends, the wheel by one; a click on the channel
// moves it by PageSize towards the click, and the thumb follows a drag. Change (OnChange) runs when the
// position changed.
class TTrackBar : public TCustomControl {
  NORVIK_CLASSE(TTrackBar, TCustomControl);

  explicit TTrackBar(TComponent* AOwner);

  Integer GetMin() const { return FMin; }
  void SetMin(Integer AValeur);
  Integer GetMax() const { return FMax; }
  void SetMax(Integer AValeur);
  Integer GetPosition() const { return FPosition; }
  // Kept within Min..Max.
  void SetPosition(Integer AValeur);
  Integer GetFrequency() const { return FFrequency; }
  void SetFrequency(Integer AValeur);
  Integer GetPageSize() const { return FPageSize; }
  void SetPageSize(Integer AValeur) { FPageSize = AValeur; }
  TTrackBarOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation AValeur);

  TRect RectCurseur() const;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void MouseMove(TShiftState AShift, Integer AX, Integer AY) override;
  void MouseUp(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;
  void KeyDown(Word& AKey, TShiftState AShift) override;
  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

  TNotifyEvent OnChange;

protected:
  ~TTrackBar() override = default;

  virtual void Change();
  virtual TColor CouleurCanal() const { return clBtnShadow; }
  virtual TColor CouleurCurseur() const { return clHighlight; }
  bool WantSpecialKey(Word AKey, TShiftState AShift) override;
  void Paint() override;

private:
  // The pixel span of the thumb's centre along the channel.
  Integer DebutCourse() const;
  Integer Course() const;
  Integer PositionSelonPixel(Integer APixel) const;

  Integer FMin = 0;
  Integer FMax = 10;
  Integer FPosition = 0;
  Integer FFrequency = 1;
  Integer FPageSize = 2;
  TTrackBarOrientation FOrientation = TTrackBarOrientation::trHorizontal;
  bool FGlissement = false;
};

class TPageControl;

// A page of a page control: its caption is the tab's text; it fills the control under the tabs.
class TTabSheet : public TWinControl {
  NORVIK_CLASSE(TTabSheet, TWinControl);

  explicit TTabSheet(TComponent* AOwner);

  TPageControl* GetPageControl() const { return FPageControl; }
  // Moves the page into that control (nullptr: out of any), at the end of its pages.
  void SetPageControl(TPageControl* APageControl);
  Integer GetPageIndex() const;
  bool GetTabVisible() const { return FTabVisible; }
  void SetTabVisible(bool AValeur);

protected:
  ~TTabSheet() override;
  void TextChanged() override;

private:
  friend class TPageControl;

  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

// Tabs in a row at the top, one per page whose tab is visible; a click on a tab shows its page (Change,
// OnChange). The pages lie under the tabs, only the active one visible. TabHeight 0 takes the height of
// the font's line plus 6.
class TPageControl : public TCustomControl {
  NORVIK_CLASSE(TPageControl, TCustomControl);

  explicit TPageControl(TComponent* AOwner);

  Integer PageCount() const { return Integer(FPages.size()); }
  TTabSheet* Pages(Integer AIndex) const { return FPages.at(size_t(AIndex)); }
  TTabSheet* GetActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* APage);
  // -1 without pages.
  Integer GetActivePageIndex() const;
  void SetActivePageIndex(Integer AIndex);
  Integer GetTabHeight() const { return FTabHeight; }
  void SetTabHeight(Integer AValeur);
  // The height the tabs take.
  Integer HauteurOnglets();
  // The tab's rectangle; empty for a page whose tab is hidden.
  TRect TabRect(Integer AIndex);
  // The page whose tab holds the point, -1 for none.
  Integer IndexOfTabAt(Integer AX, Integer AY);

  TRect ClientRect() const override;
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

  TNotifyEvent OnChange;

protected:
  ~TPageControl() override;

  virtual void Change();
  // The colours of a tab, active or not, and of its text.
  virtual TColor CouleurOnglet(bool AActif) const { return AActif ? clWindow : clBtnFace; }
  virtual TColor CouleurTexteOnglet(bool AActif) const;
  void Paint() override;

private:
  friend class TTabSheet;

  void InsererPage(TTabSheet* APage);
  void RetirerPage(TTabSheet* APage);

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  Integer FTabHeight = 0;
};

enum class TToolButtonStyle : Byte { tbsButton, tbsCheck };

// A button of a tool bar: its caption, as wide as the caption plus 16 pixels, as high as the bar. A check
// button goes down and up at each click.
class TToolButton : public TGraphicControl {
  NORVIK_CLASSE(TToolButton, TGraphicControl);

  explicit TToolButton(TComponent* AOwner);

  bool GetDown() const { return FDown; }
  void SetDown(bool AValeur);
  TToolButtonStyle GetStyle() const { return FStyle; }
  void SetStyle(TToolButtonStyle AValeur) { FStyle = AValeur; }
  bool EstSurvole() const { return FSurvole; }

  void Click() override;

protected:
  ~TToolButton() override = default;

  void Paint() override;
  void TextChanged() override;
  void MouseEnter() override;
  void MouseLeave() override;

private:
  bool FDown = false;
  bool FSurvole = false;
  TToolButtonStyle FStyle = TToolButtonStyle::tbsButton;
};

// The states a tool bar draws a button in.
enum class TCustomDrawStateItem : Byte { cdsSelected, cdsDisabled, cdsHot, cdsChecked };
BOOST_DESCRIBE_ENUM(TCustomDrawStateItem, cdsSelected, cdsDisabled, cdsHot, cdsChecked)
using TCustomDrawState = TypeSet<TCustomDrawStateItem>;

// The tool bar: its buttons side by side from the left; it draws each of them itself (DessinerBouton).
class TToolBar : public TCustomControl {
  NORVIK_CLASSE(TToolBar, TCustomControl);

  explicit TToolBar(TComponent* AOwner);

  Integer ButtonCount() const;
  TToolButton* Buttons(Integer AIndex) const;
  // A button of the bar, at the end of the row.
  TToolButton* AjouterBouton(const String& ACaption);
  TCustomDrawState EtatBouton(const TToolButton* AButton) const;

  // The face of a button in its state, on the button's own canvas.
  virtual void DessinerBouton(TToolButton* AButton, TCanvas& ACanvas, const TRect& ARect, TCustomDrawState AState);

protected:
  ~TToolBar() override = default;

  void AlignControls(TRect& ARect) override;
  void Paint() override;
};
