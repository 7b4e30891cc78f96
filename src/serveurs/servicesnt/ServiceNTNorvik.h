#pragma once
// A program of the product run as a service: whether it was started so (the switch "svc" that every
// service's command line ends with), and what it tells the service manager through sd_notify: ready, a long
// start or stop going on, stopping; and why it stops, which leaves as its exit status
// (StatutSortieRaisonArret). Outside a service (no NOTIFY_SOCKET) the reports go nowhere.

#include "noyau/modele/ClasseFinalisable.h"
#include "plateforme/Thread.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

#include <atomic>

#include <condition_variable>
#include <mutex>

// Keeps telling the manager, once a second, that a long start or stop goes on and needs AAttenteMs more;
// ends when asked (Arreter), once the clock (TickCountCourant) is past ATickcountMax, or when a report fails.
class TThreadSignalementStatusEnCours final : public TThread {
public:
  TThreadSignalementStatusEnCours(Cardinal AAttenteMs, Int64 ATickcountMax);
  ~TThreadSignalementStatusEnCours() override;

  // Ends the reporting and waits for the thread. Any thread but this one.
  void Arreter();
  // Reports sent so far. Any thread.
  Integer NombreSignalements() const { return FNombreSignalements; }

protected:
  void Execute() override;

private:
  std::mutex FVerrou;
  std::condition_variable FFin;
  bool FFinDemandee = false;
  const Cardinal FAttenteMs;
  const Int64 FTickcountMax;
  std::atomic<Integer> FNombreSignalements{0};
};

class TSingletonServiceNTNorvik final : public TClasseFinalisable {
public:
  // True in a program started as a service: once the state exists, whether Demarrer has run; before, whether
  // the command line holds "-svc" or "/svc", in any case, at any position.
  static bool EstLance();
  // The program enters the service mode.
  static void Demarrer();
  // A start or stop that lasts: reported until ADureeMaxMs has passed or the next report.
  static void SignalerEnCours(Cardinal AAttenteMs, Int64 ADureeMaxMs);
  static void SignalerPret();
  static void SignalerArret();
  static void SetRaisonArret(TypeRaisonArretServiceNT ARaison);
  static TypeRaisonArretServiceNT GetRaisonArret();
  // The exit status that tells the manager why the service stopped.
  static int StatutSortie();

  // Stops the reporting and forgets the state; run at the end of the program.
  static void Finaliser();

private:
  static struct TEtatServiceNTNorvik& Etat();
};
