// The console's language, as the program loads it when it starts: the module that the ".lng" file beside the
// executable names, in the language of the command line. The Configuration menu then speaks it and offers the
// choice of the language, whose window writes the user's choice; without a module the console does not start.

#include "TraductionsConsole.h"

#include "application/ChangementDeLangue.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminRelaisKiv.h"
#include "console/apropos/FicheChoixLangue.h"
#include "console/fenetres/FormePrincipaleAdminServeur.h"
#include "controles/controles/ZvStdCtrls.h"
#include "controles/controles/editions/ZvComboBox.h"
#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "noyau/zip/ZipFile.h"
#include "securite/certificats/MagasinCertificats.h"
#include "plateforme/Flux.h"
#include "plateforme/InitialisationApplication.h"
#include "plateforme/Processus.h"
#include "plateforme/Registre.h"
#include "support/ApplicationWidgets.h"
#include "support/ChaineEssai.h"
#include "support/Environnement.h"
#include "support/MenusEssai.h"
#include "support/ConsoleJusquaEssai.h"
#include "support/MessagesEssai.h"
#include "support/PairsEssai.h"
#include "support/TubesMachineEssai.h"
#include "vcl/formes/Application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <array>
#include <memory>
#include <string_view>

#include <unistd.h>

namespace {

// Only a hang reaches it, even on a busy machine.
// The executable whose ".lng" file the start-up reads: a path of the test's environment.
String GExecutableLanguesEssai;

using TConsoleLanguesEssai = TConsoleJusquaEssai<TApplicationAdminRelaisKiv>;

// The folders that the process's inotify descriptors watch ("ino:… sdev:…", sorted): a thread that watches one
// holds its descriptor until it ends.
QStringList SurveillancesInotify() {
  QStringList Surveillances;
  for (const QString& Numero : QDir(u"/proc/self/fd"_s).entryList(QDir::System | QDir::NoDotAndDotDot)) {
    std::array<char, 64> Cible{};
    const ssize_t Taille =
        ::readlink(QFile::encodeName(u"/proc/self/fd/"_s + Numero).constData(), Cible.data(), Cible.size() - 1);
    if (Taille <= 0 || std::string_view(Cible.data(), std::size_t(Taille)) != "anon_inode:inotify") continue;
    QFile Informations(u"/proc/self/fdinfo/"_s + Numero);
    if (!Informations.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& Ligne : Informations.readAll().split('\n')) {
      const QList<QByteArray> Champs = Ligne.split(' ');
      if (Champs.size() >= 4 && Champs[0] == "inotify")
        Surveillances.append(QString::fromLatin1(Champs[2] + ' ' + Champs[3]));
    }
  }
  Surveillances.sort();
  return Surveillances;
}

// Acts on the language window once it shows, from its modal loop.
std::unique_ptr<QTimer> QuandChoixLangueVisible(std::function<void(TFicheChoixLangue&)> AActions) {
  auto Veille = std::make_unique<QTimer>();
  QTimer* const LVeille = Veille.get();
  QObject::connect(LVeille, &QTimer::timeout, [LVeille, AActions = std::move(AActions)] {
    for (QWidget* const Widget : QApplication::topLevelWidgets())
      if (auto* const Fiche = dynamic_cast<TFicheChoixLangue*>(Widget); Fiche && Fiche->isVisible()) {
        LVeille->stop();
        AActions(*Fiche);
        return;
      }
  });
  LVeille->start(10);
  return Veille;
}

// The user's languages in the environment, for the life of the object: ALangues first, nothing else.
class TLanguesUtilisateur {
public:
  explicit TLanguesUtilisateur(const QByteArray& ALangues)
      : FLanguage("LANGUAGE", ALangues), FLcAll("LC_ALL", {}), FLcMessages("LC_MESSAGES", {}), FLang("LANG", {}) {}

private:
  TVariableEnvironnement FLanguage, FLcAll, FLcMessages, FLang;
};

TMenuItem* ItemMenuLangues(TMenuItem* AMenu, const String& ALibelle) {
  for (Integer I = 0; I < AMenu->Count(); ++I)
    if (AMenu->Items(I)->GetVisible() && AMenu->Items(I)->GetCaption() == ALibelle) return AMenu->Items(I);
  return nullptr;
}

class LanguesConsole : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    ASSERT_TRUE(DonneesConsoleDansLEnvironnement(Environnement));
    ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"programme"_s)));
    GExecutableLanguesEssai = Environnement.Chemin(u"programme/admin_relais"_s);
  }
  void TearDown() override {
    LibererTraductionsProcessus();
    DefinirLanguesPrefereesProcessus({});
    TLigneDeCommande::DefinirParametresSysteme(std::nullopt);
    SetCodeSortieProcessus(0);
  }

  // The language module beside the executable, with a text table per language, and its ".lng" file, whose
  // default language is the first.
  void InstallerModule(const std::vector<std::pair<Word, QByteArray>>& AChaines) {
    EcrireModule(Environnement.Chemin(u"programme/langues.zip"_s), AChaines);
    QStringList Langues;
    for (const auto& LChaines : AChaines)
      Langues << String::number(LChaines.first);
    QFile Lng(Environnement.Chemin(u"programme/admin_relais.lng"_s));
    ASSERT_TRUE(Lng.open(QIODevice::WriteOnly));
    Lng.write(u"[Module_1]\nFichier=langues.zip\nLangues=%1\nLangueParDefaut=%2\n"_s.arg(Langues.join(u','))
                  .arg(Langues.front())
                  .toUtf8());
  }

  static void EcrireModule(const String& AChemin, const std::vector<std::pair<Word, QByteArray>>& AChaines) {
    TZipFile Archive;
    Archive.Open(AChemin, TZipMode::zmWrite);
    Archive.Add(QByteArray("NORVIK_VERSION=1"), u"VERSION"_s, TZipCompression::zcStored);
    for (const auto& [Langue, Chaines] : AChaines)
      Archive.Add(Chaines, u"CHAINES/%1"_s.arg(Langue));
    Archive.Close();
  }

  // Runs the console as the program does, its translations loaded as it initialises.
  bool Executer(const QStringList& AParametres, std::function<bool(TFormePrincipaleAdminServeur&)> AEtape) {
    TLigneDeCommande::DefinirParametresSysteme(QStringList{u"admin_relais"_s} + AParametres);
    auto* const Console = new TConsoleLanguesEssai(std::move(AEtape));
    ChainerInitialisationApplication([] { ChargerTraductionsConsole(GExecutableLanguesEssai); });
    Console->Execute();
    const bool Atteint = Console->Atteint;
    FenetreCreee = Console->FenetreCreee;
    Console->Free();
    return Atteint;
  }

  TEnvironnementPrive Environnement;
  TJournalMessages Messages;
  bool FenetreCreee = false;
};

}  // namespace

// Started in English, the console's menu is in English and offers both languages of the module; the user picks
// French, which is written for the next start.
TEST_F(LanguesConsole, LeModuleDeDemarrageEtLeChoixDeLaLangue) {
  InstallerModule({{1036, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_Langues\">Langues ...</chaine>"},
                   {1033, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_Langues\">Languages ...</chaine>"
                          "<chaine numero=\"2\" cle=\"MenuConfiguration_RS_APropos\">About ...</chaine>"}});
  String Menu;
  QStringList Proposees;
  Integer Active = -1;
  EXPECT_TRUE(Executer({u"-Locale"_s, u"1033"_s}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    TMenuItem* const Item = ItemMenuLangues(AFenetre.GetMenuConfiguration(), u"Languages ..."_s);
    if (!AFenetre.isVisible() || !Item) return false;
    Menu = TexteMenu(AFenetre.GetMenuConfiguration());
    const std::unique_ptr<QTimer> Veille = QuandChoixLangueVisible([&](TFicheChoixLangue& AFiche) {
      Proposees = AFiche.GetLangues()->GetItems();
      Active = AFiche.GetLangues()->GetItemIndex();
      AFiche.GetLangues()->SetItemIndex(Integer(Proposees.indexOf(u"Français"_s)));
      AFiche.GetLangues()->OnChange(AFiche.GetLangues());
      AFiche.GetBoutonValider()->Click();
    });
    Item->Click();
    return true;
  }));
  EXPECT_TRUE(Menu.contains(u"About ..."_s)) << Menu.toStdString();
  EXPECT_EQ(Proposees, (QStringList{u"English"_s, u"Français"_s}));
  EXPECT_EQ(Active, 0);
  Word Choisie = 0;
  ASSERT_TRUE(LireLangueRegistre(false, QCoreApplication::applicationFilePath(), Choisie));
  EXPECT_EQ(Choisie, 1036);
  EXPECT_EQ(Messages.Journal.size(), 1);
}

// The French module that the program ships, of the development language alone, offers no choice.
TEST_F(LanguesConsole, UneSeuleLangueSansChoix) {
  InstallerModule({{12, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_APropos\">A propos ...</chaine>"}});
  String Menu;
  EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    Menu = TexteMenu(AFenetre.GetMenuConfiguration());
    return AFenetre.isVisible() && Menu.contains(u"A propos ..."_s);
  }));
  EXPECT_FALSE(Menu.contains(u"Langues ..."_s)) << Menu.toStdString();
}

// The languages installed on the machine that the module speaks join those of its ".lng" file: with English of
// the United Kingdom installed (a locale the test generates), the choice tells the two Englishes apart by their
// country. The user's own languages (English of the United States) add nothing there.
TEST_F(LanguesConsole, LesLanguesInstalleesSontProposees) {
  ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"locales"_s)));
  QProcess Generation;
  Generation.start(u"localedef"_s,
                   {u"-i"_s, u"en_GB"_s, u"-f"_s, u"UTF-8"_s, Environnement.Chemin(u"locales/en_GB.UTF-8"_s)});
  // A bound that only catches a hang: the generation takes seconds.
  if (!Generation.waitForFinished(300000) ||
      !QFileInfo::exists(Environnement.Chemin(u"locales/en_GB.UTF-8/LC_MESSAGES"_s)))
    GTEST_SKIP() << "localedef ne peut pas produire en_GB.UTF-8 ici";
  const TLanguesUtilisateur Utilisateur("en_US");
  InstallerModule({{1036, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_Langues\">Langues ...</chaine>"},
                   {9, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_Langues\">Languages ...</chaine>"}});
  const auto Proposees = [this] {
    QStringList Resultat;
    EXPECT_TRUE(Executer({u"-Locale"_s, u"1036"_s}, [&](TFormePrincipaleAdminServeur& AFenetre) {
      TMenuItem* const Item = ItemMenuLangues(AFenetre.GetMenuConfiguration(), u"Langues ..."_s);
      if (!AFenetre.isVisible() || !Item) return false;
      const std::unique_ptr<QTimer> Veille = QuandChoixLangueVisible([&](TFicheChoixLangue& AFiche) {
        Resultat = AFiche.GetLangues()->GetItems();
        AFiche.Close();
      });
      Item->Click();
      return true;
    }));
    LibererTraductionsProcessus();
    return Resultat;
  };
  ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"aucune"_s)));
  for (const auto& [Dossier, Attendues] :
       {std::pair{u"aucune"_s, QStringList{u"English"_s, u"Français"_s}},
        std::pair{u"locales"_s, QStringList{u"English"_s, u"English (United Kingdom)"_s, u"Français"_s}}}) {
    const TVariableEnvironnement Locales("LOCPATH", QFile::encodeName(Environnement.Chemin(Dossier)));
    EXPECT_EQ(Proposees(), Attendues) << Dossier.toStdString();
  }
}

// Started in a language that the module lacks, the console speaks the next of the user's languages (English of
// the United States, from the environment), not the module's default language.
TEST_F(LanguesConsole, LesLanguesDeLUtilisateurSuiventCelleDeDemarrage) {
  const TLanguesUtilisateur Utilisateur("en_US");
  InstallerModule({{1036, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_APropos\">A propos ...</chaine>"},
                   {1033, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_APropos\">About ...</chaine>"}});
  String Menu;
  EXPECT_TRUE(Executer({u"-Locale"_s, u"1031"_s}, [&](TFormePrincipaleAdminServeur& AFenetre) {
    Menu = TexteMenu(AFenetre.GetMenuConfiguration());
    return AFenetre.isVisible() && !Menu.isEmpty();
  }));
  EXPECT_TRUE(Menu.contains(u"About ..."_s)) << Menu.toStdString();
}

TEST_F(LanguesConsole, SansModuleLaConsoleNeDemarrePas) {
  EXPECT_FALSE(Executer({}, [](TFormePrincipaleAdminServeur&) { return true; }));
  EXPECT_FALSE(FenetreCreee);
  EXPECT_EQ(Messages.Journal,
            QStringList{u"Installation incorrecte : impossible de charger le module de ressources. | "_s});
  EXPECT_EQ(GetCodeSortieProcessus(), CodeSortieEchecInitialisation);
}

// Once the console has its HTTP sessions, before its window, the module is refreshed from the web folder of
// the ".lng" file: a module there that differs from the file replaces it and speaks at once; a digest that
// does not match it, or a folder out of reach, leaves the file and its texts, and the console starts. On a
// first install, with no module beside the program yet, the start-up fetches it from there.
TEST_F(LanguesConsole, LeModuleRafraichiDepuisLeDossierWeb) {
  const PContexteCertificat Racine = CreerCertificatSigne(OptionsAutorite("Racine essai langues console"));
  OuvrirMagasinSysteme(u"ROOT"_s, true)->Ajouter(*CreerCertificat(Racine), {});
  EcrirePem(CreerCertificatSigne(OptionsServeur(), Racine.get()), Environnement.Chemin(u"serveur.pem"_s),
            Environnement.Chemin(u"cle.pem"_s));
  const TServeurHttpEssai Serveur(Environnement.Chemin(u"serveur.pem"_s), Environnement.Chemin(u"cle.pem"_s));
  ASSERT_TRUE(QDir().mkpath(Environnement.Chemin(u"web"_s)));
  const String Publie = Environnement.Chemin(u"web/langues.zip"_s);
  EcrireModule(Publie, {{12, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_APropos\">A propos (neuf)</chaine>"}});
  QFile LecturePublie(Publie);
  ASSERT_TRUE(LecturePublie.open(QIODevice::ReadOnly));
  const QByteArray OctetsPublies = LecturePublie.readAll();
  const QByteArray EmpreintePubliee = QCryptographicHash::hash(OctetsPublies, QCryptographicHash::Md5).toHex();
  const String Dossier = u"/fichiers"_s + Environnement.Chemin(u"web/"_s);
  const struct {
    const char* Cas;
    String Adresse;
    QByteArray Empreinte;
    bool Remplace;
    bool PremiereInstallation;
  } Cas[] = {
      {"module neuf", u"https://localhost:%1"_s.arg(Serveur.Port()) + Dossier, EmpreintePubliee, true, false},
      {"empreinte fausse", u"https://localhost:%1"_s.arg(Serveur.Port()) + Dossier, QByteArray(32, '0'), false, false},
      {"dossier injoignable", u"https://127.0.0.1:1"_s + Dossier, EmpreintePubliee, false, false},
      {"premiere installation", u"https://localhost:%1"_s.arg(Serveur.Port()) + Dossier, EmpreintePubliee, true, true},
  };
  for (const auto& LCas : Cas) {
    SCOPED_TRACE(LCas.Cas);
    InstallerModule({{12, "<chaine numero=\"1\" cle=\"MenuConfiguration_RS_APropos\">A propos (ancien)</chaine>"}});
    QFile Lng(Environnement.Chemin(u"programme/admin_relais.lng"_s));
    ASSERT_TRUE(Lng.open(QIODevice::Append));
    Lng.write((u"[Configuration]\nCheminMiseAJour="_s + LCas.Adresse + u'\n').toUtf8());
    Lng.close();
    QFile Md5(Publie + u".md5"_s);
    ASSERT_TRUE(Md5.open(QIODevice::WriteOnly));
    Md5.write(LCas.Empreinte);
    Md5.close();
    QFile Module(Environnement.Chemin(u"programme/langues.zip"_s));
    if (LCas.PremiereInstallation) {
      ASSERT_TRUE(Module.remove());
    }
    QByteArray Avant;
    if (Module.open(QIODevice::ReadOnly)) Avant = Module.readAll();
    Module.close();
    const QStringList SurveillancesAvant = SurveillancesInotify();
    String Menu;
    EXPECT_TRUE(Executer({}, [&](TFormePrincipaleAdminServeur& AFenetre) {
      Menu = TexteMenu(AFenetre.GetMenuConfiguration());
      return AFenetre.isVisible() && Menu.contains(u"A propos ("_s);
    }));
    EXPECT_TRUE(Menu.contains(LCas.Remplace ? u"A propos (neuf)"_s : u"A propos (ancien)"_s)) << Menu.toStdString();
    ASSERT_TRUE(Module.open(QIODevice::ReadOnly));
    EXPECT_EQ(Module.readAll(), LCas.Remplace ? OctetsPublies : Avant);
    Module.close();
    EXPECT_TRUE(Messages.Journal.isEmpty()) << Messages.Journal.join(u'\n').toStdString();
    // The sessions of the fetch, and the thread that watches their settings folder, end with the start-up.
    EXPECT_EQ(SurveillancesInotify(), SurveillancesAvant);
    LibererTraductionsProcessus();
  }
}
