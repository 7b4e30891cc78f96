/*
 * Builds a small modal dialog entirely in code: two labelled edits stacked above a bar with two
 * buttons, in sizes given at 96 DPI and scaled where they are used. The text of the name edit
 * drives the state of the validation button, both on a change and when the texts are loaded.
 * SaisirLibellesServeur wraps the whole exchange: it fills the dialog, runs it modally and copies
 * the texts back on validation only.
 */
#include "gui/serveurs/FicheSaisieLibellesServeurAdministre.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"

namespace {

// The client area as designed at 96 DPI.
constexpr Integer LargeurClient = 320;
constexpr Integer HauteurBarreBoutons = 28;
constexpr Integer LargeurBouton = 75;
constexpr Integer Marge = 3;

}  // namespace

TFicheSaisieLibellesServeurAdministre::TFicheSaisieLibellesServeurAdministre(TComponent* AOwner)
    : TZvSkinForm(AOwner),
      FLabelNom(new TZvLabel(this)),
      FEditNom(new TZvEdit(this)),
      FLabelDescription(new TZvLabel(this)),
      FEditDescription(new TZvEdit(this)),
      FBtnAnnuler(new TZvButton(this)),
      FBtnValider(new TZvButton(this)) {
  SetName(u"FicheSaisieLibellesServeurAdministre"_s);
  SetPosition(TPosition::poMainFormCenter);
  SetCaption(FicheSaisieLibellesServeurAdministre_RS_Titre.Chaine());
  FLabelNom->SetCaption(FicheSaisieLibellesServeurAdministre_RS_Nom.Chaine());
  FLabelDescription->SetCaption(FicheSaisieLibellesServeurAdministre_RS_Description.Chaine());

  auto* const PanelBoutons = new TZvSkinPanel(this);
  PanelBoutons->SetHeight(AdapterDPIEcran(HauteurBarreBoutons));
  // The rows in their order on screen, from top to bottom, with the button bar last.
  const std::vector<TControl*> Lignes{FLabelNom, FEditNom, FLabelDescription, FEditDescription, PanelBoutons};
  EmpilerEnHaut(Lignes, this, AdapterDPIEcran(Marge));

  // Right-aligned: the first one placed is the rightmost.
  for (TZvButton* const Bouton : {FBtnValider, FBtnAnnuler}) {
    Bouton->SetParent(PanelBoutons);
    Bouton->SetAutoSize(false);
    Bouton->SetWidth(AdapterDPIEcran(LargeurBouton));
    Bouton->SetAlign(TAlign::alRight);
    Bouton->SetAlignWithMargins(true);
  }
  FBtnValider->SetCaption(FicheSaisieLibellesServeurAdministre_RS_Valider.Chaine());
  FBtnValider->SetDefault(true);
  // Ends ShowModal with the one result for which SaisirLibellesServeur copies the texts back.
  FBtnValider->SetModalResult(mrOk);
  FBtnAnnuler->SetCaption(FicheSaisieLibellesServeurAdministre_RS_Annuler.Chaine());
  FBtnAnnuler->SetCancel(true);
  FBtnAnnuler->SetModalResult(mrCancel);
  FEditNom->OnChange = [this](TObject*) { EditNomChange(); };
  // Sets the button's state from the start, before any change has raised the handler.
  EditNomChange();

  AjusterFicheAuContenu(*this, AdapterDPIEcran(LargeurClient));
}

void TFicheSaisieLibellesServeurAdministre::DefinirLibelles(const String& ANom, const String& ADescriptif) {
  FEditNom->SetText(ANom);
  FEditDescription->SetText(ADescriptif);
  // Called directly, so that the button matches the loaded name whether or not SetText raises
  // OnChange.
  EditNomChange();
}

String TFicheSaisieLibellesServeurAdministre::GetNom() const { return FEditNom->GetText(); }

String TFicheSaisieLibellesServeurAdministre::GetDescriptif() const { return FEditDescription->GetText(); }

void TFicheSaisieLibellesServeurAdministre::EditNomChange() { FBtnValider->SetEnabled(!FEditNom->GetText().isEmpty()); }

bool SaisirLibellesServeur(String& ANom, String& ADescriptif) {
  // The dialog has no component owner: Fiche alone holds it until the function returns.
  const TPossede<TFicheSaisieLibellesServeurAdministre> Fiche(new TFicheSaisieLibellesServeurAdministre(nullptr));
  Fiche->DefinirLibelles(ANom, ADescriptif);
  // Any other result leaves ANom and ADescriptif as the caller passed them.
  if (Fiche->ShowModal() != mrOk) return false;
  ANom = Fiche->GetNom();
  ADescriptif = Fiche->GetDescriptif();
  return true;
}
