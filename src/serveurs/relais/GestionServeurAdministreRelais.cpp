/*
 * Administers a relay server from the console: its connection to the main server, its Windows
 * service and its stop when it runs as an application. The MettreAJour methods compute the text
 * and state of each action, and the matching execution methods read the state again, since it may
 * have changed since the display. GetEtatGenre drives the connection action and EtatServiceRelais
 * the service action. Both ways of stopping the relay require a login and then the right read by
 * DroitArretServeur.
 */
#include "serveurs/relais/GestionServeurAdministreRelais.h"

#include "application/ConditionAttenteTraitementDiffere.h"
#include "application/sessions/I_SessionUtilisateur.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/types/IDroitAdministrationServeur.h"
#include "objets/options/OptionsWrapperCommunProduits.h"
#include "objets/options/OptionsWrapperLibrairies.h"
#include "serveurs/relais/GestionASCacheParametresSecurite.h"
#include "serveurs/serveur/GestionOptionsDynamiques.h"
#include "serveurs/servicesnt/DemandesServiceWindows.h"
#include "serveurs/servicesnt/ServiceControlManager.h"

namespace {

enum class TypeEtatServiceRelais : Byte { esrDistant, esrAbsent, esrArrete, esrDemarre };

// The longest sleep of the wait before the stop, in ms.
constexpr Int64 IntervalleAttenteArret = 100;

TypeEtatServiceRelais EtatServiceRelais(TGestionServeurAdministreSignale& AServeur) {
  // The service manager is queried only for a local server, so a remote one never passes for a
  // missing service.
  if (!AServeur.EstLocal()) return TypeEtatServiceRelais::esrDistant;
  const String Nom = AServeur.GetNomServiceWindows();
  const auto Services = TSingletonDictionnaireExtensions::Get<IGestionServicesNT>(true);
  if (!Services || Nom.isEmpty() || !TServiceControlManager::ServiceNTEstInstalle(*Services, Nom))
    return TypeEtatServiceRelais::esrAbsent;
  // A state other than SERVICE_RUNNING, such as a pending start or stop, counts as stopped.
  return TServiceControlManager::EtatDuServiceNT(*Services, Nom) == SERVICE_RUNNING ? TypeEtatServiceRelais::esrDemarre
                                                                                    : TypeEtatServiceRelais::esrArrete;
}

}  // namespace

TGestionServeurAdministreRelais::TGestionServeurAdministreRelais(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AIdentifiant,
    const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
    const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere,
    const IRef<IInformationApplication>& AInformationConsole, const IRef<IAttente>& AAttente,
    const IRef<IRefJsonObject>& AIdentite)
    : TGestionServeurAdministreServeurSecondaire(AFabrique, AIdentifiant, AVerrouillage, AGestionTraitementDiffere,
                                                 AInformationConsole, false, u"IconeRelais"_s, u"IconeRelais64"_s,
                                                 TypeGenreApplicationNorvik::GAN_Relais, AAttente, AIdentite) {
  // GetEtatGenre and GetConditionsEnService look these objects up by type, and fall back to the
  // unknown state or a false first condition when one is absent.
  EnregistrerObjet(Creer<TGestionASConfCommunication>(this, GestionsAS_RS_ExplicationPortEcoute.Chaine()), true, true,
                   true);
  EnregistrerObjet(Creer<TGestionASConnexionServeurSecondaire>(this), true, true, true);
  // The explicit type registers the cache under its base class, so code that looks it up need not
  // know how the server is reached.
  EnregistrerObjet<TGestionCacheParametresSecurite>(Creer<TGestionASCacheParametresSecurite>(this, RoleAdministration),
                                                    true, true, true);
  EnregistrerObjet(Creer<TGestionASAdministrationADistance>(this), true, true, true);
}

Byte TGestionServeurAdministreRelais::GetEtatGenre() {
  const auto* const Connexion = GetObjet<TGestionASConnexionServeurSecondaire>();
  // Without a connection to the relay, its last known connection details are not used.
  if (!EstConnecte() || !Connexion) return EtatRelaisInconnu;
  const TypeInfosEtatConnexionServeur& Infos = Connexion->GetInfos();
  if (Infos.Actif && Infos.Connecte) return EtatRelaisConnecte;
  // An inactive link with automatic reconnection on still counts as connecting, so the action
  // offered is to interrupt the attempts.
  if (Infos.Actif || Infos.ReconnexionAutomatique) return EtatRelaisConnexion;
  return EtatRelaisDeconnecte;
}

TypeConditionsEnService TGestionServeurAdministreRelais::GetConditionsEnService() {
  const auto* const Conf = GetObjet<TGestionASConfCommunication>();
  return {Conf && Conf->GetEtat().ActifTcp, true, true};
}

TypeActionPrincipale TGestionServeurAdministreRelais::MettreAJourActionPrincipale() {
  switch (GetEtatGenre()) {
  case EtatRelaisDeconnecte: return {Relais_RS_SeConnecter.Chaine(), true};
  case EtatRelaisConnexion: return {Relais_RS_Interrompre.Chaine(), true};
  // Disconnecting is enabled only when the third condition is false. GetConditionsEnService
  // returns true for it, so the text appears with the action disabled.
  case EtatRelaisConnecte: return {Relais_RS_SeDeconnecter.Chaine(), !GetConditionsEnService().Condition3};
  default: return {Relais_RS_SeConnecter.Chaine(), false};
  }
}

bool TGestionServeurAdministreRelais::ExecuterActionPrincipale(const std::function<void()>& AAfficherChoixServeur) {
  TGestionASConnexionServeurSecondaire& Connexion = GetConnexionServeur();
  switch (GetEtatGenre()) {
  case EtatRelaisDeconnecte:
    // Both parts are needed: an address with port 0 also sends the user to the server choice.
    if (Connexion.GetAdresseIp().isEmpty() || Connexion.GetPortTcp() == 0) {
      if (AAfficherChoixServeur) AAfficherChoixServeur();
      if (const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true))
        Dialogues->AfficherInformation(Relais_RS_ChoisirServeur.Chaine(), String());
      // The only false result: the connection was not attempted because no server is chosen. An
      // unknown state does nothing and still returns true.
      return false;
    }
    Connexion.BasculerConnexion();
    break;
  case EtatRelaisConnexion: Connexion.BasculerConnexion(); break;
  case EtatRelaisConnecte:
    // Repeats the test that enables the action, so a direct call cannot disconnect when the
    // display would not allow it.
    if (!GetConditionsEnService().Condition3) Connexion.BasculerConnexion();
    break;
  default: break;
  }
  return true;
}

TypeActionPrincipale TGestionServeurAdministreRelais::MettreAJourActionServiceWindows() {
  switch (EtatServiceRelais(*this)) {
  case TypeEtatServiceRelais::esrDistant: return {String(), false, false};
  // An open channel without a running service means that the relay runs as an application.
  // Installing or starting the service is then disabled, and MettreAJourActionArreterApplication
  // offers the stop instead.
  case TypeEtatServiceRelais::esrAbsent: return {Relais_RS_InstallerService.Chaine(), !EstCanalConnecte()};
  case TypeEtatServiceRelais::esrArrete: return {Relais_RS_DemarrerService.Chaine(), !EstCanalConnecte()};
  case TypeEtatServiceRelais::esrDemarre:
    return {Relais_RS_ArreterService.Chaine(), ArretServicePossible() || !GetConditionsEnService().Condition3};
  }
  return {};
}

void TGestionServeurAdministreRelais::ExecuterActionServiceWindows() {
  switch (EtatServiceRelais(*this)) {
  case TypeEtatServiceRelais::esrDistant: return;
  case TypeEtatServiceRelais::esrAbsent: LancerServeur(1, false, true); break;
  case TypeEtatServiceRelais::esrArrete: DemanderDemarrageServiceWindows(GetNomServiceWindows(), false, true); break;
  case TypeEtatServiceRelais::esrDemarre:
    // The login comes before the right, because DroitArretServeur reads it from the current
    // session.
    if (!SeLoguer()) return;
    if (!DroitArretServeur()) {
      if (const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true))
        Dialogues->AfficherErreur(Relais_RS_DroitsInsuffisants.Chaine());
      return;
    }
    // Refreshing ends and the lock is requested before the stop, so that the console does not go
    // on querying a relay that is shutting down. The lock can come first here because the stop
    // goes through the service request, not through the relay's own services.
    SetActualisationActive(false);
    DemanderVerrouillage();
    DemanderArretServiceWindows(GetNomServiceWindows(), false, true);
    break;
  }
  // Reached after an install, start or stop request; a remote server, a refused login or a missing
  // right has returned earlier.
  ForcerActualisation(true, 0, 0);
}

TGestionOptionsDynamiques* TGestionServeurAdministreRelais::CreerGestionOptionsDynamiques() {
  return new TGestionOptionsDynamiques(*this, {new TOptionsWrapperLibrairiesAS, new TOptionsWrapperCommunProduitsAS});
}

bool TGestionServeurAdministreRelais::DroitArretServeur() {
  const IRef<ISessionUtilisateur> Session = GetGestionSessions()->GetGestionSessionCourante()->GetSessionCourante();
  IRef<IInterface> Droit;
  // A missing session or extension counts as a refusal, so the callers need no separate case for
  // it.
  if (!Session || !Session->TryGetExtension(IDroitAdministrationServeur::IID, Droit)) return false;
  const auto Droits = Interroger<IDroitAdministrationServeur>(Droit);
  return Droits && Droits->GetDroit2();
}

TypeActionPrincipale TGestionServeurAdministreRelais::MettreAJourActionArreterApplication() {
  const TypeEtatServiceRelais Service = EtatServiceRelais(*this);
  // A running service is excluded because the service action stops it, and a remote relay because
  // its service state is not known here.
  const bool Visible = EstCanalConnecte() &&
                       (Service == TypeEtatServiceRelais::esrAbsent || Service == TypeEtatServiceRelais::esrArrete);
  // With the channel open but EstConnecte false, the action is visible and disabled.
  return {String(), Visible && EstConnecte(), Visible};
}

void TGestionServeurAdministreRelais::ArreterApplication(const std::function<void()>& AQuitterPages) {
  if (!SeLoguer()) return;
  if (!DroitArretServeur()) {
    if (const auto Dialogues = TSingletonDictionnaireExtensions::Get<IDialoguesServeur>(true))
      Dialogues->AfficherErreur(Relais_RS_DroitsInsuffisants.Chaine());
    return;
  }
  // An exception from the pages, the wait or the stop ends here, so the caller is not told whether
  // the relay stopped.
  try {
    SetActualisationActive(false);
    // The pages are left before the wait, so that deferred work queued on leaving them is waited
    // for as well.
    if (AQuitterPages) AQuitterPages();
    if (const IRef<IAttente> Attente = GetAttente()) {
      const IRef<IConditionFinDAttente> Condition(
          Creer<TConditionAttenteTraitementDiffere>(GetGestionTraitementDiffere()));
      // Each sleep bounded: nothing may wake the wait before its deadline.
      Attente->Attendre(Condition.Get(), IntervalleAttenteArret);
    }
    // The stop is a call to the relay itself, so it must precede the lock: a locked server refuses
    // calls to its services. This is the reverse of the order in ExecuterActionServiceWindows.
    GetService<IServiceAdministrationApplicatifServeur>()->StopperApplication();
    DemanderVerrouillage();
  } catch (const Exception&) {
    // The relay may drop the channel before it answers.
  }
}
