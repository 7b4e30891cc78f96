/*
 * Builds messages and exceptions from an error code, in layers. The variants taking a code end in
 * FormaterErreurWindows, which looks up the system's text and fills the pattern; those for the
 * last error fetch errno, then delegate to them.
 */
#include "plateforme/ExceptionSysteme.h"

#include "plateforme/Format.h"

#include <cerrno>

String FormaterErreurWindows(const String& AModele, Integer ACode, const String& AComplement) {
  const String Texte = SysErrorMessage(ACode);
  // The order of the arguments is the contract with the patterns: with RS_ErreurInterne_DSS, code
  // 2 and complement "open" begin the message with "Erreur interne (open, 0x00000002)".
  return Format(AModele, {ACode, Texte, AComplement});
}

String FormaterErreurWindowsRes(const TChaineRessource& AModele, Integer ACode, const String& AComplement) {
  return FormaterErreurWindows(AModele.Chaine(), ACode, AComplement);
}

Exception CreerExceptionErreurWindows(const String& AModele, Integer ACode, const String& AComplement) {
  return Exception(FormaterErreurWindows(AModele, ACode, AComplement));
}

Exception CreerExceptionErreurWindowsRes(const TChaineRessource& AModele, Integer ACode, const String& AComplement) {
  return Exception(FormaterErreurWindowsRes(AModele, ACode, AComplement));
}

Integer GetDerniereErreurWindows() { return errno; }

// A successful call need not reset errno, which may still hold an older error; hence the explicit
// 0.
Integer GetErreurSiEchec(bool AReussite) { return AReussite ? 0 : GetDerniereErreurWindows(); }

String FormaterDerniereErreur(const String& AModele, const String& AComplement) {
  const Integer Code = GetDerniereErreurWindows();
  return FormaterErreurWindows(AModele, Code, AComplement);
}

String FormaterDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement) {
  // Read before AModele.Chaine() runs further down, since any library call may overwrite errno.
  const Integer Code = GetDerniereErreurWindows();
  return FormaterErreurWindowsRes(AModele, Code, AComplement);
}

Exception CreerExceptionDerniereErreur(const String& AModele, const String& AComplement) {
  const Integer Code = GetDerniereErreurWindows();
  return CreerExceptionErreurWindows(AModele, Code, AComplement);
}

Exception CreerExceptionDerniereErreurRes(const TChaineRessource& AModele, const String& AComplement) {
  const Integer Code = GetDerniereErreurWindows();
  return CreerExceptionErreurWindowsRes(AModele, Code, AComplement);
}
