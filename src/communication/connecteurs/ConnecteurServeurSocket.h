#pragma once
// The connector that accepts TCP peers on one address, for the peers that listen (the stand-in relay
// server, the tests).

#include "communication/connecteurs/ConnecteurServiceCommunication.h"
#include "communication/pointsattache/PointDAttacheServeurSocket.h"
#include "noyau/threads/I_Attente.h"

class TConnecteurServeurSocket final : public TConnecteurServiceCommunication {
  NORVIK_CLASSE(TConnecteurServeurSocket, TConnecteurServiceCommunication);

  TConnecteurServeurSocket(const IRef<IAttente>& AAttente, const TAdresseSocket& AAdresse,
                           const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                           Cardinal ACodeProtocole);

  // The address listened on, port included, once active.
  TAdresseSocket AdresseEcoute() const { return FPointDAttache->AdresseEcoute(); }

private:
  IRef<TPointDAttacheServeurSocket> FPointDAttache;
};
