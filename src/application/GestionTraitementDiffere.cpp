/*
 * Queues work and runs it later through two application services, one per queue, which the
 * constructor registers. Adding a treatment starts the timer and wakes the main thread; a pass
 * then goes through a copy of its queue in order, asks each treatment its state and runs the first
 * that is ready. One counter shared by both services keeps a pass from starting inside another,
 * unless the running treatment allows it.
 */
#include "application/GestionTraitementDiffere.h"

#include "application/BoucleMessages.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Exceptions.h"

#include <QTimer>

#include <algorithm>

namespace {

// These two values index both FFiles and FServices, so they must stay 0 and 1.
constexpr int FileInactivite = 0;
constexpr int FileBouclePrincipale = 1;
constexpr int IntervalleTimerMs = 500;

int File(bool AFileBouclePrincipale) { return AFileBouclePrincipale ? FileBouclePrincipale : FileInactivite; }

class TServiceTraitementDiffere final : public TImplemente<TObjetInterfacable, IServiceNorvik> {
  NORVIK_CLASSE(TServiceTraitementDiffere, TObjetInterfacable);

  TServiceTraitementDiffere(TGestionTraitementDiffere* AGestion, int AFile)
      : TImplemente(true), FGestion(AGestion), FFile(AFile) {}

  bool EstActif() override { return true; }
  // Ignored: the service stays active until Arreter takes it out of the application's list.
  void SetActif(bool) override {}
  bool Executer() override { return FGestion->ExecuterFile(FFile); }
  bool DebuterExecution() override { return FGestion->DebuterExecution(); }
  void TerminerExecution() override { FGestion->TerminerExecution(); }

private:
  // A plain pointer, because the manager already holds the service through FServices and a counted
  // reference back would keep both alive.
  TGestionTraitementDiffere* FGestion;
  int FFile;
};

class TTraitementDiffereNotifyEvent final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereNotifyEvent, TTraitementDiffere);

  TTraitementDiffereNotifyEvent(std::function<void(TObject*)> AEvenement, TObject* ASender, bool ALibererSender)
      : FEvenement(std::move(AEvenement)), FSender(ASender), FLibererSender(ALibererSender) {}

  // The event's exceptions stop here, so SurException is not told of them and the sender is freed
  // whether the event succeeded or not.
  bool Executer() override {
    bool LResultat = true;
    try {
      FEvenement(FSender);
    } catch (...) {
      LResultat = false;
    }
    if (FLibererSender && FSender) FSender->Free();
    return LResultat;
  }

private:
  std::function<void(TObject*)> FEvenement;
  TObject* FSender;
  bool FLibererSender;
};

class TTraitementDiffereCallback final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereCallback, TTraitementDiffere);

  explicit TTraitementDiffereCallback(std::function<void()> ACallback) : FCallback(std::move(ACallback)) {}

  bool Executer() override {
    try {
      FCallback();
      return true;
    } catch (...) {
      return false;
    }
  }

private:
  std::function<void()> FCallback;
};

// Removes one entry at most, so a treatment queued twice keeps its other place. Finding none is
// harmless, as when the treatment itself emptied the queue while being asked its state.
void Retirer(std::vector<IRef<ITraitementDiffere>>& AFile, ITraitementDiffere* ATraitement) {
  const auto Position = std::find(AFile.begin(), AFile.end(), ATraitement);
  if (Position != AFile.end()) AFile.erase(Position);
}

}  // namespace

TypeEtatTraitementDiffere TTraitementDiffere::GetEtat(bool ATerminee) {
  return ATerminee ? TypeEtatTraitementDiffere::etdAbandonner : TypeEtatTraitementDiffere::etdPret;
}

TGestionTraitementDiffere::TGestionTraitementDiffere(std::function<bool()> AApplicationTerminee)
    : TImplemente(true), FApplicationTerminee(std::move(AApplicationTerminee)), FTimer(std::make_unique<QTimer>()) {
  // Nothing is connected to the timer: its ticks serve only to bring the message loop round for
  // another pass.
  FTimer->setInterval(IntervalleTimerMs);
  for (const int LFile : {FileInactivite, FileBouclePrincipale}) {
    FServices[LFile] = Creer<TServiceTraitementDiffere>(this, LFile);
    TServicesApplication::Ajouter(FServices[LFile].Get(),
                                  LFile == FileInactivite ? TypeDeclenchementServiceNorvik::dsiIdle
                                                          : TypeDeclenchementServiceNorvik::dsiBouclePrincApp,
                                  TypePrioriteServiceNorvik::psiEnPremier, true);
  }
}

// The services point back to this object without owning it, so they must be withdrawn before it
// goes.
TGestionTraitementDiffere::~TGestionTraitementDiffere() { Arreter(); }

bool TGestionTraitementDiffere::AjouterNotifyEvent(std::function<void(TObject*)> AEvenement, TObject* ASender,
                                                   bool ALibererSender, bool AFileBouclePrincipale) {
  return AjouterTraitement(Creer<TTraitementDiffereNotifyEvent>(std::move(AEvenement), ASender, ALibererSender),
                           AFileBouclePrincipale);
}

bool TGestionTraitementDiffere::AjouterTraitement(ITraitementDiffere* ATraitement, bool AFileBouclePrincipale) {
  FFiles[File(AFileBouclePrincipale)].emplace_back(ATraitement);
  // On a timer already running, start begins the 500 ms again.
  FTimer->start();
  // Queued during a pass that has already served its queue: the next pass comes at once, not at the tick.
  TBoucleMessages::ReveillerThreadPrincipal();
  return true;
}

bool TGestionTraitementDiffere::AjouterCallback(std::function<void()> ACallback, bool AFileBouclePrincipale) {
  return AjouterTraitement(Creer<TTraitementDiffereCallback>(std::move(ACallback)), AFileBouclePrincipale);
}

bool TGestionTraitementDiffere::ContientTraitements() {
  return !FFiles[FileInactivite].empty() || !FFiles[FileBouclePrincipale].empty();
}

bool TGestionTraitementDiffere::ContientTraitement(const String& AIdentifiant) {
  for (const int LFile : {FileBouclePrincipale, FileInactivite})
    for (const IRef<ITraitementDiffere>& Traitement : FFiles[LFile])
      if (Traitement->GetIdentifiant() == AIdentifiant) return true;
  return false;
}

void TGestionTraitementDiffere::Arreter() {
  for (IRef<IServiceNorvik>& Service : FServices) {
    // A repeated call, such as the destructor's after an explicit stop, finds the services already
    // null and skips them.
    if (!Service) continue;
    Service->SetActif(false);
    TServicesApplication::Enlever(Service.Get());
    Service = nullptr;
  }
  for (TFile& LFile : FFiles)
    LFile.clear();
  MettreAJourTimer();
}

// A refusal leaves the counter untouched, so TerminerExecution, which subtracts 1, must follow
// only a call that returned true.
bool TGestionTraitementDiffere::DebuterExecution() {
  if (FCompteurReentrance != 0) return false;
  FCompteurReentrance = 1;
  return true;
}

bool TGestionTraitementDiffere::EstTimerActif() const { return FTimer->isActive(); }

bool TGestionTraitementDiffere::ExecuterFile(int AFile) {
  TFile& LFile = FFiles[AFile];
  IRef<ITraitementDiffere> Choisi;
  // The copy holds its own references, so GetEtat may add or remove treatments without disturbing
  // the loop. One added meanwhile waits for a later pass.
  const TFile Instantane = LFile;
  for (const IRef<ITraitementDiffere>& Traitement : Instantane) {
    TypeEtatTraitementDiffere LEtat;
    try {
      LEtat = Traitement->GetEtat(FApplicationTerminee());
    } catch (const Exception& E) {
      // Taken out before SurException is asked, so a treatment that fails on its state is not
      // asked again, even when the exception goes on to the caller.
      Retirer(LFile, Traitement.Get());
      if (!Traitement->SurException(TypePhaseExceptionTraitementDiffere::ptdEtat, E)) throw;
      continue;
    }
    // A treatment that is not ready keeps its place without blocking those behind it: with A
    // waiting and B ready, B runs and A stays at the front.
    if (LEtat == TypeEtatTraitementDiffere::etdPret) {
      Choisi = Traitement;
      break;
    }
    if (LEtat == TypeEtatTraitementDiffere::etdAbandonner) Retirer(LFile, Traitement.Get());
  }
  // Stays true when nothing was ready, even if some treatments still wait; the timer brings them
  // back. After a run it is true only for an emptied queue: three ready treatments give false,
  // false, true over three passes.
  bool LResultat = true;
  if (Choisi) {
    // Removed before it runs, so a nested pass cannot pick it again; Choisi keeps it alive
    // meanwhile.
    Retirer(LFile, Choisi.Get());
    ExecuterTraitement(Choisi.Get());
    LResultat = LFile.empty();
  }
  MettreAJourTimer();
  return LResultat;
}

void TGestionTraitementDiffere::ExecuterTraitement(ITraitementDiffere* ATraitement) {
  // The counter is 1 during a pass. Setting it to 0 lets a nested DebuterExecution succeed, and
  // the nested TerminerExecution returns it to 0; on exit the saved 1 is restored for the outer
  // TerminerExecution to subtract from.
  const TALaSortie Restaurer([this, Sauve = FCompteurReentrance] { FCompteurReentrance = Sauve; });
  if (ATraitement->AutoriserImbrication()) FCompteurReentrance = 0;
  try {
    ATraitement->Executer();
  } catch (const EAbort&) {
  } catch (const Exception& E) {
    // The answer is not used here: handled or not, the exception ends this treatment only, and
    // ExecuterFile carries on. EAbort is dropped without telling the treatment.
    ATraitement->SurException(TypePhaseExceptionTraitementDiffere::ptdExecution, E);
  }
}

void TGestionTraitementDiffere::MettreAJourTimer() {
  if (ContientTraitements()) {
    // Started only when stopped, so that frequent passes do not keep pushing the next tick back.
    if (!FTimer->isActive()) FTimer->start();
  } else {
    FTimer->stop();
  }
}
