/*
 * Attaches a service over a listening TCP point to the base connector. The same point is kept as a
 * member, because AdresseEcoute asks it directly for the address.
 */
#include "communication/connecteurs/ConnecteurServeurSocket.h"

#include "communication/services/ServiceCommPointDAttache.h"

TConnecteurServeurSocket::TConnecteurServeurSocket(const IRef<IAttente>& AAttente, const TAdresseSocket& AAdresse,
                                                   const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                                                   Cardinal ACodeProtocole)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, ACodeProtocole),
      FPointDAttache(Creer<TPointDAttacheServeurSocket>(AAdresse)) {
  AttacherService(CreerServiceCommPointDAttache(FPointDAttache, AAttente, true));
}
