/*
 * Builds the entity behind the remote-server list: a collection with a single tab, whose frame is
 * left to an instantiator. The constructor sets the label, identifier and application information,
 * then prepares the tab and registers the collection last, once it is complete. Logging in asks
 * nothing and only brings the lock state up to date.
 */
#include "console/distants/EntiteAdministrableListeServeursADistance.h"

#include "console/affichage/AffichageAS.h"
#include "console/distants/FrameASListeServeursADistance.h"

#include "plateforme/Format.h"

TEntiteAdministrableListeServeursADistance::TEntiteAdministrableListeServeursADistance(
    const IRef<IVerrouillageAdministrationAuthentification>& AVerrouillage,
    const IRef<IGestionTraitementDiffere>& ADiffere, const IRef<IInformationApplication>& AInformation,
    const IRef<IListeServeursAdministresADistance>& AListe, Word APortParDefaut, const String& ALibelleOnglet,
    const String& ATitreListe, const String& ALibelleCreation)
    : TEntiteAdministrable(AVerrouillage, ADiffere, u"IconeAjouterServeur"_s, u"IconeRelais64"_s),
      FListe(AListe),
      FPortParDefaut(APortParDefaut) {
  FLibelle = ListeServeursADistance_RS_Libelle.Chaine();
  FIdentifiantUnique = IdentifiantPageListeServeursADistance;
  FInformationApplication = AInformation;
  auto* const Pages = new TCollectionAffichage(nullptr);
  auto* const Onglet = Creer<TOngletAS>(Pages, IdentifiantPageListeServeursADistance, this);
  Onglet->SetLibelle(ALibelleOnglet.isEmpty() ? ListeServeursADistance_RS_Onglet.Chaine() : ALibelleOnglet);
  Onglet->AffecterImage(u"ConsoleListeServeur"_s);
  // The list title and creation text go on as received, even empty: the frame puts in their
  // defaults, unlike the tab's caption, settled above.
  Onglet->SetInstanciateur(IRef<IInstanciateurFrameAS>(
      Creer<TInstanciateurFrameASListeServeursADistance>(this, APortParDefaut, ATitreListe, ALibelleCreation)));
  EnregistrerObjet(Pages, false, false, true);
}

String TEntiteAdministrableListeServeursADistance::GetLibelleBarre() {
  return Format(u"%s - %s"_s,
                {TEntiteAdministrable::GetLibelleBarre(), ListeServeursADistance_RS_AdministrationADistance.Chaine()});
}

bool TEntiteAdministrableListeServeursADistance::SeLoguer() {
  IRef<IVerrouillageAdminAS> Verrou;
  // A lock that offers IVerrouillageAdminAS is told and FVerrouille is not written here; with any
  // other lock the entity clears the flag itself.
  if (Supports(GetVerrouillage(), Verrou))
    Verrou->VerrouillerEntite(this, false);
  else
    FVerrouille = false;
  return true;
}
