#include "gui/fenetres/InstanciateursServicesComposants.h"

#include "gui/fenetres/ZvToastForm.h"

IRef<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
  return IRef<IInstanciateurToast>(Creer<TInstanciateurToast>());
}
