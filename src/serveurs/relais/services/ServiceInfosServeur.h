/*
 * Describes the remote interface for listing a server's sessions, disconnecting one by its
 * identifier, and asking several for information. That request carries the same
 * TypeSessionsClients list as the INotifInfosClients callback, which SetNotifInfosClients hands
 * over.
 */
#pragma once
// The sessions connected to a server, as its console lists them: their rows, their disconnection, and the
// request for information from some of them.

#include "application/sessions/AffUtilisateurConnecte.h"
#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "noyau/types/Type_ModeDeconnexionApplicatif.h"
#include "serveurs/relais/services/NotifInfosClients.h"

// The exclusive mode comes with the session table and also alone through GetModeExclusifServeur,
// so it can be read without fetching the rows. NombreClientsConnectes likewise avoids the table,
// and gives clients and relays as two separate counts.
NORVIK_INTERFACE_INVOCABLE(IServiceInfosServeur, "{515466C2-8F10-4456-A893-DC85B95C1558}",
                           (void, GetInfosClientsConnectes,
                            (const TypeFiltresAffSession&, AFiltres)               //
                            (TSortie<bool>, AServeurModeExclusif)                  //
                            (TSortie<TAffUtilisateurConnecteDynArray>, ATableau))  //
                           (void, DeconnecterClientConnecte,
                            (const TGUID&, AIdSessionUtilisateur)(TypeModeDeconnexionApplicatif, AMode))  //
                           (void, DemanderInfosClients, (const TypeSessionsClients&, AClientsSuspects))   //
                           (void, NombreClientsConnectes,
                            (TSortie<Integer>, ANbClients)(TSortie<Integer>, ANbRelais))                 //
                           (void, GetModeExclusifServeur, (TSortie<bool>, AServeurModeExclusif))         //
                           (void, SetNotifInfosClients, (IRef<INotifInfosClients>, ANotifInfosClients))  //
                           (Cardinal, GetIdentServeurDonnees, ));
