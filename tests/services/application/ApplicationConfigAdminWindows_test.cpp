// The program run with "CONFIG_ADMIN_WINDOWS": its application object run whole, offscreen, in a private
// environment; its boxes go to the message journal.
#include "services/application/ApplicationConfigAdminWindows.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "serveurs/servicesnt/AppelAideAdmin.h"
#include "services/configadmin/FicheConfigAdminWindows.h"
#include "services/configadmin/FrameConfigAdminWindows.h"
#include "support/Environnement.h"
#include "support/MessagesEssai.h"
#include "support/RegistreEssai.h"
#include "support/ServiceMajEssai.h"
#include "support/TubesMachineEssai.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/formes/Application.h"

#include <QElapsedTimer>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <optional>

namespace {

// Only a hang reaches it, even on a busy machine.
constexpr Int64 DelaiMs = 60000;

class TApplicationEssai final : public TApplicationConfigAdminWindows {
  NORVIK_CLASSE(TApplicationEssai, TApplicationConfigAdminWindows);

  TApplicationEssai()
      : TApplicationConfigAdminWindows(Creer<TInformationApplicationCommuneNorvik>(
                                           TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
                                           false, TypePaysDistribution::FRANCE),
                                       TLigneDeCommande::ParamStr(2)) {}

  // What the window showed once on screen; empty when it never was.
  QString Titre;
  QList<bool> Onglets;
  bool FenetreCreee = false;

protected:
  // The test's journal keeps the boxes.
  IRef<IGestionMessageSimple> CreerGestionnaireMessageSimple() override { return nullptr; }
  TCustomForm* CreerFichePrincipale() override {
    auto* const Fiche = dynamic_cast<TFicheConfigAdminWindows*>(TApplicationConfigAdminWindows::CreerFichePrincipale());
    FenetreCreee = Fiche != nullptr;
    if (!Fiche) return nullptr;
    FDepart.start();
    FMinuterie = std::make_unique<QTimer>();
    QObject::connect(FMinuterie.get(), &QTimer::timeout, [this, Fiche] {
      if (Fiche->isVisible()) {
        Titre = Fiche->GetCaption();
        TFrameConfigAdminWindows& Page = Fiche->Page();
        Onglets = {Page.OngletReservations().GetTabVisible(), Page.OngletLiaisons().GetTabVisible(),
                   Page.OngletServices().GetTabVisible()};
      }
      if (!Titre.isEmpty() || FDepart.elapsed() > DelaiMs) Fiche->Close();
    });
    FMinuterie->start(50);
    return Fiche;
  }
  void LibererFenetrePrincipale() override {
    FMinuterie.reset();
    TApplicationConfigAdminWindows::LibererFenetrePrincipale();
  }

private:
  std::unique_ptr<QTimer> FMinuterie;
  QElapsedTimer FDepart;
};

class ApplicationConfigAdminWindowsEssai : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    ApplicationWidgets();
    TCleRegistre Cle;
    ASSERT_EQ(Cle.Ouvrir(TypeRucheRegistre::MachineLocale, CleSurchargesRepertoires, true, true), 0);
    ASSERT_EQ(Cle.EcrireValeur(SurchargeDonneesCommunes, TValeurRegistre::Chaine(Chemin(u"donnees"_s))), 0);
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // Runs the program with AParametres after its name; the application object is freed once read.
  std::unique_ptr<TApplicationEssai, void (*)(TApplicationEssai*)> Executer(const QStringList& AParametres) {
    // The application takes the message stack away when it ends: a journal of its own for each run.
    Messages.emplace();
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"/opt/norvik/admin_relais"_s} + AParametres);
    std::unique_ptr<TApplicationEssai, void (*)(TApplicationEssai*)> Resultat(new TApplicationEssai,
                                                                              [](TApplicationEssai* A) { A->Free(); });
    Resultat->Execute();
    return Resultat;
  }

  std::optional<TJournalMessages> Messages;
};

}  // namespace

// Without a request: both tabs, titled by the program's file name.
TEST_F(ApplicationConfigAdminWindowsEssai, SansDemandeLesDeuxOnglets) {
  const auto Application = Executer({u"CONFIG_ADMIN_WINDOWS"_s});
  EXPECT_EQ(Application->Titre, u"admin_relais"_s);
  // The HTTP tabs need the helper, which a machine without it cannot have.
  const bool AvecAide = TAppelAideAdmin().Disponible();
  EXPECT_EQ(Application->Onglets, (QList<bool>{AvecAide, AvecAide, true}));
}

// A request with a tab is decoded and shown with its title; one without shows no window and ends by itself.
TEST_F(ApplicationConfigAdminWindowsEssai, LaDemandeDecidee) {
  TypeParamConfigAdminWindows Demande;
  Demande.Titre = u"Administration ; essai"_s;
  Demande.Affichages = {TypeAffichageConfigAdminWindows::cawServices};
  {
    const auto Application = Executer({u"CONFIG_ADMIN_WINDOWS"_s, EncoderParamConfigAdminWindows(Demande)});
    EXPECT_EQ(Application->Titre, u"Administration ; essai"_s);
    EXPECT_EQ(Application->Onglets, (QList<bool>{false, false, true}));
  }
  const auto Application = Executer({u"CONFIG_ADMIN_WINDOWS"_s, EncoderParamConfigAdminWindows({})});
  EXPECT_FALSE(Application->FenetreCreee);
  EXPECT_TRUE(Application->Titre.isEmpty());
  EXPECT_EQ(GetCodeSortieProcessus(), 0);
}

// A damaged request never reaches the window: the start-up error says so.
TEST_F(ApplicationConfigAdminWindowsEssai, DemandeEndommagee) {
  for (const String& Texte : {u"CAW3;"_s, u"CAW2;0;0;00;;0;;0;;;;GASW_Aucune;;;;;;;;;"_s}) {
    const auto Application = Executer({u"CONFIG_ADMIN_WINDOWS"_s, Texte});
    EXPECT_FALSE(Application->FenetreCreee);
    EXPECT_EQ(Messages->Journal, QStringList{u"Paramètre incorrect | "_s}) << Texte.toStdString();
  }
}

// Asked to tell the machine's update service, the instance runs its own update client while its window shows: the
// client describes itself to the service, and leaves it with the window.
TEST_F(ApplicationConfigAdminWindowsEssai, SignalementAuServiceDeMiseAJour) {
  DefinirDossierTubesMachine(Environnement);
  const passwd* const Compte = getpwuid(geteuid());
  ASSERT_TRUE(Compte);
  EcrireConfigurationMachine(CleServiceMaj, ValeurCompteServiceMaj, QString::fromLocal8Bit(Compte->pw_name));
  TServiceMajEssai Service;
  TypeParamConfigAdminWindows Demande;
  Demande.Titre = u"Administration"_s;
  Demande.Affichages = {TypeAffichageConfigAdminWindows::cawServices};
  Demande.SignalementSvcMiseAJour = true;
  const auto Application = Executer({u"CONFIG_ADMIN_WINDOWS"_s, EncoderParamConfigAdminWindows(Demande)});
  EXPECT_EQ(Application->Titre, u"Administration"_s) << Messages->Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Service.Ligne(u"Info "_s).contains(u" adminrelais "_s));
  EXPECT_FALSE(Service.Ligne(u"Deconnexion"_s).isEmpty());
}
