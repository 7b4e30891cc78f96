/*
 * Runs the spelling dialog modally and hands its text back only when the form closes with mrOk.
 * While the form is open, FDialogue holds a thin adapter over its editor, through which
 * EchangerTexte reads and replaces the text. Outside that time the field is null and an exchange
 * is refused.
 */
#include "fenetres/fenetres/orthographe/InstanciateurSpellRichEditDialog.h"

#include "fenetres/fenetres/orthographe/FicheCP_SpellRichEdit.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"

#include "plateforme/ALaSortie.h"
#include "vcl/formes/Application.h"

namespace {

// The open dialog as its factory hands it.
class TDialogueSpellRichEdit final : public TImplemente<TObjetInterfacable, ISpellRichEditDialog> {
  NORVIK_CLASSE(TDialogueSpellRichEdit, TObjetInterfacable);

  // Keeps a plain reference and owns nothing, so the form has to outlive the adapter.
  explicit TDialogueSpellRichEdit(TFormSpellRichEdit& AFiche) : TImplemente(true), FFiche(AFiche) {}

  void SetTexte(const String& ATexte) override { FFiche.GetEditeur()->SetTexteSaisi(ATexte); }
  void GetTexte(String& ATexte) override { ATexte = FFiche.GetEditeur()->GetTexteTronque(); }
  bool EstModifie() override { return FFiche.GetEditeur()->EstModifie(); }
  void SetLongueurMaxSouple(Integer ALongueur) override { FFiche.GetEditeur()->SetLongueurMaxSouple(ALongueur); }

private:
  TFormSpellRichEdit& FFiche;
};

// The search starts at the control itself, so a form passed in is its own answer; a null control
// gives the main form.
TCustomForm* FicheParente(TControl* AControl) {
  for (TControl* Controle = AControl; Controle; Controle = Controle->GetParent())
    if (auto* const Fiche = dynamic_cast<TCustomForm*>(Controle)) return Fiche;
  return Application().GetMainForm();
}

}  // namespace

bool TInstanciateurRichEditDialog::Executer(TControl* AControl, Integer AMaxLength, const TRect& ARect,
                                            Byte APlacementH, Byte APlacementV, const String& ATexte,
                                            String& ATexteCorrige, TOnCountCharProc AOnCountChar,
                                            TOnValidationProc AOnValidation, TNotifyEvent AOnErreur,
                                            bool AVisibleDesLeDebut) {
  // Emptied first, so a cancelled dialog leaves no old text with the caller.
  ATexteCorrige.clear();
  const TPossede<TFormSpellRichEdit> Fiche(new TFormSpellRichEdit(
      FicheParente(AControl), {ARect, APlacementH, APlacementV, ATexte, AMaxLength, std::move(AOnCountChar),
                               std::move(AOnValidation), std::move(AOnErreur), AVisibleDesLeDebut}));
  FDialogue = IRef<ISpellRichEditDialog>(Creer<TDialogueSpellRichEdit>(*Fiche));
  // Declared after Fiche and so destroyed before it: the adapter is let go while its form still
  // exists.
  const TALaSortie Oublier([this] { FDialogue = nullptr; });
  if (Fiche->ShowModal() != mrOk) return false;
  FDialogue->GetTexte(ATexteCorrige);
  return true;
}

bool TInstanciateurRichEditDialog::EchangerTexte(const String& ANouveau, String& AAncien) {
  if (!FDialogue) return false;
  FDialogue->GetTexte(AAncien);
  FDialogue->SetTexte(ANouveau);
  return true;
}
