/*
 * The end of a job travels from its thread to the main loop: DoTerminate wakes the main thread,
 * then an idle pass sees Finished and gives the thread to the subclass. FThread alone tells
 * whether a job is pending, so every path that ends one waits for the thread before freeing it.
 */
#include "application/ServiceNorvikGestionThreadSecondaire.h"

void TThreadTraitementLongBloquant::DoTerminate() {
  TZvThread::DoTerminate();
  ReveillerControleur();
}

TServiceTraitementLongBloquantThreadSecondaire::~TServiceTraitementLongBloquantThreadSecondaire() {
  if (FThread) LibererThread();
}

void TServiceTraitementLongBloquantThreadSecondaire::SetActif(bool AActif) {
  if (!AActif && FThread) LibererThread();
}

bool TServiceTraitementLongBloquantThreadSecondaire::Executer() {
  if (!FThread || !FThread->Finished()) return true;
  // Taken off before the callbacks: SurFinThread or ApresFinThread may then hand over a new thread
  // and register the service again without that registration being undone here.
  TServicesApplication::Enlever(this);
  {
    // Forgotten before SurFinThread, so that the thread goes even when it raises.
    const std::unique_ptr<TThreadTraitementLongBloquant> Thread = std::move(FThread);
    Thread->WaitFor();
    SurFinThread(*Thread);
  }
  ApresFinThread();
  return true;
}

bool TServiceTraitementLongBloquantThreadSecondaire::DebuterExecution() {
  if (FCompteurReentrance != 0) return false;
  FCompteurReentrance = 1;
  return true;
}

void TServiceTraitementLongBloquantThreadSecondaire::SetThread(std::unique_ptr<TThreadTraitementLongBloquant> AThread) {
  if (FThread) {
    // Its object must outlive its run.
    AThread->WaitFor();
    throw Exception(RS_ThreadSecondaireDejaEnCours_S, {ClassName()});
  }
  FThread = std::move(AThread);
}

void TServiceTraitementLongBloquantThreadSecondaire::InscrireServiceIdle() {
  TServicesApplication::Ajouter(this, TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, true);
}

void TServiceTraitementLongBloquantThreadSecondaire::LibererThread() {
  FThread->WaitFor();
  FThread.reset();
}
