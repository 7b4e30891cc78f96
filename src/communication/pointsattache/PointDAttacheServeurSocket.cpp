/*
 * Listens on one TCP address and turns accepted clients into channels. Initialiser opens the
 * listener; OuvrirCanal then gives a handle at once and leaves an accept pending under it. The
 * handle belongs to FAcceptations until a client arrives and its path enters the table, so closing
 * a channel looks in both places.
 */
#include "communication/pointsattache/PointDAttacheServeurSocket.h"

#include "communication/pointsattache/PointDAttacheClientSocket.h"

#include <cstring>

#include <poll.h>

TAdresseSocket TPointDAttacheServeurSocket::AdresseEcoute() {
  // The address is copied under the lock, since Initialiser may be writing it on another thread.
  const std::lock_guard Verrou(FVerrouAdresse);
  return FAdresseEcoute;
}

Integer TPointDAttacheServeurSocket::Initialiser(boost::asio::io_context& AContexte) {
  if (FAdresse.ss_family != AF_INET && FAdresse.ss_family != AF_INET6) return EAFNOSUPPORT;
  const boost::asio::ip::tcp::endpoint Point = PointTcp(FAdresse);
  auto& Ecoute = FAcceptations.Ecoute();
  Ecoute = std::make_unique<boost::asio::ip::tcp::acceptor>(AContexte);
  boost::system::error_code Erreur;
  Ecoute->open(Point.protocol(), Erreur);
  // Must precede bind to have an effect: it lets a restarted server take a port whose old
  // connections are still in TIME_WAIT.
  if (!Erreur) Ecoute->set_option(boost::asio::socket_base::reuse_address(true), Erreur);
  if (!Erreur) Ecoute->bind(Point, Erreur);
  if (!Erreur) Ecoute->listen(boost::asio::socket_base::max_listen_connections, Erreur);
  if (Erreur) {
    FAcceptations.Fermer();
    return CodeErreurAsio(Erreur);
  }
  // Read back from the socket because port 0 in FAdresse lets the system choose the real port.
  const boost::asio::ip::tcp::endpoint Local = Ecoute->local_endpoint(Erreur);
  const std::lock_guard Verrou(FVerrouAdresse);
  std::memcpy(&FAdresseEcoute, Local.data(), Local.size());
  return 0;
}

Integer TPointDAttacheServeurSocket::Finaliser() {
  FAcceptations.Fermer();
  DeconnecterTout();
  return 0;
}

Integer TPointDAttacheServeurSocket::OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) {
  ACanal = NouveauHandle();
  FAcceptations.Accepter(ACanal, std::move(AFin),
                         [this](THandleCanal ACanalAccepte, std::shared_ptr<IVoieOctets> AVoie) {
                           // Runs before AFin(0), so the path is already in the table when success
                           // is reported.
                           DesactiverNagle(AVoie->Descripteur());
                           AjouterVoie(ACanalAccepte, std::move(AVoie));
                         });
  return CodeOperationEnCours;
}

bool TPointDAttacheServeurSocket::ClientEnAttente() {
  const auto& Ecoute = FAcceptations.Ecoute();
  if (!Ecoute || !Ecoute->is_open()) return false;
  pollfd Attente{Ecoute->native_handle(), POLLIN, 0};
  // With a zero timeout poll returns at once; a listening socket is readable when a connection
  // waits to be accepted.
  return ::poll(&Attente, 1, 0) == 1 && (Attente.revents & POLLIN) != 0;
}

bool TPointDAttacheServeurSocket::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  return LVoie && DecrireCanalTcp(LVoie->Descripteur(), u"server"_s, ACanal, ADescription);
}

Integer TPointDAttacheServeurSocket::DeconnecterCanal(THandleCanal ACanal) {
  // A pending accept has no path to close yet: it is only marked, and its AFin runs later with an
  // error code.
  if (FAcceptations.Abandonner(ACanal)) return 0;
  return TPointDAttacheCanaux::DeconnecterCanal(ACanal);
}

bool TPointDAttacheServeurSocket::EstErreurGrave(Integer ACode) { return EstErreurGraveSocket(ACode); }
