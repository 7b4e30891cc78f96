#pragma once
// The exception of failed encryption, decryption, signature or verification. Raised with its default
// message as `EExceptionChiffrement(ExceptionChiffrement_RS_Echec)`; the failures of a library call are
// raised through ErreursOpenSsl.h.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

inline constexpr TChaineRessource ExceptionChiffrement_RS_Echec{u"Échec de l'opération de chiffrement",
                                                                u"ExceptionChiffrement_RS_Echec"};

NORVIK_DECLARER_EXCEPTION(EExceptionChiffrement, Exception);

// The exception with the default message, for the places that raise it without detail.
[[noreturn]] void LeverEchecChiffrement();
