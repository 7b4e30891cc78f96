/*
 * Turns server names into addresses on a fixed group of worker threads, so the caller never waits
 * for DNS. Resoudre hands each name to the least loaded worker, which sleeps until its queue wakes
 * it, runs the resolver and posts the result to a shared answer queue. An idle-time service
 * empties that queue and so calls the callers' answers. The closures hold raw pointers to the
 * object's queue and resolver, so destruction has to join the workers before those members go.
 */
#include "serveurs/ensemble/ResolutionNomsServeurs.h"

#include "application/ServicesApplication.h"
#include "plateforme/Thread.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

#include <netdb.h>

// Resolves the names posted to its queue, one after the other.
class TResolutionNomsServeurs::TThreadResolution final : public TThread {
public:
  TThreadResolution()
      : FDemandes([this] {
          {
            const std::lock_guard Verrou(FVerrou);
            FReveille = true;
          }
          FCondition.notify_one();
        }) {}
  ~TThreadResolution() override {
    // The join comes before the members are destroyed, since Execute still uses the lock, the
    // condition and the queue.
    DemanderArret();
    WaitFor();
  }

  // Any thread.
  void Poster(TFileClosures::TClosure AClosure) {
    // Counted before posting: a quick worker could otherwise call Terminer first and take the
    // count below zero. A refused post takes it back.
    ++FEnCours;
    if (!FDemandes.Poster(std::move(AClosure))) --FEnCours;
  }
  Integer EnCours() const { return FEnCours; }
  void Terminer() { --FEnCours; }
  // The name under way ends; the names queued are dropped. Any thread.
  void DemanderArret() {
    Terminate();
    FDemandes.Fermer();
    {
      const std::lock_guard Verrou(FVerrou);
      FReveille = true;
    }
    FCondition.notify_one();
  }

protected:
  void Execute() override {
    while (!Terminated()) {
      {
        std::unique_lock Verrou(FVerrou);
        FCondition.wait(Verrou, [this] { return FReveille; });
        // Cleared before the queue is served, so a post arriving meanwhile sets it again and
        // brings another round.
        FReveille = false;
      }
      if (!Terminated()) FDemandes.Traiter();
    }
  }

private:
  std::mutex FVerrou;
  std::condition_variable FCondition;
  bool FReveille = false;
  std::atomic<Integer> FEnCours{0};
  // Declared last because its callback uses the lock, the condition and the flag, which must
  // outlive it.
  TFileClosures FDemandes;
};

// Serves the answers at idle time.
class TResolutionNomsServeurs::TServiceReponses final : public TServiceNorvikNonReentrant {
  NORVIK_CLASSE(TServiceReponses, TServiceNorvikNonReentrant);

  explicit TServiceReponses(TFileClosures& AReponses) : TServiceNorvikNonReentrant(true), FReponses(AReponses) {}

  bool Executer() override {
    FReponses.Traiter();
    return FReponses.EstVide();
  }

private:
  TFileClosures& FReponses;
};

namespace {

TAdresseSocket ResoudreParLeSysteme(const String& ANom, Word APort) {
  return GetPremiereAdresseIPv4(ResoudreNomDns(ANom, String::number(APort), AI_PASSIVE, AF_UNSPEC, SOCK_STREAM, 0));
}

}  // namespace

TResolutionNomsServeurs::TResolutionNomsServeurs(const IRef<IAttente>& AAttente, TResolveur AResolveur)
    : FAttente(AAttente),
      FResolveur(AResolveur ? std::move(AResolveur) : TResolveur(ResoudreParLeSysteme)),
      FReponses([Attente = AAttente.Get()] {
        if (Attente) Attente->Reveiller(nullptr);
      }),
      FService(Creer<TServiceReponses>(FReponses)) {
  TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
  for (Integer I = 0; I < NombreThreadsResolutionNoms; ++I) {
    FThreads.push_back(std::make_unique<TThreadResolution>());
    FThreads.back()->Start();
  }
}

TResolutionNomsServeurs::~TResolutionNomsServeurs() {
  FReponses.Fermer();
  // All told before any is waited for: the others would meanwhile take their queued names, one after the other.
  for (const std::unique_ptr<TThreadResolution>& Thread : FThreads)
    Thread->DemanderArret();
  FThreads.clear();
  TServicesApplication::Enlever(FService.Get());
}

void TResolutionNomsServeurs::Resoudre(const String& ANom, Word APort, TReponse AReponse) {
  TThreadResolution* Thread = FThreads.front().get();
  // On a tie the earlier thread stays: counts of 2, 1, 1 choose the second.
  for (const std::unique_ptr<TThreadResolution>& Autre : FThreads)
    if (Autre->EnCours() < Thread->EnCours()) Thread = Autre.get();
  Thread->Poster([Thread, Reponses = &FReponses, Resoudre = &FResolveur, Nom = ANom, APort,
                  Reponse = std::move(AReponse)]() mutable {
    // Stopping waits for the name being resolved only, not for those queued behind it.
    if (Thread->Terminated()) return;
    TAdresseSocket Adresse{};
    String Erreur;
    try {
      Adresse = (*Resoudre)(Nom, APort);
    } catch (const Exception& E) {
      // A failed lookup still answers, with an empty address and the message.
      Erreur = E.Message();
      Adresse = TAdresseSocket{};
    }
    // Released before the answer is posted, so a Resoudre called from that answer no longer counts
    // this name.
    Thread->Terminer();
    Reponses->Poster([Adresse, Erreur, Reponse = std::move(Reponse)] { Reponse(Adresse, Erreur); });
  });
}
