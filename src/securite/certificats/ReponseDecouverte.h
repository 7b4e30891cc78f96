#pragma once
// Envelope of an answer to the UDP discovery of servers: the discovery signature (8 bytes), a check
// (32 bits, little-endian) and the payload, at least one byte. The check is the CRC of the payload, zlib's
// crc32 continued from 0xFFFFFFFF, XORed with ConstanteControleDecouverte; it does not cover the signature.
// Stateless: any thread may call it.

#include "plateforme/Types.h"

// A copy of the payload when the envelope is well formed, else an empty array, whatever the fault: the
// search drops such datagrams silently.
TBytes ExtraireDonneesReponseUDP(const TBytes& ADatagramme);
