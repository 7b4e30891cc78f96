// The console's update clients against the stand-in update service, their questions answered by a handler
// on the message stack.

#include "gui/misesajour/ClientBasNiveauSvcMajGraphique.h"
#include "gui/misesajour/ClientSvcMajGraphiqueSecondaire.h"

#include "controles/controles/ZvLabel.h"
#include "dialogues/dialogues/FrameAfficHtml.h"
#include "fenetres/fenetres/ZvBoiteDeDialogue.h"
#include "fenetres/visionneuse/ZvHTMLViewer.h"

#include "support/ApplicationWidgets.h"
#include "support/EssaiClientSvcMaj.h"
#include "support/MessagesEssai.h"

#include "application/AttentesApplication.h"
#include "application/BoucleApplication.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/ALaSortie.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <sys/stat.h>

namespace {

const String Deja = u"Vous disposez déjà de la dernière version."_s;

class ClientSvcMajGraphiqueServiceMajEssai : public TEssaiClientSvcMaj {
protected:
  // The error box with HTML details is a window.
  void SetUp() override {
    ApplicationWidgets();
    TEssaiClientSvcMaj::SetUp();
  }
  IRef<TClientSvcMajGraphique> ClientServi(const QStringList& AOptions,
                                           const TypeParamClientSvcMaj& ADefaut = ParamDefaut()) {
    Service.emplace(AOptions);
    ClientBas = Client(ADefaut);
    ClientBas->SetParam(ADefaut);
    ClientBas->Demarrer();
    return IRef<TClientSvcMajGraphique>(
        Creer<TClientSvcMajGraphiqueSecondaire>(IRef<IClientBasNiveauSvcMaj>(ClientBas.Get())));
  }
  QStringList Appels() {
    QStringList Lignes;
    for (QString Ligne = Service->Ligne(u"Appel "_s, 300); !Ligne.isEmpty(); Ligne = Service->Ligne(u"Appel "_s, 300))
      Lignes << Ligne.mid(6);
    return Lignes;
  }
  void TearDown() override {
    if (ClientBas) ClientBas->Arreter();
    ClientBas = nullptr;
    Service.reset();
    TEssaiClientSvcMaj::TearDown();
  }
  String Titre() const { return Information->GetNomApplication(); }

  TJournalMessages Messages;
  std::optional<TServiceMajEssai> Service;
  IRef<TClientBasNiveauSvcMaj> ClientBas;
};

}  // namespace

// Without the service, the search ends in silence and does not switch the announcements on; with it, a
// version that is not newer is told only to the button, never to the automatic search.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, RechercheSansNouveaute) {
  IRef<TClientSvcMajGraphique> LClient = ClientServi({u"--sans-pret"_s});
  EXPECT_FALSE(LClient->RechercherMiseAJour());
  EXPECT_FALSE(ClientBas->EstNotificationMajProgrammeeActive());
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
  ClientBas->Arreter();

  TypeParamClientSvcMaj DerniereVersion = ParamDefaut();
  DerniereVersion.OptionsMaj.Include(TypeOptionSvcMaj::osmDerniereVersion);
  LClient = ClientServi({u"--derniere"_s, u"6.1.2"_s}, DerniereVersion);
  EXPECT_FALSE(LClient->RechercherDerniereVersion(true));
  EXPECT_TRUE(Messages.Journal.isEmpty());
  EXPECT_FALSE(LClient->RechercherMiseAJour());
  EXPECT_EQ(Messages.Journal, QStringList{Deja + u" | "_s});
  EXPECT_TRUE(ClientBas->EstNotificationMajProgrammeeActive());
}

// A special version offered to a console whose version is not special offers nothing and switches the
// announcements off.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, VersionSpecialeNonProposee) {
  const IRef<TClientSvcMajGraphique> LClient = ClientServi({});
  ClientBas->SetNotificationMajProgrammeeActive(true);
  EXPECT_FALSE(LClient->ProposerVersion(TypeVersion::Create({7, 0, 0, 200}), true, false));
  EXPECT_FALSE(ClientBas->EstNotificationMajProgrammeeActive());
  EXPECT_EQ(Messages.Journal, QStringList{Deja + u" | "_s});
  EXPECT_TRUE(Appels().isEmpty());
}

// The questions in order: the offer, then the other instances; no to the second installs nothing, keeps
// the download and still switches the announcements on.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, QuestionsDeLOffre) {
  const String Autres =
      u"%1 est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?"_s.arg(
          Information->GetNomApplication());
  const struct {
    const char* Nom;
    QList<Integer> Reponses;
    QStringList Questions;
    QStringList Appels;
  } Cas[]{
      {"non a l'offre",
       {mrNo},
       {u"Voulez-vous télécharger et installer une version plus récente ?"_s},
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.1"_s}},
      {"non aux autres instances",
       {mrYes, mrNo},
       {u"Voulez-vous télécharger et installer une version plus récente ?"_s, Autres},
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.1"_s, u"TelechargerVersion 7.0.1"_s}},
      {"oui a tout",
       {mrYes, mrYes},
       {u"Voulez-vous télécharger et installer une version plus récente ?"_s, Autres},
       {u"ChercherDerniereVersionEx 1"_s, u"VersionDisponible 7.0.1"_s, u"TelechargerVersion 7.0.1"_s,
        u"DroitDEcrireDans "_s + QCoreApplication::applicationDirPath() + u'/', u"InstallerVersion 7.0.1"_s}},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    const IRef<TClientSvcMajGraphique> LClient = ClientServi({u"--derniere"_s, u"7.0.1"_s, u"--autres"_s, u"2"_s});
    Messages.Journal.clear();
    Messages.Reponses = LCas.Reponses;
    EXPECT_FALSE(LClient->RechercherDerniereVersion(false));
    QStringList Questions;
    for (const QString& Question : LCas.Questions)
      Questions << Question + u" | "_s + Titre();
    EXPECT_EQ(Messages.Journal, Questions);
    EXPECT_EQ(Appels(), LCas.Appels);
    EXPECT_TRUE(ClientBas->EstNotificationMajProgrammeeActive());
    ClientBas->Arreter();
  }
}

// A download that a proxy refused shows the proxy's explanation and message above the page received, in the
// HTML error box.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, TelechargementRefuseParUnProxy) {
  const IRef<TClientSvcMajGraphique> LClient =
      ClientServi({u"--derniere"_s, u"7.0.1"_s, u"--erreur-telechargement"_s, u"type-mime"_s});
  Messages.Reponse = mrYes;
  // The box waits in the application's loop, as in the console.
  TBoucleApplication Boucle;
  TSingletonDictionnaireExtensions::AjouterExtensions({IAttente::IID},
                                                      IRef<IAttente>(new TAttenteApplicationVcl(Boucle)));
  const TALaSortie Retirer([] { TSingletonDictionnaireExtensions::SupprimerExtension(IAttente::IID); });
  QStringList Boite;
  // The box opens once the download has failed, after the waits of the service's calls.
  QTimer Guet;
  QObject::connect(&Guet, &QTimer::timeout, [&] {
    auto* const Dialogue = dynamic_cast<TZvBoiteDeDialogueGenerale*>(QApplication::activeModalWidget());
    auto* const Frame = Dialogue ? dynamic_cast<TFrameAfficHtml*>(Dialogue->GetControle()) : nullptr;
    if (!Frame) return;
    Boite = QStringList{Dialogue->GetCaption(), Frame->ExplicationErreurComp().GetCaption(),
                        Frame->MessageErreurComp().GetCaption(), Frame->HTMLViewer().Document().HTMLString(),
                        Dialogue->GetResizeable() ? u"redimensionnable"_s : u"fixe"_s};
    Dialogue->Close();
  });
  Guet.start(10);
  EXPECT_FALSE(LClient->RechercherDerniereVersion(false));
  EXPECT_EQ(Messages.Journal.size(), 1) << Messages.Journal.join(u'\n').toStdString();
  EXPECT_EQ(Boite, (QStringList{u"Mise à jour impossible"_s,
                                u"Un proxy empêche la mise à jour automatique d'Norvik de fonctionner correctement."_s,
                                u"Erreur : Le Type Mime n'est pas valide : text/html"_s,
                                u"<html>Accès refusé par le proxy</html>"_s, u"redimensionnable"_s}));
}

// Once the service has ordered the stop, nothing is asked or told: the offer counts as no.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, PlusDeQuestionApresLArret) {
  const IRef<TClientSvcMajGraphique> LClient =
      ClientServi({u"--derniere"_s, u"7.0.1"_s, u"--arret-pour-maj"_s, u"--disponible"_s, u"7.0.1"_s});
  ASSERT_TRUE(Servir([&] { return ClientBas->EstArretPourMajDemande(); }));
  Messages.Reponse = mrYes;
  EXPECT_FALSE(LClient->ProposerVersion(TypeVersion::Create({7, 0, 1}), true, false));
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
}

// The console's low-level client asks the user before the stop; Cancel refuses it with its reason.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, ArretAnnuleParLUtilisateur) {
  Service.emplace(QStringList{u"--arret-pour-maj"_s});
  Messages.Reponse = mrCancel;
  const IRef<TClientBasNiveauSvcMaj> LClient(
      Creer<TClientBasNiveauSvcMajGraphique>(Information, Attente, Persistance(), nullptr, ParamDefaut()));
  LClient->Demarrer();
  // The service's question is served by the main loop: the test runs it until the box came.
  ASSERT_TRUE(Servir([&] { return !Messages.Journal.isEmpty(); }));
  EXPECT_EQ(Service->Ligne(u"ArretPossible"_s), u"ArretPossible 0 L'installation a été annulée par l'utilisateur."_s);
  EXPECT_FALSE(LClient->EstArretPourMajDemande());
  ASSERT_EQ(Messages.Journal.size(), 1);
  EXPECT_TRUE(Messages.Journal[0].startsWith(u"Le service de mise à jour demande l'arrêt"_s));
  LClient->Arreter();
}

// The compatible version is launched only from the installation tree, whatever the service answers.
TEST_F(ClientSvcMajGraphiqueServiceMajEssai, VersionCompatibleLanceeDepuisLInstallation) {
  const String Arbre = Environnement.Chemin(u"opt"_s);
  ASSERT_TRUE(QDir().mkpath(Arbre));
  ::chmod(QFile::encodeName(Arbre).constData(), 0755);
  const String Programme = Arbre + u"/admin-relais"_s;
  const String Marque = Environnement.Chemin(u"lance"_s);
  QFile Script(Programme);
  ASSERT_TRUE(Script.open(QIODevice::WriteOnly));
  Script.write(QByteArray("#!/bin/sh\ntouch '") + QFile::encodeName(Marque) + "'\n");
  Script.close();
  ::chmod(QFile::encodeName(Programme).constData(), 0755);
  const String Ailleurs = Environnement.Chemin(u"admin-relais"_s);
  QFile::copy(Programme, Ailleurs);
  EcrireConfigurationMachine(CleServiceMaj, ValeurInstallationServiceMaj, Arbre);
  {
    const IRef<TClientSvcMajGraphique> LClient = ClientServi({u"--installee"_s, Ailleurs});
    const IRef<IClientSvcMajSecondaire> Secondaire = Interroger<IClientSvcMajSecondaire>(LClient->CommeInterface());
    ASSERT_TRUE(Secondaire);
    EXPECT_THROW(Secondaire->InstallerVersionCompatible(TypeVersion::Create({7})), Exception);
    ClientBas->Arreter();
  }
  const IRef<TClientSvcMajGraphique> LClient = ClientServi({u"--installee"_s, Programme});
  EXPECT_TRUE(Interroger<IClientSvcMajSecondaire>(LClient->CommeInterface())
                  ->InstallerVersionCompatible(TypeVersion::Create({7})));
  EXPECT_TRUE(Servir([&] { return QFileInfo::exists(Marque); }));
  EXPECT_TRUE(Messages.Journal.last().startsWith(u"Cette version ne vous permet pas de vous connecter.\r\n"
                                                 u"La version compatible étant déjà installée"_s));
}
