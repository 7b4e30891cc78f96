#pragma once
// The VCL's panels: a container that paints its bevels, its border and its caption through its canvas, the
// controls inside aligned within the bevels, the border width and the padding; the flow panel, which lays
// its controls out one after the other in rows or columns; the grid panel, which puts each in a cell of a
// grid of absolute, automatic and proportional columns and rows. Main thread only.

#include "vcl/controles/Controls.h"

enum class TBevelCut : Byte { bvNone, bvLowered, bvRaised, bvSpace };
enum class TBorderStyle : Byte { bsNone, bsSingle };

// Outer bevel raised, caption centred both ways and shown, the parent's background under it.
class TCustomPanel : public TCustomControl {
  NORVIK_CLASSE(TCustomPanel, TCustomControl);

  explicit TCustomPanel(TComponent* AOwner);

  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment AValeur);
  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut AValeur);
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut AValeur);
  Integer GetBevelWidth() const { return FBevelWidth; }
  // At least 1.
  void SetBevelWidth(Integer AValeur);
  // The band between the two bevels, in the panel's colour.
  Integer GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer AValeur);
  // bsSingle: a one-pixel frame around the panel, outside the client area.
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle AValeur);
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool AValeur);
  // True: nothing is filled and the parent shows through; false: the panel fills itself with its colour.
  bool GetParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool AValeur);

  // Inside the border style's frame.
  TRect ClientRect() const override;
  // The client rectangle less the bevels and the border width: where the controls and the caption go.
  TRect RectInterieur() const;

protected:
  ~TCustomPanel() override = default;

  void Paint() override;
  void AlignControls(TRect& ARect) override;
  void TextChanged() override;
  // Takes the bevels and the border width off ARect.
  void RetirerBords(TRect& ARect) const;
  void Modifier();

private:
  // The width of the bevels and of the border width together.
  Integer LargeurBords() const;

  TAlignment FAlignment = TAlignment::taCenter;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  Integer FBevelWidth = 1;
  Integer FBorderWidth = 0;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  bool FShowCaption = true;
  bool FParentBackground = true;
};

class TPanel : public TCustomPanel {
  NORVIK_CLASSE(TPanel, TCustomPanel);
  using TCustomPanel::TCustomPanel;

protected:
  ~TPanel() override = default;
};

// The order in which a flow panel lays its controls out: rows left to right from the top, and the mirrors.
enum class TFlowStyle : Byte {
  fsLeftRightTopBottom,
  fsRightLeftTopBottom,
  fsLeftRightBottomTop,
  fsRightLeftBottomTop,
  fsTopBottomLeftRight,
  fsBottomTopLeftRight,
  fsTopBottomRightLeft,
  fsBottomTopRightLeft
};

// The visible controls in their order, each with its margins when it aligns with them; with AutoWrap a
// control that would pass the edge starts a new row (or column), unless it is the first of its row.
class TCustomFlowPanel : public TCustomPanel {
  NORVIK_CLASSE(TCustomFlowPanel, TCustomPanel);

  using TCustomPanel::TCustomPanel;

  TFlowStyle GetFlowStyle() const { return FFlowStyle; }
  void SetFlowStyle(TFlowStyle AValeur);
  bool GetAutoWrap() const { return FAutoWrap; }
  void SetAutoWrap(bool AValeur);

protected:
  ~TCustomFlowPanel() override = default;
  void AlignControls(TRect& ARect) override;

private:
  TFlowStyle FFlowStyle = TFlowStyle::fsLeftRightTopBottom;
  bool FAutoWrap = true;
};

enum class TSizeStyle : Byte { ssAbsolute, ssPercent, ssAuto };

// A column or a row: pixels, a share of what the others leave, or the size of its widest control.
struct TCellItem {
  TSizeStyle SizeStyle = TSizeStyle::ssPercent;
  double Value = 50;
};

struct TControlItem {
  TControl* Control = nullptr;
  Integer Column = 0;
  Integer Row = 0;
  Integer ColumnSpan = 1;
  Integer RowSpan = 1;
};

// Two columns and two rows of 50 %. A control that gets the panel as parent takes the first free cell, row
// by row; a full grid gains a row like its last one. In its cell (its spans included) a control aligned to
// the client fills it, another follows its anchors: both of an axis stretch it, one keeps it against that
// side, none centres it.
class TCustomGridPanel : public TCustomPanel {
  NORVIK_CLASSE(TCustomGridPanel, TCustomPanel);

  explicit TCustomGridPanel(TComponent* AOwner);

  const std::vector<TCellItem>& GetColumns() const { return FColumns; }
  void SetColumns(std::vector<TCellItem> AColumns);
  const std::vector<TCellItem>& GetRows() const { return FRows; }
  void SetRows(std::vector<TCellItem> ARows);
  // Moves AControl (a control of the panel) to that cell.
  void SetControlCell(TControl* AControl, Integer AColumn, Integer ARow, Integer AColumnSpan = 1, Integer ARowSpan = 1);
  // The items of the panel's controls; nullptr for a control that is not one.
  const TControlItem* ItemDe(const TControl* AControl);
  const std::vector<TControlItem>& ControlItems();
  // The sizes the last layout gave; 0 before it.
  Integer ColumnSize(Integer AColumn) const { return Taille(FTaillesColonnes, AColumn); }
  Integer RowSize(Integer ARow) const { return Taille(FTaillesLignes, ARow); }
  // The cell's rectangle, in client coordinates.
  TRect CellRect(Integer AColumn, Integer ARow) const;

protected:
  ~TCustomGridPanel() override = default;
  void AlignControls(TRect& ARect) override;

private:
  // The items follow the controls: new ones take a free cell, those of controls gone are dropped.
  void SynchroniserItems();
  bool CelluleLibre(Integer AColumn, Integer ARow) const;
  static Integer Taille(const std::vector<Integer>& ATailles, Integer AIndex) {
    return AIndex >= 0 && AIndex < Integer(ATailles.size()) ? ATailles[std::size_t(AIndex)] : 0;
  }
  std::vector<Integer> Tailles(const std::vector<TCellItem>& AItems, Integer ADisponible, bool AColonnes) const;

  std::vector<TCellItem> FColumns{{}, {}};
  std::vector<TCellItem> FRows{{}, {}};
  std::vector<TControlItem> FItems;
  std::vector<Integer> FTaillesColonnes;
  std::vector<Integer> FTaillesLignes;
  TPoint FOrigine;
};
