/*
 * Tells whether a sending method exists and can operate; the nil test comes first, so no missing
 * method is called.
 */
#include "courrier/envoi/Type_ParametresEmail.h"

#include "courrier/parametres/ParametresInternet.h"

bool TypeParametresEmail::ParametresIncomplets() const {
  return !MethodeEnvoiEMail || !MethodeEnvoiEMail->EstOperationnelle();
}

void TypeParametresEmail::Verifier() const {
  if (ParametresIncomplets()) throw Exception(ParametresInternet_RS_ParametresIncomplets);
}
