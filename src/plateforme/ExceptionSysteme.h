#pragma once
// Turns a failed system call into a French message or an exception. Patterns take, in this order, %0 the
// error code (errno, or the error the call returned), %1 the system's text for it ("" when it has none)
// and %2 a complement, as a rule the failed function's name. Safe from any thread.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

// Generic pattern, for callers without a message of their own.
inline constexpr TChaineRessource RS_ErreurInterne_DSS{u"Erreur interne (%2:s, 0x%0:.8x) : %1:s",
                                                       u"RS_ErreurInterne_DSS"};

String FormaterErreurWindows(const String& AModele, Integer ACode, const String& AComplement);
String FormaterErreurWindowsRes(const TChaineRessource& AModele, Integer ACode, const String& AComplement);

// The creating routines return the exception by value; the caller raises it: `throw Creer...(...)`.
[[nodiscard]] Exception CreerExceptionErreurWindows(const String& AModele, Integer ACode, const String& AComplement);
[[nodiscard]] Exception CreerExceptionErreurWindowsRes(const TChaineRessource& AModele, Integer ACode,
                                                       const String& AComplement);

// The calling thread's last error: errno.
Integer GetDerniereErreurWindows();
// 0 when AReussite holds, else the last error. AReussite follows the Windows rule (non-zero is success):
// for a POSIX call returning 0 on success, pass `appel(...) == 0`.
Integer GetErreurSiEchec(bool AReussite);

// The routines below read the last error first, before anything else can change it.
String FormaterDerniereErreur(const String& AModele, const String& AComplement);
String FormaterDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement);
[[nodiscard]] Exception CreerExceptionDerniereErreur(const String& AModele, const String& AComplement);
[[nodiscard]] Exception CreerExceptionDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement);
