/*
 * Adds the Kiv relay layer to the console application: discovery parameters, colours, images, the
 * relay server factory and the banners. The base class drives it. Its Initialiser calls
 * PersonnaliserAffichage partway through, before the rest of this level's Initialiser has run, and
 * its CreerFichePrincipale later calls PersonnaliserInstanciateurServeurs. Code in
 * PersonnaliserAffichage can therefore count only on services the base has registered by that
 * point.
 */
#include "console/application/ApplicationAdminRelaisKiv.h"

#include "console/apropos/FicheAProposDe.h"
#include "console/bandeau/FrameBandeauRelais.h"
#include "console/distants/EntiteAdministrableListeServeursADistance.h"
#include "console/distants/FrameBandeauListeServeursADistance.h"
#include "console/pages/relais/PagesRelais.h"

#include "application/IdentiteApplication.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/I_GestionSkin.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/ParametresRechercheUDP.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include <limits>

void TApplicationAdminRelaisKiv::Initialiser() {
  // The duration tool is the base level's, as in every program of the family.
  TApplicationAdminServeur::Initialiser();
  // Has to follow the base call, which creates the parameter file that GetParametresApplication
  // returns; before it, that reference is nil.
  AjouterExtension(IParametresRechercheUDP::IID,
                   IRef<IParametresRechercheUDP>(Creer<TParametresRechercheUDP>(
                       GetParametresApplication(), TypeParametresRechercheUDPClient::Create(PortDecouverteParDefaut))));
  const IRef<IGestionSkin> Skin = Extension<IGestionSkin>(false);
  Skin->SetJeuCouleurIdentite(JeuCouleursIdentiteKiv());
}

void TApplicationAdminRelaisKiv::Finaliser() {
  // Undone in the reverse order of Initialiser, while the parameter file and the other base
  // services still exist.
  SupprimerExtension(IParametresRechercheUDP::IID);
  TApplicationAdminServeur::Finaliser();
}

// The first argument is ignored: the look and the factory are the same in local and remote mode.
void TApplicationAdminRelaisKiv::PersonnaliserAffichage(
    bool, TypePersonnalisationAffichage& APersonnalisation,
    TypePersonnalisationInstanciationServeursAdministres& AInstanciation) {
  const IRef<IAttente> Attente = Extension<IAttente>(false);
  const IRef<IGestionTraitementDiffere> Differe = Extension<IGestionTraitementDiffere>(false);
  const IRef<IInformationApplication> Information = Extension<IInformationApplication>(false);
  // Registered for a console that administers remote servers only.
  const IRef<IClientSvcMajSecondaire> ClientSvcMaj = Extension<IClientSvcMajSecondaire>(true);
  APersonnalisation.NomImageProduit = u"IconeLogoKiv"_s;
  APersonnalisation.NomImageVerrouillage = u"back_Kiv"_s;
  APersonnalisation.LogoEnteteFicheAssistance = u"AssistanceLogoKiv"_s;
  // The product's own colours, which the sets a user may choose leave out.
  APersonnalisation.JeuxCouleursAffichage = JeuCouleursIdentiteKiv();
  APersonnalisation.CouleurFond = GetCouleurFondPale();
  APersonnalisation.Textes.TitreMenuAjoutServeur = GestionServeurs_RS_AjouterRelais.Chaine();
  // The relay factory is wrapped by the one that adds the pages, and the base hands the result to
  // the set of administered servers.
  AInstanciation.Instanciateur = Creer<TInstanciateurRelaisAvecPages>(
      IRef<IInstanciateurGestionServeurAdministre>(Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(
          Attente, CreerIdentiteApplication(*Information), Differe, Information, ClientSvcMaj)));
  // The largest Integer, so in practice the number of servers is not limited.
  AInstanciation.NombreMaximumServeurs = std::numeric_limits<Integer>::max();
  AInstanciation.InstanciateurFrameBandeauServeur = Creer<TInstanciateurFrameBandeauRelais>();
  // The lambda holds its own counted reference to Information, so the about box can still open
  // after this method has returned.
  AInstanciation.InstanciateurFrameBandeauListe = Creer<TInstanciateurFrameBandeauListeServeursADistance>(
      [Information](TObject*) { AfficherAPropos(Information); });
}

// Called once Initialiser has finished, so the four services below are registered, including the
// console lock, which the base adds last. AADistance is the state of the remote-server list: a
// single server given on the command line does not set it by itself, and the result is then nil.
TPossede<TEntiteAdministrable> TApplicationAdminRelaisKiv::PersonnaliserInstanciateurServeurs(bool AADistance) {
  if (!AADistance) return {};
  return TPossede<TEntiteAdministrable>(Creer<TEntiteAdministrableListeServeursADistance>(
      Extension<IVerrouillageAdministrationAuthentification>(false), Extension<IGestionTraitementDiffere>(false),
      Extension<IInformationApplication>(false), Extension<IListeServeursAdministresADistance>(false)));
}
