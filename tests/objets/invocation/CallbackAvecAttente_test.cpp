/*
 * Checks how a callback that a caller waits on comes to its end: by a success, by one of five
 * failures each with its own code and text, or without an answer in time. The application clock
 * reads GHorloge, and the Pas hook of the wait helper moves it on by 500, so elapsed time is
 * simulated. The same hook lets a test signal an outcome in the middle of a wait.
 */
#include "objets/invocation/CallbackAvecAttente.h"

#include "support/AttenteEssai.h"
#include "support/Leve.h"
#include "support/ProgressionEssai.h"
#include "noyau/dates/HorlogeApplication.h"

#include <gtest/gtest.h>

namespace {

Int64 GHorloge = 0;

class CallbackAvecAttente : public ::testing::Test {
protected:
  CallbackAvecAttente() {
    GHorloge = 1000;
    THorlogeApplication::Definir([] { return GHorloge; });
    FAttente.Pas = [] { GHorloge += 500; };
  }
  // The clock source is set for the whole program, so it has to be taken back or later tests would
  // go on reading GHorloge.
  ~CallbackAvecAttente() override { THorlogeApplication::Definir(nullptr); }

  TAttenteEssai FAttente;
  IRef<ICallbackStatutOperationResult> FCallback = CreerCallbackAvecAttente();
  IRef<TProgressionEssai> FProgression = Creer<TProgressionEssai>();
};

TEST_F(CallbackAvecAttente, UnSuccesDejaSignaleFinitSansAttente) {
  FCallback->SignalerSucces();
  FCallback->Attendre(&FAttente, FProgression, 100);
  EXPECT_TRUE(FCallback->EstUnSucces());
  // Too late to change the outcome.
  Interroger<ICallbackServiceAsynchrone>(FCallback)->SignalerEchecAppel(true, u"canal fermé"_s);
  EXPECT_FALSE(FCallback->EstUnEchec());
  EXPECT_EQ(FProgression->NombreAffichages, 0);
}

TEST_F(CallbackAvecAttente, ChaqueEchecAsonCodeEtSonTexte) {
  struct Cas {
    const char* Nom;
    std::function<void(TCallbackAvecAttente&, TAttenteEssai&, TProgressionEssai&)> Preparer;
    Cardinal Code;
    QString Texte;
  };
  const Cas CCas[] = {
      {"serveur", [](auto& C, auto&, auto&) { C.SignalerEchec(u"disque plein"_s); }, 1, u"disque plein"_s},
      {"injoignable", [](auto& C, auto&, auto&) { C.SignalerEchecAppel(false, u"perdu"_s); }, 2, u"perdu"_s},
      {"arret", [](auto&, auto& A, auto&) { A.Arret = true; }, 3, u"Arrêt de l'application en cours..."_s},
      {"utilisateur", [](auto&, auto&, auto& P) { P.Interruption = true; }, 4, u"Interrompu par l'utilisateur"_s},
      {"delai", [](auto&, auto&, auto&) {}, 5, u"Délai d'attente dépassé"_s},
  };
  // Each case has its own callback, wait and progression, but GHorloge runs on from one case to
  // the next, so only elapsed time may count. In "delai" nothing signals, and six steps of 500 use
  // up the 3000.
  for (const Cas& LCas : CCas) {
    SCOPED_TRACE(LCas.Nom);
    const IRef<TCallbackAvecAttente> Callback = Creer<TCallbackAvecAttente>();
    TAttenteEssai Attente;
    Attente.Pas = [] { GHorloge += 500; };
    const IRef<TProgressionEssai> Progression = Creer<TProgressionEssai>();
    LCas.Preparer(*Callback, Attente, *Progression);
    EXPECT_LEVE(Callback->Attendre(&Attente, Progression, 3000), Exception, LCas.Texte);
    EXPECT_EQ(Callback->CodeErreur(), LCas.Code);
    EXPECT_TRUE(Callback->EstUnEchec());
    EXPECT_FALSE(Progression->Affiche);
  }
}

TEST_F(CallbackAvecAttente, LaProgressionNApparaitQuApresDeuxSecondes) {
  // Three steps of 500 reach the limit of 1500, still short of the two seconds.
  EXPECT_THROW(FCallback->Attendre(&FAttente, FProgression, 1500), Exception);
  EXPECT_EQ(FProgression->NombreAffichages, 0);

  const IRef<ICallbackStatutOperationResult> Long = CreerCallbackAvecAttente();
  Integer Pas = 0;
  FAttente.Pas = [&] {
    GHorloge += 500;
    // Success comes at the sixth step, after 3000 of the 10000: late enough to show the
    // progression, well before the limit.
    if (++Pas == 6) Long->SignalerSucces();
  };
  Long->Attendre(&FAttente, FProgression, 10000);
  EXPECT_EQ(FProgression->NombreAffichages, 1);
  EXPECT_FALSE(FProgression->Affiche);
  // A wait is cut into slices: the last one asked for 500 although far more of the 10000 remained.
  EXPECT_EQ(FAttente.Delais.last(), 500);
}

}  // namespace
