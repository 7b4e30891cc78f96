#pragma once
// The drawn controls with a two-state value: the check box and the radio button on their common base, and
// the toggle switch with an optional text on each side. Boxes, dots and capsules are anti-aliased. Each paint
// draws straight on the host's canvas; nothing is allocated per paint. Main thread only.

#include "controles/controlesdessines/ZvDrawControls.h"

class TDrawCBRB : public TDrawControl {
  NORVIK_CLASSE(TDrawCBRB, TDrawControl);
  using TDrawControl::TDrawControl;

  bool GetCoche() const { return FCoche; }
  // Stores the value without redrawing.
  virtual void SetCoche(bool AValeur) { FCoche = AValeur; }
  TFontStyles GetStylePolice() const { return FStylePolice; }
  void SetStylePolice(TFontStyles AStyle);

  void Recalculer() override;
  // h alone, or 2h plus the caption's width.
  Integer GetLargeurNaturelle() override;
  // The box, then the caption a third of a character after it. A hot repaint without a hover background
  // leaves the caption already drawn as it is.
  void Dessiner() override;
  // Draws the box in ARect.
  virtual void DessinerCase(const TRect& ARect, const TCheckDrawState& AEtat) = 0;

protected:
  ~TDrawCBRB() override = default;

private:
  bool FCoche = false;
  TFontStyles FStylePolice;
};

class TDrawCheckbox : public TDrawCBRB {
  NORVIK_CLASSE(TDrawCheckbox, TDrawCBRB);
  using TDrawCBRB::TDrawCBRB;

  Integer GetHauteur() override;
  void DessinerCase(const TRect& ARect, const TCheckDrawState& AEtat) override;
  // Toggles the value, then the click handler.
  void Cliquer() override;

protected:
  ~TDrawCheckbox() override = default;
};

class TDrawRadioButton : public TDrawCBRB {
  NORVIK_CLASSE(TDrawRadioButton, TDrawCBRB);
  using TDrawCBRB::TDrawCBRB;

  Integer GetHauteur() override;
  void DessinerCase(const TRect& ARect, const TCheckDrawState& AEtat) override;
  // With a change handler, the handler instead of a redraw: the host unchecks the rest of the group there.
  void SetCoche(bool AValeur) override;
  Integer GetGroupe() const { return FGroupe; }
  // Sets the value again, so that the change handler or a redraw follows.
  void SetGroupe(Integer AValeur);
  void SetSurChangement(TNotifyEvent AGestionnaire) { FSurChangement = std::move(AGestionnaire); }
  // Checks the button, then the click handler; a click never unchecks it.
  void Cliquer() override;

protected:
  ~TDrawRadioButton() override = default;

private:
  TNotifyEvent FSurChangement;
  Integer FGroupe = 0;
};

class TDrawToggleSwitch : public TDrawControl {
  NORVIK_CLASSE(TDrawToggleSwitch, TDrawControl);
  using TDrawControl::TDrawControl;

  bool GetCoche() const { return FCoche; }
  // Stores the value and redraws at once: nothing is animated.
  void SetCoche(bool AValeur);
  const String& GetTexteGauche() const { return FTexteGauche; }
  const String& GetTexteDroite() const { return FTexteDroite; }
  // Either may be empty.
  void SetTextes(const String& ATexteGauche, const String& ATexteDroite);
  const TRect& GetRectTexteGauche() const { return FRectTexteGauche; }
  const TRect& GetRectTexteDroite() const { return FRectTexteDroite; }

  Integer GetHauteur() override;
  // Measures both side texts in the normal style and in bold.
  void Recalculer() override;
  // 2h, plus each side text as it shows in the current position and h ÷ 2.
  Integer GetLargeurNaturelle() override;
  // The left text in bold while off, the switch, the right text in bold while on. Without room for the
  // switch, nothing after the left text.
  void Dessiner() override;
  void Cliquer() override;
  // The hint, else a side text cut in its rectangle when the point is over it.
  String GetTexteHint(Integer AX, Integer AY) override;

protected:
  ~TDrawToggleSwitch() override = default;

private:
  bool FCoche = false;
  TRect FRectTexteGauche;
  TRect FRectTexteDroite;
  TSize FTailleGauche;
  TSize FTailleDroite;
  TSize FTailleGaucheGras;
  TSize FTailleDroiteGras;
  String FTexteGauche;
  String FTexteDroite;
};
