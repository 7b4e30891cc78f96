/*
 * Lists the language definitions in a drop-down and, on validation, records the chosen one for the
 * given executable path, then tells the user when it takes effect. The list is filled in the order
 * of the form's own copy of the definitions, so a list position is also an index into that copy.
 * The validate button is enabled only while something is selected, and Valider checks the index
 * again before using it.
 */
#include "console/apropos/FicheChoixLangue.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "fenetres/fenetres/ConstructionFenetres.h"
#include "fenetres/fenetres/UtilDisposition.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "plateforme/Format.h"
#include "plateforme/Possession.h"
#include "application/I_MessageSimple.h"

namespace {

constexpr Integer LargeurFiche = 360;
constexpr Integer Marge = 10;
constexpr Integer HauteurPanel = 34;
constexpr Integer LargeurBouton = 80;

}  // namespace

TFicheChoixLangue::TFicheChoixLangue(TComponent* AOwner, const TypeDefinitionsLangues& ADefinitions,
                                     const String& ANomApplication, const String& ACheminExe)
    : TZvSkinForm(AOwner, FicheChoixLangue_RS_Titre.Chaine()), FDefinitions(ADefinitions), FCheminExe(ACheminExe) {
  SetPosition(TPosition::poMainFormCenter);
  SetBorderStyle(TFormBorderStyle::bsDialog);
  FLabelExplication = new TZvLabel(this);
  FLabelExplication->SetWordWrap(true);
  FLabelExplication->SetCaption(Format(FicheChoixLangue_RS_Explication_S.Chaine(), {ANomApplication}));
  auto* const PanelBas = CreerPanneauSansBiseau(this, this, TAlign::alNone, HauteurPanel);
  FLangues = new TZvComboBox(PanelBas);
  FLangues->SetParent(PanelBas);
  FLangues->SetStyle(TComboBoxStyle::csDropDownList);
  FLangues->SetBounds(AdapterDPIEcran(Marge), AdapterDPIEcran(5), AdapterDPIEcran(LargeurFiche - 2 * Marge),
                      AdapterDPIEcran(24));
  QStringList Descriptions;
  // Stays at -1, meaning no selection, when no definition is active.
  Integer Actif = -1;
  for (const TypeDefinitionLangue& Definition : FDefinitions) {
    // Tested before the description is appended, so the current size is the index of this
    // definition: for the third one the list holds two entries and Actif becomes 2. If several are
    // active, the first wins.
    if (Definition.Actif && Actif < 0) Actif = Integer(Descriptions.size());
    Descriptions << Definition.Description;
  }
  FLangues->SetItems(Descriptions);
  FLangues->SetItemIndex(Actif);
  auto* const PanelFermer = CreerPanneauSansBiseau(this, this, TAlign::alNone, HauteurPanel);
  // From the right edge of the form: "Annuler" last, "Valider" before it.
  FBtnValider = NouveauBouton(PanelFermer, FicheChoixLangue_RS_Valider.Chaine(), [this](TObject*) { Valider(); });
  // With no scaling, this button starts at 360 - 2 * 90 = 180 and ends at 260; the cancel button
  // runs from 270 to 350, which leaves 10 between them and 10 at the edge.
  FBtnValider->SetBounds(AdapterDPIEcran(LargeurFiche - 2 * (LargeurBouton + Marge)), AdapterDPIEcran(5),
                         AdapterDPIEcran(LargeurBouton), AdapterDPIEcran(24));
  FBtnValider->SetDefault(true);
  FBtnValider->SetEnabled(Actif >= 0);
  auto* const BtnAnnuler = NouveauBouton(PanelFermer, FicheChoixLangue_RS_Annuler.Chaine());
  BtnAnnuler->SetBounds(AdapterDPIEcran(LargeurFiche - (LargeurBouton + Marge)), AdapterDPIEcran(5),
                        AdapterDPIEcran(LargeurBouton), AdapterDPIEcran(24));
  BtnAnnuler->SetCancel(true);
  BtnAnnuler->SetModalResult(mrCancel);
  FLangues->OnChange = [this](TObject*) { FBtnValider->SetEnabled(FLangues->GetItemIndex() >= 0); };
  EmpilerEnHaut({FLabelExplication, PanelBas, PanelFermer}, this, 0);
  FLabelExplication->Margins() = {AdapterDPIEcran(Marge), AdapterDPIEcran(Marge), AdapterDPIEcran(Marge),
                                  AdapterDPIEcran(Marge)};
  FLabelExplication->SetAlignWithMargins(true);
  // Done after the captions, the stacking and the margins are set, so that the window is fitted to
  // their final values.
  AjusterFicheAuContenu(*this, AdapterDPIEcran(LargeurFiche));
}

void TFicheChoixLangue::Valider() {
  const Integer Index = FLangues->GetItemIndex();
  // An index of -1 means that nothing is selected; leaving here keeps the window open.
  if (Index < 0 || Index >= Integer(FDefinitions.size())) return;
  // A reference into the form's own list, so the form must live until the message below has been
  // built.
  const TypeDefinitionLangue& Definition = FDefinitions[size_t(Index)];
  SetModalResult(mrOk);
  EcrireLangueRegistre(false, FCheminExe, Definition.IdLangue);
  AfficherInformation(Format(FicheChoixLangue_RS_PriseEnCompte_S.Chaine(), {Definition.Description}));
}

void ChoisirLangue(const TypeDefinitionsLangues& ADefinitions, const String& ANomApplication,
                   const String& ACheminExe) {
  // The result of ShowModal is not needed: Valider has already written the choice, and cancelling
  // writes nothing.
  const TPossede<TFicheChoixLangue> Fiche(new TFicheChoixLangue(nullptr, ADefinitions, ANomApplication, ACheminExe));
  Fiche->ShowModal();
}
