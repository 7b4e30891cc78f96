#pragma once
// The listening end of a named pipe: a local socket bound to the pipe's file (NomsTubes.h), stream or
// message mode after the pipe mode. The name is taken when the service starts: a name that a live server
// holds fails the start, a socket file left by a dead process is replaced. Only peers of this account, or root,
// are accepted; the file lies in a private folder whatever rights a caller would grant.

#include "communication/pointsattache/AcceptationsCanaux.h"
#include "communication/pointsattache/PointDAttacheCanaux.h"

// The pipe modes that matter here.
inline constexpr Cardinal PIPE_TYPE_MESSAGE = 4;
inline constexpr Cardinal PIPE_READMODE_MESSAGE = 2;
inline constexpr Cardinal PIPE_UNLIMITED_INSTANCES = 255;

class TPointDAttacheServeurTubesNommes final : public TPointDAttacheCanaux {
  NORVIK_CLASSE(TPointDAttacheServeurTubesNommes, TPointDAttacheCanaux);

  // ANbInstancesMax bounds the channels open at once (PIPE_UNLIMITED_INSTANCES: no bound); the buffer sizes
  // are the sockets' own.
  TPointDAttacheServeurTubesNommes(const String& ANom, Cardinal AModeDonnees, Cardinal ANbInstancesMax,
                                   Cardinal ATailleTamponSortie, Cardinal ATailleTamponEntree);

  bool AvecVerificationInactivite() override { return false; }
  bool EstClient() override { return false; }
  Integer Initialiser(boost::asio::io_context& AContexte) override;
  Integer Finaliser() override;
  Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) override;
  bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
  Integer DeconnecterCanal(THandleCanal ACanal) override;
  bool EstModeMessage() override { return (FModeDonnees & PIPE_TYPE_MESSAGE) != 0; }
  bool EstErreurGrave(Integer) override { return true; }

private:
  using TAccepteurFlux = boost::asio::local::stream_protocol::acceptor;
  using TAccepteurMessages = boost::asio::basic_socket_acceptor<boost::asio::generic::seq_packet_protocol>;

  Integer Ecouter();
  template <class Accepteur>
  Integer Lier(Accepteur& AAccepteur, const typename Accepteur::endpoint_type& AAdresse);
  void AjouterVoieAcceptee(THandleCanal ACanal, std::shared_ptr<IVoieOctets> AVoie);

  String FNom;
  Cardinal FModeDonnees;
  Cardinal FNbInstancesMax;
  Cardinal FTailleTamponSortie;
  Cardinal FTailleTamponEntree;
  boost::asio::io_context* FContexte = nullptr;
  // The socket file bound, removed by Finaliser.
  QByteArray FChemin;
  TAcceptationsCanaux<TAccepteurFlux, TVoieTubeFlux> FAcceptationsFlux;
  TAcceptationsCanaux<TAccepteurMessages, TVoieTubeMessages> FAcceptationsMessages;
};
