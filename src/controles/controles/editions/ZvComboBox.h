#pragma once
// The skinned combo box: a drop-down list by default, the bold library font at the standard height, a grey
// default text while no item is selected, a drop-down as wide as its longest item (within two thirds of the
// monitor) and owner-draw events for the items and the closed box. Main thread only.

#include "controles/controles/editions/ZvCustomEdit.h"

using TZvDrawItem = std::function<void(TWinControl* AControl, TCanvas& ACnvs, Integer AIndex, Integer AItemWidth,
                                       Integer AItemHeight, const TRect& ATxtRect, TOwnerDrawState AState)>;
using TZvCalcItemWidth = std::function<Integer(TWinControl* AControl, TCanvas& ACnvs, Integer AIndex)>;

class TZvCustomComboBox : public TCustomComboBox {
  NORVIK_CLASSE(TZvCustomComboBox, TCustomComboBox);

  explicit TZvCustomComboBox(TComponent* AOwner);

  // The width of the drop-down list: the widest item (measured items above two thirds of the monitor stop
  // the measure at that cap), plus the scroll bar and 10 pixels.
  Integer AjusterLargeurListe();
  // Selects the first item equal to ATexte; its index, or -1.
  Integer SelectionnerTexte(const String& ATexte);
  const String& GetDefaultText() const { return FDefaultText; }
  void SetDefaultText(const String& AValeur);
  // The default text shows now.
  bool DefaultTextVisible() const;

  TZvDrawItem OnComboBoxDrawItem;
  TZvDrawItem OnClosedBoxDrawItem;
  TZvCalcItemWidth OnCalcItemWidth;
  TValidateEvent FSurValidation;

protected:
  ~TZvCustomComboBox() override = default;

  void AdjustDropDown() override;
  void ItemsChanged() override;
  void DrawItem(TCanvas& ACanvas, Integer AIndex, const TRect& ARect, TOwnerDrawState AState) override;
  void DoExit() override;
  void ChangeScale(Integer AM, Integer AD) override;
  bool HintShow(THintInfo& AHintInfo) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  void AppliquerHauteur();
  void PeindreDefaultText();

  Integer FHauteurBase = 20;
  bool FLargeurListeARecalculer = true;
  String FDefaultText;
  TRect FRectDernierElement;
};

class TZvComboBox : public TZvCustomComboBox {
  NORVIK_CLASSE(TZvComboBox, TZvCustomComboBox);

  using TZvCustomComboBox::TZvCustomComboBox;

protected:
  ~TZvComboBox() override = default;
};
