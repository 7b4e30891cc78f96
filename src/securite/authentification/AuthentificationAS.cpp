/*
 * Decodes the binary authentication answer into its record, gives the login exceptions their
 * default texts, and declares the exceptions and services of the authentication.
 */
#include "securite/authentification/AuthentificationAS.h"

#include <QtEndian>

bool DecoderReponseAuthentification(const TBytes& AOctets, TypeReponseAuthentificationASUtilisateur& AReponse) {
  // Reset before the size test, so that a refused answer leaves nothing from an earlier one.
  AReponse = {};
  if (AOctets.size() < 5) return false;
  AReponse.IdentUtilisateur = qFromLittleEndian<Cardinal>(AOctets.constData());
  AReponse.NecessiteCreationSuperAdministrateur = AOctets[4] != 0;
  // The secret starts after 4 + 1 bytes: 37 bytes received give a secret of 32, and exactly 5 give
  // an empty one.
  AReponse.SecretChiffrement = AOctets.mid(5);
  return true;
}

ESAEchecAuthentification::ESAEchecAuthentification(const QString& AMessage)
    : EExceptionSerialisable(AMessage.isEmpty() ? AuthentificationAS_RS_EchecAuthentification.Chaine() : AMessage) {}

ESANonAutorise::ESANonAutorise() : EExceptionSerialisable(AuthentificationAS_RS_NonAutorise.Chaine()) {}

void DeclarerMetaInfosAuthentificationAS() {
  ESAEchecAuthentification::DeclarerMetaInfoClasse();
  ESANonAutorise::DeclarerMetaInfoClasse();
  EExceptionDroitsInsuffisants::DeclarerMetaInfoClasse();
  DeclarerServiceInvocable<IServiceASAuthentification>();
  DeclarerServiceInvocable<IServiceASAuthentificationAsync>();
  DeclarerServiceInvocable<IServiceASGestionUtilisateurs>();
}
