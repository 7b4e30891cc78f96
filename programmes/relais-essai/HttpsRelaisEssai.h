#pragma once
// The stand-in relay's HTTPS side, as a relay serves it from the listening settings of the machine folder
// (TStockConfigHttp): on 127.0.0.1 and the port given, with the certificate that a binding of that port
// holds, the binding of the host the client names (SNI) first, else the port's address binding. Each request
// is answered "200" with the binding's host, port and certificate's thumbprint. The key is read from the
// binding's file, which only the relays' account (and root) may read:
//   --https PORT   serves HTTPS on PORT.

#include "plateforme/DescripteurPossede.h"
#include "plateforme/Types.h"
#include "serveurs/confighttp/StockConfigHttp.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

struct ssl_ctx_st;

struct TReglagesHttps {
  // 0: no HTTPS.
  Word Port = 0;
};

// True when AParametre is the option --https, read with AValeur; raises EConvertError for a bad value.
bool LireOptionHttps(const String& AParametre, const std::function<String()>& AValeur, TReglagesHttps& AReglages);

class TServeurHttpsRelaisEssai final {
public:
  // Listens at once; raises Exception when no binding has the port, when a binding's certificate or key does
  // not read, or when the port cannot be listened on.
  TServeurHttpsRelaisEssai(Word APort, const TStockConfigHttp& AStock);
  TServeurHttpsRelaisEssai(const TServeurHttpsRelaisEssai&) = delete;
  TServeurHttpsRelaisEssai& operator=(const TServeurHttpsRelaisEssai&) = delete;
  // Stops and joins the serving thread.
  ~TServeurHttpsRelaisEssai();

private:
  struct TContexte;

  void Ecouter();
  void Servir(int AClient) const;

  // Host bindings (Hote not empty), then at most one address binding, which the handshake starts with.
  std::vector<std::unique_ptr<TContexte>> FContextes;
  TContexte* FDefaut = nullptr;
  TDescripteurPossede FSocket;
  std::atomic<bool> FArret{false};
  std::thread FThread;
};
