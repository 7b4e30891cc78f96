/*
 * Registers the invocable interfaces one by one, each through an instance of the same template. An
 * interface that gets a method table in the header also needs its own call in this list.
 */
#include "objets/InterfacesInvocablesNoyau.h"

#include "objets/administration/ServiceASConfCommunication.h"
#include "objets/invocation/I_CallbackStatutOperation.h"
#include "objets/options/ServiceASOptionsDynamiquesServeur.h"

void DeclarerInterfacesInvocables() {
  DeclarerServiceInvocable<ICallbackStatutOperation>();
  DeclarerServiceInvocable<IFabriqueProgressionAsync>();
  DeclarerServiceInvocable<IServiceAdministrationApplicatifServeur>();
  DeclarerServiceInvocable<INotifieurCSAdministrationApplicatifServeur>();
  DeclarerServiceInvocable<IServiceASOptionsDynamiquesServeur>();
  DeclarerServiceInvocable<IServiceASConfCommunication>();
}
