// The console program's mail road run whole, offscreen: its application object as admin_relais builds it, its
// boxes in the message journal, its windows driven by their buttons, against the local SMTP server of the mail
// tests. Once the main window shows, a scenario plays the part of a sender of the console and ends the run.

#include "ApplicationConsoleRelaisKiv.h"

#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "controles/controles/ZvFlatBoutonImage.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvSpinEdit.h"
#include "courrier/envoi/EnvoiCourriersHtml.h"
#include "courrier/envoi/ImplProtectionEnvoiCasParCas.h"
#include "messagerie/fenetres/FicheConfigurationSmtp.h"
#include "messagerie/fenetres/FicheParametresInternet.h"
#include "messagerie/fenetres/UtilitaireCP_ConnexionSMTP.h"
#include "messagerie/oauth/FicheConfigOAuthSmtp.h"
#include "courrier/stockage/DemandeParametresInternet.h"
#include "noyau/dates/HorlogeApplication.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "plateforme/Format.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/EssaisSmtp.h"
#include "support/MessagesEssai.h"
#include "support/ModaleEssai.h"
#include "support/RelaisEssai.h"
#include "support/SourisEssai.h"
#include "vcl/formes/Application.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTimer>

namespace {

class MessagerieConsoleRelais : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
  }
  void TearDown() override {
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // Runs the console until AScenario has played once; false when it never did.
  static bool Executer(std::function<void()> AScenario) {
    // Played once, when the window shows: its own modal loops ask the step again meanwhile.
    bool EnCours = false;
    bool Joue = false;
    auto* const Console = new TConsoleJusquaEssai<TApplicationConsoleRelaisKiv>(
        [&EnCours, &Joue, Scenario = std::move(AScenario)](TFormePrincipaleAdminServeur& AForme) {
          if (Joue) return true;
          if (EnCours || !AForme.isVisible()) return false;
          EnCours = true;
          Scenario();
          Joue = true;
          return true;
        });
    Console->Execute();
    Console->Free();
    return Joue;
  }

  static IRef<IStockageParametresInternet> Stockage() {
    return TSingletonDictionnaireExtensions::Get<IStockageParametresInternet>();
  }

  TEnvironnementPrive Environnement;
  TJournalMessages Messages;
};

}  // namespace

// A first mail of the console finds no settings: the pre-send check asks for them in the Internet settings
// window, whose SMTP window names the local server; the window's test mail reaches the sender through the
// console's sending method, and the validated settings are stored. A mail of the console to an address
// outside the maker's domains is then confirmed by the user and received.
TEST_F(MessagerieConsoleRelais, LesParametresDemandesEnvoientLeCourrierDeTestPuisCeluiDeLaConsole) {
  TServeurSmtpEssai Serveur;
  QJsonObject CourrierDeTest;
  QJsonObject CourrierConsole;
  bool Verifie = false;
  IRef<IResultat> Resultat;
  ASSERT_TRUE(Executer([&] {
    QuandModaleOuverte<TFicheParametresInternet>([&](TFicheParametresInternet& AFiche) {
      AFiche.EditName().SetText(u"Administrateur"_s);
      AFiche.EditEmail().SetText(u"admin@norvik.fr"_s);
      QuandModaleOuverte<TFicheConfigurationSmtp>([&](TFicheConfigurationSmtp& ASmtp) {
        ASmtp.Frame().EditSmtp().SetText(u"127.0.0.1"_s);
        ASmtp.Frame().EditPortSmtp().SetValue(Serveur.Port());
        ASmtp.Frame().cbChiffrement().SetChecked(false);
        ASmtp.Frame().CheckBoxRequiertAuthentification().SetChecked(false);
        Cliquer(ASmtp.btnValider());
      });
      Cliquer(AFiche.BtnParamSMTPServeur());
      Cliquer(AFiche.BtnTesterSmtp());
      CourrierDeTest = Serveur.Evenement();
      Cliquer(AFiche.BtnValider());
    });
    Verifie = TUtilitaireMailSMTP::VerificationParamSMTP();
    if (!Verifie) return;
    const TPossede<TEnvoiCourriersHtml> Lot(new TEnvoiCourriersHtml(u"Kiv"_s, {}, false));
    TCourrierHtml* const Courrier = Lot->AjouterCourrierHtml();
    Courrier->AjouterDestinataireDeGenre({u"Lecteur"_s, u"lecteur@exemple.fr"_s},
                                         TypeGenreDestinataireEMail::gdeDirect);
    Courrier->SetObjet(u"Depuis la console"_s);
    Courrier->SetContenuHtml(u"<html><body><p>Bonjour</p></body></html>"_s);
    Resultat = Lot->EnvoyerTout(Stockage()->GetParametresEmail(), false, nullptr, false, nullptr);
    CourrierConsole = Serveur.Evenement();
  })) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(CourrierDeTest[u"a"_s].toArray(), QJsonArray({u"admin@norvik.fr"_s}));
  EXPECT_TRUE(Verifie);
  ASSERT_TRUE(Resultat);
  EXPECT_FALSE(Resultat->EstErreur()) << Resultat->GetMessage().toStdString();
  EXPECT_EQ(CourrierConsole[u"a"_s].toArray(), QJsonArray({u"lecteur@exemple.fr"_s}));
  EXPECT_EQ(CourrierConsole[u"objet"_s].toString(), u"Depuis la console"_s);
  ASSERT_EQ(Messages.Journal.size(), 3) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Messages.Journal[0].startsWith(UtilitaireCP_ConnexionSMTP_RS_ACompleter.Chaine()));
  EXPECT_TRUE(Messages.Journal[1].endsWith(FicheParametresInternet_RS_ConnexionEtablie.Chaine()))
      << Messages.Journal[1].toStdString();
  EXPECT_EQ(Messages.Journal[2],
            Format(ProtectionEnvoiCasParCas_RS_Confirmation_S.Chaine(), {u"\"Lecteur\" <lecteur@exemple.fr>"_s}) +
                u" | "_s + ProtectionEnvoiCasParCas_RS_Titre.Chaine());
}

// OAuth settings with a valid access token: from the console's Internet settings, the OAuth window's test
// button authenticates with the token and sends the test mail to the sender.
TEST_F(MessagerieConsoleRelais, LeBoutonDeTestDeLaConfigurationOAuthEnvoieLeCourrier) {
  TServeurSmtpEssai Serveur({u"--auth"_s, u"--jeton"_s, u"jeton-essai"_s});
  QJsonObject Authentification;
  QJsonObject Courrier;
  bool BoutonActif = false;
  ASSERT_TRUE(Executer([&] {
    TypeParametresSmtp Parametres;
    TypeInfoExpediteurSmtp Expediteur;
    Expediteur.NomEtAdresse = {u"Alice"_s, u"alice@exemple.fr"_s};
    Expediteur.Confirmes = true;
    Parametres.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
    TypeConfigSmtp& Config = Parametres.ConfigSmtp;
    Config.NomServeur = u"127.0.0.1"_s;
    Config.PortTcpServeur = Serveur.Port();
    Config.SansChiffrement = true;
    Config.AvecAuthentification = true;
    Config.Identifiant = TypeLoginOffusque::Create(u"alice"_s);
    Config.GenreAuthentification = TypeGenreAuthentificationSmtp::gasOAuth;
    Config.ConfigOAuth.IdClient.SetValeur(u"client-essai"_s);
    Config.ConfigOAuth.PointTermAutorisation = u"https://localhost/autorisation"_s;
    Config.ConfigOAuth.PointTermJeton = u"https://localhost/jeton"_s;
    Config.ConfigOAuth.Etendue = u"smtp"_s;
    Config.ConfigOAuth.AvecJetons = true;
    Config.ConfigOAuth.JetonAcces.SetValeur(u"jeton-essai"_s);
    Config.ConfigOAuth.JetonActualisation.SetValeur(u"actualisation-essai"_s);
    Config.ConfigOAuth.ExpirationJetonAcces = THorlogeApplication::Maintenant() + 3600000;
    Config.Confirmes = true;
    Parametres.CompleterValeursParDefaut();
    Stockage()->SetParametresSmtp(Parametres);

    QuandModaleOuverte<TFicheParametresInternet>([&](TFicheParametresInternet& AFiche) {
      QuandModaleOuverte<TFicheConfigurationSmtp>([&](TFicheConfigurationSmtp& ASmtp) {
        QuandModaleOuverte<TFicheConfigOAuthSmtp>([&](TFicheConfigOAuthSmtp& AOAuth) {
          BoutonActif = AOAuth.btnTestEMail->GetVisible() && AOAuth.btnTestEMail->GetEnabled();
          Cliquer(*AOAuth.btnTestEMail);
          Authentification = Serveur.Evenement();
          Courrier = Serveur.Evenement();
          Cliquer(*AOAuth.btnAnnuler);
        });
        Cliquer(ASmtp.Frame().btnOAuth());
        Cliquer(ASmtp.btnAnnuler());
      });
      Cliquer(AFiche.BtnParamSMTPServeur());
      Cliquer(AFiche.BtnAnnuler());
    });
    TDemandeParametresInternet::EditerParametres(Stockage().Get(), false, nullptr);
  })) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(BoutonActif);
  EXPECT_EQ(Authentification[u"auth"_s].toString(), u"XOAUTH2"_s);
  EXPECT_EQ(Authentification[u"login"_s].toString(), u"alice"_s);
  EXPECT_EQ(Courrier[u"a"_s].toArray(), QJsonArray({u"alice@exemple.fr"_s}));
  ASSERT_EQ(Messages.Journal.size(), 1) << Messages.Journal.join(u'\n').toStdString();
  // The run's result, in the OAuth window's name.
  EXPECT_TRUE(Messages.Journal[0].endsWith(u" | "_s + FicheConfigOAuthSmtp_RS_Titre.Chaine()))
      << Messages.Journal[0].toStdString();
}

// The console's editor offers the old TLS versions in its SMTP window: the box ticked there is stored. Its hint
// warns when this system's TLS library refuses them whatever is asked; ctest runs this test once with a library
// configured to refuse them and once with one configured to accept them (NORVIK_ESSAI_TLS_ANCIENNES).
TEST_F(MessagerieConsoleRelais, LaFenetreSmtpOffreLesAnciennesVersionsTLS) {
  bool Visible = false;
  String Bulle;
  bool BulleMontree = false;
  bool Valide = false;
  bool Stockee = false;
  ASSERT_TRUE(Executer([&] {
    QuandModaleOuverte<TFicheParametresInternet>([&](TFicheParametresInternet& AFiche) {
      AFiche.EditName().SetText(u"Administrateur"_s);
      AFiche.EditEmail().SetText(u"admin@norvik.fr"_s);
      QuandModaleOuverte<TFicheConfigurationSmtp>([&](TFicheConfigurationSmtp& ASmtp) {
        ASmtp.Frame().EditSmtp().SetText(u"smtp.exemple.fr"_s);
        ASmtp.Frame().cbChiffrement().SetChecked(true);
        TZvCheckBox& Case = ASmtp.Frame().cbAccepterAnciennesVersionsTLS();
        Visible = Case.GetVisible();
        Bulle = Case.GetHint();
        BulleMontree = Case.GetShowHint();
        Case.SetChecked(true);
        Cliquer(ASmtp.btnValider());
      });
      Cliquer(AFiche.BtnParamSMTPServeur());
      Cliquer(AFiche.BtnValider());
    });
    Valide = TDemandeParametresInternet::EditerParametres(Stockage().Get(), false, nullptr);
    Stockee = Stockage()->GetConfigSmtp().AccepterAnciennesVersionsTLS;
  })) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(Visible);
  EXPECT_TRUE(Valide);
  EXPECT_TRUE(Stockee);
  const QByteArray Bibliotheque = qgetenv("NORVIK_ESSAI_TLS_ANCIENNES");
  if (Bibliotheque == "refusees") {
    EXPECT_EQ(Bulle, FrameParametresMessagerie_RS_AnciennesVersionsTLSRefusees.Chaine());
    EXPECT_TRUE(BulleMontree);
  } else if (Bibliotheque == "acceptees") {
    EXPECT_TRUE(Bulle.isEmpty()) << Bulle.toStdString();
  }
}
