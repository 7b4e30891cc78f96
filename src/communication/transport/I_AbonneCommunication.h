#pragma once
// What a communication thread reports about the channels of its attach point. A channel is a handle that
// the attach point gives; -1 in TraiterErreur is an error tied to no channel. The receiver of
// TraiterReceptionDonnees may take the bytes over (and leave the array empty).

#include "communication/protocole/Type_GraviteErreurCommunication.h"
#include "objets/invocation/InterfaceInvocable.h"

using THandleCanal = Int64;
inline constexpr THandleCanal CanalAucun = -1;

NORVIK_INTERFACE_INVOCABLE(IAbonneCommunication, "{0BB182BD-AF95-47E5-8BDC-2413E9C9DD7E}",
                           (void, TraiterActivation, )                                                      //
                           (void, TraiterDesactivation, )                                                   //
                           (void, TraiterOuvertureCanal, (THandleCanal, ACanal)(const String&, ANomCanal))  //
                           (void, TraiterFermetureCanal, (THandleCanal, ACanal))                            //
                           (void, TraiterEnvoiDonnees, (THandleCanal, ACanal)(Integer, AIdEchange))         //
                           (void, TraiterReceptionDonnees, (THandleCanal, ACanal)(TBytes&, ADonnees))       //
                           (void, TraiterErreur,
                            (THandleCanal, ACanal)                       //
                            (const String&, AMessage)                    //
                            (TypeGraviteErreurCommunication, AGravite))  //
                           (void, TraiterTrace, (const String&, ATrace)));

// The invocable interfaces of the transport, for their multicast invokers. Called at start-up.
void DeclarerMetaInfosTransport();
