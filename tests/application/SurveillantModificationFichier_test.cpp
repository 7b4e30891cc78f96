#include "application/SurveillantModificationFichier.h"

#include "ApplicationQtTest.h"
#include "application/BoucleApplication.h"
#include "noyau/dates/HorlogeApplication.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>

namespace {

using enum TypeDeclenchementServiceNorvik;

Int64 GMaintenant = 0;
Int64 HorlogeEssai() { return GMaintenant; }

class TTraitementEssai final : public TImplemente<TObjetInterfacable, ITraitementSurModificationFichier> {
  NORVIK_CLASSE(TTraitementEssai, TObjetInterfacable);

  TTraitementEssai() : TImplemente(true) {}
  void SurModificationFichier(const String& ANomFichier) override { Modifications.append(ANomFichier); }
  void SurErreurSurveillance(const String&, const Exception& AException) override {
    Erreurs.append(AException.Message());
  }

  QStringList Modifications;
  QStringList Erreurs;
};

class SurveillantModificationFichier : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtTest(); }
  void TearDown() override {
    THorlogeApplication::Definir(nullptr);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  // Runs the main thread's loop until AFin holds or 20 s have passed.
  void AttendreQue(TBoucleApplication& AApplication, const std::function<bool()>& AFin) {
    const auto LLimite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    AApplication.Attendre([&](bool, bool) { return AFin() || std::chrono::steady_clock::now() > LLimite; }, 100);
  }
  static void EcrireParUnAutreProcessus(const QString& AScript) {
    QProcess LProcessus;
    LProcessus.start(u"/bin/sh"_s, {u"-c"_s, AScript});
    ASSERT_TRUE(LProcessus.waitForFinished(30000));
    ASSERT_EQ(LProcessus.exitCode(), 0);
  }
};

// The folder does not exist yet: the watch waits for it; another process then creates it and writes the
// file; later a write to another file of the folder is not reported, a rewrite of the file is.
TEST_F(SurveillantModificationFichier, ModificationParUnAutreProcessusDansUnDossierAVenir) {
  QTemporaryDir LTemp;
  const QString LDossier = LTemp.path() + u"/a/b"_s;
  const QString LFichier = LDossier + u"/config.xcfg"_s;
  TBoucleApplication LApplication;
  TTraitementEssai* const LTraitement = Creer<TTraitementEssai>();
  const IRef<ITraitementSurModificationFichier> LReference = LTraitement;
  TSurveillantModificationFichier* const LSurveillant =
      Creer<TSurveillantModificationFichier>(LFichier, LTraitement, FILE_NOTIFY_CHANGE_LAST_WRITE);
  const IRef<IServiceNorvik> LService = LSurveillant;
  TServicesApplication::Ajouter(LService.Get(), dsiIdle, TypePrioriteServiceNorvik::psiIndifferent, true);

  EcrireParUnAutreProcessus(u"mkdir -p '%1' && echo un > '%2'"_s.arg(LDossier, LFichier));
  AttendreQue(LApplication, [&] { return !LTraitement->Modifications.isEmpty(); });
  ASSERT_EQ(LTraitement->Modifications, QStringList({LFichier}));

  EcrireParUnAutreProcessus(u"echo autre > '%1/autre.txt'"_s.arg(LDossier));
  EcrireParUnAutreProcessus(u"sleep 0.05; echo deux > '%1'"_s.arg(LFichier));
  AttendreQue(LApplication, [&] { return LTraitement->Modifications.size() >= 2; });
  EXPECT_EQ(LTraitement->Modifications.size(), 2);
  EXPECT_TRUE(LTraitement->Erreurs.isEmpty());
  TServicesApplication::Enlever(LService.Get());
}

// A watch that cannot start (an ancestor is a plain file): the handler is told once, and a new thread is
// tried 60000 ms later, then again after each further failure; detached, nothing is reported.
TEST_F(SurveillantModificationFichier, EchecPuisRelanceApresSoixanteSecondes) {
  QTemporaryDir LTemp;
  QFile LBloquant(LTemp.path() + u"/fichier"_s);
  ASSERT_TRUE(LBloquant.open(QIODevice::WriteOnly));
  LBloquant.close();
  GMaintenant = 5000000;
  THorlogeApplication::Definir(&HorlogeEssai);
  TBoucleApplication LApplication;
  TTraitementEssai* const LTraitement = Creer<TTraitementEssai>();
  const IRef<ITraitementSurModificationFichier> LReference = LTraitement;
  TSurveillantModificationFichier* const LSurveillant = Creer<TSurveillantModificationFichier>(
      LTemp.path() + u"/fichier/sous/x.txt"_s, LTraitement, FILE_NOTIFY_CHANGE_LAST_WRITE);
  const IRef<IServiceNorvik> LService = LSurveillant;
  TServicesApplication::Ajouter(LService.Get(), dsiIdle, TypePrioriteServiceNorvik::psiIndifferent, true);
  AttendreQue(LApplication, [&] { return !LTraitement->Erreurs.isEmpty(); });
  ASSERT_EQ(LTraitement->Erreurs.size(), 1);
  EXPECT_TRUE(LTraitement->Erreurs[0].contains(u"inotify_add_watch"_s)) << LTraitement->Erreurs[0].toStdString();
  // (clock offset, failures reported by then): nothing new before the 60 s are over.
  for (const auto& [LDecalage, LAttendu] : {std::pair<Int64, qsizetype>{59999, 1}, {60000, 2}}) {
    GMaintenant = 5000000 + LDecalage;
    TServicesApplication::Invoquer(dsiIdle);
    AttendreQue(LApplication, [&] { return LTraitement->Erreurs.size() >= LAttendu; });
    EXPECT_EQ(LTraitement->Erreurs.size(), LAttendu) << LDecalage;
  }
  LSurveillant->DetacherTraitement();
  GMaintenant += 2 * DelaiRelanceSurveillanceMs;
  for (int I = 0; I < 3; ++I)
    TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(LTraitement->Erreurs.size(), 2);
  TServicesApplication::Enlever(LService.Get());
}

}  // namespace
