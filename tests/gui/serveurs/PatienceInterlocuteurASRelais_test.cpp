// The wait of the calls made to a relay's server object, with the windows of the console's application,
// against the stand-in relay server in its own process: past the delay (on the application's clock) the wait
// window shows and its "&Interrompre" ends the call, after which the server is used as before; while a wait
// window that the relay itself opened is on screen, the console's own stays hidden for the whole call, which the
// silence limit then ends unless the relay keeps telling its progress.

#include "gui/serveurs/ApplicationServeursFenetres.h"
#include "gui/serveurs/PatienceInterlocuteurAS.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvMerePatience.h"

#include "application/GestionTraitementDiffere.h"
#include "application/IdentiteApplication.h"
#include "application/ImplInformationApplication.h"
#include "communication/DeclarationsMetaInfos.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/dates/ZvTickCount.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Format.h"
#include "NotificationsServeurRelaisEssai.h"
#include "serveurs/DeclarationsMetaInfos.h"
#include "serveurs/dialogues/I_DialoguesServeur.h"
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"
#include "ServicesAdministrationRelaisEssai.h"
#include "support/BoucleApplicationEssai.h"
#include "support/CommunicationEssai.h"
#include "support/Leve.h"
#include "support/RelaisEssai.h"
#include "vcl/controles/Screen.h"

#include <QFile>
#include <QPointer>
#include <QTimer>

namespace {

// The login with the stand-in's account; any other dialog is written down.
class TDialoguesLoginEssai final : public TImplemente<TObjetInterfacable, IDialoguesServeur> {
  NORVIK_CLASSE(TDialoguesLoginEssai, TObjetInterfacable);
  TDialoguesLoginEssai() : TImplemente(true) {}

  bool DemanderLoginMotDePasse(String& ALogin, String& AMotDePasse) override {
    ALogin = u"admin"_s;
    AMotDePasse = u"Mot2Passe"_s;
    return true;
  }
  bool SaisirNouvelUtilisateur(const String& ACaption, const String&, TypeOptionsGenerationMotDePasse, Integer,
                               IInformationApplication*, String&, String&, TypeLoginOffusque&,
                               TypeMotDePasseOffusque&) override {
    Messages << ACaption;
    return false;
  }
  bool SaisirLibelles(String&, String&) override { return false; }
  void AfficherErreur(const String& AMessage) override { Messages << AMessage; }
  void AfficherInformation(const String& AMessage, const String&) override { Messages << AMessage; }
  bool PoserQuestion(const String& AMessage, const String&) override {
    Messages << AMessage;
    return false;
  }

  QStringList Messages;
};

class PatienceInterlocuteurASRelais : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    DeclarerMetaInfosServicesCommunication();
    DeclarerMetaInfosCommunication();
    DeclarerServicesRelaisEssai();
    DeclarerMetaInfosServeurs();
    DeclarerServicesAdministrationRelaisEssai();
    DeclarerServicesNotificationsServeurRelaisEssai();
    AvanceHorloge = 0;
    THorlogeApplication::Definir(LireHorlogeEssai);
    FPrincipale = new TZvCustomForm(nullptr);
    FPrincipale->SetBounds(50, 50, 600, 400);
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
    Traitements = ::Creer<TGestionTraitementDiffere>([] { return false; });
    TSingletonDictionnaireExtensions::AjouterExtensions({IDialoguesServeur::IID},
                                                        IRef<IInterface>(Dialogues->CommeInterface()));
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IApplicationServeurs::IID}, IRef<IInterface>(::Creer<TApplicationServeursFenetres>()->CommeInterface()));

    QFile Comptes(Environnement.Chemin(u"comptes"_s));
    ASSERT_TRUE(Comptes.open(QIODevice::WriteOnly));
    Comptes.write("admin:Mot2Passe\n");
    Comptes.close();
    // The relay's notifications service comes with a state to serve.
    QFile Etat(Environnement.Chemin(u"etat.json"_s));
    ASSERT_TRUE(Etat.open(QIODevice::WriteOnly));
    Etat.write("{}");
    Etat.close();
    Relais = std::make_unique<TRelaisEssai>(
        u"\\\\.\\pipe\\essai\\patience-serveur"_s,
        QStringList{u"--comptes"_s, Comptes.fileName(), u"--etat"_s, Etat.fileName(), u"--version"_s, u"2024.1.0.5"_s});
    TAdresseSocket Adresse = AdresseSocketDepuisChaine(AF_INET, u"127.0.0.1"_s);
    SetPortAdresseIPv4(Adresse, Relais->Port());
    const IRef<IInformationApplication> Console = ::Creer<TInformationApplication>(
        u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais,
        TypeVersion::Create({2024, 1, 0, 7}), TypePlateforme::win64, TypePaysDistribution::FRANCE,
        TypeOrigineEnvironnementDeploiement::OED_Aucune);
    Serveur = TPossede<TGestionServeurAdministreRelais>(::Creer<TGestionServeurAdministreRelaisKiv>(
        ::Creer<TFabriqueConnecteursClientsSockets>(Adresse), u"relais"_s, nullptr, Traitements, Console,
        TSingletonDictionnaireExtensions::Get<IAttente>(), CreerIdentiteApplication(*Console)));
    Serveur->ActiverConnecteur();
    ASSERT_TRUE(Servir([&] { return Serveur->EstConnecte(); })) << Serveur->GetDerniereErreurConnexion().toStdString();
    ASSERT_TRUE(Serveur->SeLoguer()) << Dialogues->Messages.join(u'\n').toStdString();
    Essai = Serveur->GetService<IServiceEssaiRelais>();
  }
  void TearDown() override {
    FPilote.stop();
    Notifications = nullptr;
    Essai = nullptr;
    Serveur = nullptr;
    Relais.reset();
    if (Traitements) Traitements->Arreter();
    Traitements = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(IApplicationServeurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IDialoguesServeur::IID);
    THorlogeApplication::Definir(nullptr);
    Application().SetMainForm(nullptr);
    FPrincipale->Free();
    TEssaiBoucleApplication::TearDown();
    TServicesApplication::Finaliser();
  }

  // Real time moved forward by the test.
  static inline Int64 AvanceHorloge = 0;
  static Int64 LireHorlogeEssai() { return TickCountCourant() + AvanceHorloge; }

  bool Servir(const std::function<bool()>& ATest) {
    const IRef<TConditionEssai> Condition = Creer<TConditionEssai>(AvecServicesBouclePrincipale(ATest), 10000);
    TSingletonDictionnaireExtensions::Get<IAttente>()->Attendre(Condition.Get(), 100);
    return !Condition->Depasse();
  }
  // A shown wait window other than AAutre.
  static TZvMerePatience* FenetreAffichee(const TZvMerePatience* AAutre = nullptr) {
    for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
      auto* const Fenetre = dynamic_cast<TZvMerePatience*>(Screen().CustomForms(I));
      if (Fenetre && Fenetre != AAutre && Fenetre->GetVisible()) return Fenetre;
    }
    return nullptr;
  }

  // From the call's nested wait, every 10 ms: once the call has begun (the hourglass), moves the clock past the
  // delay; at each later tick, gives AApresEcheance the console's shown wait window, or nil.
  void Piloter(std::function<void(TZvMerePatience*)> AApresEcheance, const TZvMerePatience* AFenetreServeur) {
    FPilote.setInterval(10);
    QObject::connect(&FPilote, &QTimer::timeout, [AApresEcheance, AFenetreServeur, this] {
      if (Screen().GetCursor() != crHourGlass) return;
      if (AvanceHorloge == 0) {
        AvanceHorloge = TPatienceInterlocuteurAS::DelaiAffichageMs + 1;
        return;
      }
      AApresEcheance(FenetreAffichee(AFenetreServeur));
    });
    FPilote.start();
  }
  // Opens a wait window of the relay, without interruption, and waits until it shows.
  TZvMerePatience* OuvrirFenetreServeur(const TGUID& AIdentifiant) {
    Notifications = Serveur->GetService<IServiceEssaiNotificationsServeur>();
    Notifications->OuvrirProgression(AIdentifiant, u"Sauvegarde du relais"_s, u"Copie des fichiers"_s);
    TZvMerePatience* Fenetre = nullptr;
    return Servir([&] { return (Fenetre = FenetreAffichee()) != nullptr; }) ? Fenetre : nullptr;
  }
  // The console goes on: windows enabled, the default cursor, the server connected and answering.
  void VerifierSuite() {
    EXPECT_TRUE(FPrincipale->isEnabled());
    EXPECT_EQ(Screen().GetCursor(), crDefault);
    EXPECT_TRUE(Serveur->EstConnecte());
    EXPECT_EQ(Essai->Additionner(40, u"ab"_s), 42);
  }

  TEnvironnementPrive Environnement;
  TZvCustomForm* FPrincipale = nullptr;
  IRef<TDialoguesLoginEssai> Dialogues = ::Creer<TDialoguesLoginEssai>();
  std::unique_ptr<TRelaisEssai> Relais;
  IRef<IGestionTraitementDiffere> Traitements;
  TPossede<TGestionServeurAdministreRelais> Serveur;
  IRef<IServiceEssaiRelais> Essai;
  IRef<IServiceEssaiNotificationsServeur> Notifications;
  QTimer FPilote;
};

// The library's time limit, set by a test and put back after it.
struct TSilenceMaxEssai {
  explicit TSilenceMaxEssai(Integer ADelai) { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai; }
  ~TSilenceMaxEssai() { OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FPrecedent; }
  Integer FPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
};

// Past the delay the window shows, titled "Traitement en cours..."; "&Interrompre" ends the call with the
// user's message, and the server answers the next call.
TEST_F(PatienceInterlocuteurASRelais, LaFenetreDAttenteInterrompLAppel) {
  String Titre;
  Piloter(
      [&](TZvMerePatience* AFenetre) {
        if (!AFenetre) return;
        FPilote.stop();
        Titre = AFenetre->LabelTitre().GetCaption();
        AFenetre->BoutonInterrompre().Click();
      },
      nullptr);
  // The relay's answer comes only long after the click.
  EXPECT_LEVE_EXACTE(Essai->Patienter(6000), EInterruptionAttenteReponse, RS_AppelInterrompuParUtilisateur.Chaine());
  EXPECT_EQ(Titre, u"Traitement en cours..."_s);
  EXPECT_EQ(FenetreAffichee(), nullptr);
  VerifierSuite();
}

// A wait window of the relay on screen: the console shows none of its own, however long the call lasts.
TEST_F(PatienceInterlocuteurASRelais, PasDeFenetreDAttenteSousCelleDuServeur) {
  const IRef<IServiceEssaiNotificationsServeur> Notifications =
      Serveur->GetService<IServiceEssaiNotificationsServeur>();
  const TGUID Identifiant = CreateGUID();
  Notifications->OuvrirProgression(Identifiant, u"Sauvegarde du relais"_s, u"Copie des fichiers"_s);
  QPointer<TZvMerePatience> FenetreServeur;
  ASSERT_TRUE(Servir([&] { return (FenetreServeur = FenetreAffichee()) != nullptr; }));

  Integer TicsApresEcheance = 0;
  bool FenetreConsole = false;
  Piloter(
      [&](TZvMerePatience* AFenetre) {
        ++TicsApresEcheance;
        FenetreConsole = FenetreConsole || AFenetre;
      },
      FenetreServeur.data());
  EXPECT_EQ(Essai->Patienter(3000), 3000);
  FPilote.stop();
  // Idle passes ran past the delay, each free to show the window.
  ASSERT_GE(TicsApresEcheance, 3);
  EXPECT_FALSE(FenetreConsole);
  ASSERT_TRUE(FenetreServeur);
  EXPECT_TRUE(FenetreServeur->GetVisible());
  Notifications->FermerProgression(Identifiant);
  ASSERT_TRUE(Servir([&] { return FenetreServeur.isNull(); }));
  VerifierSuite();
}

// Under the relay's own window, which offers no interruption, a call the relay leaves unanswered ends once the
// limit has passed without an answer or a notice; the console is free again and the relay answers as before.
TEST_F(PatienceInterlocuteurASRelais, LeServeurMuetSousSaFenetreEstInterrompu) {
  constexpr Integer SilenceMax = 60000;
  const TSilenceMaxEssai Silence(SilenceMax);
  const TGUID Identifiant = CreateGUID();
  QPointer<TZvMerePatience> FenetreServeur = OuvrirFenetreServeur(Identifiant);
  ASSERT_TRUE(FenetreServeur);
  FPilote.setInterval(10);
  QObject::connect(&FPilote, &QTimer::timeout, [this] {
    if (Screen().GetCursor() == crHourGlass && AvanceHorloge == 0) AvanceHorloge = SilenceMax + 1;
  });
  FPilote.start();
  // The relay's answer comes only long after the limit.
  EXPECT_LEVE_EXACTE(Essai->Patienter(6000), EInterruptionAttenteReponse,
                     Format(RS_ServeurNeRepondPlus_D, {SilenceMax / 1000}));
  FPilote.stop();
  ASSERT_TRUE(FenetreServeur);
  Notifications->FermerProgression(Identifiant);
  ASSERT_TRUE(Servir([&] { return FenetreServeur.isNull(); }));
  VerifierSuite();
}

// A relay that keeps telling its progress is never cut off: each notice seen moves the clock by most of the limit,
// so that the call outlasts it several times over.
TEST_F(PatienceInterlocuteurASRelais, LeServeurQuiProgresseNEstPasInterrompu) {
  constexpr Integer SilenceMax = 60000;
  constexpr Integer Notices = 8;
  const TSilenceMaxEssai Silence(SilenceMax);
  const TGUID Identifiant = CreateGUID();
  QPointer<TZvMerePatience> FenetreServeur = OuvrirFenetreServeur(Identifiant);
  ASSERT_TRUE(FenetreServeur);
  Integer ValeurVue = FenetreServeur->GetValeur();
  FPilote.setInterval(10);
  QObject::connect(&FPilote, &QTimer::timeout, [&] {
    if (!FenetreServeur || FenetreServeur->GetValeur() == ValeurVue) return;
    ValeurVue = FenetreServeur->GetValeur();
    AvanceHorloge += SilenceMax * 9 / 10;
  });
  FPilote.start();
  Notifications->Progresser(Identifiant, Notices, 150);
  FPilote.stop();
  ASSERT_TRUE(FenetreServeur);
  EXPECT_EQ(FenetreServeur->GetValeur(), Notices);
  // Notices seen at least twice: the call has outlasted the limit.
  EXPECT_GT(AvanceHorloge, SilenceMax);
  Notifications->FermerProgression(Identifiant);
  ASSERT_TRUE(Servir([&] { return FenetreServeur.isNull(); }));
  VerifierSuite();
}

}  // namespace
