/*
 * Builds a small modal dialog with one radio button for each way of sending, and writes the choice
 * back to the request. Each button carries its way in its tag, which the click handler and
 * SelectionnerMethode both rely on. FMethode holds the choice while the dialog is open;
 * ChoisirMethodeEnvoi copies it to the request on OK alone.
 */
#include "assistance/assistant/FicheCourrierParamAvances.h"

#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"

namespace {

constexpr Integer Largeur = 420;
constexpr Integer Marge = 6;
constexpr Integer HauteurBoutons = 28;
constexpr Integer LargeurBouton = 80;

}  // namespace

TFicheCourrierParamAvances::TFicheCourrierParamAvances(TComponent* AOwner)
    : TZvSkinForm(AOwner, FicheCourrierParamAvances_RS_Titre.Chaine()) {
  SetName(u"FicheCourrierParamAvances"_s);
  SetPosition(TPosition::poOwnerFormCenter);
  std::vector<TControl*> Lignes;
  for (const TypeMethodeEnvoi Methode : {TypeMethodeEnvoi::me_Http, TypeMethodeEnvoi::me_Smtp}) {
    auto* const Radio = new TZvRadioButton(this);
    Radio->SetTag(Int64(Methode));
    Radio->SetCaption(Methode == TypeMethodeEnvoi::me_Http ? FicheCourrierParamAvances_RS_MethodeHttp.Chaine()
                                                           : FicheCourrierParamAvances_RS_MethodeSmtp.Chaine());
    Radio->OnClick = [this, Radio](TObject*) { FMethode = TypeMethodeEnvoi(Radio->GetTag()); };
    // The enumeration value is also the index, so both values must stay within the array's two
    // slots; a third way needs a larger array as well as an entry in the loop.
    FRadios[size_t(Methode)] = Radio;
    Lignes.push_back(Radio);
  }
  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBoutons));
  Lignes.push_back(PanelBoutons);
  EmpilerEnHaut(Lignes, this, AdapterDPIEcran(Marge));
  auto* const Annuler = new TZvButton(PanelBoutons);
  FbtnValider = new TZvButton(PanelBoutons);
  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {Annuler, FbtnValider}) {
    Bouton->SetParent(PanelBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FbtnValider->SetCaption(FicheCourrierParamAvances_RS_Valider.Chaine());
  FbtnValider->SetDefault(true);
  FbtnValider->SetModalResult(mrOk);
  Annuler->SetCaption(FicheCourrierParamAvances_RS_Annuler.Chaine());
  Annuler->SetCancel(true);
  Annuler->SetModalResult(mrCancel);
  // Agrees with the initial value of FMethode, so OK without a click returns the way that is shown
  // as checked.
  FRadios[0]->SetCheckedInterne(true);
  AjusterFicheAuContenu(*this, AdapterDPIEcran(Largeur));
}

void TFicheCourrierParamAvances::SelectionnerMethode(TypeMethodeEnvoi AMethode) {
  // Written directly, so the result does not depend on whether checking a button from code raises
  // OnClick.
  FMethode = AMethode;
  for (TZvRadioButton* const Radio : FRadios)
    if (Radio->GetTag() == Int64(AMethode)) {
      Radio->SetCheckedInterne(true);
      return;
    }
}

void ChoisirMethodeEnvoi(TCourrierAssistance& ACourrier, TComponent* AOwner) {
  const TPossede<TFicheCourrierParamAvances> Fiche(new TFicheCourrierParamAvances(AOwner));
  Fiche->SelectionnerMethode(ACourrier.GetMethodeEnvoi());
  // The holder keeps the form alive past ShowModal, so the choice can still be read here. Opened
  // on me_Smtp, switched to me_Http and cancelled, the request keeps me_Smtp.
  if (Fiche->ShowModal() == mrOk) ACourrier.SetMethodeEnvoi(Fiche->GetMethode());
}
