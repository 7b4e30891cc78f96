#include "securite/chiffrement/ErreursOpenSsl.h"

#include "plateforme/Format.h"
#include "securite/chiffrement/ExceptionChiffrement.h"

#include <openssl/err.h>

TErreurOpenSsl ExtraireErreurOpenSsl() {
  TErreurOpenSsl erreur;
  const unsigned long code = ERR_get_error();
  if (code != 0) {
    char texte[256];
    ERR_error_string_n(code, texte, sizeof texte);
    erreur.Code = static_cast<Cardinal>(code);
    erreur.Texte = QString::fromUtf8(texte);
  }
  ERR_clear_error();
  return erreur;
}

void LeverErreurOpenSsl(const TChaineRessource& AModele, const char* AFonction, bool AChiffrement) {
  const TErreurOpenSsl erreur = ExtraireErreurOpenSsl();
  const String message =
      Format(AModele.Chaine(), {static_cast<Int64>(erreur.Code), erreur.Texte, QString::fromLatin1(AFonction)});
  if (AChiffrement)
    throw EExceptionChiffrement(message);
  throw Exception(message);
}

void VerifierAppel(bool AReussite, const char* AFonction) {
  if (!AReussite)
    LeverErreurOpenSsl(RS_ErreurInterne_DSS, AFonction);
}

void VerifierChiffrement(bool AReussite, const char* AFonction) {
  if (!AReussite)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_ChiffrementImpossible, AFonction, true);
}

void VerifierHachage(bool AReussite, const char* AFonction) {
  if (!AReussite)
    LeverErreurOpenSsl(ErreursOpenSsl_RS_Hachage, AFonction);
}

void OublierErreursOpenSsl() { ERR_clear_error(); }
