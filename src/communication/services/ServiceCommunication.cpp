/*
 * Keeps the active state of a communication service, passes its reports to the subscribers and
 * makes starting and stopping look synchronous. Activer registers a condition, sends the command,
 * then waits on FAttente until the condition is met or its deadline passes. The reports that end
 * the wait come through the delegate to TraiterActivation or TraiterDesactivation, which change
 * FActif, then tell the subscribers, then the conditions. Executer is one pass of the work:
 * pending invocations, deferred requests and the actions of the derived class.
 */
#include "communication/services/ServiceCommunication.h"

#include "noyau/dates/HorlogeApplication.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"

#include <limits>
#include <utility>

namespace {

// The thread reports the activation, or its failure, once its channel connects or gives up: the wait gives it
// the connection's own limit and the time of a stop besides.
Int64 DelaiActivationServiceCommunication() {
  // A connection limit of 5000 ms, with the 3000 ms of a stop, gives 8000. The conversion comes
  // before the addition, so the sum is made in 64 bits.
  return Int64(OptionsLibrairies().reseau.DelaiConnexion()) + DelaiArretServiceCommunication;
}

// Ends the wait of an activation (or of a stop) once the service reports it, and collects the errors
// reported meanwhile.
class TConditionAttenteActivationServiceCommunication final
    : public TImplemente<TObjetInterfacable, IAbonneCommunication, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteActivationServiceCommunication, TObjetInterfacable);

  explicit TConditionAttenteActivationServiceCommunication(bool AActivation)
      : TImplemente(true), FActivation(AActivation) {}

  void TraiterActivation() override {
    // A condition that waits for a stop ignores an activation.
    if (FActivation) FAtteinte = true;
  }
  void TraiterDesactivation() override {
    // Once met, the condition takes no more notes: a later deactivation must not add an error to a
    // finished attempt.
    if (FAtteinte) return;
    // An attempt that ends without activation has failed. The general text serves only when no
    // error was reported; otherwise the precise one stands alone.
    if (FActivation && !FErreur) Collecter(RS_EchecOuvertureCanal.Chaine());
    FAtteinte = true;
  }
  void TraiterOuvertureCanal(THandleCanal, const String&) override {}
  void TraiterFermetureCanal(THandleCanal) override {}
  void TraiterEnvoiDonnees(THandleCanal, Integer) override {}
  void TraiterReceptionDonnees(THandleCanal, TBytes&) override {}
  void TraiterErreur(THandleCanal, const String& AMessage, TypeGraviteErreurCommunication) override {
    // Errors met while stopping are ignored, as are those that come after the outcome.
    if (FActivation && !FAtteinte) Collecter(AMessage);
  }
  void TraiterTrace(const String&) override {}

  // Asked repeatedly during the wait. The outcome already noted comes first, then the
  // application's stop, then the deadline.
  bool EstAtteinte(bool AArret, bool) override {
    if (FAtteinte) return true;
    // The application's stop cuts short an activation only. A wait for a stop goes on until the
    // report or the deadline, so the thread still gets its time to end.
    if (AArret && FActivation) {
      Collecter(RS_ArretApplication.Chaine());
      FAtteinte = true;
    } else if (FEcheance != 0 && THorlogeApplication::Maintenant() > FEcheance) {
      Collecter(RS_DelaiOuvertureCanalDepasse.Chaine());
      FAtteinte = true;
    }
    return FAtteinte;
  }

  // A new deadline from now; 0 for none.
  void SetDelai(Int64 ADelai) {
    // Rearms a condition that its previous deadline ended, which the second wait of a stop needs.
    // Errors already collected are kept.
    FAtteinte = false;
    FEcheance = ADelai == 0 ? 0 : THorlogeApplication::Maintenant() + ADelai;
  }
  void LeverErreur() const {
    if (FErreur) throw Exception(FTexte);
  }

private:
  void Collecter(const String& ATexte) {
    // Errors are joined in order of arrival, one per line: "A" then "B" gives "A", a line break,
    // then "B".
    FTexte = FTexte.isEmpty() ? ATexte : FTexte + u"\r\n"_s + ATexte;
    FErreur = true;
  }

  bool FActivation;
  bool FAtteinte = false;
  Int64 FEcheance = 0;
  // Kept apart from FTexte, so that an error with an empty message is still raised.
  bool FErreur = false;
  String FTexte;
};

// Ends the wait of SetActif(false) once the service has nothing left to run, or is active again.
class TConditionAttenteArretServiceCommunication final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionAttenteArretServiceCommunication, TObjetInterfacable);

  explicit TConditionAttenteArretServiceCommunication(std::function<bool()> AFini)
      : TImplemente(true), FFini(std::move(AFini)) {}
  // Both arguments are ignored: the application's stop does not shorten this wait, only FFini ends
  // it.
  bool EstAtteinte(bool, bool) override { return FFini(); }

private:
  std::function<bool()> FFini;
};

}  // namespace

// Hands the reports to the service's subscribers while the service lives, and holds it meanwhile.
class TServiceCommunication::TDelegueAbonneCommunication final
    : public TImplemente<TObjetInterfacable, IAbonneCommunication> {
  NORVIK_CLASSE(TDelegueAbonneCommunication, TObjetInterfacable);

  explicit TDelegueAbonneCommunication(TRefFaible<TServiceCommunication> AService)
      : TImplemente(true), FService(std::move(AService)) {}

  // Activation and deactivation go to the service's own methods, which change its state before
  // they broadcast. The other reports change no state and go straight to the subscribers. If the
  // service is gone, the report is dropped.
  void TraiterActivation() override {
    if (const IRef<TServiceCommunication> Service = FService.Get()) Service->TraiterActivation();
  }
  void TraiterDesactivation() override {
    if (const IRef<TServiceCommunication> Service = FService.Get()) Service->TraiterDesactivation();
  }
  void TraiterOuvertureCanal(THandleCanal ACanal, const String& ANomCanal) override {
    Diffuser([&](IAbonneCommunication& AAbonne) { AAbonne.TraiterOuvertureCanal(ACanal, ANomCanal); });
  }
  void TraiterFermetureCanal(THandleCanal ACanal) override {
    Diffuser([&](IAbonneCommunication& AAbonne) { AAbonne.TraiterFermetureCanal(ACanal); });
  }
  void TraiterEnvoiDonnees(THandleCanal ACanal, Integer AIdEchange) override {
    Diffuser([&](IAbonneCommunication& AAbonne) { AAbonne.TraiterEnvoiDonnees(ACanal, AIdEchange); });
  }
  void TraiterReceptionDonnees(THandleCanal ACanal, TBytes& ADonnees) override {
    Diffuser([&](IAbonneCommunication& AAbonne) { AAbonne.TraiterReceptionDonnees(ACanal, ADonnees); });
  }
  // The wait of an activation under way learns the error too.
  void TraiterErreur(THandleCanal ACanal, const String& AMessage, TypeGraviteErreurCommunication AGravite) override {
    // One strong reference covers both calls below, so a subscriber that releases the service
    // cannot destroy it between them.
    const IRef<TServiceCommunication> Service = FService.Get();
    if (!Service) return;
    const auto Appel = [&](IAbonneCommunication& AAbonne) { AAbonne.TraiterErreur(ACanal, AMessage, AGravite); };
    Service->Diffuser(Appel);
    Service->InformerCondition(Appel);
  }
  void TraiterTrace(const String& ATrace) override {
    Diffuser([&](IAbonneCommunication& AAbonne) { AAbonne.TraiterTrace(ATrace); });
  }

protected:
  ~TDelegueAbonneCommunication() override = default;

private:
  void Diffuser(const std::function<void(IAbonneCommunication&)>& AAppel) const {
    if (const IRef<TServiceCommunication> Service = FService.Get()) Service->Diffuser(AAppel);
  }

  const TRefFaible<TServiceCommunication> FService;
};

// The delegate gets a weak reference: the service holds the delegate, and a strong one back would
// keep both alive for good.
TServiceCommunication::TServiceCommunication(const IRef<IAttente>& AAttente, bool AAvecVerificationInactivite)
    : TImplemente(true),
      FAttente(AAttente),
      FAvecVerificationInactivite(AAvecVerificationInactivite),
      FDelegueCommunication(Creer<TDelegueAbonneCommunication>(FCible.Ref())) {}

TServiceCommunication::~TServiceCommunication() {
  // Undoes the wake-up that TraiterActivation asked for, when the service is destroyed while still
  // active.
  if (FActif && FAvecVerificationInactivite) FAttente->DesactiverReveilSurInactiviteLongue();
}

// Activer(false) returns once the deactivation is known or its deadlines have passed, but work may
// still be waiting. This runs it out, so that no report comes after the call.
void TServiceCommunication::SetActif(bool AActif) {
  Activer(AActif);
  if (AActif || !AvecTravailEnAttente()) return;
  // FActif is part of the test because a subscriber may start the service again meanwhile: its new
  // work could otherwise prolong the wait without end.
  const IRef<IConditionFinDAttente> Condition =
      Creer<TConditionAttenteArretServiceCommunication>([this] { return FActif || !AvecTravailEnAttente(); });
  FAttente->Attendre(Condition.Get(), 0);
}

bool TServiceCommunication::Executer() {
  if (FPileInvocations) FPileInvocations->Traiter();
  if (FExecuterAvantTraitements) {
    // Cleared before the broadcast: a subscriber that asks again while it runs sets the flag anew
    // and gets another pass. Clearing it afterwards would lose that request.
    FExecuterAvantTraitements = false;
    DiffuserDemandesDifferees([](IAbonneServiceAvecDemandesDifferees& AAbonne) {
      AAbonne.ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService::oedExecuterAvantTraitements);
    });
  }
  TraiterActions();
  // Tested after TraiterActions, so a request made while a report is handled is served in this
  // same pass. A request for the step before the actions, made at that moment, waits for the next
  // pass.
  if (FExecuterApresTraitements) {
    FExecuterApresTraitements = false;
    DiffuserDemandesDifferees([](IAbonneServiceAvecDemandesDifferees& AAbonne) {
      AAbonne.ExecuterDemandesDifferees(TypeOptionExecutionDemandeDiffereeService::oedExecuterApresTraitements);
    });
  }
  if (FAvecVerificationInactivite)
    DiffuserDemandesDifferees([](IAbonneServiceAvecDemandesDifferees& AAbonne) { AAbonne.VerifierInactivite(); });
  // True when nothing is left. Otherwise the service still has a request, or whatever else the
  // derived class counts as work.
  return !AvecTravailEnAttente();
}

bool TServiceCommunication::AvecTravailEnAttente() { return FExecuterAvantTraitements || FExecuterApresTraitements; }

void TServiceCommunication::Activer(bool AActiver) {
  // FActif follows the reports, not the commands, so this compares with the last state reported.
  if (AActiver == FActif) return;
  const IRef<TConditionAttenteActivationServiceCommunication> Condition =
      Creer<TConditionAttenteActivationServiceCommunication>(AActiver);
  // Registered before the command is sent, so that no report can be missed. The list holds a bare
  // pointer and Condition keeps the object alive; the exit guard removes it even when Demarrer or
  // LeverErreur raises.
  FConditionsActivation.append(Condition.Get());
  const TALaSortie Retirer([&] { FConditionsActivation.removeOne(Condition.Get()); });
  if (AActiver) {
    Demarrer();
    const Int64 Delai = DelaiActivationServiceCommunication();
    Condition->SetDelai(Delai);
    FAttente->Attendre(Condition.Get(), Delai);
    // A thread that has not reported in time is stopped: its last report ends it later.
    if (!FActif) Arreter(true);
    // Comes after the stop request, because it may leave by an exception and the thread would then
    // go on trying.
    Condition->LeverErreur();
    return;
  }
  // The first request lets the channels close by themselves; only when its delay has passed does
  // the second one force them. No error is raised on this path, even if the condition has
  // collected a missed deadline.
  Arreter(false);
  Condition->SetDelai(DelaiArretServiceCommunication);
  FAttente->Attendre(Condition.Get(), DelaiArretServiceCommunication);
  if (!FActif) return;
  // A thread that does not end even so is left to its own last report: the stop never waits for good.
  Arreter(true);
  Condition->SetDelai(DelaiArretServiceCommunication);
  FAttente->Attendre(Condition.Get(), DelaiArretServiceCommunication);
}

// Only sets a flag: several requests of the same kind before a pass give a single broadcast.
void TServiceCommunication::DemanderExecutionDemandesDifferees(TypeOptionExecutionDemandeDiffereeService AOption) {
  if (AOption == TypeOptionExecutionDemandeDiffereeService::oedExecuterAvantTraitements)
    FExecuterAvantTraitements = true;
  else
    FExecuterApresTraitements = true;
}

Integer TServiceCommunication::GetNouveauNumeroEchange() {
  // Compared before adding, since the addition would overflow at the maximum. After 41 comes 42;
  // the wrap goes to 1 and skips 0.
  FDernierNumeroEchange = FDernierNumeroEchange == std::numeric_limits<Integer>::max() ? 1 : FDernierNumeroEchange + 1;
  return FDernierNumeroEchange;
}

void TServiceCommunication::TraiterActivation() {
  // Set before the broadcast, so a subscriber that calls Activer(true) from its report returns at
  // once instead of starting another wait.
  FActif = true;
  Diffuser([](IAbonneCommunication& AAbonne) { AAbonne.TraiterActivation(); });
  // The conditions hear last: when Activer returns, the subscribers have already been told.
  InformerCondition([](IAbonneCommunication& AAbonne) { AAbonne.TraiterActivation(); });
  if (FAvecVerificationInactivite) FAttente->ActiverReveilSurInactiviteLongue();
}

void TServiceCommunication::TraiterDesactivation() {
  // A failed attempt comes here without having been active. The wake-up is then left alone, as it
  // was not asked for, but the deactivation is still broadcast.
  if (FActif) {
    if (FAvecVerificationInactivite) FAttente->DesactiverReveilSurInactiviteLongue();
    FActif = false;
  }
  Diffuser([](IAbonneCommunication& AAbonne) { AAbonne.TraiterDesactivation(); });
  InformerCondition([](IAbonneCommunication& AAbonne) { AAbonne.TraiterDesactivation(); });
}

void TServiceCommunication::InformerCondition(const std::function<void(IAbonneCommunication&)>& AAppel) {
  // A condition only takes note: no wait runs, and no Activer leaves, while they hear it.
  for (IAbonneCommunication* const Condition : std::as_const(FConditionsActivation))
    AAppel(*Condition);
}

// Without an invoker the report is dropped. Otherwise AAppel runs once, on a broadcaster that
// repeats the call to the subscribers.
void TServiceCommunication::Diffuser(const std::function<void(IAbonneCommunication&)>& AAppel) {
  if (FInvocateurCommunication)
    AAppel(*TInvocateurMultiple<IAbonneCommunication>(FInvocateurCommunication).Diffuseur());
}

void TServiceCommunication::DiffuserDemandesDifferees(
    const std::function<void(IAbonneServiceAvecDemandesDifferees&)>& AAppel) {
  // Tested apart from the other invoker: a service may have reports to pass on and nobody to serve
  // its deferred requests.
  if (FInvocateurDemandesDifferees)
    AAppel(*TInvocateurMultiple<IAbonneServiceAvecDemandesDifferees>(FInvocateurDemandesDifferees).Diffuseur());
}
