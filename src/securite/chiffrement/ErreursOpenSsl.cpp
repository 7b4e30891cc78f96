/*
 * Turns failed libcrypto calls into exceptions. The three checks differ in their pattern and
 * exception type, and share LeverErreurOpenSsl, which takes the error from the thread's queue and
 * formats it.
 */
#include "securite/chiffrement/ErreursOpenSsl.h"

#include "plateforme/Format.h"
#include "securite/chiffrement/ExceptionChiffrement.h"

#include <openssl/err.h>

TErreurOpenSsl ExtraireErreurOpenSsl() {
  TErreurOpenSsl Erreur;
  const unsigned long Code = ERR_get_error();
  if (Code != 0) {
    char Texte[256];
    ERR_error_string_n(Code, Texte, sizeof Texte);
    Erreur.Code = static_cast<Cardinal>(Code);
    Erreur.Texte = QString::fromUtf8(Texte);
  }
  // Drops the newer errors too, so that a later failure does not report one left over from this
  // call.
  ERR_clear_error();
  return Erreur;
}

void LeverErreurOpenSsl(const TChaineRessource& AModele, const char* AFonction, bool AChiffrement) {
  const TErreurOpenSsl Erreur = ExtraireErreurOpenSsl();
  // The order of the arguments is fixed by the numbered places %0, %1 and %2 in the patterns.
  const String Message =
      Format(AModele.Chaine(), {static_cast<Int64>(Erreur.Code), Erreur.Texte, QString::fromLatin1(AFonction)});
  if (AChiffrement) throw EExceptionChiffrement(Message);
  throw Exception(Message);
}

void VerifierAppel(bool AReussite, const char* AFonction) {
  if (!AReussite) LeverErreurOpenSsl(RS_ErreurInterne_DSS, AFonction);
}

void VerifierChiffrement(bool AReussite, const char* AFonction) {
  if (!AReussite) LeverErreurOpenSsl(ErreursOpenSsl_RS_ChiffrementImpossible, AFonction, true);
}

void VerifierHachage(bool AReussite, const char* AFonction) {
  if (!AReussite) LeverErreurOpenSsl(ErreursOpenSsl_RS_Hachage, AFonction);
}

void OublierErreursOpenSsl() { ERR_clear_error(); }
