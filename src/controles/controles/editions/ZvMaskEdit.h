#pragma once
// The skinned masked edit: the side zone, error tip, tracking, triple click and Enter of the skinned edits
// over the masked edit. A mask that is not filled shows its error in the tip; with a mask handler, the handler
// decides: the error shows unless it takes the text. Main thread only.

#include "controles/controles/editions/ZvCustomEdit.h"

#include "vcl/controles/Mask.h"

class TZvCustomMaskEdit : public TCustomMaskEdit {
  NORVIK_CLASSE(TZvCustomMaskEdit, TCustomMaskEdit);

  // Called by the mask check, filled mask or not: leaving AHandled false shows the edit's own error.
  using TControleMasqueEvent = std::function<void(TObject* ASender, bool& AHandled)>;

  explicit TZvCustomMaskEdit(TComponent* AOwner);

  void SetGlypheLateral(const String& AGlyphe, TColor ACouleur) { FAccessoires.SetGlypheLateral(AGlyphe, ACouleur); }
  void SupprimerZoneLaterale() { FAccessoires.SupprimerZoneLaterale(); }
  bool AZoneLaterale() const { return FAccessoires.AZoneLaterale(); }
  TRect GetRectZoneLaterale() const { return FAccessoires.GetRectZoneLaterale(); }
  // The width that shows ATexte whole in the edit's font, with the border and side zone laid out at the
  // current width (any width that holds the side zone).
  Integer GetLargeurPourTexte(const String& ATexte) const;
  bool AFocus() const { return FAccessoires.AFocus(); }
  TInfoTipWindow* GetInfoBulle() const { return FAccessoires.GetInfoBulle(); }

  virtual void AfficherTexteErreur(const String& ATexte);

  TModalResultProc OnModalResult;
  TNotifyEvent OnButtonDown;
  TNotifyEvent OnButtonUp;
  TValidateEvent FSurValidation;
  TControleMasqueEvent FSurControleMasque;

  void KeyDown(Word& AKey, TShiftState AShift) override;

protected:
  ~TZvCustomMaskEdit() override = default;

  virtual void SurAppuiZoneLaterale();
  virtual void SurRelachementZoneLaterale();
  virtual bool AfficherZoneLaterale() { return true; }

  void ValidateEdit() override;
  void ValidateError() override;
  void DoExit() override;
  void Resize() override;
  void FontChanged() override;
  void ChangeScale(Integer AM, Integer AD) override;
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  void AppliquerHauteur();

  TAccessoiresEdit FAccessoires;
};

class TZvEditMask : public TZvCustomMaskEdit {
  NORVIK_CLASSE(TZvEditMask, TZvCustomMaskEdit);

  using TZvCustomMaskEdit::TZvCustomMaskEdit;

protected:
  ~TZvEditMask() override = default;
};
