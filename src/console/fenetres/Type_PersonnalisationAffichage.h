#pragma once
// The product's look of the console, filled by the product level of the application and given to the main
// window and to the set of servers.

#include "console/fenetres/I_InstanciateurFrameAdminServeur.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/servicesnt/ParamConfigAdminWindows.h"

struct TypePersonnalisationAffichage {
  // PNG resource under the tabs.
  String NomImageProduit;
  // JPEG resource shown over the page area while the console is locked.
  String NomImageVerrouillage;
  String LogoEnteteFicheAssistance;
  bool StrechImageVerrouillage = false;
  // Both given: a start button over the lock picture opens that form.
  String NomImageBoutonDemarrer;
  String IdentifiantMFicheDemarrer;
  TJeuxCouleurs JeuxCouleursAffichage;
  TColor CouleurFond = clNone;
  TypeTextesGestionServeurs Textes;
  // The tabs of the machine administration offered beside the services', unless the console administers the
  // command line's remote server.
  TypeAffichagesConfigAdminWindows OptionsAdminConfigSuppl;
  // 0: none.
  Integer MinHeight = 0;
  Integer MinWidth = 0;
  bool OcculterModificationLibelles = false;
};

// The product's server objects, filled by the product level.
struct TypePersonnalisationInstanciationServeursAdministres {
  IRef<IInstanciateurGestionServeurAdministre> Instanciateur;
  Integer NombreMaximumServeurs = 0;
  bool SupporterAugmentationNombreMaximumServeurs = false;
  // The banners of the servers and of the remote-server list entry; nil: the entry has none.
  IRef<IInstanciateurFrameAdminServeur> InstanciateurFrameBandeauServeur;
  IRef<IInstanciateurFrameAdminServeur> InstanciateurFrameBandeauListe;
};
