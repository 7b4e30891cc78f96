// The headless update run in the test's process against stand-in relays of several versions: the best
// compatible version newer than the console's is asked for, once; other kinds, other major versions and special
// versions do not count; an empty list ends at once.

#include "console/application/ApplicationAdminServeurPourMaJ.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "application/misesajour/I_ClientSvcMaj.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Registre.h"
#include "serveurs/distants/I_ListeServeursAdministresADistance.h"
#include "support/ApplicationWidgets.h"
#include "support/RelaisEssai.h"

#include <QDirIterator>
#include <QFile>

namespace {

// An update client that notes the versions offered to it and accepts none.
class TClientSvcMajNote final : public TImplemente<TObjetInterfacable, IClientSvcMajSecondaire> {
  NORVIK_CLASSE(TClientSvcMajNote, TObjetInterfacable);

public:
  TClientSvcMajNote() : TImplemente(true) {}

  QStringList Offres;

  bool ProposerVersion(const TypeVersion& AVersion, bool AVersionCompatible, bool AAutomatique) override {
    Offres.append(u"%1 %2 %3"_s.arg(AVersion.VersChaine()).arg(AVersionCompatible).arg(AAutomatique));
    return false;
  }
  bool InstallerVersionCompatible(const TypeVersion&) override { return false; }
  IDOMDocument GetJournalDocument(const QStringList&, Integer) override { return {}; }
  bool EstPretAServir() override { return true; }
  bool ServiceTelechargementAccessible() override { return true; }
  TypeParamClientSvcMaj GetParam() override { return {}; }
  void SetParam(const TypeParamClientSvcMaj&) override {}
  IRef<IInformationApplication> GetInformationApplication() override { return nullptr; }
  TypeVersion GetMeilleureVersion() override { return {}; }
  void SetMeilleureVersion(const TypeVersion&) override {}
  void Demarrer() override {}
  void Arreter() override {}
  void AttendreConnexionServiceMaj() override {}
  bool RechercherMiseAJour() override { return false; }
  bool MajProgrammee(TypeMajProgrammee&) override { return false; }
  void Abonner(const IRef<IAbonneClientSvcMaj>&) override {}
  void Desabonner(const IRef<IAbonneClientSvcMaj>&) override {}
  IRef<IClientBasNiveauSvcMaj> GetClientBasNiveau() override { return nullptr; }

protected:
  ~TClientSvcMajNote() override = default;
};

class TApplicationMiseAJourEssai final : public TApplicationAdminServeurPourMaJ {
  NORVIK_CLASSE(TApplicationMiseAJourEssai, TApplicationAdminServeurPourMaJ);

  TApplicationMiseAJourEssai(const IRef<IInformationApplication>& AInformation, QList<quint16> APorts)
      : TApplicationAdminServeurPourMaJ(AInformation, TypeGenreApplicationNorvik::GAN_Relais),
        FPorts(std::move(APorts)) {}

  QStringList Demandes;
  Integer ConnexionsDemarrees = 0;
  // Set: the versions go to the application's update client, as in the console, instead of Demandes.
  IRef<TClientSvcMajNote> Client;

protected:
  // The servers of the list, as the console's list page would have saved them.
  void Initialiser() override {
    TApplicationAdminServeurPourMaJ::Initialiser();
    if (Client)
      AjouterExtensions({IClientSvcMaj::IID, IClientSvcMajSecondaire::IID},
                        IRef<IInterface>(static_cast<IClientSvcMajSecondaire*>(Client.Get())));
    const IRef<IListeServeursAdministresADistance> Liste = Extension<IListeServeursAdministresADistance>(false);
    for (const quint16 Port : FPorts)
      Liste->AjouterServeur(TypeServeurAdministreADistance{{}, u"127.0.0.1"_s, Port, u"relais"_s, {}, {}});
  }
  void CreerFenetrePrincipale() override {
    TApplicationAdminServeurPourMaJ::CreerFenetrePrincipale();
    ConnexionsDemarrees = GetNombreConnexions();
  }
  bool DemanderMiseAJour(const TypeVersion& AVersion) override {
    if (Client) return TApplicationAdminServeurPourMaJ::DemanderMiseAJour(AVersion);
    Demandes.append(AVersion.VersChaine());
    return false;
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
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s, u"-maj"_s, u"-traces"_s});
  }
  void TearDown() override { TLigneDeCommande::DefinirParametresSysteme(std::nullopt); }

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
  // Runs the update against the stand-ins of these versions; the versions asked for.
  QStringList Executer(const QStringList& AVersions, Integer* AConnexions = nullptr,
                       const IRef<TClientSvcMajNote>& AClient = nullptr) {
    QDir(Environnement.Chemin(u"donnees"_s)).removeRecursively();
    std::vector<std::unique_ptr<TRelaisEssai>> Relais;
    QList<quint16> Ports;
    for (const String& LVersion : AVersions) {
      Relais.push_back(std::make_unique<TRelaisEssai>(u"\\\\.\\pipe\\Norvik\\KIV\\MaJ%1"_s.arg(Relais.size()),
                                                      QStringList{u"--version"_s, LVersion}));
      Ports.append(Relais.back()->Port());
    }
    auto* const Application = new TApplicationMiseAJourEssai(Information, Ports);
    Application->Client = AClient;
    Application->Execute();
    const QStringList Demandes = Application->Demandes;
    if (AConnexions) *AConnexions = Application->ConnexionsDemarrees;
    Application->Free();
    return Demandes;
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

TEST_F(MiseAJourConsoleEssai, LaVersionEstOfferteAuClientDeMiseAJour) {
  const IRef<TClientSvcMajNote> Client(Creer<TClientSvcMajNote>());
  EXPECT_TRUE(Executer({Version(3)}, nullptr, Client).isEmpty());
  EXPECT_EQ(Client->Offres, QStringList{Version(3) + u" 1 1"_s});
  EXPECT_FALSE(Traces().contains(u"Aucun client du service de mise à jour."_s));
}

TEST_F(MiseAJourConsoleEssai, UneListeVideFinitSansConnexion) {
  Integer Connexions = -1;
  EXPECT_TRUE(Executer({}, &Connexions).isEmpty());
  EXPECT_EQ(Connexions, 0);
}

}  // namespace
