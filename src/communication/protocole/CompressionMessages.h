#pragma once
// Compression of messages in zlib's stream form (RFC 1950), at zlib's default level.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RS_ErreurZlib{u"Erreur zlib (%s, %d) : %s", u"RS_ErreurZlib"};
inline constexpr TChaineRessource RS_MessageDecompresseTropLong{
    u"Message compressé refusé : décompressé, il dépasserait la taille maximale de %d octets.",
    u"RS_MessageDecompresseTropLong"};

TBytes CompresserMessage(const TBytes& AOctets);
// Raises Exception(RS_ErreurZlib) for data that do not inflate or stop short, and ECommunication
// (RS_MessageDecompresseTropLong) as soon as the output would exceed ATailleMax; what follows the end of
// the zlib stream is ignored.
TBytes DecompresserMessage(const TBytes& AOctets, Integer ATailleMax);
