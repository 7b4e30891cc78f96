#include "communication/pointsattache/PointDAttacheClientTubeNomme.h"

#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/pointsattache/VoiesSockets.h"
#include "noyau/systeme/SocketsLocaux.h"

#include <QFile>

#include <sys/un.h>

Integer TPointDAttacheClientTubeNomme::Initialiser(boost::asio::io_context& AContexte) {
  FContexte = &AContexte;
  FCanalOuvert = false;
  return 0;
}

Integer TPointDAttacheClientTubeNomme::Finaliser() {
  DeconnecterTout();
  return 0;
}

bool TPointDAttacheClientTubeNomme::EstModeMessage() { return (FMode & PIPE_READMODE_MESSAGE) != 0; }

Integer TPointDAttacheClientTubeNomme::OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)>) {
  if (FCanalOuvert) return 0;
  FCanalOuvert = true;
  const String Chemin = CheminSocketTube(FNom);
  if (Chemin.isEmpty()) return EINVAL;
  sockaddr_un Adresse;
  const QByteArray CheminSocket = QFile::encodeName(Chemin);
  if (!RemplirAdresseUnix(CheminSocket, Adresse)) return ENAMETOOLONG;
  boost::system::error_code Erreur;
  std::shared_ptr<IVoieOctets> LVoie;
  if (EstModeMessage()) {
    TVoieTubeMessages::TSocket Socket(*FContexte);
    Socket.connect(boost::asio::generic::seq_packet_protocol::endpoint(&Adresse, sizeof Adresse), Erreur);
    if (!Erreur) LVoie = std::make_shared<TVoieTubeMessages>(std::move(Socket));
  } else {
    boost::asio::local::stream_protocol::socket Socket(*FContexte);
    Socket.connect(boost::asio::local::stream_protocol::endpoint(CheminSocket.toStdString()), Erreur);
    if (!Erreur) LVoie = std::make_shared<TVoieTubeFlux>(std::move(Socket));
  }
  if (Erreur) return CodeErreurAsio(Erreur);
  ACanal = NouveauHandle();
  AjouterVoie(ACanal, std::move(LVoie));
  return 0;
}

bool TPointDAttacheClientTubeNomme::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  return LVoie && DecrireCanalTube(LVoie->Descripteur(), u"client"_s, FNom, ACanal, ADescription);
}
