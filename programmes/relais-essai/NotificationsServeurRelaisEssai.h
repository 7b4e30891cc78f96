#pragma once
// A test service of the stand-in relay that sends the consoles what a relay tells them of itself: a progress
// window it opens, moves on while a call lasts and closes, and its stop for an update. Its calls need neither
// session nor channel key, so that a test may ask for notices before any login; the notices themselves go as
// the relay's always do, through a channel that must have its key.

#include "communication/interlocuteur/Interlocuteur.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/InterfaceInvocable.h"

inline constexpr Integer AutorisationsNotificationsServeurRelaisEssai = CMessageChiffrementInitial |
                                                                        CMessageSansSession;

NORVIK_INTERFACE_INVOCABLE(IServiceEssaiNotificationsServeur, "{67925FD3-CC20-4BF1-A7FB-A296AF684673}",
                           (void, OuvrirProgression,
                            (const TGUID&, AIdentifiant)  //
                            (const String&, ATitre)       //
                            (const String&, ATexte),
                            AutorisationsNotificationsServeurRelaisEssai)  //
                           (void, FermerProgression, (const TGUID&, AIdentifiant),
                            AutorisationsNotificationsServeurRelaisEssai)  //
                           (void, Progresser,
                            (const TGUID&, AIdentifiant)  //
                            (Integer, ANombre)            //
                            (Integer, AIntervalle),
                            AutorisationsNotificationsServeurRelaisEssai)  //
                           (void, AnnoncerArretPourMaj, , AutorisationsNotificationsServeurRelaisEssai));

void DeclarerServicesNotificationsServeurRelaisEssai();

// Serves the service on AServeur for ATypesDeClient; its notifications leave as client type ATypeClient.
void RecenserServicesNotificationsServeurRelaisEssai(const IRef<TInterlocuteur>& AServeur, Cardinal ATypeClient,
                                                     Cardinal ATypesDeClient);
