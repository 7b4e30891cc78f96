/*
 * Makes the event journal interface known as a remotely invocable service.
 */
#include "serveurs/relais/services/ServiceFournisseurJournalEvenements.h"

void DeclarerServiceFournisseurJournalEvenements() { DeclarerServiceInvocable<IServiceFournisseurJournalEvenements>(); }
