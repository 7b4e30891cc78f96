/*
 * Keeps the list of exchanges being waited for and drives an idle-time service from it: the first
 * exchange recorded activates the service, the last one removed deactivates it and ends any
 * interruption.
 */
#include "communication/invocation/GestionAttenteMaxInterlocuteur.h"

bool TServiceAttenteMaxInterlocuteur::Executer() {
  FGestion.VerifierEchanges();
  return true;
}

TGestionAttenteMaxInterlocuteur::TGestionAttenteMaxInterlocuteur()
    : TImplemente(true), FService(Creer<TServiceAttenteMaxInterlocuteur>(*this)) {
  TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, false);
}

TGestionAttenteMaxInterlocuteur::~TGestionAttenteMaxInterlocuteur() {
  // The service holds a plain reference to this manager, so it is stopped and unregistered before
  // the manager goes.
  FService->SetActif(false);
  TServicesApplication::Enlever(FService.Get());
}

void TGestionAttenteMaxInterlocuteur::DebuterEchange(const IRef<IInterlocuteur>& AInterlocuteur, const TGUID& AIdSource,
                                                     const TGUID& AIdCible, Integer ANumero, Integer AAutorisations) {
  if (FInterruptionEnCours) throw Exception(RS_InterruptionEnCours);
  FEchanges.append(Creer<TInfoEchangeInterlocuteur>(AInterlocuteur, AIdSource, AIdCible, ANumero, AAutorisations));
  if (FEchanges.size() == 1) Activer();
}

void TGestionAttenteMaxInterlocuteur::TerminerEchange(IInterlocuteur* AInterlocuteur, Integer ANumero) {
  for (qsizetype I = 0; I < FEchanges.size(); ++I) {
    // Both must match: an exchange with the same number on another interlocutor stays recorded.
    if (FEchanges[I]->GetInterlocuteur().Get() != AInterlocuteur || FEchanges[I]->GetNumero() != ANumero) continue;
    FEchanges.removeAt(I);
    if (FEchanges.isEmpty()) Desactiver();
    return;
  }
}

void TGestionAttenteMaxInterlocuteur::Activer() { FService->SetActif(true); }

void TGestionAttenteMaxInterlocuteur::Desactiver() {
  FInterruptionEnCours = false;
  FService->SetActif(false);
}

void TGestionAttenteMaxInterlocuteur::InterrompreEchanges(const String& AMessage) {
  if (FInterruptionEnCours) return;
  // Set before the loop, so a nested call returns at once and DebuterEchange refuses newcomers
  // meanwhile.
  FInterruptionEnCours = true;
  // Iterates over a copy, since exchanges that end during the loop are removed from FEchanges.
  const QList<IRef<IInfoEchangeInterlocuteur>> Echanges = FEchanges;
  for (const IRef<IInfoEchangeInterlocuteur>& Echange : Echanges)
    Echange->Interrompre(AMessage);
}
