#pragma once
// The skinned standard controls: the scroll bar that reports the beginning and the end of a run of scrolls,
// the push button that sizes itself to its caption and keeps the buttons of its alignment group packed,
// the panel drawn as a read-only edit that hosts the in-place entries, and the track bar with the library's
// defaults. Each paints itself in the theme's colours. Main thread only.

#include "noyau/interfaces/I_ControleFacadeEdition.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/controles/ExtCtrls.h"
#include "vcl/controles/StdCtrls.h"

using TOnBeforeChange = std::function<void(TObject* ASender, bool& AAccept)>;

// A run of scrolls begins with the first step or the first thumb move, and ends with the end of a drag or
// 250 ms after the last step (timer 1).
class TZvScrollBar : public TScrollBar {
  NORVIK_CLASSE(TZvScrollBar, TScrollBar);

  explicit TZvScrollBar(TComponent* AOwner);

  // The page size is cleared first when AMax is below it, and set again when it fits.
  void SetParametres(Integer AMin, Integer AMax, Integer APosition, Integer APageSize);
  // Neither OnChange nor OnScroll runs.
  void SetPositionSansEvenement(Integer APosition);
  bool EstEnDefilement() const { return FEnDefilement; }

  // May refuse a change: OnChange then does not run.
  TOnBeforeChange OnBeforeChange;
  TNotifyEvent OnBeginScroll;
  TNotifyEvent OnEndScroll;

protected:
  ~TZvScrollBar() override;

  virtual void DebuterDefilement();
  virtual void TerminerDefilement();
  void Change() override;
  void Scroll(TScrollCode AScrollCode, Integer& AScrollPos) override;
  void TimerTick(Cardinal AId) override;
  TColor CouleurPiste() const override;
  TColor CouleurCurseur() const override;
  TColor CouleurFleche() const override;

private:
  std::optional<TScrollCode> FDernierCode;
  bool FEnDefilement = false;
};

// 69 × 22 at least, 15 pixels on each side of the caption. The buttons of one parent with the same
// GroupeAlignementIndex (-1: none) keep a gap of 6 pixels: a right-aligned group keeps its right end, a
// left-aligned one its left end.
class TZvButton : public TCustomButton {
  NORVIK_CLASSE(TZvButton, TCustomButton);

  explicit TZvButton(TComponent* AOwner);

  bool GetAutoSize() const { return FAutoSize; }
  void SetAutoSize(bool AValeur);
  TAlignment GetGroupeAlignement() const { return FGroupeAlignement; }
  // Given to the whole group, without packing it again.
  void SetGroupeAlignement(TAlignment AValeur);
  Integer GetGroupeAlignementIndex() const { return FGroupeAlignementIndex; }
  void SetGroupeAlignementIndex(Integer AValeur);
  // The buttons of the group, this one included, with ATrier in the order of the edge the group keeps (the
  // right one of a right-aligned group); false when none.
  bool CollecterGroupe(std::vector<TZvButton*>& AListe, bool ATrier) const;
  void AjusterTaille();
  void AlignerGroupe();

  void Loaded() override;
  void ChangeScale(Integer AM, Integer AD) override;

protected:
  ~TZvButton() override = default;

  void Paint() override;
  void TextChanged() override;
  void FontChanged() override;

private:
  bool FAutoSize = true;
  TAlignment FGroupeAlignement = TAlignment::taRightJustify;
  Integer FGroupeAlignementIndex = -1;
  TSize FTailleTexte;
};

// A panel that looks like an edit: its caption is the value shown, in the bold library font, left-aligned
// by default, and the in-place entries open over its text. Its height is the standard height, 20 pixels at
// 96 DPI.
class TZvPanelEdit : public TComposantImplemente<TCustomPanel, IControleFacadeEdition> {
  NORVIK_CLASSE(TZvPanelEdit, TCustomPanel);

  explicit TZvPanelEdit(TComponent* AOwner);

  // The line of "0" high, centred, 3 pixels inside each side.
  QRect GetRectTexte(Integer AGenre) override;

protected:
  ~TZvPanelEdit() override = default;

  void Paint() override;
  void ChangeScale(Integer AM, Integer AD) override;
};

class TZvTrackBar : public TTrackBar {
  NORVIK_CLASSE(TZvTrackBar, TTrackBar);

  explicit TZvTrackBar(TComponent* AOwner);

protected:
  ~TZvTrackBar() override = default;

  TColor CouleurCanal() const override;
  TColor CouleurCurseur() const override;
};
