#pragma once
// The batched protocol (code 17): a body is a batch of records, each record one message, compressed when
// flagged, then enciphered.

#include "communication/protocole/ChiffreursCanal.h"
#include "communication/protocole/ProtocoleCommunication.h"

#include <QList>

#include <functional>

inline constexpr Integer TailleEnteteMessage = 44;

// The 44-byte message header and the payload.
TBytes EcrireMessage(const TypeMessageCommunication& AMessage);
// The record of a message: its flags in clear, then the message, compressed under CMessageCompresse,
// enciphered with the cipher its flags choose (ECommunication "Clé de chiffrement non définie." without it).
TBytes EcrireEnregistrement(const TypeMessageCommunication& AMessage, const TypeChiffreursCanal& AChiffreurs);
// The body of a batch of these records, in this order.
TBytes EcrireLot(const QList<TBytes>& AEnregistrements);

// Reads a body of the batched protocol. The whole batch is split and checked before the first record is
// deciphered, so a malformed batch hands nothing over; then each record is deciphered, inflated within
// ALimites.TailleMaxMessage and checked, and handed to ATransmettre before the next one is read. A breach
// raises ECommunication (RS_FormatIncorrect, RS_CleNonDefinie); the ciphers, zlib and ATransmettre raise
// their own exceptions. The records not yet handed over are then lost with the channel.
void LireLot(const TBytes& ACorps, const TypeChiffreursCanal& AChiffreurs, const TypeLimitesProtocole& ALimites,
             const std::function<void(TypeMessageCommunication&& AMessage)>& ATransmettre);

// The message of a deciphered and inflated record whose clear flags are AFlags; ECommunication
// (RS_FormatIncorrect) when it is too short, its flags differ, or its payload length is not the rest.
TypeMessageCommunication LireMessage(TBytes AClair, Cardinal AFlags);
