#pragma once
// The client end of a named pipe: one connection per Initialiser to the pipe's socket file, in message
// mode when the read mode asks for it. The server must run under this account, or as root. A server that does
// not accept fails the connection once the setting reseau.DelaiConnexionMax has passed.

#include "communication/pointsattache/PointDAttacheCanaux.h"

#include <memory>

class TPointDAttacheClientTubeNomme final : public TPointDAttacheCanaux {
  NORVIK_CLASSE(TPointDAttacheClientTubeNomme, TPointDAttacheCanaux);

  // AMode: PIPE_READMODE_MESSAGE for message mode.
  TPointDAttacheClientTubeNomme(const String& ANom, Cardinal AMode) : FNom(ANom), FMode(AMode) {}

  bool AvecVerificationInactivite() override { return false; }
  bool EstClient() override { return true; }
  Integer Initialiser(boost::asio::io_context& AContexte) override;
  Integer Finaliser() override;
  Integer OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) override;
  bool DecrireCanal(THandleCanal ACanal, String& ADescription) override;
  bool EstModeMessage() override;
  bool EstErreurGrave(Integer) override { return true; }

private:
  struct TConnexionEnAttente;

  // Tries the connection again shortly, until it is made or its limit passes.
  void AttendreConnexion(const std::shared_ptr<TConnexionEnAttente>& AConnexion);

  String FNom;
  Cardinal FMode;
  boost::asio::io_context* FContexte = nullptr;
  bool FCanalOuvert = false;
};
