// The announcements of local servers between consoles and the stand-in relay run as a local server, over
// the machine pipes of a private machine folder.

#include "serveurs/locaux/SignalementServeursAdministrables.h"

#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "communication/pointsattache/NomsTubes.h"
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"
#include "support/BoucleQtTest.h"
#include "support/CommunicationEssai.h"
#include "support/RelaisEssai.h"

#include <QDir>
#include <QFile>

namespace {

const String Identifiant = u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s;

// The stand-in relay carries the product's version, as this program does.
IRef<IInformationApplication> Console(const TypeVersion& AVersion = GetVersionExecutable()) {
  return IRef<IInformationApplication>(Creer<TInformationApplication>(
      u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, AVersion,
      GetPlateformeExecutable(), TypePaysDistribution::FRANCE, TypeOrigineEnvironnementDeploiement::OED_Aucune));
}

class SignalementRelaisEssai : public TEssaiCommunication {
protected:
  void SetUp() override {
    ApplicationQtNoyau();
    TEssaiCommunication::SetUp();
    DeclarerMetaInfosCommunication();
    DeclarerServicesSignalement();
    DefinirDossierTubesMachine(Environnement);
    Differe = IRef<IGestionTraitementDiffere>(Creer<TGestionTraitementDiffere>([] { return false; }));
  }
  void TearDown() override {
    Differe->Arreter();
    Differe = nullptr;
    TEssaiCommunication::TearDown();
  }

  IRef<TGestionSignalementServeursAdministrables> Gestion(Integer& ARechargements,
                                                          const IRef<IInformationApplication>& AConsole = Console()) {
    return IRef<TGestionSignalementServeursAdministrables>(Creer<TGestionSignalementServeursAdministrables>(
        [&ARechargements] { ++ARechargements; }, Differe, NomBaseTubesSignalement(*AConsole), Attente));
  }

  // Serves the communication and both queues of deferred treatments, as the console's loop does, until ATest
  // holds.
  bool Attendre(const std::function<bool()>& ATest) {
    auto* const LDiffere = static_cast<TGestionTraitementDiffere*>(Differe.Get());
    return Servir(
        [&] {
          LDiffere->ExecuterFile(0);
          LDiffere->ExecuterFile(1);
          return ATest();
        },
        8000);
  }

  String Tube() const { return u"\\\\.\\pipe\\Norvik\\KIV\\RelaisLocal"_s; }
  String Liste() const { return Environnement.Chemin(NomFichierInfosServeursAdministres); }

  IRef<IGestionTraitementDiffere> Differe;
};

}  // namespace

// The first console serves, the second listens; a local server's announcement reloads both, the serving one
// first; a console of another version uses other pipes and hears nothing.
TEST_F(SignalementRelaisEssai, AnnonceRelayeeAuxConsoles) {
  Integer Premiere = 0, Seconde = 0, Autre = 0;
  const IRef<TGestionSignalementServeursAdministrables> Serveur = Gestion(Premiere);
  ASSERT_TRUE(Attendre([&] { return Serveur->GetRole() == TypeRoleSignalement::rsServeur; }))
      << int(Serveur->GetRole());
  const IRef<TGestionSignalementServeursAdministrables> Ecoute = Gestion(Seconde);
  const IRef<TGestionSignalementServeursAdministrables> AutreVersion =
      Gestion(Autre, Console(TypeVersion::Create({2025, 4})));
  ASSERT_TRUE(
      Attendre([&] { return Ecoute->EcouteEtablie() && AutreVersion->GetRole() == TypeRoleSignalement::rsServeur; }));

  TRelaisEssai Relais(Tube(), {u"-Serveur"_s, Identifiant, u"--liste-locale"_s, Liste()});
  EXPECT_TRUE(Attendre([&] { return Premiere == 1 && Seconde == 1; })) << Premiere << " " << Seconde;
  EXPECT_EQ(Autre, 0);

  const TypeInfosServeurs Infos = TPersistanceInfosServeursAdministres(Liste()).GetInfosServeursAdministres();
  ASSERT_EQ(Infos.InfosServeursSignales.size(), 1);
  EXPECT_EQ(Infos.InfosServeursSignales[0].GUID, Identifiant);
  EXPECT_EQ(Infos.InfosServeursSignales[0].NomTubeNomme, Tube());
  EXPECT_TRUE(Infos.InfosServeursSignales[0].IdentifiantServiceWindows.startsWith(u"RelaisKIV"_s));
  // The relay's own pipe is a machine pipe too.
  DeclarerTubeMachine(Tube());
  EXPECT_TRUE(CheminSocketTube(Tube()).startsWith(Environnement.Chemin(u"tubes-machine/"_s)));
  EXPECT_TRUE(QFile::exists(CheminSocketTube(Tube())));
}

// When the serving console goes, the listening one loses its connection and serves in its place, even when
// it goes while that connection is still being set up.
TEST_F(SignalementRelaisEssai, LaConsoleQuiEcouteReprendLesTubes) {
  Integer Premiere = 0, Seconde = 0;
  IRef<TGestionSignalementServeursAdministrables> Serveur = Gestion(Premiere);
  ASSERT_TRUE(Attendre([&] { return Serveur->GetRole() == TypeRoleSignalement::rsServeur; }));
  const IRef<TGestionSignalementServeursAdministrables> Ecoute = Gestion(Seconde);
  ASSERT_TRUE(Attendre([&] { return Ecoute->GetRole() == TypeRoleSignalement::rsEcoute; }));
  Serveur = nullptr;
  ASSERT_TRUE(Attendre([&] { return Ecoute->GetRole() == TypeRoleSignalement::rsServeur; }));
  TRelaisEssai Relais(Tube(), {u"-Serveur"_s, Identifiant, u"--liste-locale"_s, Liste()});
  EXPECT_TRUE(Attendre([&] { return Seconde == 1; }));
  EXPECT_EQ(Premiere, 0);
}
