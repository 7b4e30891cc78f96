/*
 * Connects to a pipe's socket file and tries again while the server's queue is full. OuvrirCanal
 * makes the first attempt itself and returns its result directly, unless it is EAGAIN; a
 * TConnexionEnAttente then carries the path, the address and the deadline from one timer wait to
 * the next in AttendreConnexion. AFin is called only on that second route. Initialiser must come
 * first, as it supplies the io_context.
 */
#include "communication/pointsattache/PointDAttacheClientTubeNomme.h"

#include "communication/pointsattache/NomsTubes.h"
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"
#include "communication/pointsattache/VoiesSockets.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "objets/options/OptionsLibrairies.h"

#include <QFile>

#include <boost/asio/steady_timer.hpp>

#include <chrono>

#include <fcntl.h>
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

namespace {

// A server whose queue of connections is full answers EAGAIN at once: the connection is tried again at this
// pace until the limit of the setting reseau.DelaiConnexionMax.
constexpr std::chrono::milliseconds PasConnexionTube(20);

// One attempt without blocking: 0 once connected, else its errno.
Integer Connecter(int ADescripteur, const sockaddr_un& AAdresse) {
  return ::connect(ADescripteur, reinterpret_cast<const sockaddr*>(&AAdresse), sizeof AAdresse) == 0 ? 0 : errno;
}

void SetBloquant(int ADescripteur, bool ABloquant) {
  // The current flags are read first so that only O_NONBLOCK changes.
  const int Options = ::fcntl(ADescripteur, F_GETFL);
  ::fcntl(ADescripteur, F_SETFL, ABloquant ? Options & ~O_NONBLOCK : Options | O_NONBLOCK);
}

}  // namespace

// The state of a connection being retried. Each timer handler holds it by shared_ptr, so it lives
// until the last one has run.
struct TPointDAttacheClientTubeNomme::TConnexionEnAttente {
  TConnexionEnAttente(boost::asio::io_context& AContexte, THandleCanal ACanal, std::shared_ptr<IVoieOctets> AVoie,
                      const sockaddr_un& AAdresse, std::function<void(Integer)> AFin)
      : Minuterie(AContexte),
        Canal(ACanal),
        Voie(std::move(AVoie)),
        Adresse(AAdresse),
        Echeance(std::chrono::steady_clock::now() +
                 std::chrono::milliseconds(OptionsLibrairies().reseau.DelaiConnexion())),
        Fin(std::move(AFin)) {}

  boost::asio::steady_timer Minuterie;
  const THandleCanal Canal;
  // Keeps the path alive even after its channel is closed, so the address compared in
  // AttendreConnexion cannot have been reused by a newer path.
  const std::shared_ptr<IVoieOctets> Voie;
  const sockaddr_un Adresse;
  // Fixed once, at construction, so the retries do not push it back.
  const std::chrono::steady_clock::time_point Echeance;
  const std::function<void(Integer)> Fin;
};

Integer TPointDAttacheClientTubeNomme::OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) {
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
    // A seqpacket socket keeps the limits of each message, which a stream does not. Connecting
    // fails when the listening socket is of the other type.
    TVoieTubeMessages::TSocket Socket(*FContexte);
    Socket.open(boost::asio::generic::seq_packet_protocol(AF_UNIX, 0), Erreur);
    if (!Erreur) LVoie = std::make_shared<TVoieTubeMessages>(std::move(Socket));
  } else {
    boost::asio::local::stream_protocol::socket Socket(*FContexte);
    Socket.open(boost::asio::local::stream_protocol(), Erreur);
    if (!Erreur) LVoie = std::make_shared<TVoieTubeFlux>(std::move(Socket));
  }
  if (Erreur) return CodeErreurAsio(Erreur);
  // A blocking connection would hold the communication thread for as long as the server does not accept.
  SetBloquant(LVoie->Descripteur(), false);
  const Integer Code = Connecter(LVoie->Descripteur(), Adresse);
  // Other failures, such as ENOENT when there is no socket file, end here, before a handle is
  // taken: ACanal is unchanged and nothing enters the table.
  if (Code != 0 && Code != EAGAIN) return Code;
  ACanal = NouveauHandle();
  AjouterVoie(ACanal, LVoie);
  if (Code == 0) {
    SetBloquant(LVoie->Descripteur(), true);
    return 0;
  }
  AttendreConnexion(std::make_shared<TConnexionEnAttente>(*FContexte, ACanal, LVoie, Adresse, std::move(AFin)));
  return CodeOperationEnCours;
}

void TPointDAttacheClientTubeNomme::AttendreConnexion(const std::shared_ptr<TConnexionEnAttente>& AConnexion) {
  AConnexion->Minuterie.expires_after(PasConnexionTube);
  // The handler uses this to read the table, so the attach point must still exist when it runs.
  AConnexion->Minuterie.async_wait([this, AConnexion](const boost::system::error_code& AErreur) {
    // A channel closed meanwhile has left the table: its connection goes with it.
    if (AErreur || Voie(AConnexion->Canal) != AConnexion->Voie.get()) {
      AConnexion->Fin(ECANCELED);
      return;
    }
    const int Descripteur = AConnexion->Voie->Descripteur();
    Integer Code = Connecter(Descripteur, AConnexion->Adresse);
    // The deadline is tested after the attempt, so a last try is made once it has passed. With a
    // limit of 50 ms, tries come at about 20, 40 and 60 ms, and an EAGAIN at the last becomes
    // ETIMEDOUT.
    if (Code == EAGAIN && std::chrono::steady_clock::now() < AConnexion->Echeance) {
      AttendreConnexion(AConnexion);
      return;
    }
    if (Code == EAGAIN) Code = ETIMEDOUT;
    if (Code == 0) SetBloquant(Descripteur, true);
    // On failure the path stays in the table until DeconnecterCanal or Finaliser removes it.
    AConnexion->Fin(Code);
  });
}

bool TPointDAttacheClientTubeNomme::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  // The peer's account is checked here and not while connecting, so false can also mean a refused
  // server.
  return LVoie && DecrireCanalTube(LVoie->Descripteur(), u"client"_s, FNom, ACanal, ADescription);
}
