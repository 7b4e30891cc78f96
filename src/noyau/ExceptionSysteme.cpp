/*
 * Turns a system error code into a text or an exception built on a message template. Functions
 * given a code end in FormaterErreurWindows, which fills the template with the code, the system's
 * text and the caller's complement, in that order. Those for the last error read errno first, then
 * pass it on as a plain code. The exceptions are returned, not thrown: throwing them is left to
 * the caller.
 */
#include "noyau/ExceptionSysteme.h"

#include "plateforme/Format.h"

#include <cerrno>
#include <cstring>

namespace {

// The system's text for ACode in the language of the current locale; "" for a code the system does not
// know (glibc would otherwise answer "Unknown error n").
String SysErrorMessage(Integer ACode) {
  if (strerrordesc_np(ACode) == nullptr)
    return {};
  char tampon[256];
  // This is the GNU strerror_r, which may leave tampon unused, so its returned pointer is what
  // gets converted.
  return QString::fromLocal8Bit(strerror_r(ACode, tampon, sizeof tampon));
}

} // namespace

String FormaterErreurWindows(const String& AModele, Integer ACode, const String& AComplement) {
  const String texte = SysErrorMessage(ACode);
  return Format(AModele, {ACode, texte, AComplement});
}

String FormaterErreurWindowsRes(const TChaineRessource& AModele, Integer ACode, const String& AComplement) {
  return FormaterErreurWindows(AModele.Chaine(), ACode, AComplement);
}

Exception CreerExceptionErreurWindows(const String& AModele, Integer ACode, const String& AComplement) {
  return Exception(FormaterErreurWindows(AModele, ACode, AComplement));
}

Exception CreerExceptionErreurWindowsRes(const TChaineRessource& AModele, Integer ACode,
                                         const String& AComplement) {
  return Exception(FormaterErreurWindowsRes(AModele, ACode, AComplement));
}

Integer GetDerniereErreurWindows() { return errno; }

// Success gives 0 because errno may still hold the code of an earlier failure.
Integer GetErreurSiEchec(bool AReussite) { return AReussite ? 0 : GetDerniereErreurWindows(); }

String FormaterDerniereErreur(const String& AModele, const String& AComplement) {
  // errno is copied before any other call, since building strings may change it.
  const Integer code = GetDerniereErreurWindows();
  return FormaterErreurWindows(AModele, code, AComplement);
}

String FormaterDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement) {
  const Integer code = GetDerniereErreurWindows();
  return FormaterErreurWindowsRes(AModele, code, AComplement);
}

Exception CreerExceptionDerniereErreur(const String& AModele, const String& AComplement) {
  const Integer code = GetDerniereErreurWindows();
  return CreerExceptionErreurWindows(AModele, code, AComplement);
}

Exception CreerExceptionDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement) {
  const Integer code = GetDerniereErreurWindows();
  return CreerExceptionErreurWindowsRes(AModele, code, AComplement);
}
