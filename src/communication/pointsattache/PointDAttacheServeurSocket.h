#pragma once
// The listening end of TCP channels, for the peers that the console's tests and the stand-in relay server
// need: it listens on one address (port 0 takes a free port, AdresseEcoute tells which) and accepts any
// number of channels.

#include "communication/adresses/AdressesSocket.h"
#include "communication/pointsattache/AcceptationsCanaux.h"
#include "communication/pointsattache/PointDAttacheCanaux.h"

#include <mutex>

class TPointDAttacheServeurSocket final : public TPointDAttacheCanaux {
  NORVIK_CLASSE(TPointDAttacheServeurSocket, TPointDAttacheCanaux);

  explicit TPointDAttacheServeurSocket(const TAdresseSocket& AAdresse) : FAdresse(AAdresse) {}

  // The address listened on, its port included, once the service is active; any thread.
  TAdresseSocket AdresseEcoute();

  bool AvecVerificationInactivite() override { return true; }
  bool EstClient() override { return false; }
  Integer Initialiser(boost::asio::io_context& AContexte) override;
  Integer Finaliser() override;
  Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) override;
  bool ClientEnAttente() override;
  bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
  Integer DeconnecterCanal(THandleCanal ACanal) override;
  bool EstModeMessage() override { return false; }
  bool EstErreurGrave(Integer ACode) override;

private:
  TAdresseSocket FAdresse;
  std::mutex FVerrouAdresse;
  TAdresseSocket FAdresseEcoute{};
  TAcceptationsCanaux<boost::asio::ip::tcp::acceptor, TVoieTcp> FAcceptations;
};
