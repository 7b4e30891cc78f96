// The mail settings frame and the SMTP settings window; interrogations against the local SMTP server
// (ServeurSmtpEssai.py, aiosmtpd), port 465 only inside a network namespace of the test's own.
#include "messagerie/fenetres/FicheConfigurationSmtp.h"

#include "MessagerieRelaisEssai.h"

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvRadioCheck.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvCustomEdit.h"
#include "controles/controles/editions/ZvEditPassword.h"
#include "controles/controles/editions/ZvSpinEdit.h"
#include "fenetres/fenetres/ZvGroupBox.h"
#include "fenetres/fenetres/ZvSkinPanel.h"
#include "controles/menus/ZvPopupMenu.h"
#include "messagerie/fenetres/ConfigurationFenetresMessagerie.h"
#include "courrier/smtp/CallBackClientSmtpInterrogateurServeur.h"
#include "securite/certificats/MagasinCertificats.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/EssaisSmtp.h"
#include "support/MessagesEssai.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <QtTest/QTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether a server of this process could listen on APort of the loopback.
bool PortDisponible(quint16 APort) {
  const int Socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_port = htons(APort);
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool Resultat = bind(Socket, reinterpret_cast<sockaddr*>(&Adresse), sizeof Adresse) == 0;
  close(Socket);
  return Resultat;
}

class FrameParametresMessagerie : public TEssaiEnvironnementPrive {
protected:
  void SetUp() override {
    OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(FRacine), {});
    EcrirePem(CreerCertificatSigne(OptionsServeur(), FRacine.get()), Chemin(u"serveur.pem"_s), Chemin(u"cle.pem"_s));
    QFile Script(Chemin(u"xdg-open"_s));
    ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
    Script.write("#!/bin/sh\necho \"$*\" >> \"$JOURNAL\"\n");
    Script.close();
    Script.setPermissions(Script.permissions() | QFile::ExeOwner);
    TypeConfigurationFenetresMessagerie::Courante() = {{u"smtp.un.fr"_s, u"smtp.deux.fr"_s}, u"smtp.note.fr"_s};
  }
  void TearDown() override {
    TypeConfigurationFenetresMessagerie::Courante() = {};
    if (FFiche) QTest::keyRelease(FFiche.Get(), Qt::Key_Shift, Qt::NoModifier);
  }

  QStringList OptionsTls(const char* AMode) const {
    return {u"--tls"_s, QString::fromLatin1(AMode), u"--certificat"_s, Chemin(u"serveur.pem"_s),
            u"--cle"_s, Chemin(u"cle.pem"_s)};
  }
  // The files that xdg-open was asked to open.
  QStringList Ouvertures() const {
    QFile Fichier(Chemin(u"journal"_s));
    if (!Fichier.open(QIODevice::ReadOnly)) return {};
    return String::fromUtf8(Fichier.readAll()).split(u'\n', Qt::SkipEmptyParts);
  }

  // Settings whose sender is moi@exemple.fr.
  static TypeParametresSmtp Parametres(const TypeConfigSmtp& AConfig = {}) {
    TypeParametresSmtp Resultat;
    TypeInfoExpediteurSmtp Expediteur;
    Expediteur.NomEtAdresse = {u"Moi"_s, u"moi@exemple.fr"_s};
    Resultat.ComptesExpediteur.AjouterInfoExpediteur(Expediteur);
    Resultat.ConfigSmtp = AConfig;
    Resultat.CompleterValeursParDefaut();
    return Resultat;
  }
  static TypeConfigSmtp Config(quint16 APort) {
    TypeConfigSmtp Resultat;
    Resultat.NomServeur = u"localhost"_s;
    Resultat.PortTcpServeur = APort;
    Resultat.NomClient = u"poste.essai"_s;
    Resultat.SansChiffrement = true;
    Resultat.AvecAuthentification = true;
    Resultat.Identifiant.SetValeur(u"alice"_s);
    Resultat.MotDePasse.SetValeur(u"secret"_s);
    Resultat.Confirmes = true;
    return Resultat;
  }

  TFicheConfigurationSmtp& Fiche(const TypeParametresSmtp& AParametres, bool AAnciennesVersionsTLS = true,
                                 const IRef<IServiceProfilsMessagerie>& AService = nullptr) {
    FFiche = TPossede<TFicheConfigurationSmtp>(
        new TFicheConfigurationSmtp(nullptr, nullptr, nullptr, nullptr, AService, AParametres, AAnciennesVersionsTLS));
    FFiche->Show();
    return *FFiche;
  }
  void Modificateurs(Qt::KeyboardModifiers AModificateurs) {
    QTest::keyPress(FFiche.Get(), Qt::Key_Shift, AModificateurs);
  }

  const PContexteCertificat FRacine = CreerCertificatSigne(OptionsAutorite("Racine essai fenêtres smtp"));
  TVariableEnvironnement FChemin{"PATH", Chemin({}).toUtf8() + ':' + qgetenv("PATH")};
  TVariableEnvironnement FJournal{"JOURNAL", Chemin(u"journal"_s).toUtf8()};
  TJournalMessages FMessages;
  TPossede<TFicheConfigurationSmtp> FFiche;
};

}  // namespace

// Every visible control of the frame lies inside its parent: no row squeezed out of its panel or group.
TEST_F(FrameParametresMessagerie, ToutesLesLignesSontVisibles) {
  TFicheConfigurationSmtp& LFiche = Fiche(Parametres());
  std::function<void(const TWinControl&)> Verifier = [&](const TWinControl& AParent) {
    for (Integer I = 0; I < AParent.ControlCount(); ++I) {
      const TControl& Controle = *AParent.Controls(I);
      if (!Controle.GetVisible()) continue;
      EXPECT_LE(Controle.Top() + Controle.Height(), AParent.Height())
          << Controle.ClassName().toStdString() << " dans " << AParent.ClassName().toStdString();
      if (const auto* const Conteneur = dynamic_cast<const TWinControl*>(&Controle)) Verifier(*Conteneur);
    }
  };
  Verifier(LFiche.Frame());
  EXPECT_LE(LFiche.Frame().Top() + LFiche.Frame().Height(), LFiche.btnValider().GetParent()->Top());
}

// Loading and reading back: the time-out in seconds, the default identifier stored exactly, the note of the
// provider's host, the captions kept as the program says them.
TEST_F(FrameParametresMessagerie, ChargementEtLecture) {
  TypeConfigSmtp Config = Parametres().ConfigSmtp;
  Config.NomServeur = u"SMTP.Note.fr"_s;
  Config.TimeOut = 45000;
  Config.AvecAuthentification = true;
  TFrameParametresMessagerie& Frame = Fiche(Parametres(Config)).Frame();
  EXPECT_EQ(Frame.RegletteTimeout().GetPosition(), 45);
  EXPECT_EQ(Frame.LabelValeurTimeout().GetCaption(), u"45 secondes"_s);
  EXPECT_EQ(Frame.EditNomCompteSMTP().GetText(), u"moi@exemple.fr"_s);
  EXPECT_TRUE(Frame.lbMdpGMail().GetVisible());
  EXPECT_EQ(Frame.cbChiffrement().GetCaption(), u"Chiffrer la comminication avec TLS (SSL)"_s);
  EXPECT_EQ(Frame.lbServeurSmtp().GetCaption(),
            u"Spécifiez le nom de votre serveur SMTP, par exemple smtp.un.fr, smtp.deux.fr :"_s);
  EXPECT_EQ(Frame.lbOAuth().GetCaption(), FrameParametresMessagerie_RS_SansJeton.Chaine());
  Frame.EditSmtp().SetText(u"smtp.autre.fr"_s);
  EXPECT_FALSE(Frame.lbMdpGMail().GetVisible());

  const TypeConfigSmtp Lu = Frame.GetConfigSmtp();
  EXPECT_EQ(Lu.TimeOut, 45000);
  EXPECT_EQ(Lu.Identifiant.EnClair(), u"moi@exemple.fr"_s);
  EXPECT_TRUE(Lu.Identifiant.ModeComparaison == TOptionsComparaison{});
  EXPECT_TRUE(Lu.Confirmes);
  EXPECT_EQ(Lu.NomServeur, u"smtp.autre.fr"_s);
}

// A server name of blanks keeps the interrogation and the client group off, passes the validation and is
// stored empty: the settings stay incomplete. A missing name or identifier is refused with the focus on it.
TEST_F(FrameParametresMessagerie, NomDeServeurEtValidation) {
  TFrameParametresMessagerie& Frame = Fiche(Parametres()).Frame();
  Frame.EditSmtp().SetText(u"   "_s);
  EXPECT_FALSE(Frame.btnInterroger().GetEnabled());
  EXPECT_FALSE(Frame.gbConfig().GetEnabled());
  EXPECT_TRUE(Frame.Validation());
  EXPECT_TRUE(Frame.GetConfigSmtp().NomServeur.isEmpty());
  EXPECT_TRUE(Frame.GetConfigSmtp().ParametresIncomplets());

  Frame.EditSmtp().SetText({});
  EXPECT_FALSE(Frame.Validation());
  Frame.EditSmtp().SetText(u"smtp.exemple.fr"_s);
  EXPECT_TRUE(Frame.btnInterroger().GetEnabled());
  EXPECT_TRUE(Frame.gbConfig().GetEnabled());
  Frame.CheckBoxRequiertAuthentification().SetChecked(true);
  Frame.EditNomCompteSMTP().SetText({});
  EXPECT_FALSE(Frame.Validation());
  EXPECT_EQ(FMessages.Journal, QStringList({FrameParametresMessagerie_RS_ServeurManquant.Chaine() + u" | "_s,
                                            FrameParametresMessagerie_RS_IdentifiantManquant.Chaine() + u" | "_s}));
  Frame.CheckBoxRequiertAuthentification().SetChecked(false);
  EXPECT_TRUE(Frame.Validation());
}

// The panels follow the boxes and the radio buttons.
TEST_F(FrameParametresMessagerie, Visibilite) {
  TypeConfigSmtp Config = Parametres().ConfigSmtp;
  Config.NomServeur = u"smtp.exemple.fr"_s;
  TFrameParametresMessagerie& Frame = Fiche(Parametres(Config)).Frame();
  EXPECT_TRUE(Frame.pnChiffrement().GetEnabled());
  EXPECT_FALSE(Frame.pnAuthentification().GetEnabled());
  Frame.cbChiffrement().SetChecked(false);
  EXPECT_FALSE(Frame.pnChiffrement().GetEnabled());
  Frame.CheckBoxRequiertAuthentification().SetChecked(true);
  EXPECT_TRUE(Frame.pnAuthentification().GetEnabled());
  EXPECT_TRUE(Frame.pnMotDePasse().GetEnabled());
  EXPECT_FALSE(Frame.pnOAuth().GetEnabled());
  Frame.rbOAuth().SetChecked(true);
  EXPECT_FALSE(Frame.pnMotDePasse().GetEnabled());
  EXPECT_TRUE(Frame.pnOAuth().GetEnabled());
}

// Without the offer of old TLS versions the box is hidden and the field always stored false.
TEST_F(FrameParametresMessagerie, AnciennesVersionsTLS) {
  TypeConfigSmtp Config = Parametres().ConfigSmtp;
  Config.AccepterAnciennesVersionsTLS = true;
  for (const bool Offertes : {false, true}) {
    TFrameParametresMessagerie& Frame = Fiche(Parametres(Config), Offertes).Frame();
    EXPECT_EQ(Frame.cbAccepterAnciennesVersionsTLS().GetVisible(), Offertes);
    Frame.cbAccepterAnciennesVersionsTLS().SetChecked(true);
    EXPECT_EQ(Frame.GetConfigSmtp().AccepterAnciennesVersionsTLS, Offertes);
  }
}

// A server that announces only the OAuth mechanisms, interrogated with password authentication: it asks
// for an authentication, by OAuth. No trace without exactly Shift and Ctrl.
TEST_F(FrameParametresMessagerie, InterrogationServeurOAuth) {
  TServeurSmtpEssai Serveur(OptionsTls("starttls")
                            << u"--auth"_s << u"--exclure"_s << u"PLAIN"_s << u"--exclure"_s << u"LOGIN"_s);
  TypeConfigSmtp LConfig = Config(Serveur.Port());
  LConfig.AvecAuthentification = false;
  TFrameParametresMessagerie& Frame = Fiche(Parametres(LConfig)).Frame();
  Frame.cbChiffrement().SetChecked(true);
  for (const Qt::KeyboardModifiers Touches :
       {Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
        Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier}) {
    FMessages.Journal.clear();
    Modificateurs(Touches);
    Frame.rbIdMdp().SetChecked(true);
    Frame.CheckBoxRequiertAuthentification().SetChecked(false);
    Frame.btnInterroger().Click();
    EXPECT_EQ(FMessages.Journal, QStringList{CallBackClientSmtpInterrogateurServeur_RS_Succes.Chaine() + u" | "_s});
    EXPECT_TRUE(Frame.CheckBoxRequiertAuthentification().GetChecked());
    EXPECT_TRUE(Frame.rbOAuth().GetChecked());
    EXPECT_TRUE(Frame.GetConfigSmtp().GenreAuthentification == TypeGenreAuthentificationSmtp::gasOAuth);
  }
  EXPECT_TRUE(Ouvertures().isEmpty());
}

// Shift and Ctrl alone: the dialogue goes to the trace file, opened at the end; an unreachable server's
// error is in the box.
TEST_F(FrameParametresMessagerie, InterrogationTracee) {
  // Nothing listens on port 1 of the loopback.
  const quint16 Port = 1;
  TServeurSmtpEssai Serveur;
  TFrameParametresMessagerie& Frame = Fiche(Parametres(Config(Serveur.Port()))).Frame();
  Modificateurs(Qt::ShiftModifier | Qt::ControlModifier);
  Frame.btnInterroger().Click();
  const QStringList Fichiers = Ouvertures();
  ASSERT_EQ(Fichiers.size(), 1);
  EXPECT_TRUE(Fichiers[0].endsWith(u"/InterrogateurServeur.log"_s));
  QFile Trace(Fichiers[0]);
  ASSERT_TRUE(Trace.open(QIODevice::ReadOnly));
  EXPECT_TRUE(Trace.readAll().contains("EHLO"));

  FMessages.Journal.clear();
  Frame.EditPortSmtp().SetValue(Port);
  Frame.btnInterroger().Click();
  ASSERT_EQ(FMessages.Journal.size(), 1);
  EXPECT_NE(FMessages.Journal[0], CallBackClientSmtpInterrogateurServeur_RS_Succes.Chaine() + u" | "_s);
}

// Every error received shows in one box, one a line.
TEST_F(FrameParametresMessagerie, BilanDeDeuxErreurs) {
  const IRef<TCallBackClientSmtpInterrogateurServeur> Callback = Creer<TCallBackClientSmtpInterrogateurServeur>(false);
  EXPECT_TRUE(Callback->DemanderApprovisionement().isEmpty());
  Callback->TraiterErreur(u"Première <b>erreur</b>"_s);
  Callback->TraiterErreur(u"Seconde erreur"_s);
  Callback->AfficherBilan();
  EXPECT_EQ(FMessages.Journal, QStringList{u"Première <b>erreur</b>\r\nSeconde erreur | "_s});
}

// Port 465 with encryption off comes back encrypted from the connection on. Needs port 465: run inside a
// network namespace of the test's own (the test "fenetres_smtp_465"), skipped elsewhere.
TEST_F(FrameParametresMessagerie, InterrogationPort465) {
  if (!PortDisponible(465)) GTEST_SKIP() << "port 465 non disponible";
  TServeurSmtpEssai Serveur(OptionsTls("implicite") << u"--port"_s << u"465"_s);
  TFrameParametresMessagerie& Frame = Fiche(Parametres(Config(465))).Frame();
  EXPECT_FALSE(Frame.cbChiffrement().GetChecked());
  Frame.btnInterroger().Click();
  EXPECT_EQ(FMessages.Journal, QStringList{CallBackClientSmtpInterrogateurServeur_RS_Succes.Chaine() + u" | "_s});
  EXPECT_TRUE(Frame.cbChiffrement().GetChecked());
  EXPECT_TRUE(Frame.rbTLSImplicite().GetChecked());
  EXPECT_EQ(Frame.rbTLSImplicite().GetCaption(), u"Communication chiffrée dès la connexion"_s);
}

// The profiles sorted by name in the menu; the one chosen replaces every field, password and all. A service
// that fails hides the panel.
TEST_F(FrameParametresMessagerie, ProfilsDuServeur) {
  TMessagerieRelaisEssai Relais(R"({"Messagerie": {"Profils": [
    {"Identifiant": "P2", "Nom": "b", "Serveur": "smtp.b.fr", "Port": 465, "TLSImplicite": true, "Login": "bob",
     "MotDePasse": "mdp-b"},
    {"Identifiant": "P1", "Nom": "a", "Serveur": "smtp.a.fr"}]}})");
  TFicheConfigurationSmtp& LFiche = Fiche(Parametres(), true, Relais.Profils);
  EXPECT_TRUE(LFiche.pnlProfilsMessagerie().GetVisible());
  QTimer Choix;
  QObject::connect(&Choix, &QTimer::timeout, [] {
    if (QWidget* const Popup = QApplication::activePopupWidget()) {
      Popup->actions().at(1)->trigger();
      Popup->close();
    }
  });
  Choix.start(10);
  LFiche.btnRecuperationProfilsClick();
  ASSERT_EQ(LFiche.popupChoixProfil().Items()->Count(), 2);
  EXPECT_EQ(LFiche.popupChoixProfil().Items()->Items(0)->GetCaption(), u"a"_s);
  TFrameParametresMessagerie& Frame = LFiche.Frame();
  EXPECT_EQ(Frame.EditSmtp().GetText(), u"smtp.b.fr"_s);
  EXPECT_EQ(Frame.EditNomCompteSMTP().GetText(), u"bob"_s);
  EXPECT_TRUE(Frame.rbTLSImplicite().GetChecked());
  const TypeConfigSmtp Lu = LFiche.GetConfigSmtp();
  EXPECT_EQ(Lu.PortTcpServeur, 465);
  EXPECT_EQ(Lu.MotDePasse.EnClair(), u"mdp-b"_s);
  EXPECT_TRUE(Lu.AvecAuthentification);

  TMessagerieRelaisEssai Refus(R"({"Messagerie": {"Profils": [{"Identifiant": "P1", "Nom": "a"}]},
                          "Defaillances": {"Echecs": ["RecupererListe"]}})");
  EXPECT_FALSE(Fiche(Parametres(), true, Refus.Profils).pnlProfilsMessagerie().GetVisible());
}
