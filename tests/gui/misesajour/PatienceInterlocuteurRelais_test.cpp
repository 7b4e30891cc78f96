// The wait of remote calls against the stand-in relay server in its own process: a quick call only disables
// and enables the windows; a long one shows the wait window past three seconds on the application's clock,
// whose "&Interrompre" ends the call; the window cannot be closed while the call runs and goes when the
// relay dies or cuts the connection.

#include "gui/misesajour/PatienceInterlocuteur.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvMerePatience.h"

#include "communication/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "objets/invocation/GestionnaireReponsesServicesInvocables.h"
#include "support/BoucleApplicationEssai.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"
#include "support/RelaisEssai.h"

#include <QTimer>

#include <csignal>

namespace {

inline constexpr Cardinal RolesConsole = 1024;
inline constexpr Cardinal TypeClientConsole = 128;

// Real time moved forward by the test.
Int64 AvanceHorloge = 0;
Int64 LireHorlogeEssai() { return TickCountCourant() + AvanceHorloge; }

// What the pilot saw while the call ran.
struct TVu {
  bool PrincipaleDesactivee = false;
  bool SablierPendantAppel = false;
  bool FenetreAvantEcheance = false;
  QString Titre;
  bool Bouton = false;
  bool FermeturePossible = true;
};

class PatienceInterlocuteurRelais : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosServicesCommunication();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    AvanceHorloge = 0;
    THorlogeApplication::Definir(LireHorlogeEssai);
    FPrincipale = new TZvCustomForm(nullptr);
    FPrincipale->SetBounds(50, 50, 600, 400);
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
  }
  void TearDown() override {
    if (Console) Console->Fermer();
    Console = nullptr;
    Gestion.ViderListeProxies();
    Relais.reset();
    Patience = nullptr;
    THorlogeApplication::Definir(nullptr);
    Application().SetMainForm(nullptr);
    FPrincipale->Free();
    TEssaiBoucleApplication::TearDown();
    TServicesApplication::Finaliser();
  }

  // The relay started with AOptions, the console connected through the wait handler under test, the test
  // service ready.
  IRef<IServiceEssaiRelais> Demarrer(const QStringList& AOptions) {
    Relais = std::make_unique<TRelaisEssai>(Tube, AOptions);
    Patience = Creer<TPatienceInterlocuteur>(true);
    const IRef<IAttente> Attente = TSingletonDictionnaireExtensions::Get<IAttente>();
    Console = Creer<TInterlocuteurServiceCommunication>(
        RolesConsole, Relais->ConnecteurConsole(Attente, TypeClientConsole, false, Patience), nullptr, false);
    Console->ActiverConnecteur(true);
    if (!Servir([&] { return bool(ImageRelais()); })) return nullptr;
    return PreparerServiceEssaiRelais(ImageRelais(), Gestion);
  }
  IRef<IInterlocuteur> ImageRelais() const {
    for (const IRef<IInterlocuteur>& Local : Console->GetInterlocuteursLocaux())
      if (Local->EstImage()) return Local;
    return nullptr;
  }
  bool Servir(const std::function<bool()>& ATest) {
    const IRef<TConditionEssai> Condition = Creer<TConditionEssai>(ATest, 10000);
    TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 100);
    return !Condition->Depasse();
  }
  static TZvMerePatience* FenetrePatience() {
    for (Integer I = 0; I < Screen().CustomFormCount(); ++I)
      if (auto* const Fenetre = dynamic_cast<TZvMerePatience*>(Screen().CustomForms(I))) return Fenetre;
    return nullptr;
  }

  // Runs AAction while a call is in progress, from the calls' nested wait: first as the call starts (what
  // is seen then goes to FVu), then, once the clock was moved past the delay, with the shown wait window.
  void Piloter(std::function<void(TZvMerePatience&)> AAction) {
    FPilote.setInterval(10);
    QObject::connect(&FPilote, &QTimer::timeout, [this, AAction] {
      if (Patience->NombreEchanges() == 0) return;
      if (AvanceHorloge == 0) {
        FVu.PrincipaleDesactivee = !FPrincipale->isEnabled();
        FVu.SablierPendantAppel = Screen().GetCursor() == crHourGlass;
        FVu.FenetreAvantEcheance = FenetrePatience() != nullptr;
        AvanceHorloge = TPatienceInterlocuteur::DelaiAffichageMs + 1;
        return;
      }
      TZvMerePatience* const Fenetre = FenetrePatience();
      if (!Fenetre || !Fenetre->GetVisible()) return;
      FPilote.stop();
      FVu.Titre = Fenetre->LabelTitre().GetCaption();
      FVu.Bouton = Fenetre->BoutonInterrompre().isVisibleTo(Fenetre);
      Fenetre->Close();
      FVu.FermeturePossible = !Fenetre->GetVisible();
      AAction(*Fenetre);
    });
    FPilote.start();
  }
  // After the call: no wait window, the windows enabled, the default cursor.
  void VerifierRetour() {
    EXPECT_EQ(FenetrePatience(), nullptr);
    EXPECT_TRUE(FPrincipale->isEnabled());
    EXPECT_EQ(Screen().GetCursor(), crDefault);
    EXPECT_EQ(Patience->NombreEchanges(), 0);
  }

  const QString Tube = u"\\\\.\\pipe\\essai\\patience"_s;
  TEnvironnementPrive Environnement;
  TZvCustomForm* FPrincipale = nullptr;
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<TPatienceInterlocuteur> Patience;
  IRef<TInterlocuteurServiceCommunication> Console;
  TGestionnaireInvocateursMultiplesCS Gestion;
  QTimer FPilote;
  TVu FVu;
};

// A call shorter than the delay: the windows disabled meanwhile and enabled again, no wait window.
TEST_F(PatienceInterlocuteurRelais, AppelRapide) {
  const IRef<IServiceEssaiRelais> Service = Demarrer({u"--lenteur"_s, u"300"_s});
  ASSERT_TRUE(Service);
  bool Desactivee = false;
  bool FenetreVue = false;
  QTimer Sonde;
  QObject::connect(&Sonde, &QTimer::timeout, [&] {
    if (Patience->NombreEchanges() == 0) return;
    Desactivee = Desactivee || !FPrincipale->isEnabled();
    FenetreVue = FenetreVue || FenetrePatience();
  });
  Sonde.start(10);
  EXPECT_EQ(Service->Additionner(40, u"ab"_s), 42);
  Sonde.stop();
  EXPECT_TRUE(Desactivee);
  EXPECT_FALSE(FenetreVue);
  VerifierRetour();
}

// Past the delay the window shows, titled "Traitement en cours..." with its button, and cannot be closed;
// "&Interrompre" ends the call with the user's message.
TEST_F(PatienceInterlocuteurRelais, AppelLongInterrompu) {
  const IRef<IServiceEssaiRelais> Service = Demarrer({u"--lenteur"_s, u"20000"_s});
  ASSERT_TRUE(Service);
  Piloter([](TZvMerePatience& AFenetre) { AFenetre.BoutonInterrompre().Click(); });
  EXPECT_LEVE_EXACTE(Service->Rien(), EInterruptionAttenteReponse, RS_AppelInterrompuParUtilisateur.Chaine());
  EXPECT_TRUE(FVu.PrincipaleDesactivee);
  EXPECT_TRUE(FVu.SablierPendantAppel);
  EXPECT_FALSE(FVu.FenetreAvantEcheance);
  EXPECT_EQ(FVu.Titre, u"Traitement en cours..."_s);
  EXPECT_TRUE(FVu.Bouton);
  EXPECT_FALSE(FVu.FermeturePossible);
  VerifierRetour();
}

// The relay killed while the window shows: the call ends with the closed channel and the window goes.
TEST_F(PatienceInterlocuteurRelais, RelaisTuePendantLaFenetre) {
  const IRef<IServiceEssaiRelais> Service = Demarrer({u"--lenteur"_s, u"20000"_s});
  ASSERT_TRUE(Service);
  const pid_t Pid = Relais->Pid();
  Piloter([Pid](TZvMerePatience&) { ::kill(Pid, SIGKILL); });
  EXPECT_LEVE(Service->Rien(), Exception, RS_CanalFerme.Chaine());
  EXPECT_FALSE(FVu.FermeturePossible);
  VerifierRetour();
}

// The relay cuts the connection instead of answering: the call fails at once, no window.
TEST_F(PatienceInterlocuteurRelais, CoupureParLeRelais) {
  const IRef<IServiceEssaiRelais> Service = Demarrer({u"--coupure"_s});
  ASSERT_TRUE(Service);
  EXPECT_LEVE(Service->Rien(), Exception, RS_CanalFerme.Chaine());
  VerifierRetour();
}

}  // namespace
