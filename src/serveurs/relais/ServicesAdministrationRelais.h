#pragma once
// The remote services of a relay that the console calls: its communication settings, its connection to its
// data server, its remote administration, its update client and its connected sessions (the administration
// of the application itself is the core library's IServiceAdministrationApplicatifServeur). The relay
// serves them; the console only calls them.

#include "objets/InterfacesInvocablesNoyau.h"
#include "objets/administration/ServiceASConfCommunication.h"
#include "serveurs/erreurs/ErreursMiseEnService.h"
#include "serveurs/relais/services/ServiceASAdministrationDistance.h"
#include "serveurs/relais/services/ServiceASConfigMaj.h"
#include "serveurs/relais/services/ServiceASConnexionServeurSecondaire.h"
#include "serveurs/relais/services/ServiceInfosServeur.h"

// Declares the relay's own services above, so that a relay can serve them and a console call them.
void DeclarerServicesAdministrationRelais();
