/*
 * Routes what a peer sends back to the subscriber registered under the request number, and
 * implements the subscriber a synchronous call blocks on. Abonner gives the number, the Distribuer
 * methods look it up, and Terminer ends one subscriber or all of them. The synchronous subscriber
 * stores bytes or an exception until SurFin marks it finished; Attendre then turns that state into
 * a return value or a throw.
 */
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"

#include <limits>

Integer TGestionnaireReponsesServicesInvocables::Abonner(const IRef<IAbonneReponseServiceInvocable>& AAbonne) {
  // Every number cannot be in use: a process never waits on two thousand million calls.
  do {
    // Tested before the increment, since adding 1 to 2147483647 would overflow. The next number is
    // then 1: 0 is skipped, because Terminer takes it to mean every subscriber.
    if (FCompteur == std::numeric_limits<Integer>::max()) FCompteur = 0;
    ++FCompteur;
  } while (FAbonnes.contains(FCompteur));
  FAbonnes.emplace(FCompteur, AAbonne);
  FNumerosRecents.append(FCompteur);
  return FCompteur;
}

void TGestionnaireReponsesServicesInvocables::EchouerNumerosRecents(const String& AMessage) {
  // The list is taken out first, so a number that a SurFin adds by calling Abonner is not failed
  // too.
  const QList<Integer> Numeros = std::exchange(FNumerosRecents, {});
  for (const Integer Numero : Numeros)
    Terminer(Numero, true, AMessage);
}

IRef<IAbonneReponseServiceInvocable> TGestionnaireReponsesServicesInvocables::Retirer(Integer ANumero) {
  const auto Abonne = FAbonnes.find(ANumero);
  if (Abonne == FAbonnes.end()) return nullptr;
  IRef<IAbonneReponseServiceInvocable> Resultat = std::move(Abonne->second);
  FAbonnes.erase(Abonne);
  return Resultat;
}

void TGestionnaireReponsesServicesInvocables::DistribuerReponse(Integer ANumero, Integer AIndiceMethode,
                                                                const IRef<IContexteSerialisation>& AContexte,
                                                                const TBytes& AOctets, Integer AAutorisations) {
  if (AIndiceMethode != -1) {
    const auto Abonne = FAbonnes.find(ANumero);
    if (Abonne == FAbonnes.end()) return;
    // A second reference keeps the subscriber alive if SurReponse leads to its removal from the
    // table.
    const IRef<IAbonneReponseServiceInvocable> LAbonne = Abonne->second;
    LAbonne->SurReponse(AIndiceMethode, AContexte, AOctets, AAutorisations);
    return;
  }
  if (const IRef<IAbonneReponseServiceInvocable> Abonne = Retirer(ANumero)) {
    Abonne->SurReponse(AIndiceMethode, AContexte, AOctets, AAutorisations);
    Abonne->SurFin(false, String());
  }
}

void TGestionnaireReponsesServicesInvocables::DistribuerException(Integer ANumero,
                                                                  std::unique_ptr<Exception> AException) {
  if (const IRef<IAbonneReponseServiceInvocable> Abonne = Retirer(ANumero)) {
    Abonne->SurException(std::move(AException));
    Abonne->SurFin(false, String());
  }
}

void TGestionnaireReponsesServicesInvocables::Terminer(Integer ANumero, bool AInterrompu, const String& AMessage) {
  if (ANumero != 0) {
    if (const IRef<IAbonneReponseServiceInvocable> Abonne = Retirer(ANumero)) Abonne->SurFin(AInterrompu, AMessage);
    return;
  }
  // Subscribers registered during these SurFin calls go into the new, empty table and are not
  // ended here.
  const auto Abonnes = std::exchange(FAbonnes, {});
  for (const auto& [LNumero, Abonne] : Abonnes)
    Abonne->SurFin(AInterrompu, AMessage);
}

void TAbonneReponseServiceInvocableSynchrone::SurReponse(Integer, const IRef<IContexteSerialisation>&,
                                                         const TBytes& AOctets, Integer) {
  FResultat = AOctets;
}

void TAbonneReponseServiceInvocableSynchrone::SurFin(bool AInterrompu, const String& AMessage) {
  // After a stop in EstAtteinte, a late end changes nothing.
  if (FFini) return;
  FFini = true;
  if (AInterrompu && !FExceptionRecue) FExceptionRecue = std::make_unique<Exception>(AMessage);
}

bool TAbonneReponseServiceInvocableSynchrone::EstAtteinte(bool AArret, bool) {
  if (AArret && FInterruptible && !FFini) {
    FInterrompu = true;
    FFini = true;
  }
  return FFini;
}

TBytes TAbonneReponseServiceInvocableSynchrone::Attendre(IAttente* AAttente, Int64 ADelaiMaxAvantVerif) {
  AAttente->Attendre(this, ADelaiMaxAvantVerif);
  // A received exception wins over an interruption, and either wins over the bytes.
  if (FExceptionRecue) std::exchange(FExceptionRecue, nullptr)->Relancer();
  if (FInterrompu) throw EAbort(RS_AttenteInterrompue);
  return FResultat;
}
