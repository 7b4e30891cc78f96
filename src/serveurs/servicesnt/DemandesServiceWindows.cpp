/*
 * Turns a wish such as "stop this service" into one machine-administration request and hands it
 * over to be carried out. The calls that take only a service name build a parameters object from
 * it first, then join the path of the others: the request is filled, checked and passed on in the
 * same call. Nothing here touches a service, and no state is kept between calls. Failures reach
 * the caller as exceptions.
 */
#include "serveurs/servicesnt/DemandesServiceWindows.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "serveurs/servicesnt/I_AfficheurConfigAdminWindows.h"
#include "serveurs/servicesnt/I_ExecutantConfigAdminWindows.h"
#include "serveurs/servicesnt/ParametresServiceNT.h"
#include "serveurs/servicesnt/ParametresServiceNTStd.h"

namespace {

// Shared path of delete, start and stop, which know only the service's name. The empty application
// name goes into the request as it is.
void DemanderSurNom(TypeGenreActionServiceWindows AAction, const String& ANomService, bool AModeSilencieux,
                    bool ASansMessageReussite) {
  // The reference keeps the parameters alive until the request has been carried out, since the
  // call below takes them by plain reference.
  const IRef<IParametresServicesNT> Parametres(Creer<TParametresServiceNTStd>(ANomService));
  DemanderGestionServiceWindows(AAction, *Parametres, String(), AModeSilencieux, ASansMessageReussite);
}

}  // namespace

void ExecuterDemandeConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande) {
  // The window is optional: this lookup may come back empty, and the executor is then used. The
  // one below is not tested, so a program without the window must have registered an executor.
  if (const auto Afficheur = TSingletonDictionnaireExtensions::Get<IAfficheurConfigAdminWindows>(true))
    return Afficheur->AfficherConfigAdminWindows(ADemande);
  TSingletonDictionnaireExtensions::Get<IExecutantConfigAdminWindows>()->AfficherConfigAdminWindows(ADemande);
}

TypeParamConfigAdminWindows DemandeGestionServiceWindows(TypeGenreActionServiceWindows AAction,
                                                         IParametresServicesNT& AParametres,
                                                         const String& ANomApplication, bool AModeSilencieux,
                                                         bool ASansMessageReussite) {
  using enum TypeGenreActionServiceWindows;
  TypeParamConfigAdminWindows Demande;
  Demande.ModeSilencieux = AModeSilencieux;
  Demande.SansMessageReussite = ASansMessageReussite;
  Demande.Titre = DemandesServiceWindows_RS_Titre.Chaine();
  // A reference into Demande, so what is filled in here leaves with the returned request.
  TypeParamGestionServiceWindows& Service = Demande.ServiceWindows;
  Service.Action = AAction;
  Service.NomApplication = ANomApplication;
  // The definition is passed on without the title prefix or the "-svc" switch;
  // DefinitionServiceInstalle adds them when the creation is carried out.
  Service.Definition = DefinitionServiceNT(AParametres);
  Service.Commande = AParametres.GetParametresLigneDeCommande();
  // Both flags are held twice, in the request and in its service part; keep the two in step.
  Service.Silencieux = AModeSilencieux;
  Service.SansMessageSucces = ASansMessageReussite;
  // Only the two creations need an executable, so a request made from a bare name passes for the
  // other actions. ExecuterGestionServiceWindows makes the same check again on its side.
  if (Service.Definition.CheminExecutable.isEmpty() && (AAction == GASW_Creation || AAction == GASW_CreationDemarrage))
    throw EGestionServicesNT(GestionServicesNT_RS_CheminExecutable);
  return Demande;
}

void DemanderGestionServiceWindows(TypeGenreActionServiceWindows AAction, IParametresServicesNT& AParametres,
                                   const String& ANomApplication, bool AModeSilencieux, bool ASansMessageReussite) {
  const TypeParamConfigAdminWindows Demande =
      DemandeGestionServiceWindows(AAction, AParametres, ANomApplication, AModeSilencieux, ASansMessageReussite);
  ExecuterDemandeConfigAdminWindows(Demande);
}

void DemanderInstallationServiceWindows(IParametresServicesNT& AParametres, const String& ANomApplication,
                                        bool AModeSilencieux, bool ASansMessageReussite, bool ADemarrer) {
  using enum TypeGenreActionServiceWindows;
  DemanderGestionServiceWindows(ADemarrer ? GASW_CreationDemarrage : GASW_Creation, AParametres, ANomApplication,
                                AModeSilencieux, ASansMessageReussite);
}

void DemanderSuppressionServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite) {
  DemanderSurNom(TypeGenreActionServiceWindows::GASW_Suppression, ANomService, AModeSilencieux, ASansMessageReussite);
}

void DemanderDemarrageServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite) {
  DemanderSurNom(TypeGenreActionServiceWindows::GASW_Demarrage, ANomService, AModeSilencieux, ASansMessageReussite);
}

void DemanderArretServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite) {
  DemanderSurNom(TypeGenreActionServiceWindows::GASW_Arret, ANomService, AModeSilencieux, ASansMessageReussite);
}
