/*
 * Answers message requests from any thread by passing them to the handler on top of a stack that
 * lives on the main thread. A call made there finds the registered stack and goes straight to its
 * top handler. A call from another thread is wrapped in a closure, posted to the queue published
 * by the latest stack, then queued again as a deferred treatment, while the asking thread blocks
 * on a shared answer. That closure carries a promise whose destruction gives the cancelling
 * answer, so a request dropped on the way still releases its asker. The published queue is the
 * state shared between threads, and one mutex guards it.
 */
#include "application/I_MessageSimple.h"

#include "application/GestionTraitementDiffere.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/threads/FileClosures.h"
#include "plateforme/Exceptions.h"

#include <QCoreApplication>
#include <QThread>
#include <QtDebug>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace {

constexpr Byte GenreQuestion = 1;

// Also false while no application object exists, so every thread then counts as being off the main
// one.
bool SurThreadPrincipal() {
  const QCoreApplication* const Application = QCoreApplication::instance();
  return Application && QThread::currentThread() == Application->thread();
}

// Qt's log, which any thread may write.
void Tracer(const String& AMessage, Integer AReponse, const char16_t* ARaison) {
  qInfo().noquote() << u"Message répondu %1 sans être affiché (%2) : "_s.arg(AReponse).arg(ARaison) + AMessage;
}

Integer RepondreSansAfficher(const String& AMessage, TMsgDlgButtons ABoutons, const char16_t* ARaison) {
  const Integer Reponse = ReponseAnnulation(ABoutons);
  Tracer(AMessage, Reponse, ARaison);
  return Reponse;
}

// The answer that a thread waits for, given once by the main thread.
class TReponseAttendue final {
public:
  // False when an answer was already given.
  bool Donner(Integer AReponse) {
    {
      const std::lock_guard Verrou(FVerrou);
      if (FReponse) return false;
      FReponse = AReponse;
    }
    // Notified after the lock is released, so that the woken thread does not run straight into a
    // held mutex.
    FDonnee.notify_all();
    return true;
  }
  Integer Attendre() {
    std::unique_lock Verrou(FVerrou);
    // The predicate covers an answer given before the wait begins, as well as spurious wake-ups.
    FDonnee.wait(Verrou, [this] { return FReponse.has_value(); });
    return *FReponse;
  }

private:
  std::mutex FVerrou;
  std::condition_variable FDonnee;
  std::optional<Integer> FReponse;
};

// Travels with the request to the main thread; when the last copy of it goes without an answer (the queue
// closed, the treatment dropped, the box raised), the cancelling answer is given.
class TPromesseReponse final {
public:
  TPromesseReponse(std::shared_ptr<TReponseAttendue> AReponse, String AMessage, TMsgDlgButtons ABoutons)
      : FReponse(std::move(AReponse)), FMessage(std::move(AMessage)), FBoutons(ABoutons) {}
  // Not copyable, because the end of any copy would cancel the request; the closures share one
  // promise through a shared_ptr instead.
  TPromesseReponse(const TPromesseReponse&) = delete;
  TPromesseReponse& operator=(const TPromesseReponse&) = delete;
  ~TPromesseReponse() {
    const Integer Annulation = ReponseAnnulation(FBoutons);
    // Donner returns true only if nobody had answered, so a message that was really shown leaves
    // no cancellation trace.
    if (FReponse->Donner(Annulation)) Tracer(FMessage, Annulation, u"le thread principal ne l'a pas affiché");
  }

  void Donner(Integer AReponse) { FReponse->Donner(AReponse); }

private:
  std::shared_ptr<TReponseAttendue> FReponse;
  String FMessage;
  TMsgDlgButtons FBoutons;
};

// The queue of the latest stack, by which other threads reach the main thread.
std::mutex VerrouRelais;
// Weak, so that publishing the queue does not prolong its life: once its stack has let go of it,
// lock() gives null and askers take the cancelling answer.
std::weak_ptr<TFileClosures> RelaisPublie;

// Main thread, where it handles its events. The drain only queues deferred treatments: the boxes open at a
// pass of the idle services, never inside the code that handled the event.
void DrainerRelais() {
  std::shared_ptr<TFileClosures> Relais;
  {
    const std::lock_guard Verrou(VerrouRelais);
    Relais = RelaisPublie.lock();
  }
  // Run on a local strong reference and outside the lock, so that threads looking up the queue
  // meanwhile are not held up.
  if (Relais) Relais->Traiter();
}

// Off the main thread: the request is replayed on the main thread by a deferred treatment, and its answer
// awaited here.
Integer RelayerAuThreadPrincipal(const String& AMessage, TMsgDlgButtons ABoutons, std::function<Integer()> AAfficher) {
  std::shared_ptr<TFileClosures> Relais;
  {
    const std::lock_guard Verrou(VerrouRelais);
    Relais = RelaisPublie.lock();
  }
  if (!Relais) return RepondreSansAfficher(AMessage, ABoutons, u"hors du thread principal, sans gestionnaire");
  const auto Reponse = std::make_shared<TReponseAttendue>();
  auto Promesse = std::make_shared<TPromesseReponse>(Reponse, AMessage, ABoutons);
  // The promise is moved, not copied: a reference left in this function would keep it alive during
  // the wait below, and a dropped request would then never be answered.
  Relais->Poster([Promesse = std::move(Promesse), Afficher = std::move(AAfficher)] {
    IRef<IGestionTraitementDiffere> Differe;
    TSingletonDictionnaireExtensions::TryGet(Differe);
    // Without deferred treatments nothing else copies the promise, so it ends with this closure
    // and cancels. If Afficher raises, Donner is not reached and the promise's end answers as
    // well.
    if (Differe) Differe->AjouterCallback([Promesse, Afficher] { Promesse->Donner(Afficher()); }, false);
  });
  // Released before blocking, so that this thread does not itself keep the queue, and the requests
  // in it, alive while it waits.
  Relais.reset();
  return Reponse->Attendre();
}

}  // namespace

Integer ReponseAnnulation(TMsgDlgButtons ABoutons) {
  // Tested first, since a lone Cancel also satisfies the next test. Thus {mbCancel} gives mrOk,
  // {mbYes, mbNo, mbCancel} gives mrCancel, and {mbYes, mbNo} or an empty set gives mrNo.
  if (ABoutons == TMsgDlgButtons{TMsgDlgBtn::mbCancel}) return mrOk;
  return ABoutons.Contient(TMsgDlgBtn::mbCancel) ? mrCancel : mrNo;
}

TPileGestionMessageSimple::TPileGestionMessageSimple(const IRef<IGestionMessageSimple>& AGestionnaireInitial)
    : TImplemente(true) {
  if (AGestionnaireInitial) FPile.push_back(AGestionnaireInitial);
  // The queued connection makes DrainerRelais run in the application object's thread, from its
  // event loop, whichever thread runs this closure.
  FRelais = std::make_shared<TFileClosures>([] {
    if (QCoreApplication* const Application = QCoreApplication::instance())
      QMetaObject::invokeMethod(Application, &DrainerRelais, Qt::QueuedConnection);
  });
  const std::lock_guard Verrou(VerrouRelais);
  RelaisPublie = FRelais;
}

TPileGestionMessageSimple::~TPileGestionMessageSimple() {
  {
    const std::lock_guard Verrou(VerrouRelais);
    // A stack created later may have published its own queue, which must stay in place; only this
    // stack's own is withdrawn. Withdrawing comes before closing, so that new askers no longer
    // find it.
    if (RelaisPublie.lock() == FRelais) RelaisPublie.reset();
  }
  FRelais->Fermer();
}

bool TPileGestionMessageSimple::GetInterfaceVirtuel(const TGUID& AIID, void** AObjet) {
  // TImplemente is given only IPileGestionMessageSimple, so the identifier of its base interface
  // is answered here, with a reference counted for the receiver.
  if (AIID == IGestionMessageSimple::IID) {
    *AObjet = static_cast<IGestionMessageSimple*>(this);
    _AddRef();
    return true;
  }
  return TImplemente::GetInterfaceVirtuel(AIID, AObjet);
}

// The reference points into FPile and does not survive a push or a pop, hence the copies that the
// callers take.
const IRef<IGestionMessageSimple>& TPileGestionMessageSimple::Sommet() const {
  if (FPile.empty()) throw EListError(RS_PileMessagesVide);
  return FPile.back();
}

Integer TPileGestionMessageSimple::AfficherMessage(bool AAfficher, const String& AMessage, const String& ATitre,
                                                   Byte AGenre, TMsgDlgButtons ABoutons, TControl* AControle,
                                                   bool AAjusterLargeur, bool ALibererApres, Byte ACaseACocher,
                                                   Byte AOption) {
  // Held for the call: the handler may pop itself while its box is open.
  const IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  if (!Gestionnaire) return RepondreSansAfficher(AMessage, ABoutons, u"gestionnaire nul en haut de la pile");
  return Gestionnaire->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, AAjusterLargeur,
                                       ALibererApres, ACaseACocher, AOption);
}

Integer TPileGestionMessageSimple::AfficherMessageAvecDelai(const String& AMessage, const String& ATitre,
                                                            Integer ADelaiMs, Byte AGenre, TMsgDlgButtons ABoutons,
                                                            bool ALibererApres, Byte ACaseACocher, Byte AOption) {
  const IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  if (!Gestionnaire) return mrNone;
  return Gestionnaire->AfficherMessageAvecDelai(AMessage, ATitre, ADelaiMs, AGenre, ABoutons, ALibererApres,
                                                ACaseACocher, AOption);
}

void TPileGestionMessageSimple::Empiler(const IRef<IGestionMessageSimple>& AGestionnaire) {
  // A nil handler is accepted: it hides those below it until it is popped.
  FPile.push_back(AGestionnaire);
}

IRef<IGestionMessageSimple> TPileGestionMessageSimple::Depiler() {
  // Copied before pop_back destroys the entry; on an empty stack Sommet raises and nothing is
  // removed.
  IRef<IGestionMessageSimple> Gestionnaire = Sommet();
  FPile.pop_back();
  return Gestionnaire;
}

void GetGestionnaireMessageCourant(IRef<IPileGestionMessageSimple>& AGestionnaire) {
  // Cleared first, so that a reference already held by the caller is not mistaken for a found
  // stack.
  AGestionnaire = nullptr;
  if (SurThreadPrincipal()) TSingletonDictionnaireExtensions::TryGet(AGestionnaire);
}

Integer AfficherMessageSimple(bool AAfficher, const String& AMessage, const String& ATitre, Byte AGenre,
                              TMsgDlgButtons ABoutons, TControl* AControle, bool AAjusterLargeur, bool ALibererApres,
                              Byte ACaseACocher, Byte AOption) {
  if (!SurThreadPrincipal())
    return RelayerAuThreadPrincipal(AMessage, ABoutons, [=] {
      // Replayed on the main thread, the same function passes the thread test and goes on to the
      // stack. The arguments are captured by value, but AControle is only a pointer: the control
      // must still exist when the box opens.
      return AfficherMessageSimple(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, AAjusterLargeur,
                                   ALibererApres, ACaseACocher, AOption);
    });
  IRef<IPileGestionMessageSimple> Gestionnaire;
  GetGestionnaireMessageCourant(Gestionnaire);
  if (!Gestionnaire) return RepondreSansAfficher(AMessage, ABoutons, u"sans gestionnaire de messages");
  return Gestionnaire->AfficherMessage(AAfficher, AMessage, ATitre, AGenre, ABoutons, AControle, AAjusterLargeur,
                                       ALibererApres, ACaseACocher, AOption);
}

Integer PoserQuestion(const String& AMessage, const String& ATitre, Byte AOption) {
  // With these two buttons, a question that cannot be shown comes back as mrNo.
  return AfficherMessageSimple(true, AMessage, ATitre, GenreQuestion, {TMsgDlgBtn::mbYes, TMsgDlgBtn::mbNo}, nullptr,
                               false, true, 0, AOption);
}

Integer AfficherErreur(const String& AMessage, const String& ATitre, Byte AOption) {
  // The single mbCancel is the close button, so an error that cannot be shown returns mrOk.
  return AfficherMessageSimple(true, AMessage, ATitre, 0, {TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, AOption);
}

Integer AfficherInformation(const String& AMessage, Byte AOption) {
  return AfficherInformationAvecTitre(AMessage, String(), AOption);
}

Integer AfficherInformationAvecTitre(const String& AMessage, const String& ATitre, Byte AOption) {
  return AfficherMessageSimple(true, AMessage, ATitre, 3, {TMsgDlgBtn::mbCancel}, nullptr, false, true, 0, AOption);
}

Integer AfficherMessageSimpleEtendu(const String& AMessage, const String& ATitre, Integer ADelaiMs, Byte AGenre,
                                    TMsgDlgButtons ABoutons, bool ALibererApres, Byte ACaseACocher, Byte AOption) {
  if (!SurThreadPrincipal())
    return RelayerAuThreadPrincipal(AMessage, ABoutons, [=] {
      // ADelaiMs travels unchanged, so the delay is handed to the handler only when the request is
      // replayed, not when it is asked.
      return AfficherMessageSimpleEtendu(AMessage, ATitre, ADelaiMs, AGenre, ABoutons, ALibererApres, ACaseACocher,
                                         AOption);
    });
  IRef<IPileGestionMessageSimple> Gestionnaire;
  GetGestionnaireMessageCourant(Gestionnaire);
  if (!Gestionnaire) return RepondreSansAfficher(AMessage, ABoutons, u"sans gestionnaire de messages");
  return Gestionnaire->AfficherMessageAvecDelai(AMessage, ATitre, ADelaiMs, AGenre, ABoutons, ALibererApres,
                                                ACaseACocher, AOption);
}
