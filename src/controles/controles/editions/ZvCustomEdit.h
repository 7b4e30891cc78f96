#pragma once
// The skinned edit that every form uses instead of the platform's: the bold library font at the standard
// height, theme colours by state, a grey complementary text inside the empty edit, a side zone (glyph or
// picture) that reports its press and release, the error tip through which refused input is reported, the
// behaviour of Enter, the triple click and the read-only and paste-limit messages. The numeric, telephone
// and password edits derive from it. Main thread only.

#include "controles/controles/editions/AccessoiresEdit.h"
#include "graphisme/dessin/ZvDrawText.h"

#include "vcl/formes/Forms.h"

using TModalResultProc = std::function<void(TObject* ASender, TModalResult& AModalResult)>;
using TValidateEvent = std::function<void(TObject* ASender, bool& AValid, String& AErrorMsg)>;
// The side zone's press and release; the two values are passed through untouched.
using TEvenementZoneLaterale = std::function<void(TObject* ASender, Int64 AParam1, Int64 AParam2)>;

class TZvCustomEdit : public TCustomEdit {
  NORVIK_CLASSE(TZvCustomEdit, TCustomEdit);

  explicit TZvCustomEdit(TComponent* AOwner);

  const String& GetTexteComplementaire() const { return FTexteComplementaire; }
  void SetTexteComplementaire(const String& ATexte);
  // Once only: read-only, no border, the light background, 3 pixels lower.
  void TransformerEnLibelle();
  bool GetEnLibelle() const { return FEnLibelle; }

  void SetGlypheLateral(const String& AGlyphe, TColor ACouleur);
  void SupprimerZoneLaterale();
  bool AZoneLaterale() const { return FAccessoires.AZoneLaterale(); }
  TRect GetRectZoneLaterale() const { return FAccessoires.GetRectZoneLaterale(); }
  // Where the text shows: inside the border, left of the side zone.
  TRect GetZoneTexte() const { return FAccessoires.ZoneClient(); }
  TColor GetCouleurCadre() const { return FAccessoires.GetCouleurCadre(); }
  void SetCouleurCadre(TColor AValeur) { FAccessoires.SetCouleurCadre(AValeur); }

  // Escape, Enter or Tab.
  static bool EstToucheValidation(QChar AKey);
  // The colour follows: the disabled background while read-only.
  void SetReadOnly(bool AValeur) override;
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  bool AFocus() const { return FAccessoires.AFocus(); }
  // The error tip, nullptr while hidden.
  TInfoTipWindow* GetInfoBulle() const { return FAccessoires.GetInfoBulle(); }

  // Shows a text in the error tip, or hides the tip when the text is empty after trimming.
  virtual void AfficherTexteErreur(const String& ATexte);

  TModalResultProc OnModalResult;
  TEvenementZoneLaterale FSurAppuiLateral;
  TEvenementZoneLaterale FSurRelachementLateral;
  TNotifyEvent FSurPerteFocus;
  TValidateEvent FSurValidation;

  void KeyDown(Word& AKey, TShiftState AShift) override;
  void KeyPress(QChar& AKey) override;

protected:
  ~TZvCustomEdit() override = default;

  // Typing errors found by a descendant; nothing here.
  virtual void SignalerErreursSaisie(TInputErrors AErreurs);
  virtual void SurAppuiZoneLaterale(Int64 AParam1 = 0, Int64 AParam2 = 0);
  virtual void SurRelachementZoneLaterale(Int64 AParam1 = 0, Int64 AParam2 = 0);
  // Whether the side zone shows its glyph or picture now.
  virtual bool AfficherZoneLaterale() { return true; }
  // The side picture; the numeric edits draw their unit into it.
  void SetImageLaterale(const QImage& AImage) { FAccessoires.SetImageLaterale(AImage); }
  void SetMargeGauche(Integer AValeur) { FAccessoires.SetMargeGauche(AValeur); }
  // Repaints the border and the side zone.
  void RedessinerCadre() { update(); }
  TAccessoiresEdit& Accessoires() { return FAccessoires; }

  void DoExit() override;
  void Resize() override;
  void FontChanged() override;
  void EnabledChanged() override;
  void ColorChanged() override;
  void ChangeScale(Integer AM, Integer AD) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void paintEvent(QPaintEvent* AEvenement) override;

private:
  void AppliquerCouleur();
  void AppliquerHauteur();
  // Paints the grey text over the empty line editor.
  void PeindreTexteComplementaire();
  // The message when a paste would pass MaxLength; empty otherwise.
  String MessageCollage() const;

  TAccessoiresEdit FAccessoires;
  String FTexteComplementaire;
  TAlignment FAlignment = TAlignment::taLeftJustify;
  bool FEnLibelle = false;
};

class TZvEdit : public TZvCustomEdit {
  NORVIK_CLASSE(TZvEdit, TZvCustomEdit);

  using TZvCustomEdit::TZvCustomEdit;

protected:
  ~TZvEdit() override = default;
};
