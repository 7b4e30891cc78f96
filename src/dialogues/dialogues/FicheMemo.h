#pragma once
// The window in which a text of several lines is typed or read, checked by the spell checker: a caption
// line, the text, a help line and "Valider" / "Annuler". Unless the text is multi-line by nature, Return
// validates and Shift+Return breaks the line. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource FicheMemo_RS_Titre{u"Mémo", u"FicheMemo_RS_Titre"};
inline constexpr TChaineRessource FicheMemo_RS_Libelle{u"Mémo :", u"FicheMemo_RS_Libelle"};
inline constexpr TChaineRessource FicheMemo_RS_Valider{u"Valider", u"FicheMemo_RS_Valider"};
inline constexpr TChaineRessource FicheMemo_RS_Annuler{u"Annuler", u"FicheMemo_RS_Annuler"};
inline constexpr TChaineRessource FicheMemo_RS_RetourALaLigne{u"Pour insérer un retour à la ligne taper Maj. + Entrée",
                                                              u"FicheMemo_RS_RetourALaLigne"};

class TZvButton;
class TZvCustomSkinPanel;
class TZvLabel;
class TZvSpellRichEdit;

class TFicheMemo final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheMemo, TZvSkinForm);

  explicit TFicheMemo(TComponent* AOwner);

  bool GetMultiLignes() const { return FMultiLignes; }
  void SetMultiLignes(bool AValeur) { FMultiLignes = AValeur; }

  TZvCustomSkinPanel& PanelMilieu() { return *FPanelMilieu; }
  TZvLabel& LabelRetourALaLigne() { return *FLabelRetourALaLigne; }
  TZvCustomSkinPanel& PanelTitre() { return *FPanelTitre; }
  TZvLabel& LabelMemo() { return *FLabelMemo; }
  TZvButton& BtnAnnule() { return *FBtnAnnule; }
  TZvButton& BtnValider() { return *FBtnValider; }
  TZvSpellRichEdit& MemoTexte() { return *FMemoTexte; }

protected:
  ~TFicheMemo() override = default;
  void Resize() override;

private:
  void FormShow();

  TZvCustomSkinPanel* FPanelBas;
  TZvCustomSkinPanel* FPanelMilieu;
  TZvLabel* FLabelRetourALaLigne;
  TZvCustomSkinPanel* FPanelTitreEtMemo;
  TZvCustomSkinPanel* FPanelTitre;
  TZvLabel* FLabelMemo;
  TZvButton* FBtnAnnule;
  TZvButton* FBtnValider;
  TZvSpellRichEdit* FMemoTexte;
  bool FMultiLignes = false;
  bool FEnRedimensionnement = false;
};

// The text typed in the window; true when validated, ATexte then holding the text and AModifie whether it
// differs from the text given. Not editable, the text is only shown and "Valider" is off.
bool SaisirMemo(const String& ACaption, const String& ALibelle, Integer ALongueurMax, String& ATexte, bool& AModifie,
                bool AEditable, const String& AAide, bool AMultiLignes);
bool SaisirMemo(const String& ACaption, const String& ALibelle, Integer ALongueurMax, String& ATexte, bool AEditable,
                const String& AAide, bool AMultiLignes);
