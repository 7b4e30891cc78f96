/*
 * Builds the exception's text once, at construction, from the code, the failed call and the
 * engine's text; code 0 means that no code is known.
 */
#include "http/client/ExceptionWinhttp.h"

namespace {

String ComposerMessage(Cardinal ACode, const String& AComplInfo, const String& ATexte) {
  String Resultat = ExceptionWinhttp_RS_Echec;
  if (ACode != 0) {
    Resultat += u" ("_s;
    if (!AComplInfo.isEmpty()) Resultat += AComplInfo + u" - "_s;
    // Code 28 gives "0x0000001C": only the digits go through toUpper, before the prefix is joined.
    Resultat += u"0x"_s + String::number(ACode, 16).toUpper().rightJustified(8, u'0') + u")\r\n"_s;
    Resultat += ATexte.isEmpty() ? ExceptionWinhttp_RS_ErreurNonPrecisee.Chaine() : ATexte;
  } else if (!AComplInfo.isEmpty()) {
    Resultat += u" ("_s + AComplInfo + u')';
  }
  return Resultat;
}

}  // namespace

EExceptionWinhttp::EExceptionWinhttp(Cardinal ACode, const String& AComplInfo, const String& ATexte)
    : Exception(ComposerMessage(ACode, AComplInfo, ATexte)), FCode(ACode) {}
