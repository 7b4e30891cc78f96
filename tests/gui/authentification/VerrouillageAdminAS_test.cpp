// The console lock over a real set of servers (the command line's one server): the active entry follows the
// server bar's notification, locking everything reaches every server, and an active entry that goes is
// forgotten.

#include "gui/authentification/VerrouillageAdminAS.h"

#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "application/ServicesApplication.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include "support/BoucleApplicationEssai.h"

#include <QTemporaryDir>

namespace {

class VerrouillageAdminAS : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosServeurs();
    Differe = Creer<TGestionTraitementDiffere>([] { return false; });
    const IRef<IInformationApplication> Information = Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, TypeVersion(),
        TypePlateforme::win64, TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
    // A closed port: the server stays out of reach, which the lock does not mind.
    Gestion = Creer<TGestionServeursAdministres>(
        Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information), Differe,
                                                               Information),
        String(), 1, TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{true, u"127.0.0.1"_s, 1}, nullptr,
        Differe, Information, Attente, nullptr, nullptr);
    Verrou = Creer<TVerrouillageAdminAS>(
        IRef<IGestionServeursAdministres>(Gestion),
        IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
            FDossier.filePath(u"console.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_Application)),
        nullptr);
    Verrou->GetInvocateurAbonnes().Abonner(
        TEvenementNotificationChangementVerrouillageIU::De<&VerrouillageAdminAS::Noter>(this));
  }
  void TearDown() override {
    Verrou = nullptr;
    Gestion = nullptr;
    Differe->Arreter();
    Differe = nullptr;
    TServicesApplication::Finaliser();
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
    TEssaiBoucleApplication::TearDown();
  }
  void Noter(bool AVerrou) { Notifications.append(AVerrou); }

  QTemporaryDir FDossier;
  IRef<IGestionTraitementDiffere> Differe;
  IRef<TGestionServeursAdministres> Gestion;
  IRef<TVerrouillageAdminAS> Verrou;
  QList<bool> Notifications;
};

}  // namespace

TEST_F(VerrouillageAdminAS, EntiteActiveEtVerrouillageDeTout) {
  // No server at all: everything counts as locked and the watch stops.
  Verrou->AppliquerVerrouillage(false);
  EXPECT_FALSE(Verrou->EstVerrouille());
  EXPECT_FALSE(Verrou->Controleur().EstActif());

  ASSERT_TRUE(Gestion->Charger({}));
  TGestionServeurAdministreSignale* const Serveur = Gestion->GetServeur(IdentifiantServeurLigneDeCommande);
  ASSERT_NE(Serveur, nullptr);
  Gestion->GetInvocateurAbonnes().Diffuseur()->SurChangementServeurActif(nullptr, Serveur, false);
  EXPECT_EQ(Verrou->GetEntiteActive(), Serveur);
  EXPECT_TRUE(Verrou->EstVerrouille());

  Notifications.clear();
  Verrou->AppliquerVerrouillage(false);
  EXPECT_FALSE(Serveur->EstVerrouille());
  EXPECT_TRUE(Verrou->Controleur().EstActif());
  Verrou->VerrouillerTout();
  EXPECT_TRUE(Serveur->EstVerrouille());
  EXPECT_FALSE(Verrou->Controleur().EstActif());
  // One entry alone: told, the watch untouched.
  Verrou->VerrouillerEntite(Serveur, false);
  EXPECT_FALSE(Serveur->EstVerrouille());
  EXPECT_FALSE(Verrou->Controleur().EstActif());
  EXPECT_EQ(Notifications, (QList<bool>{false, true, false}));
  // Another entry than the active one, as a server of the background that connects: told too.
  Gestion->GetInvocateurAbonnes().Diffuseur()->SurChangementServeurActif(Serveur, nullptr, false);
  Notifications.clear();
  Verrou->VerrouillerEntite(Serveur, true);
  EXPECT_TRUE(Serveur->EstVerrouille());
  EXPECT_EQ(Notifications, (QList<bool>{true}));

  // The set emptied: the lock no longer reaches the freed server.
  Gestion->Vider();
  EXPECT_EQ(Verrou->GetEntiteActive(), nullptr);
  EXPECT_FALSE(Verrou->EstVerrouille());
  Verrou->AppliquerVerrouillage(true);
}
