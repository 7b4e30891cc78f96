/*
 * Runs Qt's event dispatcher one pass at a time and decides, at each aboutToBlock signal, whether
 * that pass may sleep. TraiterMessage pushes a frame holding its condition, then PointInactivite,
 * called back from within processEvents, looks that frame up. An error caught there cannot cross
 * Qt, so it waits in FErreur until TraiterMessage rethrows it. The static wake-up reaches the
 * dispatcher through a global pointer guarded by a mutex.
 */
#include "application/BoucleMessages.h"

#include "plateforme/ALaSortie.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <utility>

namespace {

constexpr TChaineRessource RS_AucuneApplicationQt{
    u"Boucle de messages : aucune application Qt n'est créée (QCoreApplication manquant).", u"RS_AucuneApplicationQt"};
constexpr TChaineRessource RS_HorsThreadPrincipal{
    u"Boucle de messages : elle ne peut être créée que sur le thread de l'application Qt.", u"RS_HorsThreadPrincipal"};

// The dispatcher that ReveillerThreadPrincipal wakes, cleared under the lock before the loop goes away.
QMutex GVerrouReveil;
QAbstractEventDispatcher* GDispatcherPrincipal = nullptr;

}  // namespace

struct TBoucleMessages::TLiaison {
  QAbstractEventDispatcher* Dispatcher;
  QMetaObject::Connection Connexion;
};

TBoucleMessages::TBoucleMessages() {
  QCoreApplication* const Application = QCoreApplication::instance();
  if (!Application) throw Exception(RS_AucuneApplicationQt);
  if (QThread::currentThread() != Application->thread()) throw Exception(RS_HorsThreadPrincipal);
  QAbstractEventDispatcher* const LDispatcher = QAbstractEventDispatcher::instance();
  FLiaison = std::make_unique<TLiaison>(
      TLiaison{LDispatcher,
               QObject::connect(LDispatcher, &QAbstractEventDispatcher::aboutToBlock, [this] { PointInactivite(); })});
  // Published last, once both checks have passed and the idle point is connected.
  const QMutexLocker Verrou(&GVerrouReveil);
  GDispatcherPrincipal = LDispatcher;
}

TBoucleMessages::~TBoucleMessages() {
  // The connected lambda captures this, so it is cut before the members it uses are destroyed.
  QObject::disconnect(FLiaison->Connexion);
  const QMutexLocker Verrou(&GVerrouReveil);
  if (GDispatcherPrincipal == FLiaison->Dispatcher) GDispatcherPrincipal = nullptr;
}

void TBoucleMessages::Executer(const TConditionBoucle& ACondition) {
  while (!FTerminee) {
    try {
      TraiterMessage(ACondition);
    } catch (const Exception& E) {
      // Exception descendants leave the loop running; anything else goes out of Executer.
      if (FGestionnaireException) FGestionnaireException(E);
    }
  }
}

void TBoucleMessages::TraiterMessage(const TConditionBoucle& ACondition) {
  // loopLevel counts QEventLoop::exec calls, not the direct processEvents below. A frame made at
  // level 0 keeps 0; a dialog opened meanwhile runs at level 1, so CadreCourant returns null until
  // it closes.
  const TCadre Cadre{&ACondition, QThread::currentThread()->loopLevel()};
  FCadres.push_back(&Cadre);
  const TALaSortie Depiler([this] { FCadres.pop_back(); });
  FLiaison->Dispatcher->processEvents(QEventLoop::WaitForMoreEvents);
  // FErreur is emptied before the rethrow, otherwise the next pass would raise the same error
  // again.
  if (FErreur) std::rethrow_exception(std::exchange(FErreur, nullptr));
}

void TBoucleMessages::Terminer() {
  FTerminee = true;
  Reveiller();
}

void TBoucleMessages::ReveillerThreadPrincipal() {
  const QMutexLocker Verrou(&GVerrouReveil);
  if (GDispatcherPrincipal) GDispatcherPrincipal->wakeUp();
}

void TBoucleMessages::Reveiller() { FLiaison->Dispatcher->wakeUp(); }

// A loop of ours is the innermost frame when no foreign loop (QEventLoop::exec) was entered since.
const TBoucleMessages::TCadre* TBoucleMessages::CadreCourant() const {
  if (FCadres.empty()) return nullptr;
  const TCadre* const Cadre = FCadres.back();
  return Cadre->NiveauBoucle == QThread::currentThread()->loopLevel() ? Cadre : nullptr;
}

// Runs inside Qt's dispatcher: nothing may leave it by an exception.
void TBoucleMessages::PointInactivite() {
  ++FPasses;
  bool Termine = true;
  if (FSurInactivite) {
    try {
      FSurInactivite(Termine);
    } catch (const Exception& E) {
      if (FGestionnaireException) FGestionnaireException(E);
    } catch (...) {
      FErreur = std::current_exception();
      Termine = false;
    }
  }
  // A foreign loop blocks as soon as the idle work is done: it knows nothing of our conditions.
  const TCadre* const Cadre = CadreCourant();
  // Termination or a pending error forbids sleeping only in a loop of ours, where TraiterMessage
  // has to return to act on it.
  bool Bloquer = Termine && !(Cadre && (FTerminee || FErreur));
  if (Bloquer && Cadre) {
    try {
      // With a frame present, FTerminee was ruled out just above, hence the false first argument.
      Bloquer = !(*Cadre->Condition)(false, true);
    } catch (...) {
      FErreur = std::current_exception();
      Bloquer = false;
    }
  }
  if (!Bloquer) Reveiller();
}
