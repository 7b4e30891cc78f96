/*
 * Obtains toasts through the registered services and gives debugger windows their place, each with
 * a fallback when an interface is not there.
 */
#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"

#include "fenetres/fenetres/I_ZvForm.h"
#include "graphisme/fondation/AdaptationDPI.h"

IRef<IToast> InstancierToast(TControl* AControle) {
  if (const IRef<IInstanciateursServicesComposants> Services = TSingletonInstanciateursServicesComposants::Get())
    if (const IRef<IInstanciateurToast> Instanciateur = Services->GetInstanciateurToast())
      return Instanciateur->Instancier(AControle);
  return nullptr;
}

void PlacerFenetreDebugger(const TRect& ARect, TCustomForm* AFenetre) {
  // Skipped only when both sizes are zero; 0 × 300 is still applied.
  if (ARect.Width() == 0 && ARect.Height() == 0) return;
  if (IZvForm* const Fiche = AFenetre->Interface<IZvForm>()) {
    // Only the size counts here: FixerPosition then moves the form from 0, 0 to the wanted corner.
    Fiche->SetBounds(0, 0, ARect.Width(), ARect.Height());
    Fiche->FixerPosition(ARect.TopLeft());
    return;
  }
  AFenetre->SetPosition(TPosition::poMainFormCenter);
  AFenetre->SetBounds(AFenetre->Left(), AFenetre->Top(), AdapterDPIEcran(800), AdapterDPIEcran(600));
}
