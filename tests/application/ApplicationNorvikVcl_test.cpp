#include "application/ApplicationNorvikVcl.h"

#include "ApplicationQtTest.h"
#include "ServiceEssai.h"
#include "application/BoucleApplication.h"
#include "application/ListePersistanceParametresApplicatif.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "plateforme/FormatSettings.h"

#include "support/Environnement.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>

namespace {

using enum TypeDeclenchementServiceNorvik;
using enum TypePrioriteServiceNorvik;

// The main window's creation and release run the test's actions; the boxes go to the journal.
class TApplicationVclEssai final : public TApplicationNorvikVcl {
  NORVIK_CLASSE(TApplicationVclEssai, TApplicationNorvikVcl);

  explicit TApplicationVclEssai(QStringList& AJournal) : TApplicationNorvikVcl(nullptr, nullptr), FJournal(AJournal) {}

  std::function<void()> FSurCreerFenetre, FSurLibererFenetre;

protected:
  void CreerFenetrePrincipale() override {
    FJournal << u"CreerFenetrePrincipale"_s;
    if (FSurCreerFenetre) FSurCreerFenetre();
  }
  void LibererFenetrePrincipale() override {
    FJournal << u"LibererFenetrePrincipale"_s;
    if (FSurLibererFenetre) FSurLibererFenetre();
  }
  void AfficherErreur(const String& AMessage) override { FJournal << u"erreur : "_s + AMessage; }
  void AfficherInformation(const String& AMessage) override { FJournal << u"information : "_s + AMessage; }

private:
  QStringList& FJournal;
};

class ApplicationNorvikVcl : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationQtTest();
    FApplication = new TApplicationVclEssai(FJournal);
  }
  void TearDown() override {
    FApplication->Free();
    FormatSettings = TFormatSettings::Francais();
  }
  TServiceEssai* Service(const QString& ANom, TypeDeclenchementServiceNorvik ADeclenchement) {
    TServiceEssai* const LService = Creer<TServiceEssai>(&FJournal, ANom);
    FServices.emplace_back(LService);
    TServicesApplication::Ajouter(LService, ADeclenchement, psiIndifferent, true);
    return LService;
  }
  // The state of the stop sequence, as LibererFenetrePrincipale sees it.
  static QString EtatArret() {
    return u"arrêt boucle %1, boucle disponible %2, arrêt idle %3"_s
        .arg(TServicesApplication::GetArretEnCours(dsiBouclePrincApp))
        .arg(TServicesApplication::GetBouclePrincipaleDisponible())
        .arg(TServicesApplication::GetArretEnCours(dsiIdle));
  }

  QStringList FJournal;
  std::vector<IRef<IServiceNorvik>> FServices;
  TApplicationVclEssai* FApplication = nullptr;
};

// The loop runs between the main window's creation and release: the registered wait runs the idle
// services, the main-loop services get one last pass after the loop, and the services are stopped around
// the release of the window, the idle ones last.
TEST_F(ApplicationNorvikVcl, DeroulementEtSequenceDArret) {
  FApplication->FSurCreerFenetre = [&] {
    EXPECT_TRUE(TServicesApplication::GetBouclePrincipaleDisponible());
    Service(u"idle"_s, dsiIdle);
    TServiceEssai* const Boucle = Service(u"boucle"_s, dsiBouclePrincApp);
    Boucle->FAction = [&] { FApplication->Boucle()->Terminer(); };
    AttendreDelai(TSingletonDictionnaireExtensions::Get<IAttente>().Get(), 30, 10);
    EXPECT_TRUE(FJournal.contains(u"idle"_s));
    FJournal.clear();
  };
  FApplication->FSurLibererFenetre = [&] { FJournal << EtatArret(); };
  FApplication->Execute();
  ASSERT_GE(FJournal.size(), 4);
  EXPECT_EQ(FJournal.mid(FJournal.size() - 4), QStringList({u"boucle"_s, u"boucle"_s, u"LibererFenetrePrincipale"_s,
                                                            u"arrêt boucle 1, boucle disponible 0, arrêt idle 0"_s}));
  EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
  EXPECT_FALSE(TSingletonDictionnaireExtensions::Get<IAttente>(true));
  EXPECT_EQ(FApplication->Boucle(), nullptr);
}

// A failed main window ends the application without the loop: EAbort silently, any other failure shown
// as an information when it has a message. The stop sequence runs all the same.
TEST_F(ApplicationNorvikVcl, EchecDeLaFenetrePrincipale) {
  struct Cas {
    std::function<void()> Lever;
    QStringList Attendu;
  };
  const QString LEtat = u"arrêt boucle 1, boucle disponible 0, arrêt idle 0"_s;
  for (const Cas& C : {
           Cas{[] { throw EAbort(u"abandon"_s); }, {u"CreerFenetrePrincipale"_s, u"LibererFenetrePrincipale"_s, LEtat}},
           Cas{[] { throw EConvertError(u"Fenêtre introuvable"_s); },
               {u"CreerFenetrePrincipale"_s, u"information : Fenêtre introuvable"_s, u"LibererFenetrePrincipale"_s,
                LEtat}},
           Cas{[] { throw Exception(u""_s); }, {u"CreerFenetrePrincipale"_s, u"LibererFenetrePrincipale"_s, LEtat}},
       }) {
    FApplication->Free();
    FJournal.clear();
    FApplication = new TApplicationVclEssai(FJournal);
    FApplication->FSurCreerFenetre = [&] {
      Service(u"boucle"_s, dsiBouclePrincApp);
      C.Lever();
    };
    FApplication->FSurLibererFenetre = [&] { FJournal << EtatArret(); };
    FApplication->Execute();
    EXPECT_EQ(FJournal, C.Attendu);
    EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
  }
}

// A settings file found damaged when it was read is set aside and starts afresh: once the main window is
// there, the user is told which file, and where its copy is; a sound file says nothing.
TEST_F(ApplicationNorvikVcl, ParametresEndommagesSignalesAuDemarrage) {
  const QTemporaryDir Dossier;
  const QString Endommage = Dossier.filePath(u"console.xcfg"_s);
  {
    QFile Fichier(Endommage);
    ASSERT_TRUE(Fichier.open(QIODevice::WriteOnly));
    Fichier.write("<ROOT><Serveurs>");
  }
  FApplication->FSurCreerFenetre = [&] {
    const IRef<IListePersistanceParametresApplicatif> Fichiers =
        TSingletonDictionnaireExtensions::Get<IListePersistanceParametresApplicatif>();
    Fichiers->Ajouter(IRef<IPersistanceParametresApplicatif>(
        Creer<TPersistanceParametresApplicatif>(Endommage, u"1"_s, TypeNiveauDossierSpecial::NDS_Application)));
    Fichiers->Ajouter(IRef<IPersistanceParametresApplicatif>(Creer<TPersistanceParametresApplicatif>(
        Dossier.filePath(u"config.xcfg"_s), u"1"_s, TypeNiveauDossierSpecial::NDS_AppliVersionnee)));
    Service(u"boucle"_s, dsiBouclePrincApp)->FAction = [&] { FApplication->Boucle()->Terminer(); };
  };
  FApplication->Execute();
  const QString Copie = Dossier.filePath(u"console.corrompu.xcfg"_s);
  EXPECT_TRUE(QFileInfo::exists(Copie));
  EXPECT_EQ(FJournal.filter(u"information"_s),
            QStringList{u"information : Le fichier de paramètres « "_s + Endommage +
                        u" » était endommagé : ses paramètres ont repris leurs valeurs par défaut. Une copie en a "
                        u"été gardée sous « "_s +
                        Copie + u" »."_s});
}

// A failing release of the main window still stops the idle services, and its message is shown as an error.
TEST_F(ApplicationNorvikVcl, EchecDeLaLiberationDeLaFenetre) {
  FApplication->FSurCreerFenetre = [] { throw EAbort(u""_s); };
  FApplication->FSurLibererFenetre = [] { throw Exception(u"Libération impossible"_s); };
  FApplication->Execute();
  EXPECT_EQ(FJournal, QStringList({u"CreerFenetrePrincipale"_s, u"LibererFenetrePrincipale"_s,
                                   u"erreur : Libération impossible"_s}));
  EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
}

// At initialisation, then at each change of the system's locale: four-digit year, two-digit month and day,
// in the order and with the separator of the user's locale for dates (year-month-day, day-month-year,
// month-day-year for any other order); with no locale chosen, the French day-month-year.
TEST_F(ApplicationNorvikVcl, FormatDateCourtSelonLaLocale) {
  const TVariableEnvironnement Tout("LC_ALL", "de_DE.UTF-8");
  const TVariableEnvironnement Dates("LC_TIME", "");
  const TVariableEnvironnement Langue("LANG", "");
  FormatSettings.ShortDateFormat = u"d/M/yy"_s;
  FApplication->FSurCreerFenetre = [&] {
    EXPECT_EQ(FormatSettings.ShortDateFormat, u"dd.mm.yyyy"_s);
    struct Cas {
      const char* Tout;
      const char* Dates;
      const char* Langue;
      const char16_t* Attendu;
    };
    for (const Cas& C : {Cas{"sv_SE.UTF-8", "", "", u"yyyy-mm-dd"}, Cas{"en_US.UTF-8", "", "", u"mm/dd/yyyy"},
                         Cas{"", "nl_NL.UTF-8", "en_US.UTF-8", u"dd-mm-yyyy"}, Cas{"", "", "en_US", u"mm/dd/yyyy"},
                         Cas{"C", "sv_SE.UTF-8", "", u"dd/mm/yyyy"}, Cas{"", "POSIX", "", u"dd/mm/yyyy"},
                         Cas{"C.UTF-8", "", "", u"dd/mm/yyyy"}, Cas{"", "", "", u"dd/mm/yyyy"}}) {
      qputenv("LC_ALL", C.Tout);
      qputenv("LC_TIME", C.Dates);
      qputenv("LANG", C.Langue);
      QEvent Changement(QEvent::LocaleChange);
      QCoreApplication::sendEvent(QCoreApplication::instance(), &Changement);
      EXPECT_EQ(FormatSettings.ShortDateFormat, QString::fromUtf16(C.Attendu)) << C.Tout << C.Dates << C.Langue;
    }
    throw EAbort(u""_s);
  };
  FApplication->Execute();
  // Once finalised, the application no longer listens.
  qputenv("LC_ALL", "sv_SE.UTF-8");
  QEvent Changement(QEvent::LocaleChange);
  QCoreApplication::sendEvent(QCoreApplication::instance(), &Changement);
  EXPECT_EQ(FormatSettings.ShortDateFormat, u"dd/mm/yyyy"_s);
}

}  // namespace
