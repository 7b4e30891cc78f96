#include "application/ServiceNorvikGestionThreadSecondaire.h"

#include "ApplicationQtTest.h"
#include "application/BoucleApplication.h"
#include "support/GardeReveil.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <semaphore>
#include <thread>

namespace {

using enum TypeDeclenchementServiceNorvik;
using namespace std::chrono_literals;

// Runs the job; notes in the journal when its object goes.
class TThreadEssai final : public TThreadTraitementLongBloquant {
public:
  TThreadEssai(std::function<Integer()> ATraitement, QStringList* AJournal)
      : FTraitement(std::move(ATraitement)), FJournal(AJournal) {}
  ~TThreadEssai() override {
    WaitFor();
    FJournal->append(u"thread libéré"_s);
  }

  Integer Resultat = 0;
  std::thread::id Id;

protected:
  void Execute() override {
    Id = std::this_thread::get_id();
    Resultat = FTraitement();
  }

private:
  std::function<Integer()> FTraitement;
  QStringList* FJournal;
};

class TServiceCalcul final : public TServiceTraitementLongBloquantThreadSecondaire {
  NORVIK_CLASSE(TServiceCalcul, TServiceTraitementLongBloquantThreadSecondaire);

  TServiceCalcul(QStringList* AJournal, bool* ADetruit)
      : TServiceTraitementLongBloquantThreadSecondaire(true), FJournal(AJournal), FDetruit(ADetruit) {}
  ~TServiceCalcul() override {
    *FDetruit = true;
    if (SurArret) SurArret();
  }
  void SetActif(bool AActif) override {
    if (!AActif && SurArret) SurArret();
    TServiceTraitementLongBloquantThreadSecondaire::SetActif(AActif);
  }

  void Lancer(std::function<Integer()> ATraitement) {
    auto Thread = std::make_unique<TThreadEssai>(std::move(ATraitement), FJournal);
    Thread->Start();
    SetThread(std::move(Thread));
    InscrireServiceIdle();
  }

  bool RelancerErreur = false;
  // Told when a stop begins, before the base waits for the job.
  std::function<void()> SurArret;
  std::thread::id IdTraitement;
  std::thread::id IdSurFinThread;

protected:
  void SurFinThread(TThreadTraitementLongBloquant& AThread) override {
    const TThreadEssai& Thread = static_cast<TThreadEssai&>(AThread);
    IdTraitement = Thread.Id;
    IdSurFinThread = std::this_thread::get_id();
    if (const std::unique_ptr<Exception> LErreur = AThread.PrendreExceptionFatale()) {
      FJournal->append(u"erreur : "_s + LErreur->Message());
      if (RelancerErreur) LErreur->Relancer();
    } else {
      FJournal->append(u"résultat %1"_s.arg(Thread.Resultat));
    }
  }
  void ApresFinThread() override { FJournal->append(u"après"_s); }

private:
  QStringList* FJournal;
  bool* FDetruit;
};

class ServiceNorvikGestionThreadSecondaire : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtTest(); }
  void TearDown() override { TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce); }

  // Runs the main thread's loop, re-checked only every ARecheck (0: never), until AFin holds or 30 s have passed.
  static void AttendreQue(TBoucleApplication& AApplication, const std::function<bool()>& AFin, Int64 ARecheckMs = 100) {
    const auto LLimite = std::chrono::steady_clock::now() + 30s;
    AApplication.Attendre([&](bool, bool) { return AFin() || std::chrono::steady_clock::now() > LLimite; }, ARecheckMs);
  }

  QStringList FJournal;
  bool FDetruit = false;
};

// Nothing is taken while the job runs; once it ends, the thread wakes the main thread, whose idle run takes
// the result, frees the thread, then calls ApresFinThread, and takes the service off the idle services.
TEST_F(ServiceNorvikGestionThreadSecondaire, ResultatRemisAuRepos) {
  TBoucleApplication Application;
  std::latch LFinir(1);
  IRef<IServiceNorvik> LReference;
  {
    TServiceCalcul* const Service = Creer<TServiceCalcul>(&FJournal, &FDetruit);
    LReference = Service;
    Service->Lancer([&] {
      LFinir.wait();
      return 42;
    });
    EXPECT_TRUE(Service->EstActif());
    for (int I = 0; I < 3; ++I)
      TServicesApplication::Invoquer(dsiIdle);
    EXPECT_TRUE(FJournal.isEmpty());
    EXPECT_TRUE(Service->EstActif());

    LFinir.count_down();
    // Without a re-check, only the thread's wake-up makes the loop notice the end.
    TGardeReveil Garde(&TBoucleMessages::ReveillerThreadPrincipal);
    AttendreQue(
        Application, [&] { return FJournal.contains(u"après"_s); }, 0);
    EXPECT_FALSE(Garde.Lever()) << "le réveil du thread n'a pas fini l'attente";
    EXPECT_EQ(FJournal, QStringList({u"résultat 42"_s, u"thread libéré"_s, u"après"_s}));
    EXPECT_EQ(Service->IdSurFinThread, std::this_thread::get_id());
    EXPECT_NE(Service->IdTraitement, std::this_thread::get_id());
    EXPECT_FALSE(Service->EstActif());
    EXPECT_FALSE(TServicesApplication::Enlever(LReference.Get()));
  }
  LReference = nullptr;
  EXPECT_TRUE(FDetruit);
}

// The job's exception waits on the thread for SurFinThread; when SurFinThread raises it again, the thread
// is freed all the same, ApresFinThread is skipped, and the service is off the idle services.
TEST_F(ServiceNorvikGestionThreadSecondaire, ExceptionDuTraitement) {
  struct TCas {
    bool Relancer;
    QStringList Attendu;
  };
  const TCas LCas[] = {
      {false, {u"erreur : échec du calcul"_s, u"thread libéré"_s, u"après"_s}},
      {true, {u"erreur : échec du calcul"_s, u"thread libéré"_s}},
  };
  TBoucleApplication Application;
  for (const TCas& UnCas : LCas) {
    FJournal.clear();
    FDetruit = false;
    TServiceCalcul* const Service = Creer<TServiceCalcul>(&FJournal, &FDetruit);
    IRef<IServiceNorvik> LReference = Service;
    Service->RelancerErreur = UnCas.Relancer;
    Service->Lancer([]() -> Integer { throw Exception(u"échec du calcul"_s); });
    AttendreQue(Application, [&] { return FJournal.contains(u"thread libéré"_s); });
    for (int I = 0; I < 3; ++I)
      TServicesApplication::Invoquer(dsiIdle);
    EXPECT_EQ(FJournal, UnCas.Attendu) << UnCas.Relancer;
    EXPECT_FALSE(Service->EstActif());
    EXPECT_FALSE(TServicesApplication::Enlever(LReference.Get()));
    LReference = nullptr;
    EXPECT_TRUE(FDetruit) << UnCas.Relancer;
  }
}

// However the service is stopped while its job runs, the stop waits for the job, SurFinThread is never
// called, and both the thread and the service go.
TEST_F(ServiceNorvikGestionThreadSecondaire, ArretPendantLeTraitement) {
  struct TCas {
    const char* Nom;
    std::function<void(TServiceCalcul&, IRef<IServiceNorvik>&)> Arreter;
  };
  const TCas LCas[] = {
      {"SetActif(false)",
       [](TServiceCalcul& AService, IRef<IServiceNorvik>& AReference) {
         AService.SetActif(false);
         TServicesApplication::Enlever(AReference.Get());
       }},
      {"destruction",
       [](TServiceCalcul&, IRef<IServiceNorvik>& AReference) {
         TServicesApplication::Enlever(AReference.Get());
         AReference = nullptr;
       }},
      // Last: idle time stays stopped until the finalisation.
      {"arrêt des services au repos",
       [](TServiceCalcul&, IRef<IServiceNorvik>&) { TServicesApplication::Arreter(dsiIdle); }},
  };
  for (const TCas& UnCas : LCas) {
    FJournal.clear();
    FDetruit = false;
    // The job runs on until the stop has begun.
    std::counting_semaphore<> LArret(0);
    std::atomic<bool> LFini = false;
    TServiceCalcul* const Service = Creer<TServiceCalcul>(&FJournal, &FDetruit);
    IRef<IServiceNorvik> LReference = Service;
    Service->SurArret = [&] { LArret.release(); };
    Service->Lancer([&] {
      EXPECT_TRUE(LArret.try_acquire_for(5s));
      LFini = true;
      return 1;
    });
    UnCas.Arreter(*Service, LReference);
    EXPECT_TRUE(LFini) << UnCas.Nom;
    if (LReference) {
      EXPECT_FALSE(Service->EstActif()) << UnCas.Nom;
      for (int I = 0; I < 3; ++I)
        TServicesApplication::Invoquer(dsiIdle);
      LReference = nullptr;
    }
    EXPECT_EQ(FJournal, QStringList({u"thread libéré"_s})) << UnCas.Nom;
    EXPECT_TRUE(FDetruit) << UnCas.Nom;
  }
}

// Without a thread the service is inactive and cannot be made active; it never runs inside itself; a
// second thread is refused while the first runs (waited for and freed first).
TEST_F(ServiceNorvikGestionThreadSecondaire, SansThreadReentranceEtSecondThread) {
  TServiceCalcul* const LService = Creer<TServiceCalcul>(&FJournal, &FDetruit);
  const IRef<IServiceNorvik> LReference = LService;
  LService->SetActif(true);
  EXPECT_FALSE(LService->EstActif());
  LService->SetActif(false);
  EXPECT_TRUE(LService->Executer());
  EXPECT_TRUE(LService->DebuterExecution());
  EXPECT_FALSE(LService->DebuterExecution());
  LService->TerminerExecution();
  EXPECT_TRUE(LService->DebuterExecution());
  LService->TerminerExecution();
  EXPECT_TRUE(FJournal.isEmpty());

  std::latch LFinir(1);
  LService->Lancer([&] {
    LFinir.wait();
    return 1;
  });
  EXPECT_LEVE(LService->Lancer([] { return 2; }), Exception,
              u"Erreur interne : le service TServiceCalcul a déjà un traitement en cours sur un thread secondaire."_s);
  EXPECT_EQ(FJournal, QStringList({u"thread libéré"_s}));
  EXPECT_TRUE(LService->EstActif());
  LFinir.count_down();
  LService->SetActif(false);
  TServicesApplication::Enlever(LReference.Get());
}

}  // namespace
