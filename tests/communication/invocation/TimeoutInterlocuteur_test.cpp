/*
 * Checks the maximum duration that TTimeoutInterlocuteur puts on a series of exchanges. Each test
 * builds the object with a chosen limit, begins exchanges on an interlocutor that records
 * interruptions, then sets the clock by hand and calls VerifierEchanges. No message is really sent
 * and no real time passes.
 */
#include "communication/invocation/TimeoutInterlocuteur.h"

#include "communication/interlocuteur/Interlocuteur.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Records the interruptions sent through it.
class TInterlocuteurTemoin final : public TInterlocuteur {
  NORVIK_CLASSE(TInterlocuteurTemoin, TInterlocuteur);
  TInterlocuteurTemoin() : TInterlocuteur(0, nullptr, nullptr, false) {}
  void InterrompreEchange(const TGUID&, const TGUID&, Integer ANumero, Integer, const String& AMessage) override {
    Interrompus << u"%1 %2"_s.arg(ANumero).arg(AMessage);
  }
  QStringList Interrompus;
};

Int64 GHorloge = 0;

class TimeoutInterlocuteur : public ::testing::Test {
protected:
  TimeoutInterlocuteur() {
    GHorloge = 0;
    THorlogeApplication::Definir([] { return GHorloge; });
  }
  ~TimeoutInterlocuteur() override {
    // The option is global to the process, so the value read before the test is put back for the
    // tests that follow.
    OptionsLibrairies().Interlocuteur.DelaiAttenteMax = FDelaiPrecedent;
    THorlogeApplication::Definir(nullptr);
    FInterlocuteur->Fermer();
  }
  // The option has to be set before the object is built for the limit to apply to it. This method
  // hides the global Creer, hence the :: prefix inside the fixture.
  IRef<TTimeoutInterlocuteur> Creer(Integer ADelai) {
    OptionsLibrairies().Interlocuteur.DelaiAttenteMax = ADelai;
    return ::Creer<TTimeoutInterlocuteur>();
  }

  Integer FDelaiPrecedent = OptionsLibrairies().Interlocuteur.DelaiAttenteMax;
  IRef<TInterlocuteurTemoin> FInterlocuteur = ::Creer<TInterlocuteurTemoin>();
};

TEST_F(TimeoutInterlocuteur, SansDureeMaximaleRienNEstInterrompu) {
  // A limit of 0 means no limit, even with the clock at 2 to the power 50.
  const IRef<TTimeoutInterlocuteur> Timeout = Creer(0);
  Timeout->DebuterEchange(FInterlocuteur, {}, {}, 1, 0);
  GHorloge = Int64{1} << 50;
  Timeout->VerifierEchanges();
  EXPECT_TRUE(FInterlocuteur->Interrompus.isEmpty());
}

TEST_F(TimeoutInterlocuteur, LaSerieDEchangesEstLimiteeDepuisLePremier) {
  const IRef<TTimeoutInterlocuteur> Timeout = Creer(5000);
  Timeout->DebuterEchange(FInterlocuteur, {}, {}, 1, 0);
  GHorloge = 4000;
  Timeout->DebuterEchange(FInterlocuteur, {}, {}, 2, 0);
  // Exactly 5000 after the first exchange is still allowed; one more millisecond is too long.
  GHorloge = 5000;
  Timeout->VerifierEchanges();
  EXPECT_TRUE(FInterlocuteur->Interrompus.isEmpty());
  GHorloge = 5001;
  Timeout->VerifierEchanges();
  const QString Message = u"La durée d'exécution maximale est dépassée."_s;
  // Exchange 2 is interrupted too, although it began only 1001 earlier: the limit runs from the
  // first exchange of the series.
  EXPECT_EQ(FInterlocuteur->Interrompus, (QStringList{u"1 "_s + Message, u"2 "_s + Message}));
  EXPECT_LEVE(Timeout->DebuterEchange(FInterlocuteur, {}, {}, 3, 0), Exception, u"Interruption en cours."_s);

  // Once both have ended, the next exchange starts a new deadline.
  Timeout->TerminerEchange(FInterlocuteur.Get(), 1);
  Timeout->TerminerEchange(FInterlocuteur.Get(), 2);
  // Begun at 5001, so the new limit is 10001: nothing happens at that value, and the third
  // interruption comes at 10002.
  Timeout->DebuterEchange(FInterlocuteur, {}, {}, 4, 0);
  GHorloge = 10001;
  Timeout->VerifierEchanges();
  EXPECT_EQ(FInterlocuteur->Interrompus.size(), 2);
  GHorloge = 10002;
  Timeout->VerifierEchanges();
  EXPECT_EQ(FInterlocuteur->Interrompus.size(), 3);
}

}  // namespace
