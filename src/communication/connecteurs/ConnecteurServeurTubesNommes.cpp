/*
 * Attaches a service over a named-pipe server point to the base connector, once, at construction.
 */
#include "communication/connecteurs/ConnecteurServeurTubesNommes.h"

#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/services/ServiceCommPointDAttache.h"

TConnecteurServeurTubesNommes::TConnecteurServeurTubesNommes(
    const IRef<IAttente>& AAttente, const String& ANom,
    const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs, Cardinal ACodeProtocole,
    Cardinal AModeDonnees)
    : TConnecteurServiceCommunication(AFabriqueInvocateurs, ACodeProtocole) {
  // An empty name leaves the connector inert: the base ignores its calls while no service is
  // attached. Both buffers take the same size.
  if (!ANom.isEmpty())
    AttacherService(CreerServiceCommPointDAttache(
        Creer<TPointDAttacheServeurTubesNommes>(ANom, AModeDonnees, PIPE_UNLIMITED_INSTANCES, TailleTamponsTubesServeur,
                                                TailleTamponsTubesServeur),
        AAttente, true));
}
