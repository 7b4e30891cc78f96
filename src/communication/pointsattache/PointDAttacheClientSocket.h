#pragma once
// The attach point of a TCP client channel: one connection to one address per Initialiser. The byte path
// of the connected socket can be wrapped, so that a TLS context runs over it.

#include "communication/adresses/AdressesSocket.h"
#include "communication/pointsattache/PointDAttacheCanaux.h"

// Wraps the byte path of a connected socket; runs on the communication thread. The channel may be closed
// while operations of the wrapped path are under way: the wrapper's handlers keep it alive
// (shared_from_this) until they have run.
using TFabriqueVoieOctets = std::function<std::shared_ptr<IVoieOctets>(std::shared_ptr<IVoieOctets> AVoieSocket)>;

// A read or write failure with this code ends the connection but says nothing against the peer: the peer
// or the network ended it.
bool EstErreurGraveSocket(Integer ACode);
// The JSON description of a TCP channel: local and remote addresses read from the socket; false when the
// socket cannot give them.
bool DecrireCanalTcp(int ADescripteur, const String& ARole, THandleCanal ACanal, String& ADescription);

class TPointDAttacheClientSocket final : public TPointDAttacheCanaux {
  NORVIK_CLASSE(TPointDAttacheClientSocket, TPointDAttacheCanaux);

  explicit TPointDAttacheClientSocket(const TAdresseSocket& AAdresse, TFabriqueVoieOctets AFabriqueVoie = {})
      : FAdresse(AAdresse), FFabriqueVoie(std::move(AFabriqueVoie)) {}

  bool AvecVerificationInactivite() override { return true; }
  bool EstClient() override { return true; }
  Integer Initialiser(boost::asio::io_context& AContexte) override;
  Integer Finaliser() override;
  Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) override;
  bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
  bool EstModeMessage() override { return false; }
  bool EstErreurGrave(Integer ACode) override { return EstErreurGraveSocket(ACode); }

private:
  TAdresseSocket FAdresse;
  TFabriqueVoieOctets FFabriqueVoie;
  boost::asio::io_context* FContexte = nullptr;
  bool FCanalOuvert = false;
};
