#pragma once
// The transfers of one HTTP session: a libcurl multi handle whose sockets a worker thread of its own waits
// on. The connections it opens stay in its cache and serve the next transfers to the same server. Calls on
// the multi handle are serialised by one lock: the thread that hands a transfer over starts it at once (the
// request leaves without waiting for the worker to wake), then the worker carries it to its end. A thread
// whose transfer is the only one may carry it itself instead (see Ajouter): it then sleeps on the sockets,
// and the worker leaves them to it until another transfer comes, so that the answer wakes one thread, not
// two.
//
// The engine also keeps the session's cookies, in memory only: the transfers that share them (PartageCookies)
// send a cookie that an answer set with the next requests to its server, and no other session sees it.

#include "http/client/HandlesCurl.h"
#include "plateforme/DescripteurPossede.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// What a transfer is told when it ends: once per addition, unless the transfer was withdrawn first; on the
// worker thread or on the thread of Ajouter, outside the engine's lock.
struct IFinTransfertCurl {
  virtual void TransfertTermine(int ACodeCurl) = 0;

protected:
  ~IFinTransfertCurl() = default;
};

class TMoteurCurl final {
public:
  // Starts the worker thread; a failure of the system raises EExceptionWinhttp.
  TMoteurCurl();
  // Stops it; every transfer must have ended or been withdrawn.
  ~TMoteurCurl();
  TMoteurCurl(const TMoteurCurl&) = delete;
  TMoteurCurl& operator=(const TMoteurCurl&) = delete;

  // Hands the easy handle over until AFin is told of its end or Retirer returns; AFin is its CURLOPT_PRIVATE.
  // With APiloter, the caller offers to drive it: true when it is the only transfer and no other thread
  // drives; the caller then sleeps on DescripteurSockets, calls Avancer each time it wakes, and calls
  // RendreLaMain when it stops waiting. Timers stay with the worker.
  bool Ajouter(CURL* AEasy, IFinTransfertCurl* AFin, bool APiloter);
  // Takes the easy handle back; after the return nothing reaches its IFinTransfertCurl: an end already
  // being told on another thread is waited for. Harmless for a transfer already ended.
  void Retirer(CURL* AEasy);

  // For CURLOPT_SHARE, on any thread; lives as long as the engine.
  CURLSH* PartageCookies() const { return FPartage.get(); }

  int DescripteurSockets() const { return FSockets.Get(); }
  // Serves the sockets that are ready, without waiting; may tell ends, as the worker does.
  void Avancer();
  void RendreLaMain();

  // Libcurl's callbacks, under the lock.
  void SurveillerSocket(int ASocket, int AQuoi, void* ADejaSurveille);
  void ProgrammerDelai(long ADelai);
  // Libcurl's callbacks of the shared data, on the thread of any transfer or of a handle's release.
  void VerrouillerPartage(curl_lock_data AQuoi);
  void DeverrouillerPartage(curl_lock_data AQuoi);

private:
  using THorloge = std::chrono::steady_clock;

  struct TFin {
    CURL* Easy;
    IFinTransfertCurl* Destinataire;
    int Code;
  };

  void Boucle();
  // Under the lock: takes the transfers that ended back from libcurl and marks their ends as being told.
  std::vector<TFin> Recolter();
  // Outside the lock: tells the ends, then lets Retirer through.
  void Annoncer(const std::vector<TFin>& AFins);
  // Wakes the worker so that it reads the delay again or sees the stop.
  void Reveiller();
  // Under the lock: the sockets' events ready now, then the delay when it has passed.
  void Servir();
  // Under the lock: the worker watches the sockets when a transfer is not driven; it leaves them only to a
  // driving thread, so that a thread that drives request after request changes nothing.
  void AjusterSurveillance();

  // The worker's: FEvenement, and FSockets unless a thread drives alone.
  TDescripteurPossede FEpoll;
  // Libcurl's sockets.
  TDescripteurPossede FSockets;
  TDescripteurPossede FEvenement;
  PCURLM FMulti;
  std::mutex FVerrou;
  // One lock per kind of shared data, apart from FVerrou: easy handles take them outside the engine's lock.
  std::mutex FVerrousPartage[CURL_LOCK_DATA_LAST];
  PCURLSH FPartage;
  // The transfers added and not yet ended or withdrawn.
  std::vector<CURL*> FTransferts;
  // The transfer whose thread drives, if any, and whether FSockets is in FEpoll.
  CURL* FPilote = nullptr;
  bool FSocketsSurveillees = false;
  // The transfers whose end is being told, and the signal that one has been.
  std::vector<CURL*> FFinsEnCours;
  std::condition_variable FFinAnnoncee;
  // When libcurl wants to be called without a socket event; none when empty.
  std::optional<THorloge::time_point> FEcheance;
  // When the worker, asleep, will look at FEcheance again.
  THorloge::time_point FReveilPrevu;
  bool FArret = false;
  std::thread FThread;
};
