/*
 * Attaches a service over a named-pipe client point to the base connector, once, at construction.
 * With an empty name nothing is attached, and the base's calls then do nothing.
 */
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"

#include "communication/pointsattache/PointDAttacheClientTubeNomme.h"
#include "communication/services/ServiceCommPointDAttache.h"

TConnecteurClientTubeNomme::TConnecteurClientTubeNomme(
    const IRef<IAttente>& AAttente, const String& ANom,
    const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs, Cardinal ACodeProtocole, Cardinal AMode)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, ACodeProtocole) {
  if (!ANom.isEmpty())
    AttacherService(CreerServiceCommPointDAttache(Creer<TPointDAttacheClientTubeNomme>(ANom, AMode), AAttente, true));
}
