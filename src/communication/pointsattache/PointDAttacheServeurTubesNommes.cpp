/*
 * Serves one pipe name on a Unix-domain socket, in stream or message form as the pipe mode
 * selects. Initialiser keeps the context and has Ecouter bind the socket file, which must succeed
 * before OuvrirCanal can queue an acceptance. A handle is allotted before its peer arrives, and a
 * successful acceptance passes through AjouterVoieAcceptee, which sizes the buffers and registers
 * the path with the base class. Finaliser closes both acceptance queues, disconnects the channels
 * and removes the file.
 */
#include "communication/pointsattache/PointDAttacheServeurTubesNommes.h"

#include "communication/pointsattache/NomsTubes.h"
#include "noyau/systeme/SocketsLocaux.h"
#include "plateforme/DescripteurPossede.h"

#include <QFile>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Nothing listens on the file: its process is gone.
bool EstSocketAbandonnee(const sockaddr_un& AAdresse, int AType) {
  // The probe must have the listener's own type: connecting with another type fails with a
  // different errno than ECONNREFUSED. When no socket can be made, the file counts as held and
  // stays.
  const TDescripteurPossede Descripteur(socket(AF_UNIX, AType | SOCK_CLOEXEC, 0));
  if (!Descripteur) return false;
  return connect(Descripteur.Get(), reinterpret_cast<const sockaddr*>(&AAdresse), sizeof AAdresse) != 0 &&
         errno == ECONNREFUSED;
}

}  // namespace

TPointDAttacheServeurTubesNommes::TPointDAttacheServeurTubesNommes(const String& ANom, Cardinal AModeDonnees,
                                                                   Cardinal ANbInstancesMax,
                                                                   Cardinal ATailleTamponSortie,
                                                                   Cardinal ATailleTamponEntree)
    : FNom(ANom),
      FModeDonnees(AModeDonnees),
      FNbInstancesMax(ANbInstancesMax),
      FTailleTamponSortie(ATailleTamponSortie),
      FTailleTamponEntree(ATailleTamponEntree) {}

Integer TPointDAttacheServeurTubesNommes::Initialiser(boost::asio::io_context& AContexte) {
  FContexte = &AContexte;
  return Ecouter();
}

Integer TPointDAttacheServeurTubesNommes::Finaliser() {
  FAcceptationsFlux.Fermer();
  FAcceptationsMessages.Fermer();
  DeconnecterTout();
  // FChemin is filled by a successful Ecouter alone, so a start that failed because another server
  // holds the name does not delete that server's file here. Clearing it makes a second call
  // harmless to a file bound since.
  if (!FChemin.isEmpty()) unlink(FChemin.constData());
  FChemin.clear();
  return 0;
}

template <class Accepteur>
Integer TPointDAttacheServeurTubesNommes::Lier(Accepteur& AAccepteur,
                                               const typename Accepteur::endpoint_type& AAdresse) {
  boost::system::error_code Erreur;
  AAccepteur.open(AAdresse.protocol(), Erreur);
  if (!Erreur) AAccepteur.bind(AAdresse, Erreur);
  // bind refuses an existing file even when its process is dead, hence the probe, the removal and
  // a single second attempt. Any other bind error, or a live listener, keeps its code and goes
  // straight to the close below.
  if (Erreur == boost::asio::error::address_in_use &&
      EstSocketAbandonnee(*reinterpret_cast<const sockaddr_un*>(AAdresse.data()),
                          EstModeMessage() ? SOCK_SEQPACKET : SOCK_STREAM)) {
    unlink(reinterpret_cast<const sockaddr_un*>(AAdresse.data())->sun_path);
    Erreur.clear();
    AAccepteur.bind(AAdresse, Erreur);
  }
  if (!Erreur) AAccepteur.listen(boost::asio::socket_base::max_listen_connections, Erreur);
  if (Erreur) {
    boost::system::error_code Ignore;
    AAccepteur.close(Ignore);
  }
  return CodeErreurAsio(Erreur);
}

Integer TPointDAttacheServeurTubesNommes::Ecouter() {
  const String Chemin = CheminSocketTube(FNom);
  if (Chemin.isEmpty()) return EINVAL;
  if (const Integer Code = PreparerDossierTube(FNom); Code != 0) return Code;
  sockaddr_un Adresse;
  const QByteArray CheminSocket = QFile::encodeName(Chemin);
  // Checked for both modes, although the stream endpoint is built from the path: Asio's
  // constructor throws on a path that is too long, whereas callers here expect a code.
  if (!RemplirAdresseUnix(CheminSocket, Adresse)) return ENAMETOOLONG;
  Integer Code = 0;
  if (EstModeMessage()) {
    FAcceptationsMessages.Ecoute() = std::make_unique<TAccepteurMessages>(*FContexte);
    Code = Lier(*FAcceptationsMessages.Ecoute(),
                boost::asio::generic::seq_packet_protocol::endpoint(&Adresse, sizeof Adresse));
    if (Code != 0) FAcceptationsMessages.Ecoute().reset();
  } else {
    FAcceptationsFlux.Ecoute() = std::make_unique<TAccepteurFlux>(*FContexte);
    Code = Lier(*FAcceptationsFlux.Ecoute(), boost::asio::local::stream_protocol::endpoint(CheminSocket.toStdString()));
    if (Code != 0) FAcceptationsFlux.Ecoute().reset();
  }
  // The encoded bytes that were bound are kept, rather than the name, so that Finaliser unlinks
  // exactly the same file.
  if (Code == 0) FChemin = CheminSocket;
  return Code;
}

Integer TPointDAttacheServeurTubesNommes::OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) {
  // Acceptances still waiting count as instances: with a bound of 2, one open channel and one
  // waiting make a third call return EBUSY, leaving ACanal untouched. A bound of 255 or more skips
  // the test.
  const std::size_t NbCanaux = NombreVoies() + FAcceptationsFlux.NombreEnAttente() +
                               FAcceptationsMessages.NombreEnAttente();
  if (FNbInstancesMax < PIPE_UNLIMITED_INSTANCES && NbCanaux >= FNbInstancesMax) return EBUSY;
  ACanal = NouveauHandle();
  auto Ajouter = [this](THandleCanal ACanalAccepte, std::shared_ptr<IVoieOctets> AVoie) {
    AjouterVoieAcceptee(ACanalAccepte, std::move(AVoie));
  };
  if (EstModeMessage())
    FAcceptationsMessages.Accepter(ACanal, std::move(AFin), Ajouter);
  else
    FAcceptationsFlux.Accepter(ACanal, std::move(AFin), Ajouter);
  return CodeOperationEnCours;
}

void TPointDAttacheServeurTubesNommes::AjouterVoieAcceptee(THandleCanal ACanal, std::shared_ptr<IVoieOctets> AVoie) {
  // Read before AVoie is moved away. A size of 0 keeps the system's default, and a refused size is
  // ignored, since the channel works without it.
  const int Descripteur = AVoie->Descripteur();
  if (FTailleTamponSortie > 0) setsockopt(Descripteur, SOL_SOCKET, SO_SNDBUF, &FTailleTamponSortie, sizeof(Cardinal));
  if (FTailleTamponEntree > 0) setsockopt(Descripteur, SOL_SOCKET, SO_RCVBUF, &FTailleTamponEntree, sizeof(Cardinal));
  AjouterVoie(ACanal, std::move(AVoie));
}

bool TPointDAttacheServeurTubesNommes::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  return LVoie && DecrireCanalTube(LVoie->Descripteur(), u"server"_s, FNom, ACanal, ADescription);
}

Integer TPointDAttacheServeurTubesNommes::DeconnecterCanal(THandleCanal ACanal) {
  // A handle whose peer has not come yet has no path in the base class, so the two waiting queues
  // are asked first; the base class handles the connected ones.
  if (FAcceptationsFlux.Abandonner(ACanal) || FAcceptationsMessages.Abandonner(ACanal)) return 0;
  return TPointDAttacheCanaux::DeconnecterCanal(ACanal);
}
