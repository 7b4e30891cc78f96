#pragma once
// The byte paths of connected sockets: a byte stream (TCP, or a local stream socket) and a local message
// socket (SOCK_SEQPACKET). Each keeps itself alive through its handlers, so that a channel closed with
// operations under way frees its socket once they have ended.

#include "communication/adresses/AdressesSocket.h"
#include "communication/transport/I_PointDAttacheCanauxCommunication.h"

#include <boost/asio/generic/seq_packet_protocol.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>

#include <array>
#include <deque>
#include <memory>

// The errno of an Asio result: 0 for success and for the end of the stream, ECANCELED for a cancelled
// operation.
Integer CodeErreurAsio(const boost::system::error_code& AErreur);

// The Asio form of an IPv4 or IPv6 socket address.
boost::asio::ip::tcp::endpoint PointTcp(const TAdresseSocket& AAdresse);

// Sends small bodies at once: requests and responses are small and wait for each other, which Nagle's
// algorithm would delay until the peer's acknowledgement.
void DesactiverNagle(int ADescripteur);

// What both kinds share: the writes, one at a time in their order.
class TVoieSocket : public IVoieOctets, public std::enable_shared_from_this<TVoieSocket> {
public:
  void Ecrire(const char* AEntete, std::size_t ATailleEntete, const char* AOctets, std::size_t ATaille,
              TFin AFin) override;

protected:
  struct TEcriture {
    std::array<boost::asio::const_buffer, 2> Tampons;
    TFin Fin;
  };
  // Starts the write at the head of the queue; TerminerEcriture is to be called at its end.
  virtual void DemarrerEcriture(const TEcriture& AEcriture) = 0;
  void TerminerEcriture(Integer ACode, std::size_t ANombre);
  // A local socket's peer that went away is a broken pipe, whatever the reset says.
  virtual Integer Traduire(Integer ACode) const { return ACode; }

private:
  std::deque<TEcriture> FEcritures;
};

template <class Socket>
class TVoieFlux final : public TVoieSocket {
public:
  using TSocketAccepte = Socket;
  explicit TVoieFlux(Socket ASocket) : FSocket(std::move(ASocket)) {}
  void Lire(char* ATampon, std::size_t ATaille, TFin AFin) override;
  void Annuler() override;
  Integer Fermer() override;
  int Descripteur() const override { return const_cast<Socket&>(FSocket).native_handle(); }
  int DescripteurEcritureDirecte() const override { return Descripteur(); }
  // For the connection of a client socket, before any read or write.
  Socket& SocketVoie() { return FSocket; }

protected:
  void DemarrerEcriture(const TEcriture& AEcriture) override;
  Integer Traduire(Integer ACode) const override;

private:
  Socket FSocket;
};

using TVoieTcp = TVoieFlux<boost::asio::ip::tcp::socket>;
using TVoieTubeFlux = TVoieFlux<boost::asio::local::stream_protocol::socket>;

class TVoieTubeMessages final : public TVoieSocket {
public:
  using TSocket = boost::asio::generic::seq_packet_protocol::socket;
  using TSocketAccepte = TSocket;
  explicit TVoieTubeMessages(TSocket ASocket) : FSocket(std::move(ASocket)) {}
  void Lire(char* ATampon, std::size_t ATaille, TFin AFin) override;
  void Annuler() override;
  Integer Fermer() override;
  int Descripteur() const override { return const_cast<TSocket&>(FSocket).native_handle(); }

protected:
  void DemarrerEcriture(const TEcriture& AEcriture) override;
  Integer Traduire(Integer ACode) const override { return ACode == ECONNRESET ? EPIPE : ACode; }

private:
  TSocket FSocket;
};
