/*
 * Shows the skinned administration window modally for a request, on the machine's context or on
 * the one given.
 */
#include "services/configadmin/AfficherConfigAdminWindows.h"

#include "application/misesajour/I_ClientSvcMaj.h"
#include "graphisme/fondation/TouchesDiagnostic.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/I_Attente.h"
#include "plateforme/Possession.h"
#include "services/configadmin/FicheConfigAdminWindowsSkinnee.h"
#include "vcl/formes/Application.h"

void AfficherConfigAdminWindows(TWinControl* AParent, const TypeParamConfigAdminWindows& AParam) {
  AfficherConfigAdminWindows(AParent, AParam, TContexteConfigAdminWindows::Machine());
}

void AfficherConfigAdminWindows(TWinControl* AParent, const TypeParamConfigAdminWindows& AParam,
                                TContexteConfigAdminWindows AContexte) {
  using enum TypeAffichageConfigAdminWindows;
  const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>(true);
  TypeParamConfigAdminWindows Param = AParam;
  // Whatever the request said, this flag follows the present process: true only when an update
  // client is published here.
  Param.SignalementSvcMiseAJour = TSingletonDictionnaireExtensions::Connait(IClientSvcMaj::IID);
  // Holding Shift and Ctrl alone opens both tabs, whichever the request asked for.
  if (ShiftEtCtrlSeulsEnfonces()) Param.Affichages = {cawServeurHttp, cawServices};
  // The owner frees the window on return, so after ShowModal or, with no tab to show, after
  // ProcessMessages has delivered the message posted to its page.
  const TPossede<TFicheConfigAdminWindowsSkinnee> Fiche(
      new TFicheConfigAdminWindowsSkinnee(AParent, std::move(AContexte)));
  if (Fiche->InitialiserConfiguration(Param, Attente.Get()))
    Fiche->ShowModal();
  else
    Application().ProcessMessages();
}
