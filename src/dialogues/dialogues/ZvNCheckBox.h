#pragma once
// The message dialogs whose texts are laid out as HTML: up to four texts (a message title, a message, a
// question title and a question), then check boxes, radio buttons and choice buttons that the caller adds
// by name, an optional check box at the bottom and the dialog's button row. A general dialog box, a
// confirmation and an information carry them; their variants with a delay close by themselves when it runs
// out, answering 0 since no button was chosen. Main thread only.

#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvFrame.h"
#include "fenetres/fenetres/ZvMessages.h"

#include "noyau/modele/NonCompte.h"
#include "plateforme/Interface.h"

#include <array>
#include <utility>
#include <vector>

class TTimer;
class TZvCheckBox;
class TZvCustomSkinPanel;
class TZvHTMLViewer;

struct INCheckBoxable : IInterface {
  static constexpr TGUID IID = TGUID::De("{AD9A1CDA-A97F-4F4F-8E42-B47B917A2C1F}");

  virtual String GetTexteMessage() = 0;
  virtual String GetTexteQuestion() = 0;
  virtual String GetTexteCheckBoxBas() = 0;
  virtual String GetTitreMessage() = 0;
  virtual String GetTitreQuestion() = 0;
  // The texts are stored trimmed; a change lays the frame out again and resizes the dialog.
  virtual void SetTexteMessage(const String& AValeur) = 0;
  virtual void SetTexteQuestion(const String& AValeur) = 0;
  virtual void SetTexteCheckBoxBas(const String& AValeur) = 0;
  virtual void SetTitreMessage(const String& AValeur) = 0;
  virtual void SetTitreQuestion(const String& AValeur) = 0;
  // The message is HTML already; taken at the next change of a text.
  virtual bool GetDisplayHTML() = 0;
  virtual void SetDisplayHTML(bool AValeur) = 0;
  virtual bool GetCheckBoxBasChecked() = 0;
  virtual void SetCheckBoxBasChecked(bool AValeur) = 0;
  virtual bool GetCheckBoxBasEnabled() = 0;
  virtual void SetCheckBoxBasEnabled(bool AValeur) = 0;
  // ANom must be a name that was added.
  virtual bool GetCheckBoxChecked(const String& ANom) = 0;
  virtual bool GetCheckBoxEnabled(const String& ANom) = 0;
  virtual TNotifyEvent GetCheckBoxOnClick(const String& ANom) = 0;
  virtual void SetCheckBoxChecked(const String& ANom, bool AValeur) = 0;
  virtual void SetCheckBoxEnabled(const String& ANom, bool AValeur) = 0;
  virtual void SetCheckBoxOnClick(const String& ANom, const TNotifyEvent& AEvenement) = 0;
  // The added controls that are visible, of every kind.
  virtual Cardinal GetNbCheckBox() = 0;
  // From 0; empty when there is none.
  virtual String GetNomIemeCheckBoxVisible(Integer AIeme) = 0;
  // ANiveau indents by that many default margins; an empty ANom registers the control under its text;
  // APosition inserts it there when it is a position of the list, else it goes last.
  virtual void AjouterUneCheckBox(const String& ATexte, Integer ANiveau, const String& ANom, Integer APosition,
                                  bool AChecked, const TNotifyEvent& AOnClick) = 0;
  virtual void AjouterUnRadioButton(const String& ATexte, Integer ANiveau, const String& ANom, Integer APosition,
                                    bool AChecked, const TNotifyEvent& AOnClick) = 0;
  virtual void AjouterUnBouton(const String& ATitre, const String& ANom, Integer APosition,
                               const TNotifyEvent& AOnClick) = 0;

protected:
  ~INCheckBoxable() = default;
};

struct IDelai : IInterface {
  static constexpr TGUID IID = TGUID::De("{DB79A92D-6C78-4E8C-AA51-07D518D650BC}");

  // 0 without a timer.
  virtual Integer GetDelai() = 0;
  // 0 removes the timer; any other value starts it again from now.
  virtual void SetDelai(Integer AMillisecondes) = 0;
  // The end of the delay: the dialog closes without a chosen button.
  virtual void FinDelai() = 0;

protected:
  ~IDelai() = default;
};

// A choice button inside the frame.
class TButtonChoix final : public TZvButton {
  NORVIK_CLASSE(TButtonChoix, TZvButton);
  using TZvButton::TZvButton;

protected:
  ~TButtonChoix() override = default;
};

// The content of the dialogs: the viewer of the texts, the panel of the added controls, the bottom check box.
class TFrameNCheckBox final : public TZvFrame {
  NORVIK_CLASSE(TFrameNCheckBox, TZvFrame);

  static constexpr Integer HauteurMax = 450;

  explicit TFrameNCheckBox(TComponent* AOwner);

  TZvHTMLViewer& HTMLViewer() { return *FHTMLViewer; }
  TZvCustomSkinPanel& PanelCheckBox() { return *FPanelCheckBox; }
  TZvCheckBox& CheckBoxBas() { return *FCheckBoxBas; }

protected:
  ~TFrameNCheckBox() override = default;

private:
  TZvHTMLViewer* FHTMLViewer;
  TZvCustomSkinPanel* FPanelCheckBox;
  TZvCheckBox* FCheckBoxBas;
};

// What the dialogs answer INCheckBoxable with: the texts, the added controls and the layout of the frame.
class TZvCustomNCheckBox final : public TNonCompte<INCheckBoxable> {
public:
  TZvCustomNCheckBox(TZvCustomBoiteDeDialogue& AParent, TFrameNCheckBox& AFrame)
      : FParent(AParent), FFrameNCheck(AFrame) {}
  TZvCustomNCheckBox(const TZvCustomNCheckBox&) = delete;
  TZvCustomNCheckBox& operator=(const TZvCustomNCheckBox&) = delete;

  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override { return FParent.QueryInterface(AIID, AObjet); }

  String GetTexteMessage() override { return FTextes[TexteMessage]; }
  String GetTexteQuestion() override { return FTextes[TexteQuestion]; }
  String GetTexteCheckBoxBas() override { return FTextes[TexteCheckBoxBas]; }
  String GetTitreMessage() override { return FTextes[TitreMessage]; }
  String GetTitreQuestion() override { return FTextes[TitreQuestion]; }
  void SetTexteMessage(const String& AValeur) override { SetTexte(TexteMessage, AValeur); }
  void SetTexteQuestion(const String& AValeur) override { SetTexte(TexteQuestion, AValeur); }
  void SetTexteCheckBoxBas(const String& AValeur) override { SetTexte(TexteCheckBoxBas, AValeur); }
  void SetTitreMessage(const String& AValeur) override { SetTexte(TitreMessage, AValeur); }
  void SetTitreQuestion(const String& AValeur) override { SetTexte(TitreQuestion, AValeur); }
  bool GetDisplayHTML() override { return FDisplayHTML; }
  void SetDisplayHTML(bool AValeur) override;
  bool GetCheckBoxBasChecked() override;
  void SetCheckBoxBasChecked(bool AValeur) override;
  bool GetCheckBoxBasEnabled() override;
  void SetCheckBoxBasEnabled(bool AValeur) override;
  bool GetCheckBoxChecked(const String& ANom) override;
  bool GetCheckBoxEnabled(const String& ANom) override;
  TNotifyEvent GetCheckBoxOnClick(const String& ANom) override;
  void SetCheckBoxChecked(const String& ANom, bool AValeur) override;
  void SetCheckBoxEnabled(const String& ANom, bool AValeur) override;
  void SetCheckBoxOnClick(const String& ANom, const TNotifyEvent& AEvenement) override;
  Cardinal GetNbCheckBox() override;
  String GetNomIemeCheckBoxVisible(Integer AIeme) override;
  void AjouterUneCheckBox(const String& ATexte, Integer ANiveau, const String& ANom, Integer APosition, bool AChecked,
                          const TNotifyEvent& AOnClick) override;
  void AjouterUnRadioButton(const String& ATexte, Integer ANiveau, const String& ANom, Integer APosition, bool AChecked,
                            const TNotifyEvent& AOnClick) override;
  void AjouterUnBouton(const String& ATitre, const String& ANom, Integer APosition,
                       const TNotifyEvent& AOnClick) override;

  TZvHTMLViewer& HtmlViewer() { return FFrameNCheck.HTMLViewer(); }
  TFrameNCheckBox& Frame() { return FFrameNCheck; }
  // The added control of that name; nil for a name never added.
  TControl* Controle(const String& ANom) const;

private:
  enum TypeTexte : std::size_t { TitreMessage, TexteMessage, TitreQuestion, TexteQuestion, TexteCheckBoxBas };

  void SetTexte(TypeTexte ATexte, const String& AValeur);
  // A check box or a radio button added under that name.
  TButtonControl& Case(const String& ANom) const;
  void AjouterChoix(TControl* AControle, const String& ATexte, Integer ANiveau, const String& ANom, Integer APosition,
                    bool AChecked, const TNotifyEvent& AOnClick);
  // The HTML of the texts.
  String Html() const;
  // The bottom check box and the viewer follow the texts; the parts are stacked again.
  void MettreAJour();

  TZvCustomBoiteDeDialogue& FParent;
  TFrameNCheckBox& FFrameNCheck;
  std::array<String, 5> FTextes;
  std::vector<std::pair<String, TControl*>> FControles;
  bool FDisplayHTML = false;
};

// A dialog of TBase (whose constructor takes its embedded control last) with the frame as that control,
// answering INCheckBoxable. The frame goes with the dialog, its parent.
template <class TBase>
class TDialogueNCheckBox : public TBase {
public:
  template <class... A>
  explicit TDialogueNCheckBox(TFrameNCheckBox* AFrame, A&&... AArguments)
      : TBase(std::forward<A>(AArguments)..., AFrame), FNCheck(*this, *AFrame) {}

  INCheckBoxable& NCheck() { return FNCheck; }
  TZvCustomNCheckBox& NCheckBox() { return FNCheck; }

  bool GetInterface(const TGUID& AIID, void** AObjet) override {
    if (AIID != INCheckBoxable::IID) return TBase::GetInterface(AIID, AObjet);
    *AObjet = static_cast<INCheckBoxable*>(&FNCheck);
    return true;
  }

protected:
  ~TDialogueNCheckBox() override = default;

private:
  TZvCustomNCheckBox FNCheck;
};

class TZvSkinBoiteDeDialogueNCheckBox : public TDialogueNCheckBox<TZvBoiteDeDialogueGenerale> {
  NORVIK_CLASSE(TZvSkinBoiteDeDialogueNCheckBox, TZvBoiteDeDialogueGenerale);

  TZvSkinBoiteDeDialogueNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons, const String& ATitre);

protected:
  ~TZvSkinBoiteDeDialogueNCheckBox() override = default;
};

class TZvConfirmationNCheckBox : public TDialogueNCheckBox<TZvConfirmation> {
  NORVIK_CLASSE(TZvConfirmationNCheckBox, TZvConfirmation);

  TZvConfirmationNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons);

protected:
  ~TZvConfirmationNCheckBox() override = default;
};

// Always with "&Fermer", whatever the buttons asked.
class TZvInformationNCheckBox : public TDialogueNCheckBox<TZvInformation> {
  NORVIK_CLASSE(TZvInformationNCheckBox, TZvInformation);

  TZvInformationNCheckBox(TComponent* AOwner, TZvBDBoutons ABoutons);

protected:
  ~TZvInformationNCheckBox() override = default;
};

// What the delayed dialogs answer IDelai with; owned by the dialog, it owns its timer.
class TZvCustomDelai final : public TComponent {
  NORVIK_CLASSE(TZvCustomDelai, TComponent);

  explicit TZvCustomDelai(TZvCustomBoiteDeDialogue* ADialogue);

  Integer GetDelai() const;
  void SetDelai(Integer AMillisecondes);
  void FinDelai();
  TTimer* Minuterie() const { return FTimer; }

protected:
  ~TZvCustomDelai() override = default;

private:
  TZvCustomBoiteDeDialogue* FDialogue;
  TTimer* FTimer = nullptr;
};

// A dialog of TBase that closes by itself once its delay has run out.
template <class TBase>
class TDialogueAvecDelai : public TComposantImplemente<TBase, IDelai> {
public:
  template <class... A>
  explicit TDialogueAvecDelai(A&&... AArguments)
      : TComposantImplemente<TBase, IDelai>(std::forward<A>(AArguments)...), FDelai(new TZvCustomDelai(this)) {}

  Integer GetDelai() override { return FDelai->GetDelai(); }
  void SetDelai(Integer AMillisecondes) override { FDelai->SetDelai(AMillisecondes); }
  void FinDelai() override { FDelai->FinDelai(); }
  TZvCustomDelai& Delai() { return *FDelai; }

protected:
  ~TDialogueAvecDelai() override = default;

private:
  TZvCustomDelai* FDelai;
};

class TZvSkinBoiteDeDialogueNCheckBoxAvecDelai final : public TDialogueAvecDelai<TZvSkinBoiteDeDialogueNCheckBox> {
  NORVIK_CLASSE(TZvSkinBoiteDeDialogueNCheckBoxAvecDelai, TZvSkinBoiteDeDialogueNCheckBox);
  using TDialogueAvecDelai::TDialogueAvecDelai;

protected:
  ~TZvSkinBoiteDeDialogueNCheckBoxAvecDelai() override = default;
};

class TZvConfirmationNCheckBoxAvecDelai final : public TDialogueAvecDelai<TZvConfirmationNCheckBox> {
  NORVIK_CLASSE(TZvConfirmationNCheckBoxAvecDelai, TZvConfirmationNCheckBox);
  using TDialogueAvecDelai::TDialogueAvecDelai;

protected:
  ~TZvConfirmationNCheckBoxAvecDelai() override = default;
};

class TZvInformationNCheckBoxAvecDelai final : public TDialogueAvecDelai<TZvInformationNCheckBox> {
  NORVIK_CLASSE(TZvInformationNCheckBoxAvecDelai, TZvInformationNCheckBox);
  using TDialogueAvecDelai::TDialogueAvecDelai;

protected:
  ~TZvInformationNCheckBoxAvecDelai() override = default;
};
