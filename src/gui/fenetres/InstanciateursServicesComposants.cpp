/*
 * Hands out the factories of the toast and of the spelling dialog as interface references,
 * creating one on each call and keeping none here.
 */
#include "gui/fenetres/InstanciateursServicesComposants.h"

#include "gui/fenetres/ZvToastForm.h"
#include "gui/fenetres/orthographe/InstanciateurSpellRichEditDialog.h"

IRef<IInstanciateurToast> TInstanciateursServicesComposants::GetInstanciateurToast() {
  return IRef<IInstanciateurToast>(Creer<TInstanciateurToast>());
}

IRef<IInstanciateurSpellRichEditDialog> TInstanciateursServicesComposants::GetInstanciateurSpellRichEditDialog() {
  return IRef<IInstanciateurSpellRichEditDialog>(Creer<TInstanciateurRichEditDialog>());
}
