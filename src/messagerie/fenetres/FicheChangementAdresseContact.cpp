/*
 * Builds a small modal form around one address edit, and keeps FAdresse in step with that edit.
 * The caller sets the address, shows the form, then reads the address back. Showing copies
 * FAdresse into the edit, and typing or leaving the edit copies the text back. Every request to
 * close goes through CloseQuery, which checks the text.
 */
#include "messagerie/fenetres/FicheChangementAdresseContact.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "messagerie/fenetres/UtilitaireAdresseEmail.h"

namespace {

constexpr Integer Largeur = 360;
constexpr Integer Marge = 6;
constexpr Integer HauteurBoutons = 28;
constexpr Integer LargeurBouton = 80;

}  // namespace

TFicheChangementAdresseContact::TFicheChangementAdresseContact(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheChangementAdresseContact_RS_Titre.Chaine()),
      FedtEmailContact(new TZvEdit(this)),
      FpnlBoutons(new TZvSkinPanel(this)),
      FbtnOk(new TZvButton(FpnlBoutons)),
      FbtnCancel(new TZvButton(FpnlBoutons)) {
  SetName(u"FicheChangementAdresseContact"_s);
  SetPosition(TPosition::poOwnerFormCenter);
  FpnlBoutons->SetHeight(AdapterDPIEcran(HauteurBoutons));
  EmpilerEnHaut({FedtEmailContact, FpnlBoutons}, this, AdapterDPIEcran(Marge));
  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FbtnCancel, FbtnOk}) {
    Bouton->SetParent(FpnlBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FbtnOk->SetCaption(FicheChangementAdresseContact_RS_Valider.Chaine());
  FbtnOk->SetDefault(true);
  FbtnOk->SetModalResult(mrOk);
  FbtnCancel->SetCaption(FicheChangementAdresseContact_RS_Annuler.Chaine());
  FbtnCancel->SetCancel(true);
  FbtnCancel->SetModalResult(mrCancel);
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
  // Done at showing, not in the constructor, because SetAdresse is called between the two.
  OnShow = [this](TObject*) { TUtilitaireAdresseEmail::EditerDesAdresses(FAdresse, *FedtEmailContact); };
  FedtEmailContact->OnChange = [this](TObject*) { FAdresse = FedtEmailContact->GetText(); };
  // The utility is given the edit itself and may rewrite its text, so FAdresse is read again after
  // the call.
  FedtEmailContact->OnExit = [this](TObject*) {
    TUtilitaireAdresseEmail::EditerDesAdresses(FedtEmailContact->GetText(), *FedtEmailContact);
    FAdresse = FedtEmailContact->GetText();
  };
}

// The address is checked first; when it is refused, the base class is not asked and the form stays
// open.
bool TFicheChangementAdresseContact::CloseQuery() {
  return TUtilitaireAdresseEmail::SetFontPourAdresseMail(FedtEmailContact->GetText(), FedtEmailContact->Font(), true) &&
         TZvSkinForm::CloseQuery();
}
