/*
 * Reports the service's progress to systemd and holds its state: whether it was started, why it
 * stops, and the thread that extends systemd's timeout. The state is created by the first call
 * that has to change it and freed by the late finalisation; queries leave it uncreated.
 * SignalerEnCours starts the thread, and SignalerPret ends it before announcing readiness. The
 * exit status follows from the recorded reason.
 */
#include "serveurs/servicesnt/ServiceNTNorvik.h"

#include "noyau/dates/ZvTickCount.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "objets/options/OptionsLibrairies.h"

#include <QThread>

#include <systemd/sd-daemon.h>

#include <memory>
#include <utility>

struct TEtatServiceNTNorvik {
  bool Lance = false;
  std::unique_ptr<TThreadSignalementStatusEnCours> Signalement;
  TypeRaisonArretServiceNT Raison = TypeRaisonArretServiceNT::RA_NonSpecifiee;
};

namespace {

// A plain pointer, never destroyed with the statics: the late finalisation, which runs after them, frees it.
TEtatServiceNTNorvik*& EtatExistant() {
  static TEtatServiceNTNorvik* Resultat = nullptr;
  return Resultat;
}

void ArreterSignalement(TEtatServiceNTNorvik& AEtat) {
  if (AEtat.Signalement) {
    AEtat.Signalement->Arreter();
    AEtat.Signalement.reset();
  }
}

}  // namespace

TThreadSignalementStatusEnCours::TThreadSignalementStatusEnCours(Cardinal AAttenteMs, Int64 ATickcountMax)
    : FAttenteMs(AAttenteMs), FTickcountMax(ATickcountMax) {}

// Joins the thread before the lock, condition and counters it uses are destroyed. After
// ArreterSignalement this is a second call to Arreter, which must therefore stay repeatable.
TThreadSignalementStatusEnCours::~TThreadSignalementStatusEnCours() { Arreter(); }

void TThreadSignalementStatusEnCours::Arreter() {
  {
    // Set under the lock, so the thread cannot miss the request between its test and its sleep.
    // The lock is released before WaitFor, since the thread needs it to leave its wait.
    const std::lock_guard Verrou(FVerrou);
    FFinDemandee = true;
  }
  FFin.notify_all();
  WaitFor();
}

void TThreadSignalementStatusEnCours::Execute() {
  // systemd expects microseconds: 30000 ms becomes 30000000. The widening comes before the
  // product, as 5000000 ms would already exceed 32 bits.
  const std::string Message = "EXTEND_TIMEOUT_USEC=" + std::to_string(static_cast<uint64_t>(FAttenteMs) * 1000);
  for (;;) {
    {
      std::unique_lock Verrou(FVerrou);
      // Serves as both the one-second pause and the stop signal; the predicate keeps a spurious
      // wake-up from ending the pause early.
      if (FFin.wait_for(Verrou, std::chrono::milliseconds(1000), [this] { return FFinDemandee; })) return;
    }
    if (TickCountCourant() > FTickcountMax) return;
    // Zero means that no notification socket is set, a negative value an error; in both cases
    // further messages are pointless and the thread ends.
    if (sd_notify(0, Message.c_str()) <= 0) return;
    ++FNombreSignalements;
  }
}

TEtatServiceNTNorvik& TSingletonServiceNTNorvik::Etat() {
  if (!EtatExistant()) {
    EtatExistant() = new TEtatServiceNTNorvik;
    // Registered together with the creation, so each state has one finalisation to free it.
    RecenserFinalisation<TSingletonServiceNTNorvik>(TypeGenreClasseFinalisable::cfFinalisationTardive);
  }
  return *EtatExistant();
}

bool TSingletonServiceNTNorvik::EstLance() {
  // Once the state exists its flag alone decides; the command line counts only before that.
  if (EtatExistant()) return EtatExistant()->Lance;
  for (Integer I = 0; I <= TLigneDeCommande::ParamCount(); ++I) {
    const String Parametre = TLigneDeCommande::ParamStr(I);
    // Accepts "-svc", "/svc" and "-SVC", but not "--svc", whose length is 5.
    if (Parametre.size() == 4 && (Parametre[0] == u'-' || Parametre[0] == u'/') &&
        Parametre.mid(1).compare(u"svc"_s, Qt::CaseInsensitive) == 0)
      return true;
  }
  return false;
}

void TSingletonServiceNTNorvik::Demarrer() { Etat().Lance = true; }

void TSingletonServiceNTNorvik::SignalerEnCours(Cardinal AAttenteMs, Int64 ADureeMaxMs) {
  TEtatServiceNTNorvik& LEtat = Etat();
  // The previous thread is joined first, so two never signal at once.
  ArreterSignalement(LEtat);
  LEtat.Signalement = std::make_unique<TThreadSignalementStatusEnCours>(AAttenteMs, TickCountCourant() + ADureeMaxMs);
  LEtat.Signalement->Start();
}

void TSingletonServiceNTNorvik::SignalerPret() {
  // Stopped first, so that no timeout extension follows the ready message.
  ArreterSignalement(Etat());
  sd_notify(0, "READY=1");
}

void TSingletonServiceNTNorvik::SignalerArret() { sd_notify(0, "STOPPING=1"); }

void TSingletonServiceNTNorvik::SetRaisonArret(TypeRaisonArretServiceNT ARaison) { Etat().Raison = ARaison; }

TypeRaisonArretServiceNT TSingletonServiceNTNorvik::GetRaisonArret() {
  // Reads without creating the state, which would register a finalisation just for a query.
  return EtatExistant() ? EtatExistant()->Raison : TypeRaisonArretServiceNT::RA_NonSpecifiee;
}

int TSingletonServiceNTNorvik::StatutSortie() { return StatutSortieRaisonArret(GetRaisonArret()); }

void TSingletonServiceNTNorvik::Finaliser() {
  if (!EtatExistant()) return;
  // Lets a developer watch a service's last moments.
  if (const Integer Delai = OptionsLibrairies().TempsRalentissementArretServiceWindows; Delai > 0)
    QThread::sleep(static_cast<unsigned long>(Delai));
  ArreterSignalement(*EtatExistant());
  // The pointer is cleared as the state is freed, so later queries find none and give their
  // defaults.
  delete std::exchange(EtatExistant(), nullptr);
}
