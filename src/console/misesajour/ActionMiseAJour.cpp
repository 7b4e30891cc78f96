/*
 * Opens the update settings page in a modal dialog and connects it to the registered update client
 * and to the machine's services.
 */
#include "console/misesajour/ActionMiseAJour.h"

#include "console/misesajour/FrameConfigMaj.h"

#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Possession.h"
#include "serveurs/servicesnt/GestionServicesNT.h"
#include "vcl/formes/Application.h"

TAction_MiseAJour::TAction_MiseAJour(TComponent* AOwner) : TAction(AOwner) {
  SetCaption(ActionMiseAJour_RS_Caption.Chaine());
  OnExecute = [](TObject*) { AfficherConfigMaj(); };
}

void TAction_MiseAJour::AfficherConfigMaj() {
  // The advanced view is chosen here, by Shift and Ctrl being held as the dialog opens, and cannot
  // change afterwards.
  auto* const Frame = new TFrameConfigMaj(nullptr, ShiftEtCtrlSeulsEnfonces());
  const TPossede<TZvBoiteDeDialogueGenerale> Boite(new TZvBoiteDeDialogueGenerale(
      Application().GetMainForm(), {TZvBDBouton::ZvBFermer}, ActionMiseAJour_RS_Titre.Chaine(), Frame));
  Frame->SetAlign(TAlign::alNone);
  Frame->InitialiserClientSvcMaj(TSingletonDictionnaireExtensions::Get<IClientSvcMaj>(),
                                 TSingletonDictionnaireExtensions::Get<IGestionServicesNT>(true));
  // Must follow InitialiserClientSvcMaj, which shows or hides controls and sets the frame's final
  // height.
  Boite->CalculerTailleContenu(false);
  Boite->ShowModal();
}
