/*
 * Forwards the connector's calls to one replaceable service and ignores them while there is none.
 * The invokers belong to the connector, so subscribers stay in place when AttacherService swaps
 * the service.
 */
#include "communication/connecteurs/ConnecteurServiceCommunication.h"

TConnecteurServiceCommunication::TConnecteurServiceCommunication(
    const IRef<IFabriqueInvocateursInterlocuteurs>& AFabriqueInvocateurs, Cardinal ACodeProtocole)
    : TImplemente(true),
      FFabriqueInvocateurs(AFabriqueInvocateurs),
      FCodeProtocole(ACodeProtocole),
      FInvocateurCommunication(CreerInvocateurMultiple<IAbonneCommunication>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre, &FPileInvocations)),
      FInvocateurDemandesDifferees(CreerInvocateurMultiple<IAbonneServiceAvecDemandesDifferees>(
          TypeGestionExceptionInvocationMultiple::geiPoursuivre, &FPileInvocations)) {}

TConnecteurServiceCommunication::~TConnecteurServiceCommunication() {
  if (FService) Delier();
}

void TConnecteurServiceCommunication::Activer(bool AActiver) {
  if (FService) FService->Activer(AActiver);
}

void TConnecteurServiceCommunication::Demarrer() {
  if (FService) FService->Demarrer();
}

void TConnecteurServiceCommunication::EnvoyerDonnees(THandleCanal ACanal, TBytes& ADonnees, Integer AIdEchange) {
  if (FService) FService->EnvoyerDonnees(ACanal, ADonnees, AIdEchange);
}

void TConnecteurServiceCommunication::DemanderExecutionDemandesDifferees(
    TypeOptionExecutionDemandeDiffereeService AOption) {
  if (FService) FService->DemanderExecutionDemandesDifferees(AOption);
}

void TConnecteurServiceCommunication::DemanderFermetureCanal(THandleCanal ACanal, const String& ARaison,
                                                             TypeGraviteErreurCommunication AGravite) {
  if (FService) FService->DemanderFermetureCanal(ACanal, ARaison, AGravite);
}

void TConnecteurServiceCommunication::SignalerCleCanal(THandleCanal ACanal) {
  if (FService) FService->SignalerCleCanal(ACanal);
}

void TConnecteurServiceCommunication::AttacherService(const IRef<IServiceCommunication>& AService) {
  // Attaching the current service again must not stop it; with nullptr and no service there is
  // nothing to do either.
  if (AService.Get() == FService.Get()) return;
  if (FService) {
    // The stop is asked for until the service is inactive, and the invokers are still in place
    // meanwhile, so its last reports can reach the subscribers.
    while (FService->EstActif())
      FService->SetActif(false);
    Delier();
  }
  if (!AService) return;
  FService = AService;
  // The service receives plain pointers to members of this connector. Delier has to clear them
  // before the connector goes, since the service may be held elsewhere.
  FService->SetPileInvocationsMultiples(&FPileInvocations);
  FService->SetInvocateurCommunication(&FInvocateurCommunication.Objet());
  FService->SetInvocateurDemandesDifferees(&FInvocateurDemandesDifferees.Objet());
  TServicesApplication::Ajouter(FService.Get(), TypeDeclenchementServiceNorvik::dsiIdle,
                                TypePrioriteServiceNorvik::psiIndifferent, false);
}

void TConnecteurServiceCommunication::Delier() {
  // Unregistering comes first, so that the application's services no longer list it once its
  // invokers are gone. The reference is dropped last because the calls before it need the object.
  TServicesApplication::Enlever(FService.Get());
  FService->SetPileInvocationsMultiples(nullptr);
  FService->SetInvocateurCommunication(nullptr);
  FService->SetInvocateurDemandesDifferees(nullptr);
  FService = nullptr;
}
