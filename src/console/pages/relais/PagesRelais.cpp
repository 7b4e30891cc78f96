/*
 * Builds the tabs of a relay from a constant table and attaches them to each relay that the
 * wrapped factory makes. A table row gives a tab its texts, its access rule and a function that
 * creates the page factory for one relay; the page itself is made later, through that factory.
 * Locality is settled once, when the tabs are created, whereas the connection rule is evaluated
 * again at each update of the tab.
 */
#include "console/pages/relais/PagesRelais.h"

#include "console/affichage/AffichageAS.h"
#include "console/fenetres/AfficheurMessagesServeurAS.h"
#include "console/pages/relais/FrameASChoixServeur.h"
#include "console/pages/relais/FrameAdministrationADistance.h"
#include "console/pages/relais/FrameConfigMajAS.h"
#include "console/pages/relais/FrameParametresPublicationRelais.h"
#include "console/pages/relais/FrameJournalEvenementsAS.h"
#include "console/pages/relais/FrameUtilisateursConnectesAS.h"
#include "console/pages/relais/FicheParametreSecuriteClientServeur.h"

#include "serveurs/relais/GestionServeurAdministreRelais.h"

namespace {

// The data-server choice accepts the data servers of the console's own product whose first three version
// numbers are the console's.
constexpr Integer NombreNumerosVersionChoixServeur = 3;
// A set of genres held as bits, one per enumerator rank: a genre of rank 3 would give 1 << 3 = 8.
// Another genre is accepted by or-ing its own bit.
constexpr Cardinal GenresChoixServeur = 1u << Cardinal(TypeGenreApplicationNorvik::GAN_ServeurDonnees);

// The rules differ in effect: a tab refused by the local rule is never created, while one refused
// by the connection rule stays visible but cannot be opened.
enum class TypeAccesPageRelais : Byte {
  Toujours,
  // Not while the relay is off its data server or reaching it.
  HorsConnexionServeur,
  // Only for a relay of this machine.
  Local
};

// The rows hold plain pointers to literals, constants and functions without state, so the table
// can be shared by all relays; whatever belongs to one relay comes in through the function's
// argument.
struct TypePageRelais {
  const char16_t* Identifiant;
  const TChaineRessource* Libelle;
  const char16_t* Icone;
  TypeAccesPageRelais Acces;
  IRef<IInstanciateurFrameAS> (*Instanciateur)(TGestionServeurAdministreRelais* ARelais);
};

IRef<IInstanciateurFrameAS> ChoixServeur(TGestionServeurAdministreRelais* ARelais) {
  const IRef<IInformationApplication> Console = ARelais->GetInformationConsole();
  // The product becomes a one-bit mask in the same way as the genre, rank 2 giving 4. Without
  // console information the mask is 0, so no product bit is set.
  const TypeCriteresChoixServeur Criteres{NombreNumerosVersionChoixServeur,
                                          Console ? 1u << Cardinal(Console->GetProduit()) : 0u, GenresChoixServeur};
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurChoixServeurAS>(ARelais, Criteres));
}

IRef<IInstanciateurFrameAS> UtilisateursConnectes(TGestionServeurAdministreRelais* ARelais) {
  // Each call creates a new column manager, so two relays do not share one through this page.
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurUtilisateurConnectesAS>(
      ARelais, IRef<IGestionColonneApplication>(Creer<TGestionColonneApplicationORX>())));
}

IRef<IInstanciateurFrameAS> Publication(TGestionServeurAdministreRelais* ARelais) {
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurFrameParametresPublicationRelais>(ARelais));
}

IRef<IInstanciateurFrameAS> Securite(TGestionServeurAdministreRelais* ARelais) {
  return IRef<IInstanciateurFrameAS>(
      Creer<TInstanciateurFrameParametreSecuriteClientServeurAS>(ARelais, IdentifiantAideParametresSecurite));
}

IRef<IInstanciateurFrameAS> Journal(TGestionServeurAdministreRelais* ARelais) {
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurJournalDesEvenements>(ARelais, RoleAdministration));
}

IRef<IInstanciateurFrameAS> MiseAJour(TGestionServeurAdministreRelais* ARelais) {
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurConfigMajAS>(ARelais));
}

IRef<IInstanciateurFrameAS> AdministrationDistance(TGestionServeurAdministreRelais* ARelais) {
  return IRef<IInstanciateurFrameAS>(Creer<TInstanciateurFrameAdministrationADistance>(ARelais));
}

// The order of the rows is the order in which the tabs are created. A new page needs a row here
// and a function above that returns its factory.
const TypePageRelais PagesRelais[] = {
    {u"CHOIXSERVEUR", &Const_AffichageAdministration_RS_AffChoixServeur, u"ConsoleChoixServeur",
     TypeAccesPageRelais::Toujours, ChoixServeur},
    {u"UTILISATEURSCONNECTES", &Const_AffichageAdministration_RS_AffUtilisateurConnectes, u"ConsoleUtilisateurConnecte",
     TypeAccesPageRelais::HorsConnexionServeur, UtilisateursConnectes},
    {u"PARAMETRESCONNEXION", &Const_AffichageAdministration_RS_AffParametresConnexion, u"ConsoleParametreConnexion",
     TypeAccesPageRelais::HorsConnexionServeur, Publication},
    {u"PARAMETRESSECURITE", &Const_AffichageAdministration_RS_AffParametresSecurite, u"ConsoleParametreSecurite",
     TypeAccesPageRelais::HorsConnexionServeur, Securite},
    {u"MISEAJOUR", &Const_AffichageAdministration_RS_AffMiseAJour, u"ConsoleMiseAJour", TypeAccesPageRelais::Toujours,
     MiseAJour},
    {u"JOURNALADMIN", &Const_AffichageAdministration_RS_AffJournal, u"ConsoleJournal", TypeAccesPageRelais::Toujours,
     Journal},
    {u"ADMINISTRATIONDISTANCE", &Const_AffichageAdministration_RS_AffAdminDistance, u"ConsoleServeurDistant",
     TypeAccesPageRelais::Local, AdministrationDistance},
};

}  // namespace

TCollectionAffichage* CreerPagesRelais(TGestionServeurAdministreRelais* ARelais) {
  auto* const Pages = new TCollectionAffichage(nullptr);
  for (const TypePageRelais& Page : PagesRelais) {
    // Tested before anything is created, so the skipped tab leaves no trace: of the seven rows, a
    // relay on another machine gets six tabs.
    if (Page.Acces == TypeAccesPageRelais::Local && !ARelais->EstLocal()) continue;
    auto* const Onglet = Creer<TOngletAS>(Pages, QString::fromUtf16(Page.Identifiant), ARelais);
    Onglet->SetLibelle(Page.Libelle->Chaine());
    Onglet->AffecterImage(QString::fromUtf16(Page.Icone));
    Onglet->SetInstanciateur(Page.Instanciateur(ARelais));
    // The handler captures the bare relay pointer and reads its state at each call, so the relay
    // must still exist whenever a tab is updated. Tabs with another rule get no handler and keep
    // their default access.
    if (Page.Acces == TypeAccesPageRelais::HorsConnexionServeur)
      Onglet->OnUpdate = [ARelais](TObject*, TObjetAffichage*, TypeAccesObjetAffichage& AAcces) {
        const Byte Etat = ARelais->GetEtatGenre();
        AAcces.Visible = true;
        AAcces.Accessible = Etat != EtatRelaisDeconnecte && Etat != EtatRelaisConnexion;
      };
  }
  return Pages;
}

TPossede<TGestionServeurAdministreSignale> TInstanciateurRelaisAvecPages::CreerGestionServeur(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) {
  TPossede<TGestionServeurAdministreSignale> Serveur = FRelais->CreerGestionServeur(AFabrique, AGuid);
  // The wrapped factory returns a general server type. One that is not a relay gets no tabs, but
  // still receives the message display below.
  if (auto* const Relais = dynamic_cast<TGestionServeurAdministreRelais*>(Serveur.Get()))
    Relais->EnregistrerObjet(CreerPagesRelais(Relais), false, false, true);
  Serveur->EnregistrerObjet(Creer<TAfficheurMessagesServeurAS>(Serveur.Get()), true, false, true);
  return Serveur;
}
