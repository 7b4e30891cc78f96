/*
 * Builds the connector that links a server object to its server, over a TCP socket or a named pipe
 * according to the factory. Both kinds get the caller's wait object and invoker factory and use
 * the same batch protocol code, so only the transport differs.
 */
#include "serveurs/serveur/FabriqueConnecteurs.h"

#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/protocole/ProtocoleCommunication.h"

IRef<IConnecteurServiceCommunication> TFabriqueConnecteursClientsSockets::CreerConnecteur(
    const IRef<IAttente>& AAttente, const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs) {
  const IRef<IConnecteurSockets> Socket =
      Creer<TConnecteurClientSocket>(AAttente, FAdresse, AFabriqueInvocateurs, CodeProtocoleLots);
  return IRef<IConnecteurServiceCommunication>(Socket);
}

void TFabriqueConnecteursClientsSockets::ConfigurerConnecteur(IConnecteurServiceCommunication& AConnecteur) {
  // A connector that does not offer IConnecteurSockets is left unchanged.
  if (const auto Socket = Interroger<IConnecteurSockets>(&AConnecteur)) Socket->SetAdresse(FAdresse);
}

IRef<IConnecteurServiceCommunication> TFabriqueConnecteursClientsTubesNommes::CreerConnecteur(
    const IRef<IAttente>& AAttente, const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs) {
  return Creer<TConnecteurClientTubeNomme>(AAttente, FTube, AFabriqueInvocateurs, CodeProtocoleLots, 0);
}
