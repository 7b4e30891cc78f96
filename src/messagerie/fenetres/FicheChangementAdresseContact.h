#pragma once
// The small form in which the support-mail wizard lets the user change the recipient address. It cannot be
// closed, even by cancelling, while the address is badly formed. Main thread only.

#include "fenetres/fenetres/ZvSkinForm.h"

class TZvButton;
class TZvCustomSkinPanel;
class TZvEdit;

inline constexpr TChaineRessource FicheChangementAdresseContact_RS_Titre{u"E-mail du destinataire :",
                                                                         u"FicheChangementAdresseContact_RS_Titre"};
inline constexpr TChaineRessource FicheChangementAdresseContact_RS_Valider{u"Valider",
                                                                           u"FicheChangementAdresseContact_RS_Valider"};
inline constexpr TChaineRessource FicheChangementAdresseContact_RS_Annuler{u"Annuler",
                                                                           u"FicheChangementAdresseContact_RS_Annuler"};

class TFicheChangementAdresseContact final : public TZvSkinForm {
  NORVIK_CLASSE(TFicheChangementAdresseContact, TZvSkinForm);

  explicit TFicheChangementAdresseContact(TComponent* AOwner);

  // Set before showing; read after a modal result of OK.
  const String& Adresse() const { return FAdresse; }
  void SetAdresse(const String& AAdresse) { FAdresse = AAdresse; }

  bool CloseQuery() override;

  TZvEdit& edtEmailContact() { return *FedtEmailContact; }
  TZvButton& btnOk() { return *FbtnOk; }
  TZvButton& btnCancel() { return *FbtnCancel; }

protected:
  ~TFicheChangementAdresseContact() override = default;

private:
  TZvEdit* FedtEmailContact;
  TZvCustomSkinPanel* FpnlBoutons;
  TZvButton* FbtnOk;
  TZvButton* FbtnCancel;
  String FAdresse;
};
