/*
 * Builds the service of a TCP client for an address and attaches it to the base connector.
 * Construction and later address changes share one path, SetAdresse.
 */
#include "communication/connecteurs/ConnecteurClientSocket.h"

#include "communication/services/ServiceCommPointDAttache.h"

TConnecteurClientSocket::TConnecteurClientSocket(const IRef<IAttente>& AAttente, const TAdresseSocket& AAdresse,
                                                 const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                                                 Cardinal ACodeProtocole, TFabriqueVoieOctets AFabriqueVoie)
    : TImplemente(AFabriqueInvocateurs, ACodeProtocole), FAttente(AAttente), FFabriqueVoie(std::move(AFabriqueVoie)) {
  SetAdresse(AAdresse);
}

void TConnecteurClientSocket::SetAdresse(const TAdresseSocket& AAdresse) {
  FAdresse = AAdresse;
  // A zeroed address has family 0 (AF_UNSPEC): the current service is detached and none replaces
  // it.
  if (FAdresse.ss_family == 0) {
    AttacherService(nullptr);
    return;
  }
  AttacherService(
      CreerServiceCommPointDAttache(Creer<TPointDAttacheClientSocket>(FAdresse, FFabriqueVoie), FAttente, true));
}
