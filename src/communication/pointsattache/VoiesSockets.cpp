/*
 * Carries bytes over connected sockets by asynchronous operations whose ends are reported as an
 * errno and a byte count. Ecrire queues writes in the shared base, DemarrerEcriture sends the head
 * of the queue in the manner of the socket, and its handler comes back through TerminerEcriture.
 * Reads go directly to the socket. Handlers hold a shared pointer to their path, so a path must be
 * owned by a shared_ptr before its first read or write.
 */
#include "communication/pointsattache/VoiesSockets.h"

#include <boost/asio/error.hpp>
#include <boost/asio/write.hpp>

#include <cstring>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

Integer CodeErreurAsio(const boost::system::error_code& AErreur) {
  // The end of the stream is an error of Asio's own category, whose number would be mistaken for
  // an unrelated errno; readers recognise it by code 0 with 0 bytes.
  if (!AErreur || AErreur == boost::asio::error::eof) return 0;
  if (AErreur == boost::asio::error::operation_aborted) return ECANCELED;
  return AErreur.value();
}

boost::asio::ip::tcp::endpoint PointTcp(const TAdresseSocket& AAdresse) {
  boost::asio::ip::tcp::endpoint Point;
  // Any family but AF_INET6 is taken as IPv4, so 16 bytes are copied instead of 28; the family
  // itself travels with them.
  const std::size_t Taille = AAdresse.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  std::memcpy(Point.data(), &AAdresse, Taille);
  Point.resize(Taille);
  return Point;
}

void DesactiverNagle(int ADescripteur) {
  const int Oui = 1;
  setsockopt(ADescripteur, IPPROTO_TCP, TCP_NODELAY, &Oui, sizeof Oui);
}

void TVoieSocket::Ecrire(const char* AEntete, std::size_t ATailleEntete, const char* AOctets, std::size_t ATaille,
                         TFin AFin) {
  // The buffers are references, not copies: the caller keeps header and body alive until AFin
  // runs. A size of 1 after the push means that no earlier write was queued.
  FEcritures.push_back(
      {{boost::asio::buffer(AEntete, ATailleEntete), boost::asio::buffer(AOctets, ATaille)}, std::move(AFin)});
  if (FEcritures.size() == 1) DemarrerEcriture(FEcritures.front());
}

void TVoieSocket::TerminerEcriture(Integer ACode, std::size_t ANombre) {
  TEcriture Ecriture = std::move(FEcritures.front());
  FEcritures.pop_front();
  // A failed write fails those queued behind it: their bytes would follow a hole in the stream.
  std::deque<TEcriture> Suivantes;
  // If the first of three queued writes fails, the other two are reported with the same code and 0
  // bytes, without being sent.
  if (ACode != 0) Suivantes.swap(FEcritures);
  Ecriture.Fin(Traduire(ACode), ANombre);
  for (TEcriture& Suivante : Suivantes)
    Suivante.Fin(Traduire(ACode), 0);
  if (!FEcritures.empty()) DemarrerEcriture(FEcritures.front());
}

template <class Socket>
void TVoieFlux<Socket>::Lire(char* ATampon, std::size_t ATaille, TFin AFin) {
  // Completes with whatever has arrived, from one byte up to ATaille, so callers must be ready for
  // partial bodies.
  FSocket.async_read_some(boost::asio::buffer(ATampon, ATaille),
                          [Garde = shared_from_this(), this, AFin = std::move(AFin)](
                              const boost::system::error_code& AErreur, std::size_t ANombre) {
                            AFin(Traduire(CodeErreurAsio(AErreur)), ANombre);
                          });
}

template <class Socket>
void TVoieFlux<Socket>::DemarrerEcriture(const TEcriture& AEcriture) {
  // async_write repeats until header and body are both sent or an error occurs, so on success
  // ANombre is the sum of the two sizes.
  boost::asio::async_write(
      FSocket, AEcriture.Tampons,
      [Garde = shared_from_this(), this](const boost::system::error_code& AErreur, std::size_t ANombre) {
        TerminerEcriture(CodeErreurAsio(AErreur), ANombre);
      });
}

template <class Socket>
void TVoieFlux<Socket>::Annuler() {
  boost::system::error_code Erreur;
  // Pending operations still run their handlers, which then report ECANCELED.
  FSocket.cancel(Erreur);
}

template <class Socket>
Integer TVoieFlux<Socket>::Fermer() {
  boost::system::error_code Erreur;
  FSocket.close(Erreur);
  return CodeErreurAsio(Erreur);
}

template <class Socket>
Integer TVoieFlux<Socket>::Traduire(Integer ACode) const {
  if constexpr (std::is_same_v<Socket, boost::asio::local::stream_protocol::socket>)
    return ACode == ECONNRESET ? EPIPE : ACode;
  else
    return ACode;
}

// The member bodies live in this source, so each socket type in use needs its instantiation here;
// a further type would fail at link time.
template class TVoieFlux<boost::asio::ip::tcp::socket>;
template class TVoieFlux<boost::asio::local::stream_protocol::socket>;

void TVoieTubeMessages::Lire(char* ATampon, std::size_t ATaille, TFin AFin) {
  // Only readiness is awaited, because the message has to be measured before it is taken.
  FSocket.async_wait(
      boost::asio::socket_base::wait_read, [Garde = shared_from_this(), this, ATampon, ATaille,
                                            AFin = std::move(AFin)](const boost::system::error_code& AErreur) {
        if (AErreur) {
          AFin(Traduire(CodeErreurAsio(AErreur)), 0);
          return;
        }
        // The length of the waiting message first: a shorter buffer would lose its end.
        const ssize_t Longueur = recv(FSocket.native_handle(), ATampon, ATaille, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
        // Readiness can prove false or the call be interrupted; neither is an error for the
        // caller, so the wait starts again.
        if (Longueur < 0 && (errno == EAGAIN || errno == EINTR)) {
          Lire(ATampon, ATaille, AFin);
          return;
        }
        if (Longueur < 0) {
          AFin(Traduire(errno), 0);
          return;
        }
        // The peek left the message in the socket: with a 4096-byte buffer and a message of 10000,
        // the caller gets CodeMessageTropLong and 10000, and can read again with enough room.
        if (std::size_t(Longueur) > ATaille) {
          AFin(CodeMessageTropLong, std::size_t(Longueur));
          return;
        }
        // This second recv removes the message. A length of 0 is reported like the end of a
        // stream, as code 0 with 0 bytes.
        const ssize_t Lus = Longueur == 0 ? 0 : recv(FSocket.native_handle(), ATampon, ATaille, MSG_DONTWAIT);
        if (Lus < 0)
          AFin(Traduire(errno), 0);
        else
          AFin(0, std::size_t(Lus));
      });
}

void TVoieTubeMessages::DemarrerEcriture(const TEcriture& AEcriture) {
  // One send for both buffers makes header and body a single message for the peer.
  FSocket.async_send(AEcriture.Tampons, 0,
                     [Garde = shared_from_this(), this](const boost::system::error_code& AErreur, std::size_t ANombre) {
                       TerminerEcriture(CodeErreurAsio(AErreur), ANombre);
                     });
}

void TVoieTubeMessages::Annuler() {
  boost::system::error_code Erreur;
  FSocket.cancel(Erreur);
}

Integer TVoieTubeMessages::Fermer() {
  boost::system::error_code Erreur;
  FSocket.close(Erreur);
  return CodeErreurAsio(Erreur);
}
