#pragma once
// The remote service of an administered server's communication settings. The changes that take the server
// out of service for a moment carry the context of that stop. Reading them needs no login: the console shows
// whether a server publishes as soon as it is connected, before anyone logs in to it. The read travels under
// the initial cipher, the only one a channel has before a login.

#include "objets/administration/Types_AdminPublication.h"
#include "objets/administration/Types_ConfCommunication.h"
#include "objets/invocation/InterfaceInvocable.h"

NORVIK_INTERFACE_INVOCABLE(IServiceASConfCommunication, "{7DA33016-53D4-44B8-B752-4D9FB8F47976}",
                           (void, GetInfos,
                            (TSortie<TypeParametresConfCommunication>, AParametresConfCommunication)  //
                            (TSortie<TypeEtatActivationCommunication>, AEtatCommunication),
                            CMessageSansSession | CMessageChiffrementInitial)            //
                           (void, SetActiverUDP, (bool, AActiver))                       //
                           (void, SetPortUDP, (Word, APortUDP))                          //
                           (void, SetAdresseGroupeMulticast, (const TBytes&, AAdresse))  //
                           (void, SetPortTCP,
                            (Word, APortTCP)                                                                         //
                            (const TypeContexteDepublication&, AContexteDepublication))                              //
                           (void, SetIPv6, (bool, AIPv6)(const TypeContexteDepublication&, AContexteDepublication))  //
                           (void, SetAdresseEcoute,
                            (const TBytes&, AAdresseEcoute)  //
                            (const TypeContexteDepublication&, AContexteDepublication)));
