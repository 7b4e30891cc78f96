/*
 * Drives the refresh service and the scheduled tasks by hand, one idle pass per call of
 * TServicesApplication::Invoquer(dsiIdle). Time comes from GMaintenant, a millisecond clock that
 * SetUp installs and TearDown removes, so a period passes only when a test moves it. Subscribers
 * append their name to the fixture's journal, from which the tests read who ran, in what order and
 * how often.
 */
#include "application/ServiceActualisation.h"

#include "application/TachesPlanifiees.h"
#include "noyau/dates/HorlogeApplication.h"
#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using enum TypeDeclenchementServiceNorvik;

Int64 GMaintenant = 0;
Int64 HorlogeEssai() { return GMaintenant; }

// Carries both interfaces, so the same kind of object can subscribe to the refresh service or join
// the scheduled tasks; either way the call ends in Noter.
class TAbonneEssai final : public TImplemente<TObjetInterfacable, IActualisable, ITachePlanifieeMin> {
  NORVIK_CLASSE(TAbonneEssai, TObjetInterfacable);

  TAbonneEssai(QStringList* AJournal, QString ANom, bool ALever = false, bool AAbandon = false)
      : TImplemente(true), FJournal(AJournal), FNom(std::move(ANom)), FLever(ALever), FAbandon(AAbandon) {}

  void Actualiser() override { Noter(); }
  void ExecuterSiEchue() override { Noter(); }

private:
  void Noter() {
    // Noted before the throws, so a subscriber that fails still shows that it was reached.
    FJournal->append(FNom);
    if (FAbandon) throw EAbort(u"abandon"_s);
    if (FLever) throw Exception(u"panne"_s);
  }
  QStringList* FJournal;
  QString FNom;
  bool FLever;
  bool FAbandon;
};

class ServiceActualisation : public ::testing::Test {
protected:
  void SetUp() override {
    GMaintenant = 1000000;
    THorlogeApplication::Definir(&HorlogeEssai);
  }
  void TearDown() override {
    THorlogeApplication::Definir(nullptr);
    TClasseFinalisable::FinaliserTout(TypeGenreClasseFinalisable::cfFinalisationPrecoce);
  }
  IRef<IActualisable> Abonne(const QString& ANom, bool ALever = false, bool AAbandon = false) {
    return Creer<TAbonneEssai>(&FJournal, ANom, ALever, AAbandon);
  }
  QStringList FJournal;
};

TEST_F(ServiceActualisation, PeriodeEtReactivation) {
  TServiceNorvikActualisation* const Service = Creer<TServiceNorvikActualisation>(10);
  const IRef<IActualisable> LAbonne = Abonne(u"page"_s);
  Service->Abonner(LAbonne.Get(), true);
  // A second subscription of the same object adds no second call: the first active pass below
  // brings the journal to 1, not 2.
  Service->Abonner(LAbonne.Get(), true);
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_TRUE(FJournal.isEmpty());
  Service->SetActif(true);
  // (time offset, refreshes so far): at once, then at t + 10 s, t + 20 s.
  const std::pair<Int64, qsizetype> Passes[] = {{0, 1}, {9999, 1}, {10000, 2}, {19999, 2}, {20000, 3}};
  // With a period of 10 s, 9999 ms is too early and 10000 ms is due; the next refresh is then due
  // at 20000 ms, so 19999 ms leaves the count at 2.
  for (const auto& [LDecalage, LAttendu] : Passes) {
    GMaintenant = 1000000 + LDecalage;
    EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
    EXPECT_EQ(FJournal.size(), LAttendu) << LDecalage;
  }
  // The clock stays at t + 20 s, where the third refresh has already run, so the fourth comes from
  // the reactivation alone.
  Service->SetActif(false);
  Service->SetActif(true);
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal.size(), 4);
  Service->Terminer();
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal.size(), 4);
}

TEST_F(ServiceActualisation, AbandonArreteSaListeSeulement) {
  TServiceNorvikActualisation* const Service = Creer<TServiceNorvikActualisation>(10);
  // The first three go into the list subscribed with true, the last two into the other. p1 raises
  // an ordinary exception and its list goes on; p2 raises EAbort, which ends that list before p3
  // but leaves t1 and t2 to run.
  const IRef<IActualisable> Abonnes[] = {Abonne(u"p1"_s, true), Abonne(u"p2"_s, false, true), Abonne(u"p3"_s),
                                         Abonne(u"t1"_s), Abonne(u"t2"_s)};
  for (int I = 0; I < 3; ++I)
    Service->Abonner(Abonnes[I].Get(), true);
  for (int I = 3; I < 5; ++I)
    Service->Abonner(Abonnes[I].Get(), false);
  Service->SetActif(true);
  Service->Actualiser(true);
  EXPECT_EQ(FJournal, QStringList({u"p1"_s, u"p2"_s, u"t1"_s, u"t2"_s}));
  FJournal.clear();
  // With false, only the second list is refreshed.
  Service->Actualiser(false);
  EXPECT_EQ(FJournal, QStringList({u"t1"_s, u"t2"_s}));
  Service->Terminer();
}

TEST_F(ServiceActualisation, TachesPlanifieesMalgreUneTacheEnEchec) {
  const IRef<IActualisable> EnEchec = Abonne(u"échec"_s, true);
  const IRef<IActualisable> Tache = Abonne(u"purge"_s);
  TSingletonTachesPlanifiees::Ajouter(Interroger<ITachePlanifieeMin>(EnEchec).Get(), dsiIdle);
  TSingletonTachesPlanifiees::Ajouter(Interroger<ITachePlanifieeMin>(Tache).Get(), dsiIdle);
  EXPECT_TRUE(TServicesApplication::Invoquer(dsiIdle));
  EXPECT_EQ(FJournal, QStringList({u"échec"_s, u"purge"_s}));
  // Two names are in the journal by now; with the failing task removed, the next pass adds only
  // "purge", which makes 3.
  TSingletonTachesPlanifiees::Enlever(Interroger<ITachePlanifieeMin>(EnEchec).Get(), dsiIdle);
  TServicesApplication::Invoquer(dsiIdle);
  EXPECT_EQ(FJournal.last(), u"purge"_s);
  EXPECT_EQ(FJournal.size(), 3);
}

}  // namespace
