// The set of servers in the local mode against the stand-in relay run as a local server: its announcement
// reloads the set, which adds it, tells its subscribers and connects to it over its pipe; a list naming its pipe
// many times.

#include "serveurs/ensemble/GestionServeursAdministres.h"

#include "ServicesAdministrationRelaisEssai.h"
#include "ServicesRelaisEssai.h"

#include "application/IdentiteApplication.h"
#include "application/ImplDossierSpecial.h"
#include "application/ImplInformationApplication.h"
#include "noyau/fichiers/ImplSurchargeRepertoiresWindows.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "support/BoucleQtTest.h"
#include "support/CommunicationEssai.h"
#include "support/RelaisEssai.h"

namespace {

// Keeps the unique identifiers of the added servers, so that a test can wait for an announcement
// and then ask for that server's state.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, IAbonneGestionServeursAdministres> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);
  TAbonneEssai() : TImplemente(true) {}

  void SurAjoutServeur(TGestionServeurAdministre* AGestion) override { Ajouts << AGestion->GetIdentifiantUnique(); }
  void SurSuppressionServeur(TGestionServeurAdministre*) override {}
  void SurChangementServeurActif(TEntiteAdministrable*, TEntiteAdministrable*, bool) override {}

  QStringList Ajouts;
};

// Holds a set in local mode whose common data folder lies in the test's own folder, so the
// machine's real list is not touched.
class GestionServeursAdministresRelaisEssai : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosServeurs();
    DeclarerServicesRelaisEssai();
    DeclarerServicesAdministrationRelaisEssai();
    DefinirDossierTubesMachine(Environnement);
    // The leading "::" is needed because the fixture's own Creer hides the factory function.
    Differe = ::Creer<TGestionTraitementDiffere>([] { return false; });
  }
  // The set goes first, since it was built on the queue and on the communication that are taken
  // down after it.
  void TearDown() override {
    Gestion = nullptr;
    Differe->Arreter();
    Differe = nullptr;
    TEssaiCommunication::TearDown();
  }

  // Serves the communication and both queues of deferred treatments, as the console's loop does.
  bool Attendre(const std::function<bool()>& ATest) {
    // Both queues run before the test at each pass, so ATest already sees the effect of the
    // treatments just executed.
    auto* const LDiffere = static_cast<TGestionTraitementDiffere*>(Differe.Get());
    return Servir(
        [&] {
          LDiffere->ExecuterFile(0);
          LDiffere->ExecuterFile(1);
          return ATest();
        },
        8000);
  }

  // No command line server and no remote list are given, which puts the set in local mode. The
  // maximum of 100 stays above the fifty entries of the second test, so it cannot be what leaves
  // servers out.
  void Creer() {
    const IRef<IInformationApplication> Information = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, GetVersionExecutable(),
        GetPlateformeExecutable(), TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune);
    const IRef<ISurchargeRepertoiresWindows> Surcharges(::Creer<TSurchargeRepertoireWindows>());
    Surcharges->AjouterSurcharge(SurchargeDonneesCommunes, Environnement.Chemin(u"donnees"_s));
    Gestion = ::Creer<TGestionServeursAdministres>(
        ::Creer<TInstanciateurGestionServeurAdministreRelaisKiv>(Attente, CreerIdentiteApplication(*Information),
                                                                 Differe, Information),
        NomBaseTubesSignalement(*Information), 100, TypeTextesGestionServeurs{}, TypeInfosAdministrationADistance{},
        nullptr, Differe, Information, Attente,
        IRef<IDossierSpecial>(::Creer<TDossierSpecial>(Information, nullptr, Surcharges.Get())), nullptr);
    // Subscribed before any loading, so that no addition is missed.
    Gestion->GetInvocateurAbonnes().Abonner(IRef<IAbonneGestionServeursAdministres>(Abonne));
  }

  IRef<IGestionTraitementDiffere> Differe;
  IRef<TGestionServeursAdministres> Gestion;
  const IRef<TAbonneEssai> Abonne = ::Creer<TAbonneEssai>();
};

}  // namespace

TEST_F(GestionServeursAdministresRelaisEssai, UnServeurLocalAnnonceEntreDansLEnsembleEtSeConnecte) {
  Creer();
  ASSERT_TRUE(Gestion->Charger({}));
  // The set must hold the server role of the signalling before the relay starts, so that the
  // relay's announcement finds a listener.
  ASSERT_TRUE(Attendre([&] { return Gestion->GetSignalement()->GetRole() == TypeRoleSignalement::rsServeur; }));

  const String Guid = u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s;
  // The relay receives the path of the set's own list, so what it records is what the set reads
  // again.
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisLocal"_s,
                      {u"-Serveur"_s, Guid, u"--liste-locale"_s, Gestion->GetListeLocale()->NomFichier()});
  // The list was empty at loading, so this one addition can only come from the announcement.
  ASSERT_TRUE(Attendre([&] { return Abonne->Ajouts.size() == 1; }));
  TGestionServeurAdministreSignale* const Serveur = Gestion->GetServeurs().front();
  // This identifier is the relay's GUID; the subscriber noted the unique one, which is what
  // GetEtatServeur takes.
  EXPECT_EQ(Serveur->GetIdentifiant(), Guid);
  EXPECT_TRUE(Serveur->EstLocal());
  EXPECT_TRUE(Attendre([&] { return Gestion->GetEtatServeur(Abonne->Ajouts[0]).Connecte; }));
}

// Fifty entries naming one relay's pipe: the first connects at once, the others are left out.
TEST_F(GestionServeursAdministresRelaisEssai, EntreesDUnMemeTubeUneSeuleFois) {
  // The set is not loaded yet: the file must first receive its fifty entries, so that a single
  // loading meets them all.
  Creer();
  const String Guid = u"{1C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s;
  const String Tube = u"\\\\.\\pipe\\Norvik\\KIV\\RelaisRepete"_s;
  TRelaisEssai Relais(Tube, {u"-Serveur"_s, Guid, u"--liste-locale"_s, Gestion->GetListeLocale()->NomFichier()});
  // The relay records its entry once it listens.
  TPersistanceInfosServeursAdministres* const Liste = Gestion->GetListeLocale();
  ASSERT_TRUE(Attendre([&] { return !Liste->GetInfosServeursAdministres().InfosServeursSignales.isEmpty(); }));
  // A copy that serves as the model for the others.
  TypeInfosServeurAdministre Entree = Liste->GetInfosServeursAdministres().InfosServeursSignales.value(0);
  ASSERT_EQ(Entree.NomTubeNomme, Tube);
  const String Premier = Entree.IdentifiantServiceWindows;
  for (Integer I = 1; I < 50; ++I) {
    Entree.IdentifiantServiceWindows = Premier + QString::number(I);
    Liste->EnregistrerServeur(Entree);
  }
  ASSERT_TRUE(Gestion->Charger({}));
  ASSERT_EQ(Gestion->GetServeurs().size(), 1u);
  // The relay's own entry, first in the file, is the one kept.
  EXPECT_EQ(Gestion->GetServeurs().front()->GetIdentifiantUnique(), Premier);
  EXPECT_TRUE(Attendre([&] { return Gestion->GetEtatServeur(Premier).Connecte; }));
}
