#pragma once
// The factory of the advanced spelling dialog that the component services hand out: it runs one dialog at a
// time and lets the caller swap the open dialog's text.

#include "fenetres/fenetres/orthographe/I_SpellRichEditDialog.h"

#include "noyau/modele/ObjetInterfacable.h"

class TInstanciateurRichEditDialog final : public TImplemente<TObjetInterfacable, IInstanciateurSpellRichEditDialog> {
  NORVIK_CLASSE(TInstanciateurRichEditDialog, TObjetInterfacable);

  TInstanciateurRichEditDialog() : TImplemente(true) {}

  bool Executer(TControl* AControl, Integer AMaxLength, const TRect& ARect, Byte APlacementH, Byte APlacementV,
                const String& ATexte, String& ATexteCorrige, TOnCountCharProc AOnCountChar,
                TOnValidationProc AOnValidation, TNotifyEvent AOnErreur, bool AVisibleDesLeDebut) override;
  bool EchangerTexte(const String& ANouveau, String& AAncien) override;

private:
  IRef<ISpellRichEditDialog> FDialogue;
};
