/*
 * Keeps local copies of a relay's settings and state, and sends the user's changes to the relay
 * through remote services asked of the server object at each call. A refresh uses TryGetService
 * and leaves the former copies in place when the service is absent, while a change uses GetService
 * and lets its error reach the caller. The setters do not touch the copies, so the getters show a
 * new value only after a later refresh. Connecting and disconnecting therefore ask the server
 * object for repeated refreshes over a short period.
 */
#include "serveurs/relais/GestionsASRelais.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"

namespace {

// Looked up at each use and possibly null, so callers test the result before using it.
IRef<IDialoguesServeur> Dialogues() { return TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true); }

void AfficherErreur(const Exception& AErreur) {
  if (const IRef<IDialoguesServeur> LDialogues = Dialogues()) LDialogues->AfficherErreur(AErreur.Message());
}

// The pages follow a change of the connection during this long, at this interval.
constexpr Integer CDureeSuiviConnexion = 4000;
// 4000 divided by 400 leaves room for about ten refreshes.
constexpr Integer CIntervalleSuiviConnexion = 400;

}  // namespace

void TGestionASConfCommunication::Actualiser() {
  if (const auto Service = FServeur->TryGetService<IServiceASConfCommunication>())
    Service->GetInfos(TSortie<TypeParametresConfCommunication>(FParametres),
                      TSortie<TypeEtatActivationCommunication>(FEtat));
}

void TGestionASConfCommunication::SetActiverUDP(bool AActiver) {
  FServeur->GetService<IServiceASConfCommunication>()->SetActiverUDP(AActiver);
}

void TGestionASConfCommunication::SetPortUDP(Word APort) {
  FServeur->GetService<IServiceASConfCommunication>()->SetPortUDP(APort);
}

void TGestionASConfCommunication::SetAdresseGroupeMulticast(const TBytes& AAdresse) {
  FServeur->GetService<IServiceASConfCommunication>()->SetAdresseGroupeMulticast(AAdresse);
}

// The port is captured by value and the lambda may run several times, once per attempt of
// ChangerPublication.
void TGestionASConfCommunication::SetPortTCP(Word APort) {
  ChangerPublication([APort](IServiceASConfCommunication& AService, const TypeContexteDepublication& AContexte) {
    AService.SetPortTCP(APort, AContexte);
  });
}

void TGestionASConfCommunication::SetIPv6(bool AIPv6) {
  ChangerPublication([AIPv6](IServiceASConfCommunication& AService, const TypeContexteDepublication& AContexte) {
    AService.SetIPv6(AIPv6, AContexte);
  });
}

// Sends the change until it is accepted, the user declines, or another error is shown. With
// clients connected, SetPortTCP(8080) may be refused first; on a yes, VerifierClients becomes
// false and the same 8080 is sent again.
void TGestionASConfCommunication::ChangerPublication(
    const std::function<void(IServiceASConfCommunication&, const TypeContexteDepublication&)>& AAppeler) {
  // Taken outside the try, so a missing service raises to the caller instead of being shown as a
  // refusal.
  const IRef<IServiceASConfCommunication> Service = FServeur->GetService<IServiceASConfCommunication>();
  TypeContexteDepublication Contexte =
      TypeContexteDepublication::Create(TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true, true);
  for (;;) {
    try {
      AAppeler(*Service, Contexte);
      return;
    } catch (const EErreurArretMiseEnServiceClientsConnectes& E) {
      const IRef<IDialoguesServeur> LDialogues = Dialogues();
      // Without a dialogue service the answer counts as no: clients are not dropped without the
      // user's consent, and the change is given up.
      if (!LDialogues || !LDialogues->PoserQuestion(FExplication + u"\r\n"_s + E.Message(), E.Titre())) return;
      Contexte.VerifierClients = false;
    } catch (const Exception& E) {
      AfficherErreur(E);
      return;
    }
  }
}

void TGestionASConnexionServeurSecondaire::Actualiser() {
  const auto Service = FServeur->TryGetService<IServiceASConnexionServeurSecondaire>();
  if (!Service) return;
  FInfos = Service->GetInfosEtatConnexionServeur();
  FParametres = Service->GetParametresConnexion();
  // Set only once both reads have returned; an exception in either leaves the flag as it was.
  FActualise = true;
}

// Automatic reconnection takes precedence over the connected flag: with ReconnexionAutomatique
// true and Connecte false the result is 2, not 1.
Integer TGestionASConnexionServeurSecondaire::GetEtatConnexion() {
  if (FInfos.ReconnexionAutomatique) return EtatConnexionReconnexion;
  return FInfos.Connecte ? EtatConnexionConnecte : EtatConnexionDeconnecte;
}

void TGestionASConnexionServeurSecondaire::Appeler(
    const std::function<void(IServiceASConnexionServeurSecondaire&)>& AAppeler, bool ASuivre) {
  const IRef<IServiceASConnexionServeurSecondaire> Service =
      FServeur->GetService<IServiceASConnexionServeurSecondaire>();
  try {
    AAppeler(*Service);
    // Reached only when the call did not throw, so a failed request starts no series of refreshes.
    if (ASuivre) FServeur->ForcerActualisationPendant(CDureeSuiviConnexion, CIntervalleSuiviConnexion);
  } catch (const Exception& E) {
    AfficherErreur(E);
  }
}

void TGestionASConnexionServeurSecondaire::SetPortTcp(Word APort) {
  Appeler([APort](IServiceASConnexionServeurSecondaire& AService) { AService.SetPortTcpServeur(APort); }, false);
}

void TGestionASConnexionServeurSecondaire::SetAdresseIp(const String& AAdresse) {
  // Capturing the address by reference is enough, since Appeler runs the lambda before it returns.
  Appeler([&AAdresse](IServiceASConnexionServeurSecondaire& AService) { AService.SetAdresseIpServeur(AAdresse); },
          false);
}

// Decides on the state of the last refresh, without asking the relay. A relay that is reconnecting
// counts as not disconnected, so the toggle then asks it to disconnect.
void TGestionASConnexionServeurSecondaire::BasculerConnexion() {
  if (GetEtatConnexion() == EtatConnexionDeconnecte)
    SeConnecter();
  else
    SeDeconnecter();
}

void TGestionASConnexionServeurSecondaire::SeConnecter() {
  // Fetched before the prompt, so a relay without the service raises before the user has typed
  // anything.
  const IRef<IServiceASConnexionServeurSecondaire> Service =
      FServeur->GetService<IServiceASConnexionServeurSecondaire>();
  const IRef<IDialoguesServeur> LDialogues = Dialogues();
  if (!LDialogues) return;
  String Login = FDernierLogin.EnClair();
  String MotDePasse;
  try {
    if (!LDialogues->DemanderLoginMotDePasse(Login, MotDePasse)) return;
    // Stored before the attempt, so the next prompt proposes this login even after a failed
    // connection; cancelling the prompt leaves the former one.
    FDernierLogin = TypeLoginOffusque::Create(Login);
    // Kept for the login again once the relay reports its user base ready.
    FServeur->MemoriserIdentifiants(Login, MotDePasse);
    Service->SeConnecterAuServeur(FDernierLogin, TypeMotDePasseOffusque::Create(MotDePasse));
    FServeur->ForcerActualisationPendant(CDureeSuiviConnexion, CIntervalleSuiviConnexion);
  } catch (const Exception& E) {
    LDialogues->AfficherErreur(E.Message());
  }
}

void TGestionASConnexionServeurSecondaire::SeDeconnecter() {
  // A refused or abandoned login ends here, before any request reaches the relay.
  if (!FServeur->SeLoguer()) return;
  Appeler([](IServiceASConnexionServeurSecondaire& AService) { AService.SeDeconnecterDuServeur(); }, true);
}

void TGestionASAdministrationADistance::Actualiser() {
  // While the entry is locked nothing is read, and the values of the last refresh stay.
  if (FServeur->EstVerrouille()) return;
  if (const auto Service = FServeur->TryGetService<IServiceASAdministrationDistance>())
    Service->GetParametresAdministration(TSortie<TypeParametresAdministrationDistance>(FParametres),
                                         TSortie<TypeBlocsIp>(FBlocsIpAutorisees), TSortie<String>(FMessage));
}
