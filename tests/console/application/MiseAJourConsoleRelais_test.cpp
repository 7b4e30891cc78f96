// The headless update run in the test's process against stand-in relays of several versions and the stand-in
// update service of the machine: the best compatible version newer than the console's is asked for, once, through
// the run's own update client; other kinds, other major versions and special versions do not count; an empty list
// ends at once.

#include "console/application/ApplicationAdminServeurPourMaJ.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Registre.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "support/ApplicationWidgets.h"
#include "support/RegistreEssai.h"
#include "support/RelaisEssai.h"
#include "support/ServiceMajEssai.h"
#include "support/TubesMachineEssai.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <pwd.h>
#include <unistd.h>

#include <optional>

namespace {

class TApplicationMiseAJourEssai final : public TApplicationAdminServeurPourMaJ {
  NORVIK_CLASSE(TApplicationMiseAJourEssai, TApplicationAdminServeurPourMaJ);

  TApplicationMiseAJourEssai(const IRef<IInformationApplication>& AInformation, QList<quint16> APorts)
      : TApplicationAdminServeurPourMaJ(AInformation, TypeGenreApplicationNorvik::GAN_Relais),
        FPorts(std::move(APorts)) {}

  Integer ConnexionsDemarrees = 0;

protected:
  // The servers of the list, as the console's list page would have saved them.
  void Initialiser() override {
    TApplicationAdminServeurPourMaJ::Initialiser();
    const IRef<IListeServeursAdministresADistance> Liste = Extension<IListeServeursAdministresADistance>(false);
    for (const quint16 Port : FPorts)
      Liste->AjouterServeur(TypeServeurAdministreADistance{{}, u"127.0.0.1"_s, Port, u"relais"_s, {}, {}});
  }
  void CreerFenetrePrincipale() override {
    TApplicationAdminServeurPourMaJ::CreerFenetrePrincipale();
    ConnexionsDemarrees = GetNombreConnexions();
  }

private:
  QList<quint16> FPorts;
};

class MiseAJourConsoleEssai : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Environnement.Chemin(u"donnees"_s))),
              0);
    // The update service's pipe in the environment's machine pipes, served by the stand-in under this account.
    DefinirDossierTubesMachine(Environnement);
    const passwd* const Compte = getpwuid(geteuid());
    ASSERT_TRUE(Compte);
    EcrireConfigurationMachine(CleServiceMaj, ValeurCompteServiceMaj, QString::fromLocal8Bit(Compte->pw_name));
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-maj"_s, u"-traces"_s});
  }
  void TearDown() override {
    Service.reset();
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
  }

  // The console's version with its last number moved by ADecalage (set to -ADecalage when negative) and its first
  // by AMajeur.
  String Version(Integer ADecalage, Integer AMajeur = 0) const {
    QList<Cardinal> Numeros = Information->GetVersion().GetNumeros(4, true);
    Numeros[0] += Cardinal(AMajeur);
    Numeros[3] = ADecalage < 0 ? Cardinal(-ADecalage) : Numeros[3] + Cardinal(ADecalage);
    QStringList Textes;
    for (const Cardinal Numero : Numeros)
      Textes.append(String::number(Numero));
    return Textes.join(u'.');
  }
  // Runs the update against the stand-in relays of these versions and the stand-in update service, whose latest
  // version is ADerniere; the versions that the run asked its update client for, from its traces.
  QStringList Executer(const QStringList& AVersions, const String& ADerniere = u"1.0"_s,
                       Integer* AConnexions = nullptr) {
    QDir(Environnement.Chemin(u"donnees"_s)).removeRecursively();
    Service.reset();
    Service.emplace(QStringList{u"--derniere"_s, ADerniere});
    std::vector<std::unique_ptr<TRelaisEssai>> Relais;
    QList<quint16> Ports;
    for (const String& LVersion : AVersions) {
      Relais.push_back(std::make_unique<TRelaisEssai>(u"\\\\.\\pipe\\Norvik\\KIV\\MaJ%1"_s.arg(Relais.size()),
                                                      QStringList{u"--version"_s, LVersion}));
      Ports.append(Relais.back()->Port());
    }
    auto* const Application = new TApplicationMiseAJourEssai(Information, Ports);
    Application->Execute();
    if (AConnexions) *AConnexions = Application->ConnexionsDemarrees;
    Application->Free();
    QStringList Demandes;
    const QRegularExpression Meilleure(u"Meilleure version (\\S+)"_s);
    for (auto Trouve = Meilleure.globalMatch(Traces()); Trouve.hasNext();)
      Demandes << Trouve.next().captured(1);
    return Demandes;
  }
  // What the stand-in service said once the run was over, its description of the client and its calls.
  QStringList LignesService() {
    Service->Tuer();
    QStringList Lignes;
    for (QString Ligne = Service->Ligne(QString()); !Ligne.isEmpty(); Ligne = Service->Ligne(QString()))
      if (Ligne.startsWith(u"Info "_s) || Ligne.startsWith(u"Appel "_s)) Lignes << Ligne;
    return Lignes;
  }
  QString Traces() const {
    QDirIterator Fichiers(Environnement.Chemin(u"donnees"_s), {u"MisesAJour.traces"_s}, QDir::Files,
                          QDirIterator::Subdirectories);
    if (!Fichiers.hasNext()) return QString();
    QFile Fichier(Fichiers.next());
    Fichier.open(QIODevice::ReadOnly);
    return QString::fromUtf8(Fichier.readAll());
  }

  TEnvironnementPrive Environnement;
  IRef<IInformationApplication> Information{Creer<TInformationApplicationCommuneNorvik>(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false, TypePaysDistribution::FRANCE)};
  std::optional<TServiceMajEssai> Service;
};

TEST_F(MiseAJourConsoleEssai, LaMeilleureVersionCompatibleEstDemandeeUneFois) {
  EXPECT_EQ(Executer({Version(2), Version(4)}), QStringList{Version(4)});
  const QString Lignes = Traces();
  EXPECT_TRUE(Lignes.contains(u"Réception version "_s + Version(2))) << Lignes.toStdString();
  EXPECT_TRUE(Lignes.contains(u"Meilleure version "_s + Version(4))) << Lignes.toStdString();
  EXPECT_TRUE(Lignes.contains(u"Demarrage connexion sur 127.0.0.1"_s)) << Lignes.toStdString();
}

TEST_F(MiseAJourConsoleEssai, CeQuiNeComptePas) {
  struct LCas {
    QStringList Versions;
    QStringList Demandes;
  };
  const LCas Cas[] = {
      {{Version(2, 1)}, {}},                           // another major version
      {{Version(-200)}, {}},                           // a special version, the console's is not
      {{Information->GetVersion().VersChaine()}, {}},  // the console's own version
      {{Version(-200), Version(3)}, {Version(3)}},
  };
  for (const LCas& C : Cas)
    EXPECT_EQ(Executer(C.Versions), C.Demandes) << C.Versions.join(u' ').toStdString();
}

// The run's own update client, on the service's pipe and in the service's format, describes itself, learns the
// latest version of the series, then has it downloaded and, the program's folder writable, installed.
TEST_F(MiseAJourConsoleEssai, LeServiceDeMiseAJourInstalleLaVersionDemandee) {
  EXPECT_EQ(Executer({Version(3)}, Version(3)), QStringList{Version(3)});
  const QStringList Lignes = LignesService();
  ASSERT_FALSE(Lignes.isEmpty());
  EXPECT_TRUE(Lignes.front().contains(u" adminrelais FR "_s + Information->GetVersion().VersChaine()))
      << Lignes.front().toStdString();
  EXPECT_TRUE(Lignes.front().endsWith(u' ' + String::number(getpid()))) << Lignes.front().toStdString();
  EXPECT_EQ(Lignes.mid(1),
            (QStringList{u"Appel ChercherDerniereVersionEx 0"_s, u"Appel VersionDisponible "_s + Version(3),
                         u"Appel TelechargerVersion "_s + Version(3),
                         u"Appel DroitDEcrireDans "_s + QCoreApplication::applicationDirPath() + u'/',
                         u"Appel InstallerVersion "_s + Version(3)}));
}

TEST_F(MiseAJourConsoleEssai, UneListeVideFinitSansConnexion) {
  Integer Connexions = -1;
  EXPECT_TRUE(Executer({}, u"1.0"_s, &Connexions).isEmpty());
  EXPECT_EQ(Connexions, 0);
}

}  // namespace
