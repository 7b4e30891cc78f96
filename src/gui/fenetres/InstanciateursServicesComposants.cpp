#include "gui/fenetres/InstanciateursServicesComposants.h"

#include "gui/fenetres/ZvHTMLTVDebugger.h"
#include "gui/fenetres/ZvToastForm.h"
#include "gui/fenetres/orthographe/InstanciateurSpellRichEditDialog.h"

IRef<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
  return IRef<IInstanciateurToast>(Creer<TInstanciateurToast>());
}

IRef<IInstanciateurTVDebugger> TInstanciateursServicesComposants::GetInstanciateurTVDebugger() {
  return IRef<IInstanciateurTVDebugger>(Creer<TInstanciateurTVDebugger>());
}

IRef<IInstanciateurSpellRichEditDialog> TInstanciateursServicesComposants::GetInstanciateurSpellRichEditDialog() {
  return IRef<IInstanciateurSpellRichEditDialog>(Creer<TInstanciateurRichEditDialog>());
}
