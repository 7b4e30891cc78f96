/*
 * Builds the toast and spelling dialog factories on demand, each call wrapping a new object in a
 * counted reference that nothing in this class keeps.
 */
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"

#include "fenetres/fenetres/ZvToastForm.h"
#include "fenetres/fenetres/orthographe/InstanciateurSpellRichEditDialog.h"

IRef<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
  return IRef<IInstanciateurToast>(Creer<TInstanciateurToast>());
}

IRef<IInstanciateurSpellRichEditDialog> TInstanciateursServicesComposants::GetInstanciateurSpellRichEditDialog() {
  return IRef<IInstanciateurSpellRichEditDialog>(Creer<TInstanciateurRichEditDialog>());
}
