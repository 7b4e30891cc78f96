#pragma once
// Reversible masking of sensitive bytes kept in memory, in settings or in remote-call parameters: not a
// cipher, since any peer that has the keystream generator undoes it. Layout: a 4-byte salt in clear, then
// the bytes padded to the next multiple of 16 (pad bytes equal to the pad count, 1 to 16) XORed with the
// keystream keyed by the salt. Safe from any thread.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Locale.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource OffuscationMemoire_RS_ErreurDesoffuscation{
    u"Erreur de déssoffuscation.", u"OffuscationMemoire_RS_ErreurDesoffuscation"};

// A fresh salt each time: the same bytes never give the same value twice.
TBytes Offusquer(const TBytes& AClair);
// False with an empty AClair when the value is damaged (length, padding); never reads outside it.
bool TryDesoffusquer(const TBytes& AOffusque, TBytes& AClair);
// Raises Exception(OffuscationMemoire_RS_ErreurDesoffuscation) when the value is damaged.
TBytes DesoffusquerOctets(const TBytes& AOffusque);

// The same over the UTF-8 bytes of a text.
TBytes OffusquerChaine(const String& AClair);
bool TryDesoffusquerChaine(const TBytes& AOffusque, String& AClair);
String DesoffusquerChaine(const TBytes& AOffusque);

// Identical arrays are equal without being unmasked; otherwise both texts are unmasked (a damaged one
// raises) and compared in the user's language under AOptions. Negative, 0 or positive.
int ComparerOffusques(const TBytes& A, const TBytes& B, TOptionsComparaison AOptions);
