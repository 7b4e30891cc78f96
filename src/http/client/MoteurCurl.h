#pragma once
// The transfers of one HTTP session: a libcurl multi handle driven by a worker thread of its own. The
// connections it opens stay in its cache and serve the next transfers to the same server. Every call on
// the multi handle is made on the worker thread; other threads only queue additions and withdrawals.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

// What a transfer is told when it ends. Called on the worker thread, once per addition, unless the
// transfer was withdrawn first.
struct IFinTransfertCurl {
  virtual void TransfertTermine(int ACodeCurl) = 0;

protected:
  ~IFinTransfertCurl() = default;
};

class TMoteurCurl final {
public:
  // Starts the worker thread.
  TMoteurCurl();
  // Stops it; every transfer must have ended or been withdrawn.
  ~TMoteurCurl();
  TMoteurCurl(const TMoteurCurl&) = delete;
  TMoteurCurl& operator=(const TMoteurCurl&) = delete;

  // Hands the easy handle over to the worker until AFin is told of its end or Retirer returns; AFin is its
  // CURLOPT_PRIVATE.
  void Ajouter(void* AEasy, IFinTransfertCurl* AFin);
  // Takes the easy handle back; after the return no call reaches its IFinTransfertCurl. Harmless for a
  // transfer already ended.
  void Retirer(void* AEasy);

private:
  void Boucle();
  // Under FVerrou; true when the loop must stop.
  bool TraiterCommandes();

  void* FMulti;
  std::mutex FVerrou;
  std::condition_variable FCommandesTraitees;
  std::vector<void*> FAAjouter;
  std::vector<void*> FARetirer;
  std::uint64_t FDemandes = 0;
  std::uint64_t FTraitees = 0;
  bool FArret = false;
  std::thread FThread;
};
