#pragma once
// Checked calls of libcrypto: a failure becomes an exception naming the failed function, the library's
// error code and its text. Patterns take %0 the code (8 hexadecimal digits), %1 the library's text and %2
// the function; internal errors use RS_ErreurInterne_DSS. Every raise empties the thread's error queue.

#include "plateforme/ChaineRessource.h"
#include "plateforme/ExceptionSysteme.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource ErreursOpenSsl_RS_ChiffrementImpossible{
    u"Chiffrement impossible (%2:s, 0x%0:.8x) : %1:s", u"ErreursOpenSsl_RS_ChiffrementImpossible"};
inline constexpr TChaineRessource ErreursOpenSsl_RS_VerificationSignature{
    u"La vérification de la signature a échoué (%2:s, 0x%0:.8x) : %1:s", u"ErreursOpenSsl_RS_VerificationSignature"};
inline constexpr TChaineRessource ErreursOpenSsl_RS_Hachage{u"Échec de l'opération de hachage (%2:s, 0x%0:.8x) : %1:s",
                                                            u"ErreursOpenSsl_RS_Hachage"};
inline constexpr TChaineRessource ErreursOpenSsl_RS_SignatureImpossible{u"Signature impossible (%2:s, 0x%0:.8x) : %1:s",
                                                                        u"ErreursOpenSsl_RS_SignatureImpossible"};

// The oldest error of the thread's queue (0 when empty) and its text; the queue is emptied.
struct TErreurOpenSsl {
  Cardinal Code = 0;
  String Texte;
};
TErreurOpenSsl ExtraireErreurOpenSsl();

// Raises Exception (AChiffrement false) or EExceptionChiffrement with AModele filled from the thread's
// queue and AFonction.
[[noreturn]] void LeverErreurOpenSsl(const TChaineRessource& AModele, const char* AFonction, bool AChiffrement = false);

// Raise when AReussite is false (libcrypto's convention: 1 is success), with the pattern of the call kind.
void VerifierAppel(bool AReussite, const char* AFonction);
void VerifierChiffrement(bool AReussite, const char* AFonction);
void VerifierHachage(bool AReussite, const char* AFonction);
// Wipes the thread's error queue, after a failure that is answered without raising.
void OublierErreursOpenSsl();
