#pragma once
// A list of suggestions that pops up under an edit without taking the focus: a tool window with a thin
// border, above its owner's window. Clicking it leaves the focus where it was; it hides when its owner's
// window loses activation. Return in it or a double click chooses the selected suggestion (Valider), once
// the key or click has been handled. Main thread only.

#include "vcl/controles/StdCtrls.h"

class TSuggestListBox : public TCustomListBox {
  NORVIK_CLASSE(TSuggestListBox, TCustomListBox);

  // The private message that runs Valider.
  static constexpr Cardinal MessageValider = 0x2400;

  explicit TSuggestListBox(TComponent* AOwner);

  // Shows the window without activating it.
  void Afficher();
  void Masquer();
  // Chooses the selected suggestion.
  virtual void Valider() = 0;

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void DblClick() override;

protected:
  ~TSuggestListBox() override = default;

  void MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
  QWidget* FFenetreProprietaire = nullptr;
};
