#include "application/AttentesApplication.h"

#include "ApplicationQtTest.h"
#include "ServiceEssai.h"
#include "noyau/threads/ZvThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using enum TypeDeclenchementServiceNorvik;

class TConditionDrapeau final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionDrapeau, TObjetInterfacable);

  explicit TConditionDrapeau(std::atomic<bool>* ADrapeau) : TImplemente(true), FDrapeau(ADrapeau) {}
  bool EstAtteinte(bool AArret, bool) override { return AArret || FDrapeau->load(); }

private:
  std::atomic<bool>* FDrapeau;
};

// A worker controlled by the wait: it sets the flag, then wakes whoever controls it.
class TTravailleur final : public TZvThread {
public:
  TTravailleur(const IRef<IReveilThread>& AReveil, std::atomic<bool>* ADrapeau)
      : TZvThread(AReveil, false), FDrapeau(ADrapeau) {}
  ~TTravailleur() override { WaitFor(); }

protected:
  void Execute() override {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    *FDrapeau = true;
    ReveillerControleur();
  }

private:
  std::atomic<bool>* FDrapeau;
};

class AttentesApplication : public ::testing::Test {
protected:
  void SetUp() override { ApplicationQtTest(); }
  void TearDown() override { TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce); }
  QStringList FJournal;
};

// Both waits, woken by a worker thread, each through its own path (the dispatcher, the event).
TEST_F(AttentesApplication, AttenteReveilleeParUnThreadControle) {
  for (const bool Console : {false, true}) {
    TServicesApplication::Finaliser();
    TBoucleApplication Application;
    IRef<IAttente> Attente = Console ? IRef<IAttente>(new TAttenteApplicationConsole)
                                     : IRef<IAttente>(new TAttenteApplicationVcl(Application));
    const IRef<IServiceNorvik> Service = Creer<TServiceEssai>(&FJournal, u"idle"_s);
    TServicesApplication::Ajouter(Service.Get(), dsiIdle, TypePrioriteServiceNorvik::psiIndifferent, true);
    std::atomic<bool> LFin{false};
    FJournal.clear();
    TTravailleur Travailleur(Attente, &LFin);
    const double CpuAvant = TempsCpuThreadMs();
    Travailleur.Start();
    const IRef<IConditionFinDAttente> Condition = Creer<TConditionDrapeau>(&LFin);
    Attente->Attendre(Condition.Get(), 0);
    EXPECT_LT(TempsCpuThreadMs() - CpuAvant, 30.0) << "console " << Console;
    EXPECT_GE(FJournal.size(), 1);
    EXPECT_LE(FJournal.size(), 5);
    EXPECT_FALSE(Attente->EstEnAttente());
  }
  // The console wait stopped the idle services when it went.
  EXPECT_TRUE(TServicesApplication::GetArretEnCours(dsiIdle));
}

TEST_F(AttentesApplication, ConditionDeLaBouclePrincipale) {
  TServicesApplication::SetBouclePrincipaleDisponible(true);
  const IRef<IServiceNorvik> Service = Creer<TServiceEssai>(&FJournal, u"boucle"_s);
  TServicesApplication::Ajouter(Service.Get(), dsiBouclePrincApp, TypePrioriteServiceNorvik::psiIndifferent, true);
  const IRef<IConditionFinDAttente> Condition = Creer<TConditionAttenteBouclePrincipale>();
  EXPECT_FALSE(Condition->EstAtteinte(false, false));
  EXPECT_TRUE(FJournal.isEmpty());
  EXPECT_FALSE(Condition->EstAtteinte(false, true));
  static_cast<TServiceEssai*>(Service.Get())->FTermine = false;
  EXPECT_TRUE(Condition->EstAtteinte(false, true));
  EXPECT_EQ(FJournal.size(), 2);
  TServicesApplication::SetBouclePrincipaleDisponible(false);
}

}  // namespace
