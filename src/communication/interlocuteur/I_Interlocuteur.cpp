/*
 * Registers the subscriber interface as invocable and the meta-information of both routing
 * exceptions.
 */
#include "communication/interfaces/I_Interlocuteur.h"

void DeclarerMetaInfosInterlocuteur() {
  DeclarerServiceInvocable<IAbonneInterlocuteur>();
  ERoutageImpossible::DeclarerMetaInfoClasse();
  ERoutageImpossibleSilencieux::DeclarerMetaInfoClasse();
}
