#pragma once
// The stand-in relay's answer to the UDP discovery: on the discovery port, on the IPv4 group, the IPv4
// broadcast and the IPv6 group, it answers each request with its own description, then with one answer per
// server of the servers file, as other servers of the network would. On demand it answers wrongly instead,
// so that the console's search can be seen to drop what it must:
//   signature   another signature;          controle   a wrong check value;
//   court       12 bytes, no payload;        pas-xml    a payload that is not XML;
//   doctype     XML with a document type;    long       a payload over 100000 bytes, more than UDP carries.

#include "plateforme/Types.h"

#include <QList>

#include "plateforme/DescripteurPossede.h"

#include <sys/socket.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

struct TReglagesDecouverte {
  // -1: no responder.
  Integer Port = -1;
  String Defaut;
  // A JSON object whose array "ServeursDecouverte" lists the other servers (the state file may serve).
  String Serveurs;
};

// True when AParametre is one of the responder's options (--udp PORT, --udp-defaut MODE, --udp-serveurs
// FICHIER), read with AValeur; raises EConvertError for a bad value.
bool LireOptionDecouverte(const String& AParametre, const std::function<String()>& AValeur,
                          TReglagesDecouverte& AReglages);

class TRepondeurDecouverte final {
public:
  // Listens at once; raises when a socket cannot be set up. APortTcp: the relay's TCP port.
  TRepondeurDecouverte(const TReglagesDecouverte& AReglages, Word APortTcp);
  TRepondeurDecouverte(const TRepondeurDecouverte&) = delete;
  TRepondeurDecouverte& operator=(const TRepondeurDecouverte&) = delete;
  // Stops and joins the listening thread.
  ~TRepondeurDecouverte();

private:
  void Ecouter();
  void Repondre(int ASocket, const sockaddr_storage& ASource, socklen_t ATaille) const;
  TBytes Enveloppe(const TBytes& APayload) const;

  const TReglagesDecouverte FReglages;
  QList<TBytes> FPayloads;
  std::vector<TDescripteurPossede> FSockets;
  std::atomic<bool> FArret{false};
  std::thread FThread;
};
