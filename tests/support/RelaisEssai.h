#pragma once
// The stand-in relay server as a child process of the test, on a loopback port that it picks (or the one
// given) and on the pipe given, with the misbehaviour switches given. The constructor returns once the
// server listens; the destructor kills it.

#include "communication/connecteurs/ConnecteurClientSocket.h"
#include "communication/connecteurs/ConnecteurClientTubeNomme.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "communication/invocation/InvocateurInterlocuteur.h"
#include "communication/invocation/TimeoutInterlocuteur.h"
#include "RelaisEssaiEnfant.h"
#include "ServicesRelaisEssai.h"
#include "communication/interlocuteur/InterlocuteurServiceCommunication.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "support/Environnement.h"
#include "support/PairEssai.h"
#include "support/TubesMachineEssai.h"

#include "communication/pointsattache/NomsTubes.h"
#include "plateforme/Registre.h"

#include <sys/stat.h>

class TRelaisEssai final : public TPairEssai {
public:
  explicit TRelaisEssai(const QString& ATube, const QStringList& AOptions = {}, quint16 APort = 0) : FTube(ATube) {
    Demarrer(QStringLiteral(RELAIS_ESSAI),
             QStringList{QStringLiteral("--port"), QString::number(APort), QStringLiteral("--tube"), ATube} + AOptions);
    QByteArray Sortie;
    if (AttendreRelaisEssaiPret(FProcessus, DelaiDemarragePair, FPort, Sortie)) return;
    ADD_FAILURE() << "le relais d'essai n'a pas dit qu'il écoutait : " << Sortie.toStdString();
  }

  pid_t Pid() const { return FProcessus.Pid(); }

  // What the server has written on its output since the last call, without waiting.
  QByteArray SortieRecente() { return FProcessus.LireSortie(); }

  // A console's connector to this server, through its pipe or over TCP; its calls' wait limits by
  // AGestionAttenteMax, else by the library's maximum duration.
  IRef<IConnecteurServiceCommunication> ConnecteurConsole(
      const IRef<IAttente>& AAttente, Cardinal ATypeClient, bool AParTube,
      IRef<IGestionAttenteMaxInterlocuteur> AGestionAttenteMax = nullptr) const {
    if (!AGestionAttenteMax) AGestionAttenteMax = Creer<TTimeoutInterlocuteur>();
    const auto Fabrique = Creer<TFabriqueInvocateursInterlocuteurs>(ATypeClient, AAttente, AGestionAttenteMax);
    if (AParTube) return Creer<TConnecteurClientTubeNomme>(AAttente, FTube, Fabrique, CodeProtocoleLots, 0);
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, FPort);
    const IRef<IConnecteurSockets> Socket =
        Creer<TConnecteurClientSocket>(AAttente, Adresse, Fabrique, CodeProtocoleLots);
    return IRef<IConnecteurServiceCommunication>(Socket);
  }

private:
  QString FTube;
};

// The relay's test service through its image AImage: its proxies loaded, its notifications bound to
// AGestion, and the channel secret agreed, as a login leaves them.
inline IRef<IServiceEssaiRelais> PreparerServiceEssaiRelais(const IRef<IInterlocuteur>& AImage,
                                                            TGestionnaireInvocateursMultiplesCS& AGestion) {
  AImage->ChargerProxies(&AGestion);
  const IRef<IServiceEssaiRelais> Service = AImage->GetListeProxies().GetService<IServiceEssaiRelais>();
  const TBytes Secret("secret de canal d'essai");
  Service->DefinirSecret(Secret);
  DefinirSecretCanalVersOuErreur(AImage, Secret);
  return Service;
}
