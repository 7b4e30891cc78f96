// What the console tells the administrator beside its pages, run whole, offscreen: the messages a relay sends
// to its consoles, a machine's list of local servers that does not read, a settings file found damaged. The
// boxes go to the message journal.

#include "ServicesAdministrationRelaisEssai.h"

#include "application/ImplDossierSpecial.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "application/PersistanceParametresApplicatif.h"
#include "noyau/fichiers/FichierCorrompu.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/Format.h"
#include "serveurs/ensemble/GestionServeursAdministres.h"
#include "serveurs/locaux/PersistanceInfosServeursAdministres.h"
#include "support/ConsoleLogueeEssai.h"
#include "support/MessagesEssai.h"
#include "support/RelaisEssai.h"

#include <QDir>
#include <QFile>

namespace {

// The logged-in console that knows the stand-in's administration interfaces too.
class TConsoleAvertissementsEssai final : public TConsoleLogueeEssai {
  NORVIK_CLASSE(TConsoleAvertissementsEssai, TConsoleLogueeEssai);

  using TConsoleLogueeEssai::TConsoleLogueeEssai;

protected:
  void Initialiser() override {
    TConsoleLogueeEssai::Initialiser();
    DeclarerServicesAdministrationRelaisEssai();
  }
};

class AvertissementsConsoleRelais : public ConsoleLogueeEssai {
protected:
  bool Executer(std::function<bool(TFormePrincipaleAdminServeur&)> AAttendu) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s});
    auto* const Console = new TConsoleAvertissementsEssai(std::move(AAttendu));
    Console->Execute();
    const bool Atteint = Console->Atteint;
    FenetreCreee = Console->FenetreCreee;
    Console->Free();
    return Atteint;
  }

  static IRef<IInformationApplication> InformationConsole() {
    return IRef<IInformationApplication>(Creer<TInformationApplicationCommuneNorvik>(
        TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, false, TypePaysDistribution::FRANCE));
  }
  // The folders the console finds in this environment.
  static IRef<IDossierSpecial> DossiersConsole() {
    return IRef<IDossierSpecial>(Creer<TDossierSpecial>(InformationConsole(), nullptr, nullptr));
  }

  static bool Ecrire(const String& AFichier, const QByteArray& AOctets) {
    QDir().mkpath(AFichier.left(AFichier.lastIndexOf(u'/')));
    QFile Fichier(AFichier);
    return Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate) && Fichier.write(AOctets) == AOctets.size();
  }

  QString Journal() const { return Messages.Journal.join(u'\n'); }

  TJournalMessages Messages;
  bool FenetreCreee = false;
};

}  // namespace

// Three messages a relay sends together while its pages are shown come each in its box, oldest first, with
// their titles. The relay serves its notifications' test service with a state file.
TEST_F(AvertissementsConsoleRelais, MessagesDuServeurAffichesDansLOrdre) {
  const String Etat = Environnement.Chemin(u"etat.json"_s);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ETAT_RELAIS_ESSAI), Etat));
  TRelaisEssai Relais(u"\\\\.\\pipe\\Norvik\\KIV\\RelaisMessages"_s,
                      {u"-Serveur"_s, u"{0C1D2E3F-4A5B-6C7D-8E9F-A0B1C2D3E4F5}"_s, u"--liste-consoles"_s,
                       u"--comptes"_s, FichierComptes, u"--etat"_s, Etat});
  const QStringList Attendus{u"Sauvegarde terminée | Relais"_s, u"<b>Base</b> réindexée | Base"_s,
                             u"Redémarrage à 22 h | Relais"_s};
  bool Envoyes = false;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    TEntiteAdministrable* const Choisi = AFenetre.GetEntiteCourante();
    if (!Choisi || !Choisi->EstAccessible() || Choisi->EstVerrouille()) return false;
    if (!Envoyes) {
      // Set first: the calls wait in a nested loop, where this step runs again.
      Envoyes = true;
      const auto Notifications =
          dynamic_cast<TGestionServeurAdministre&>(*Choisi).GetService<IServiceEssaiNotificationsAdministration>();
      Notifications->EnvoyerMessage(u"Sauvegarde terminée"_s, u"Relais"_s, false);
      Notifications->EnvoyerMessage(u"<b>Base</b> réindexée"_s, u"Base"_s, true);
      Notifications->EnvoyerMessage(u"Redémarrage à 22 h"_s, u"Relais"_s, false);
    }
    return Messages.Journal.size() >= Attendus.size();
  })) << Journal().toStdString();
  EXPECT_EQ(Messages.Journal, Attendus);
}

// A list of the machine's local servers whose version number is not an integer: the administrator is told
// which file, and the console goes on without those servers.
TEST_F(AvertissementsConsoleRelais, ListeLocaleIllisibleSignaleeSansArreterLaConsole) {
  const String Liste = TPersistanceInfosServeursAdministres::Create(DossiersConsole().Get(),
                                                                    InformationConsole()->GetCodeGenreApplication())
                           ->NomFichier();
  ASSERT_TRUE(Ecrire(Liste, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ROOT VERSION=\"1\"><SERVEURS><SERVEUR>"
                            "<NOMTUBENOMME>t</NOMTUBENOMME><IDENTIFIANTSERVICEWINDOWS>s</IDENTIFIANTSERVICEWINDOWS>"
                            "<CHEMINCOMPLETEXE>" RELAIS_ESSAI "</CHEMINCOMPLETEXE><TypeVersion><Numero>2026</Numero>"
                            "<Numero>v1</Numero></TypeVersion></SERVEUR></SERVEURS></ROOT>"));
  const String Attendu = u"Liste des serveurs locaux « "_s + Liste +
                         u" » : « v1 » n'est pas un numéro de version entier | "_s;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    return AFenetre.isVisible() && Messages.Journal.contains(Attendu);
  })) << Journal().toStdString();
  EXPECT_TRUE(FenetreCreee);
  EXPECT_EQ(GetCodeSortieProcessus(), 0);
}

// The console's settings file found damaged at start-up: it is set aside, the console starts with its
// defaults, and the administrator is told which file, and where its copy is.
TEST_F(AvertissementsConsoleRelais, ParametresEndommagesSignalesAuDemarrage) {
  // A first run names the file and finds nothing to tell.
  String Fichier;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur&) {
    const IRef<IPersistanceParametresApplicatif> Parametres =
        TSingletonDictionnaireExtensions::Get<IListePersistanceParametresApplicatif>()->GetPersistance(
            TypeNiveauDossierSpecial::NDS_Application);
    if (const auto* const Persistance = dynamic_cast<const TPersistanceParametresApplicatif*>(Parametres.Get()))
      Fichier = Persistance->NomFichier();
    return true;
  }));
  ASSERT_FALSE(Fichier.isEmpty());
  EXPECT_TRUE(Messages.Journal.isEmpty()) << Journal().toStdString();

  ASSERT_TRUE(Ecrire(Fichier, "<ROOT><LISTESERVEURSADMINADISTANCE>"));
  // The first run took the journal's handler away with its own.
  const TJournalMessages Deuxieme;
  const String Copie = NomCopieCorrompue(Fichier);
  const String Attendu = Format(PersistanceParametres_RS_MisDeCote_SS.Chaine(), {Fichier, Copie}) + u" | "_s;
  EXPECT_TRUE(Executer([&](TFormePrincipaleAdminServeur& AFenetre) {
    return AFenetre.isVisible() && Deuxieme.Journal.contains(Attendu);
  })) << Deuxieme.Journal.join(u'\n').toStdString();
  EXPECT_TRUE(QFile::exists(Copie));
}
