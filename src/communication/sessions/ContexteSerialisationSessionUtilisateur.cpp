/*
 * Stores the given session manager in the context under the name that
 * TGestionDonneesAnnexesSession::Deserialiser looks up.
 */
#include "communication/sessions/ContexteSerialisationSessionUtilisateur.h"

TContexteSerialisationSessionUtilisateur::TContexteSerialisationSessionUtilisateur(
    const IRef<IGestionSessionsUtilisateurs>& AGestion)
    : TContexteSerialisation(nullptr) {
  SetInterface(QString::fromUtf16(CNomGestionSessionsUtilisateurs), AGestion);
}
