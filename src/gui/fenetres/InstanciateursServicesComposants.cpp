#include "gui/fenetres/InstanciateursServicesComposants.h"

#include "gui/fenetres/ZvHTMLTVDebugger.h"
#include "gui/fenetres/ZvToastForm.h"

IRef<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
  return IRef<IInstanciateurToast>(Creer<TInstanciateurToast>());
}

IRef<IInstanciateurTVDebugger> TInstanciateursServicesComposants::GetInstanciateurTVDebugger() {
  return IRef<IInstanciateurTVDebugger>(Creer<TInstanciateurTVDebugger>());
}
