/*
 * Raises the encryption exception with its default message.
 */
#include "securite/chiffrement/ExceptionChiffrement.h"

void LeverEchecChiffrement() { throw EExceptionChiffrement(ExceptionChiffrement_RS_Echec); }
