#pragma once
// The host names of the remote servers, resolved away from the main thread: a few resolution threads, each
// with its own queue, take the names (each to the least busy); every answer comes back to the main thread's
// queue, served at idle time. A name that does not resolve, or resolves slowly, holds up neither the window
// nor the other servers. Main thread, but for the resolution threads.

#include "application/ServicesApplication.h"
#include "communication/adresses/AdressesSocket.h"
#include "noyau/threads/FileClosures.h"
#include "noyau/threads/I_Attente.h"

#include <functional>
#include <memory>
#include <vector>

// A name that takes long holds up the names behind it on its thread only.
inline constexpr Integer NombreThreadsResolutionNoms = 8;

class TResolutionNomsServeurs final {
public:
  // AErreur is empty when the name resolved to AAdresse; otherwise it says, in French, why it did not.
  using TReponse = std::function<void(const TAdresseSocket& AAdresse, const String& AErreur)>;

  // The first IPv4 address of ANom (else its first) with APort; Exception, saying why in French, when it does
  // not resolve. Called on the resolution threads.
  using TResolveur = std::function<TAdresseSocket(const String& ANom, Word APort)>;

  // AResolveur: the system's resolver unless given.
  explicit TResolutionNomsServeurs(const IRef<IAttente>& AAttente, TResolveur AResolveur = nullptr);
  TResolutionNomsServeurs(const TResolutionNomsServeurs&) = delete;
  TResolutionNomsServeurs& operator=(const TResolutionNomsServeurs&) = delete;
  // Tells every thread to stop, then waits for the names being resolved, together: at most one name's time (the
  // system's resolver bounds it). The names still queued and the answers not served yet are dropped.
  ~TResolutionNomsServeurs();

  // The first IPv4 address of ANom (else its first) with APort. AReponse runs later on the main thread, at
  // an idle pass, unless this object has gone first; it may ask for another name.
  void Resoudre(const String& ANom, Word APort, TReponse AReponse);

private:
  class TThreadResolution;
  class TServiceReponses;

  const IRef<IAttente> FAttente;
  const TResolveur FResolveur;
  TFileClosures FReponses;
  IRef<IServiceNorvik> FService;
  std::vector<std::unique_ptr<TThreadResolution>> FThreads;
};
