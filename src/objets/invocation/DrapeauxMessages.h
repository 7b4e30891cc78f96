#pragma once
// The flags word of a message, which requests and responses also carry as their authorisations. Each bit
// is named here once: the transport reads some of them, the interlocutor layer and the invocation of
// services the others, and a peer reads the same word, so a value changes only with every peer.

#include "plateforme/Types.h"

// What the payload is.
inline constexpr Integer CMessageDeclaration = 0x1;
inline constexpr Integer CMessageRetrait = 0x2;
inline constexpr Integer CMessageRequete = 0x4;
inline constexpr Integer CMessageReponse = 0x8;
// A request served by the multicast-invoker manager.
inline constexpr Integer CMessageNotification = 0x10;
// The record waits for the channel's next batch.
inline constexpr Integer CMessageAttenteLot = 0x20;
// A response turned back towards its source: the channel intermediary hands it back instead of sending it.
inline constexpr Integer CMessageRenvoiSource = 0x40;
// Enciphered with the initial cipher, so that it travels before the channel has a secret.
inline constexpr Integer CMessageChiffrementInitial = 0x100;
inline constexpr Integer CMessageCompresse = 0x400;
// Routing failures are raised as ERoutageImpossibleSilencieux.
inline constexpr Integer CMessageRoutageSilencieux = 0x1000;
// A notification for the single target IdCibleNotification.
inline constexpr Integer CMessageCibleUnique = 0x2000;
// A route probe, without payload.
inline constexpr Integer CMessageSonde = 0x4000;
// The request carries no annex data, and the serving side reads none.
inline constexpr Integer CMessageSansDonneesAnnexes = 0x8000;
inline constexpr Integer CMessageSansReponse = 0x80000;
// A call of a callback received earlier as a parameter.
inline constexpr Integer CMessageCallback = 0x100000;
// Bytes, or a signal, for the channel intermediary next to a given interlocutor.
inline constexpr Integer CMessageOctetsIntermediaire = 0x200000;
inline constexpr Integer CMessageSignalIntermediaire = 0x400000;
// The request needs no user session.
inline constexpr Integer CMessageSansSession = 0x800000;
// With a notification, dropped instead of sent while the channel has no cipher yet.
inline constexpr Integer CMessageSupprimableAvantCle = 0x1000000;
// The caller's wait goes on when the application starts terminating.
inline constexpr Integer CMessageAttenteNonInterruptible = 0x40000000;

// The routing messages, all with request number 0: declarations and withdrawals of routes wait for the
// batch and travel under the initial cipher, declarations compressed; a probe under the initial cipher.
inline constexpr Integer CAutorisationsDeclaration = CMessageCompresse | CMessageChiffrementInitial |
                                                     CMessageAttenteLot | CMessageDeclaration;
inline constexpr Integer CAutorisationsRetrait = CMessageChiffrementInitial | CMessageAttenteLot | CMessageRetrait;
inline constexpr Integer CAutorisationsSonde = CMessageSonde | CMessageChiffrementInitial;

// The flags a request may carry beyond the declared ones: notification, no-answer, silent-routing and
// callback bits, which invokers and interlocutors add on the way, and 0x80, which peers set freely.
inline constexpr Integer CMasqueAutorisationsLibres = CMessageNotification | 0x80 | CMessageRoutageSilencieux |
                                                      CMessageSansReponse | CMessageCallback;
