#pragma once
// One operation on one of the product's services, as a machine-administration request carried out by the
// machine-administration window (ExecuterDemandeConfigAdminWindows). Titled "Gestion des services Windows"; no
// tab shown: the window only carries out the operation and tells how it went.

#include "serveurs/servicesnt/I_ParametresServicesNT.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

inline constexpr TChaineRessource DemandesServiceWindows_RS_Titre{u"Gestion des services Windows",
                                                                  u"DemandesServiceWindows_RS_Titre"};

// A request carried out by the machine-administration window over the application's main form, when the
// program registered it (IAfficheurConfigAdminWindows): it hands the work to the helper and tells the user how
// it went. Without the window, the application's IExecutantConfigAdminWindows (which must then be registered)
// hands it to the helper alone. Returns once the work is over.
void ExecuterDemandeConfigAdminWindows(const TypeParamConfigAdminWindows& ADemande);

// The request of AAction on the service of AParametres; a creation without executable raises
// GestionServicesNT_RS_CheminExecutable.
TypeParamConfigAdminWindows DemandeGestionServiceWindows(TypeGenreActionServiceWindows AAction,
                                                         IParametresServicesNT& AParametres,
                                                         const String& ANomApplication, bool AModeSilencieux,
                                                         bool ASansMessageReussite);

void DemanderGestionServiceWindows(TypeGenreActionServiceWindows AAction, IParametresServicesNT& AParametres,
                                   const String& ANomApplication, bool AModeSilencieux, bool ASansMessageReussite);
// GASW_CreationDemarrage when ADemarrer, else GASW_Creation.
void DemanderInstallationServiceWindows(IParametresServicesNT& AParametres, const String& ANomApplication,
                                        bool AModeSilencieux, bool ASansMessageReussite, bool ADemarrer);
// On the service of that name alone; no application named.
void DemanderSuppressionServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite);
void DemanderDemarrageServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite);
void DemanderArretServiceWindows(const String& ANomService, bool AModeSilencieux, bool ASansMessageReussite);
