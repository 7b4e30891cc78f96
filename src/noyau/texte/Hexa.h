#pragma once
// Byte buffers as hexadecimal text (two digits per byte, high nibble first) and back.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

#include <cstddef>

inline constexpr TChaineRessource Hexa_RS_ValeurHexaIncorrecte{u"Valeur héxadécimale incorrecte",
                                                               u"Hexa_RS_ValeurHexaIncorrecte"};

String OctetsVersHexa(const void* ABuffer, std::size_t ATaille, bool AMajuscules);
String TableauOctetsVersHexa(const TBytes& AOctets, bool AMajuscules);
// Digits 0-9, A-F and a-f.
bool ValeurChiffreHexa(QChar AChiffre, Byte& AValeur);
// True when ATexte holds exactly two valid digits per byte of ABuffer; stops at the first invalid digit,
// the bytes before it being already written.
bool TryHexaVersOctets(const String& ATexte, void* ABuffer, std::size_t ANbOctets);
// As TryHexaVersOctets, raising EConvertError(Hexa_RS_ValeurHexaIncorrecte) on failure.
void HexaVersOctets(const String& ATexte, void* ABuffer, std::size_t ANbOctets);
// An array of length(ATexte) div 2 bytes filled by TryHexaVersOctets.
bool TryHexaVersTableauOctets(const String& ATexte, TBytes& AOctets);
