/*
 * Builds a modal text-entry window and runs it for the two SaisirMemo functions. The constructor
 * lays out the title line, the text, the help line and the button bar, and wires the Return key.
 * SaisirMemo then sets the options and the text, shows the window and copies the text back only
 * when it was validated. FormShow chooses the first focus, and Resize recomputes the smallest size
 * that the window accepts from its current layout.
 */
#include "dialogues/dialogues/FicheMemo.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "fenetres/fenetres/orthographe/ZvSpellRichEdit.h"
#include "graphisme/fondation/AdaptationDPI.h"

#include "vcl/formes/Application.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"

#include <algorithm>

namespace {

// As designed at 96 DPI.
constexpr Integer LargeurClient = 480;
constexpr Integer HauteurClient = 260;
constexpr Integer HauteurMinMemo = 60;
constexpr Integer HauteurBarre = 30;
constexpr Integer LargeurBouton = 80;

}  // namespace

TFicheMemo::TFicheMemo(TComponent* AOwner)
    : TZvSkinForm(AOwner, NumeroSkinParDefaut),
      FPanelBas(new TZvSkinPanel(this)),
      FPanelMilieu(new TZvSkinPanel(this)),
      FLabelRetourALaLigne(new TZvLabel(this)),
      FPanelTitreEtMemo(new TZvSkinPanel(this)),
      FPanelTitre(new TZvSkinPanel(this)),
      FLabelMemo(new TZvLabel(this)),
      FBtnAnnule(new TZvButton(this)),
      FBtnValider(new TZvButton(this)),
      FMemoTexte(new TZvSpellRichEdit(this)) {
  SetName(u"FicheMemo"_s);
  SetCaption(FicheMemo_RS_Titre.Chaine());
  SetPosition(TPosition::poMainFormCenter);
  TCustomForm::SetBounds(Left(), Top(), AdapterDPIEcran(LargeurClient), AdapterDPIEcran(HauteurClient));

  FPanelBas->SetParent(this);
  FPanelBas->SetAlign(TAlign::alBottom);
  FPanelBas->SetHeight(AdapterDPIEcran(HauteurBarre));
  FPanelMilieu->SetParent(this);
  FPanelMilieu->SetAlign(TAlign::alBottom);
  FLabelRetourALaLigne->SetParent(FPanelMilieu);
  FLabelRetourALaLigne->SetAlign(TAlign::alClient);
  FLabelRetourALaLigne->SetWordWrap(true);
  // Works on a copy of the label's own font, so that only the style changes and the face and size
  // stay.
  TFont Italique;
  Italique.Assign(FLabelRetourALaLigne->Font());
  Italique.SetStyle({TFontStyle::fsItalic});
  FLabelRetourALaLigne->SetFont(Italique);
  FPanelTitreEtMemo->SetParent(this);
  FPanelTitreEtMemo->SetAlign(TAlign::alClient);
  FPanelTitre->SetParent(FPanelTitreEtMemo);
  FPanelTitre->SetAlign(TAlign::alTop);
  FLabelMemo->SetParent(FPanelTitre);
  FLabelMemo->SetAlign(TAlign::alClient);
  FLabelMemo->SetCaption(FicheMemo_RS_Libelle.Chaine());
  FPanelTitre->SetHeight(FLabelMemo->Height() + AdapterDPIEcran(6));
  FMemoTexte->SetParent(FPanelTitreEtMemo);
  FMemoTexte->SetAlign(TAlign::alClient);
  FMemoTexte->SetAlignWithMargins(true);

  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnAnnule, FBtnValider}) {
    Bouton->SetParent(FPanelBas);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FBtnValider->SetCaption(FicheMemo_RS_Valider.Chaine());
  FBtnValider->SetModalResult(mrOk);
  // Not the default button, so that Return reaches the text, whose OnKeyDown decides between
  // validating and breaking the line.
  FBtnValider->SetDefault(false);
  FBtnAnnule->SetCaption(FicheMemo_RS_Annuler.Chaine());
  FBtnAnnule->SetModalResult(mrCancel);
  FBtnAnnule->SetCancel(true);
  FLabelRetourALaLigne->SetCaption(FicheMemo_RS_RetourALaLigne.Chaine());

  // Return validates only for a text that is not multi-line, and without Shift. The key is zeroed
  // before the test of the button, so Return is swallowed even when the text is read-only and
  // "Valider" is off.
  FMemoTexte->OnKeyDown = [this](TObject*, Word& AKey, TShiftState AShift) {
    if (AKey != VK_RETURN || FMultiLignes || AShift.Contient(TShiftStateItem::ssShift)) return;
    AKey = 0;
    if (FBtnValider->GetEnabled()) FBtnValider->Click();
  };
  OnShow = [this](TObject*) { FormShow(); };
}

// An empty caption hides the title line. A read-only text gives the focus to "Annuler", since
// SaisirMemo disables "Valider" in that case.
void TFicheMemo::FormShow() {
  FPanelTitre->SetVisible(!FLabelMemo->GetCaption().isEmpty());
  if (FMemoTexte->GetReadOnly())
    DonnerFocusSiPossible(FBtnAnnule);
  else
    DonnerFocusSiPossible(FMemoTexte);
}

void TFicheMemo::Resize() {
  TZvSkinForm::Resize();
  // Applying the limits resizes the form again: once is enough.
  if (FEnRedimensionnement) return;
  FEnRedimensionnement = true;
  // Clears the flag on every way out, an exception included; left set, it would stop all later
  // computing of the limits.
  const TALaSortie Fin([this] { FEnRedimensionnement = false; });
  FPanelTitre->SetVisible(!FLabelMemo->GetCaption().isEmpty());
  // The text keeps at least 60 pixels, the help line, when it shows, its whole width.
  TSizeConstraints Contraintes = Constraints();
  // The height of all but the text, plus the text's minimum. At 96 DPI, a window 260 high whose
  // text takes 150 gets 260 - 150 + 60 = 170.
  Contraintes.MinHeight = Height() - FMemoTexte->Height() + AdapterDPIEcran(HauteurMinMemo);
  // With the panel hidden, MinWidth keeps the value read from the current constraints.
  if (FPanelMilieu->GetVisible()) {
    TRect Naturel;
    FLabelRetourALaLigne->CalculerRect(Naturel, 0, true);
    Contraintes.MinWidth = Naturel.Width() + Width() - FPanelMilieu->ClientWidth();
  }
  if (Contraintes.MinHeight != Constraints().MinHeight || Contraintes.MinWidth != Constraints().MinWidth)
    SetConstraints(Contraintes);
}

// The window lives only for this call. When it is not validated, ATexte and AModifie are left as
// the caller gave them.
bool SaisirMemo(const String& ACaption, const String& ALibelle, Integer ALongueurMax, String& ATexte, bool& AModifie,
                bool AEditable, const String& AAide, bool AMultiLignes) {
  const TPossede<TFicheMemo> Fiche(new TFicheMemo(Application().GetMainForm()));
  Fiche->SetMultiLignes(AMultiLignes);
  // Multi-line, Return breaks the line as Shift+Return does.
  Fiche->MemoTexte().SetWantReturns(AMultiLignes);
  Fiche->MemoTexte().SetReadOnly(!AEditable);
  Fiche->BtnValider().SetEnabled(AEditable);
  Fiche->SetCaption(ACaption);
  Fiche->LabelMemo().SetCaption(ALibelle);
  Fiche->MemoTexte().AffecterTexte(ATexte);
  Fiche->MemoTexte().SetMaxLength(ALongueurMax);
  // Puts the caret after the existing text, so that typing continues it.
  Fiche->MemoTexte().SetSelStart(Fiche->MemoTexte().GetTextLength());
  String Aide = AAide;
  if (!AMultiLignes) Aide += (Aide.isEmpty() ? String() : u"\n"_s) + FicheMemo_RS_RetourALaLigne.Chaine();
  Fiche->LabelRetourALaLigne().SetCaption(Aide);
  Fiche->PanelMilieu().SetVisible(false);
  if (Fiche->ShowModal() != mrOk) return false;
  const String Texte = Fiche->MemoTexte().GetTexteSaisi();
  // Compared before ATexte is overwritten, as it still holds the text given.
  AModifie = Texte != ATexte;
  ATexte = Texte;
  return true;
}

// For callers that do not need to know whether the text changed: the flag is computed and dropped.
bool SaisirMemo(const String& ACaption, const String& ALibelle, Integer ALongueurMax, String& ATexte, bool AEditable,
                const String& AAide, bool AMultiLignes) {
  bool Modifie = false;
  return SaisirMemo(ACaption, ALibelle, ALongueurMax, ATexte, Modifie, AEditable, AAide, AMultiLignes);
}
