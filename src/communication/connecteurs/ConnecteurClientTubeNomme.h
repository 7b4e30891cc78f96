#pragma once
// The connector of a named-pipe client.

#include "communication/connecteurs/ConnecteurServiceCommunication.h"
#include "noyau/threads/I_Attente.h"

class TConnecteurClientTubeNomme final : public TConnecteurServiceCommunication {
  NORVIK_CLASSE(TConnecteurClientTubeNomme, TConnecteurServiceCommunication);

  // Without name, no service. AMode: PIPE_READMODE_MESSAGE for message mode (no stream header).
  TConnecteurClientTubeNomme(const IRef<IAttente>& AAttente, const String& ANom,
                             const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                             Cardinal ACodeProtocole, Cardinal AMode);
};
