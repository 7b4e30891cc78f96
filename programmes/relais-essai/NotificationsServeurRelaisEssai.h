#pragma once
// A test service of the stand-in relay that sends the consoles what a relay tells them of itself: a progress
// window it opens and closes, and its stop for an update.

#include "communication/interlocuteur/Interlocuteur.h"
#include "objets/invocation/InterfaceInvocable.h"

NORVIK_INTERFACE_INVOCABLE(IServiceEssaiNotificationsServeur, "{67925FD3-CC20-4BF1-A7FB-A296AF684673}",
                           (void, OuvrirProgression,
                            (const TGUID&, AIdentifiant)                            //
                            (const String&, ATitre)                                 //
                            (const String&, ATexte))                                //
                           (void, FermerProgression, (const TGUID&, AIdentifiant))  //
                           (void, AnnoncerArretPourMaj, ));

void DeclarerServicesNotificationsServeurRelaisEssai();

// Serves the service on AServeur for ATypesDeClient; its notifications leave as client type ATypeClient. With
// AChiffrementInitial they leave under the initial cipher, as a server may send them before any login.
void RecenserServicesNotificationsServeurRelaisEssai(const IRef<TInterlocuteur>& AServeur, Cardinal ATypeClient,
                                                     Cardinal ATypesDeClient, bool AChiffrementInitial);
