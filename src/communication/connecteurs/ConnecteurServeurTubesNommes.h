#pragma once
// The connector that accepts local processes on a named pipe: unlimited instances, 64 KiB buffers.

#include "communication/connecteurs/ConnecteurServiceCommunication.h"
#include "noyau/threads/I_Attente.h"

inline constexpr Cardinal TailleTamponsTubesServeur = 65536;

class TConnecteurServeurTubesNommes final : public TConnecteurServiceCommunication {
  NORVIK_CLASSE(TConnecteurServeurTubesNommes, TConnecteurServiceCommunication);

  // Without name, no service. AModeDonnees: PIPE_TYPE_MESSAGE for message mode.
  TConnecteurServeurTubesNommes(const IRef<IAttente>& AAttente, const String& ANom,
                                const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs,
                                Cardinal ACodeProtocole, Cardinal AModeDonnees);
};
