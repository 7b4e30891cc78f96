#pragma once
// The single-message compatibility protocol (code 3) of the update service's pipe: a body is one frame
// carrying one request or one response, without GUIDs, its payload reshaped as that service expects.

#include "communication/protocole/ChiffreursCanal.h"
#include "communication/protocole/ProtocoleCommunication.h"

inline constexpr Integer TailleEnteteTrameCompatibilite = 36;

// The frame of a request (CMessageRequete) or a response (CMessageReponse); an empty body for a declaration or a
// withdrawal, which are not sent on such a channel. ECommunication (RS_FormatIncorrect) for any other
// message and for a response payload shorter than 5 bytes, (RS_CleNonDefinie) for a message that needs
// the channel cipher when there is none.
TBytes EcrireTrameCompatibilite(const TypeMessageCommunication& AMessage, const TypeChiffreursCanal& AChiffreurs);

// The message of a frame: its flags with CMessageChiffrementInitial and CMessageRequete or CMessageReponse added, its
// number and its payload. The frame carries no GUIDs: the caller supplies the source and the destination.
// The cipher text is always deciphered with the initial cipher, and inflated within
// ALimites.TailleMaxMessage. ECommunication (RS_FormatIncorrect) for a malformed frame; the cipher and zlib
// raise their own exceptions.
TypeMessageCommunication LireTrameCompatibilite(const TBytes& ACorps, const TypeChiffreursCanal& AChiffreurs,
                                                const TypeLimitesProtocole& ALimites);
