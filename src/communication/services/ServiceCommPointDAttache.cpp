/*
 * Runs a communication thread for an attach point and brings its reports back to the owner thread.
 * Commands go straight to FThread and are ignored when there is none. Reports take the other way:
 * TProxyAbonne queues a closure in FRapports, TraiterActions runs it, and the delegate of the base
 * class passes the call on. FThread is set by Demarrer and stays set until TraiterDesactivation
 * has joined the thread, so a stop is complete only once the owner has processed the last report.
 */
#include "communication/services/ServiceCommPointDAttache.h"

#include "noyau/modele/NonCompte.h"

// What the communication thread reports to, on that thread: each report becomes a closure that makes the
// same call on the service's receiver when the owner drains the queue. Not counted: the service keeps it
// as long as the thread.
class TServiceCommPointDAttache::TProxyAbonne final : public TNonCompte<IAbonneCommunication> {
public:
  explicit TProxyAbonne(TServiceCommPointDAttache& AService) : FService(AService) {}
  virtual ~TProxyAbonne() = default;

  // Answers without touching any count: the proxy lives by FProxyAbonne alone.
  HRESULT QueryInterface(const TGUID& AIID, void** AObjet) override {
    *AObjet = AIID == IAbonneCommunication::IID || AIID == IInterface::IID ? this : nullptr;
    return *AObjet ? S_OK : E_NOINTERFACE;
  }

  void TraiterActivation() override {
    Poster([](IAbonneCommunication& AAbonne) { AAbonne.TraiterActivation(); });
  }
  void TraiterDesactivation() override {
    Poster([](IAbonneCommunication& AAbonne) { AAbonne.TraiterDesactivation(); });
  }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override {
    Poster([ACanal, ANomCanal](IAbonneCommunication& AAbonne) { AAbonne.TraiterOuvertureCanal(ACanal, ANomCanal); });
  }
  void TraiterFermetureCanal(THandleCanal ACanal) override {
    Poster([ACanal](IAbonneCommunication& AAbonne) { AAbonne.TraiterFermetureCanal(ACanal); });
  }
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) override {
    Poster([ACanal, AIdEchange](IAbonneCommunication& AAbonne) { AAbonne.TraiterEnvoiDonnees(ACanal, AIdEchange); });
  }
  // Takes the bytes over.
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    // The bytes move into the closure and the thread's array ends empty. The lambda is mutable
    // because the receiver takes a modifiable reference to them.
    Poster([ACanal, Donnees = std::exchange(ADonnees, {})](IAbonneCommunication& AAbonne) mutable {
      AAbonne.TraiterReceptionDonnees(ACanal, Donnees);
    });
  }
  void TraiterErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override {
    Poster([ACanal, AMessage, AGravite](IAbonneCommunication& AAbonne) {
      AAbonne.TraiterErreur(ACanal, AMessage, AGravite);
    });
  }
  void TraiterTrace(const String& ATrace) override {
    Poster([ATrace](IAbonneCommunication& AAbonne) { AAbonne.TraiterTrace(ATrace); });
  }

private:
  template <class F>
  void Poster(F AAppel) {
    // The communication thread only builds and queues the closure. The delegate is fetched when
    // the closure runs, on the owner thread, so the thread never touches the subscribers.
    FService.FRapports.Poster([this, Appel = std::move(AAppel)]() mutable { Appel(FService.DelegueCommunication()); });
  }

  TServiceCommPointDAttache& FService;
};

// APointDAttache must not be nil: it is read for the base class before anything else. The queue's
// callback wakes the wait of the owner, which might otherwise sleep on while reports are queued.
TServiceCommPointDAttache::TServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                     const IRef<IAttente>& AAttente, bool AEncapsulerMessagesEnModeFlux)
    : TServiceCommunication(AAttente, APointDAttache->AvecVerificationInactivite()),
      FPointDAttache(APointDAttache),
      FEncapsulerMessagesEnModeFlux(AEncapsulerMessagesEnModeFlux),
      FLimites(TypeLimitesLecture::DepuisOptions()),
      FRapports([this] { FAttente->Reveiller(nullptr); }),
      FProxyAbonne(std::make_unique<TProxyAbonne>(*this)) {}

// Without a thread there is nothing to stop. Otherwise the thread is ended here, while the queue,
// the proxy and the attach point it uses still exist.
TServiceCommPointDAttache::~TServiceCommPointDAttache() {
  if (!FThread) return;
  FThread->DemanderArret(true);
  FThread.reset();
}

// The application's stop is tested first, so this raises even when a thread is already running.
void TServiceCommPointDAttache::Demarrer() {
  if (TServicesApplication::GetArretEnCours(TypeDeclenchementServiceNorvik::dsiIdle))
    throw Exception(RS_ArretApplicationEnCours);
  // A thread that was asked to stop still counts until its end is processed; a new one starts only
  // after that.
  if (FThread) return;
  // The thread gets bare pointers to the attach point and the proxy. Both are members declared
  // before FThread, hence destroyed after it; keep that order.
  FThread = std::make_unique<TThreadCommunication>(IRef<IReveilThread>(FAttente.Get()), FPointDAttache.Get(),
                                                   FProxyAbonne.get(), FEncapsulerMessagesEnModeFlux, FLimites);
  FThread->Start();
}

void TServiceCommPointDAttache::Arreter(bool AForcerFermeture) {
  // Only a request: FThread stays set, and TraiterDesactivation joins it later.
  if (FThread) FThread->DemanderArret(AForcerFermeture);
}

void TServiceCommPointDAttache::EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) {
  TBytes Donnees = std::exchange(ADonnees, {});
  // With other reports waiting (calls in flight), this thread writing would hold them back: the
  // communication thread writes meanwhile.
  if (FThread) FThread->DemanderEnvoiDonnees(ACanal, std::move(Donnees), AIdEchange, FRapports.EstVide());
}

void TServiceCommPointDAttache::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                       TypeGraviteErreurCommunication AGravite) {
  if (FThread) FThread->DemanderFermetureCanal(ACanal, ARaison, AGravite);
}

void TServiceCommPointDAttache::SignalerCleCanal(THandleCanal ACanal) {
  if (FThread) FThread->SignalerCleCanal(ACanal);
}

void TServiceCommPointDAttache::TraiterActions() {
  FRapports.Traiter();
  // A thread that ended without its last report. Finished is read first: whatever the thread posted is
  // queued by then.
  if (FThread && FThread->Finished() && FRapports.EstVide()) TraiterDesactivation();
}

// Queued reports count as work, so Executer does not answer that it has finished and
// SetActif(false) goes on waiting while some remain.
bool TServiceCommPointDAttache::AvecTravailEnAttente() {
  return TServiceCommunication::AvecTravailEnAttente() || !FRapports.EstVide();
}

void TServiceCommPointDAttache::TraiterDesactivation() {
  if (FThread) {
    // FThread becomes nil before any subscriber is called: one that calls Demarrer from its report
    // can then start a new thread. It also keeps TraiterActions from ending the same thread twice,
    // once by its last report and once because it has finished.
    std::unique_ptr<TThreadCommunication> Thread = std::move(FThread);
    Thread->WaitFor();
    // Read after the join, when the thread can no longer set it. The error goes out before the
    // deactivation, so that an activation still waiting collects this text instead of the general
    // opening failure.
    if (const std::unique_ptr<Exception> Erreur = Thread->PrendreExceptionFatale())
      DelegueCommunication().TraiterErreur(CanalAucun, Erreur->Message(),
                                           TypeGraviteErreurCommunication::gecPonctuelle);
    Thread.reset();
  }
  // Reached without a thread too: the base class updates its state and informs everyone in both
  // cases.
  TServiceCommunication::TraiterDesactivation();
}

IRef<IServiceCommunication> CreerServiceCommPointDAttache(const IRef<IPointDAttacheCanauxCommunication>& APointDAttache,
                                                          const IRef<IAttente>& AAttente,
                                                          bool AEncapsulerMessagesEnModeFlux) {
  return IRef<IServiceCommunication>(
      Creer<TServiceCommPointDAttache>(APointDAttache, AAttente, AEncapsulerMessagesEnModeFlux));
}
