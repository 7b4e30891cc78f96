/*
 * Checks the blocking wait with its end conditions, the threads that wake it, and two file system
 * helpers. A wait asks its condition first, sleeps while the answer is no, and asks again after
 * each sleep; a delay, a wake-up or a watched descriptor can end a sleep. The tests therefore
 * count checks to count sleeps. Threads share atomics with the waiting side and set them before
 * waking it, since a wake-up carries no data of its own.
 */
#include "noyau/threads/AttenteBloquante.h"

#include "support/Environnement.h"
#include "support/GardeReveil.h"
#include "support/Leve.h"
#include "noyau/modele/ZvFactoryGUID.h"
#include "noyau/threads/ZvThread.h"
#include "noyau/dates/ZvTickCount.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Clock set by hand and read through LireHorloge, so that the delay condition is tested without
// real time passing.
Int64 Horloge = 0;
Int64 LireHorloge() { return Horloge; }

// An end condition given as a function of the number of the check (from 1).
class TConditionEssai final : public TImplemente<TObjetInterfacable, IConditionFinDAttente> {
  NORVIK_CLASSE(TConditionEssai, TObjetInterfacable);
  explicit TConditionEssai(std::function<bool(int)> AReponse) : TImplemente(true), FReponse(std::move(AReponse)) {}
  // Ignores both flags and counts before calling, so the first check receives 1.
  bool EstAtteinte(bool, bool) override { return FReponse(++FAppels); }

private:
  std::function<bool(int)> FReponse;
  int FAppels = 0;
};

// Holds a reference to the condition for the whole wait. With ADelai at 0 a sleep has no limit of
// its own.
void Attendre(IAttente* AAttente, Int64 ADelai, std::function<bool(int)> AReponse) {
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionEssai>(std::move(AReponse)));
  AAttente->Attendre(Condition.Get(), ADelai);
}

class TEssaiThread final : public TZvThread {
public:
  TEssaiThread(const IRef<IReveilThread>& AReveil, std::function<void(TEssaiThread&)> ACorps)
      : TZvThread(AReveil, true), FCorps(std::move(ACorps)) {}
  // Waits here and not in the base class: Execute uses FCorps, which is destroyed before the base
  // destructor runs.
  ~TEssaiThread() override { WaitFor(); }
  using TZvThread::SignalerFinInitialisation;

protected:
  void Execute() override { FCorps(*this); }

private:
  std::function<void(TEssaiThread&)> FCorps;
};

}  // namespace

TEST(Attente, ConditionDeDelai) {
  Horloge = 1000;
  const IRef<IConditionFinDAttente> Condition(Creer<TConditionAttenteDelai>(100, &LireHorloge));
  Horloge = 1100;
  // The delay must be exceeded, not just reached: 1100 - 1000 is 100 and is not enough, 1101 is.
  EXPECT_FALSE(Condition->EstAtteinte(false, true));
  Horloge = 1101;
  EXPECT_TRUE(Condition->EstAtteinte(false, false));
  Horloge = 0;
  EXPECT_TRUE(Condition->EstAtteinte(false, false)) << "une condition atteinte le reste";

  const IRef<IConditionFinDAttente> Arret(Creer<TConditionAttenteDelai>(100, &LireHorloge));
  // The first flag ends the condition although the clock has not moved, and the next check shows
  // that this too is remembered.
  EXPECT_TRUE(Arret->EstAtteinte(true, false));
  EXPECT_TRUE(Arret->EstAtteinte(false, false));
}

TEST(Attente, AttendreDelai) {
  // With a delay of 0 a null wait is accepted.
  AttendreDelai(nullptr, 0, 1000);
  const IRef<IAttente> Attente(new TAttenteBloquante);
  const Int64 Debut = TickCountCourant();
  AttendreDelai(Attente.Get(), 50, 0);
  EXPECT_GT(TickCountCourant() - Debut, 50);
  EXPECT_FALSE(Attente->EstEnAttente());
}

TEST(Attente, LesAttentesImbriqueesGardentLePlusPetitDelai) {
  // Plain pointer to the object that Attente owns, kept to read DelaiSommeil, which the test calls
  // on the class itself.
  TAttenteBloquante* Objet = new TAttenteBloquante;
  const IRef<IAttente> Attente(Objet);
  std::vector<Int64> Delais;
  Attendre(Attente.Get(), 5000, [&](int) {
    Delais.push_back(Objet->DelaiSommeil());
    Attendre(Attente.Get(), 2000, [&](int AAppel) {
      Delais.push_back(Objet->DelaiSommeil());
      // Set while nobody sleeps, the event ends the next sleep at once.
      Attente->Reveiller(nullptr);
      return AAppel == 2;
    });
    Delais.push_back(Objet->DelaiSommeil());
    // A nested wait without a limit does not lengthen the sleep: the 5000 of the outer one still
    // holds.
    Attendre(Attente.Get(), 0, [&](int) {
      Delais.push_back(Objet->DelaiSommeil());
      return true;
    });
    EXPECT_TRUE(Attente->EstEnAttente());
    return true;
  });
  // In order: the outer wait, two checks of the nested wait at 2000, the return to 5000 once it
  // has ended, and the nested wait without a limit.
  EXPECT_EQ(Delais, (std::vector<Int64>{5000, 2000, 2000, 5000, 5000}));
  EXPECT_FALSE(Attente->EstEnAttente());
  EXPECT_EQ(Objet->DelaiSommeil(), 0);

  Attente->ActiverReveilSurInactiviteLongue();
  // With no wait in progress this delay applies alone; the wait of 1000 below takes its place
  // while it lasts.
  EXPECT_EQ(Objet->DelaiSommeil(), DelaiReveilSurInactiviteLongue);
  Attendre(Attente.Get(), 1000, [&](int) {
    Delais.push_back(Objet->DelaiSommeil());
    return true;
  });
  EXPECT_EQ(Delais.back(), 1000);
  Attente->DesactiverReveilSurInactiviteLongue();
  EXPECT_EQ(Objet->DelaiSommeil(), 0);
}

TEST(Attente, UneConditionQuiLeveRestaureLesCompteurs) {
  TAttenteBloquante* Objet = new TAttenteBloquante;
  const IRef<IAttente> Attente(Objet);
  // The exception crosses Attendre, which must still undo its nesting count and its delay, or
  // later waits would start from wrong values.
  EXPECT_THROW(Attendre(Attente.Get(), 300, [](int) -> bool { throw EConvertError(u"x"_s); }), EConvertError);
  EXPECT_FALSE(Attente->EstEnAttente());
  EXPECT_EQ(Objet->DelaiSommeil(), 0);
}

TEST(Attente, UnThreadReveilleCeluiQuiLeControle) {
  const IRef<IAttente> Attente(new TAttenteBloquante);
  std::atomic<bool> Fait{false};
  TEssaiThread Thread(Attente, [&](TEssaiThread& AThread) {
    AThread.SignalerFinInitialisation();
    // Set before the wake-up: the other way round, the controller could check too early and go
    // back to sleep.
    Fait = true;
    AThread.ReveillerControleur();
  });
  Thread.Start();
  Thread.AttendreFinInitialisation();
  // Without the wake-up this would sleep without limit.
  TGardeReveil Garde([&] { Attente->Reveiller(nullptr); });
  Attendre(Attente.Get(), 0, [&](int) { return Fait.load(); });
  // The condition would also hold had the guard ended the sleep, so the test must check that it
  // was not needed.
  EXPECT_FALSE(Garde.Lever()) << "le réveil du thread n'a pas fini le sommeil";
}

// A watched descriptor that becomes readable ends the sleep; a wake-up from another thread still does, and
// once the watch is given back a sleep no longer sees the descriptor.
TEST(Attente, LeSommeilFinitAussiSurUnDescripteurSurveille) {
  auto* Objet = new TAttenteBloquante;
  const IRef<IAttente> Attente(Objet);
  int Tube[2];
  ASSERT_EQ(pipe2(Tube, O_CLOEXEC), 0);
  int Ancien = 0;
  ASSERT_TRUE(Objet->SurveillerDescripteur(Tube[0], Ancien));
  // The second argument receives the descriptor watched before, or -1 when there was none.
  EXPECT_EQ(Ancien, -1);
  std::atomic<bool> Lu{false};
  std::atomic<bool> Reveille{false};
  // Wakes the wait only once the descriptor has: without the watch, after a minute.
  std::thread Autre([&] {
    ASSERT_EQ(write(Tube[1], "x", 1), 1);
    // The limit turns a missing watch into a failed check instead of a test that hangs.
    const auto Echeance = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!Lu && std::chrono::steady_clock::now() < Echeance)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    Reveille = true;
    Attente->Reveiller(nullptr);
  });
  int Sommeils = 0;
  // Without a delay of its own, each check after the first follows the end of a sleep.
  Attendre(Attente.Get(), 0, [&](int AAppel) {
    const bool Fin = Reveille.load();
    char Octet = 0;
    // Consuming the byte matters: left in the pipe, it would keep the descriptor readable and end
    // the next sleep at once. The read is tied to check 2 because it would block on an empty pipe.
    if (AAppel == 2 && read(Tube[0], &Octet, 1) == 1) Lu = true;
    Sommeils = AAppel - 1;
    return Fin;
  });
  Autre.join();
  EXPECT_TRUE(Lu);
  // The byte ends the first sleep and the wake-up the second, so the third check is the one that
  // succeeds.
  EXPECT_EQ(Sommeils, 2);
  int Surveille = 0;
  // Passing back the former value, -1, removes the watch and returns the descriptor that was
  // watched.
  ASSERT_TRUE(Objet->SurveillerDescripteur(Ancien, Surveille));
  EXPECT_EQ(Surveille, Tube[0]);
  ASSERT_EQ(write(Tube[1], "y", 1), 1);
  const Int64 Debut = TickCountCourant();
  Attendre(Attente.Get(), 100, [](int AAppel) { return AAppel == 2; });
  // The byte just written would end the sleep at once if the watch were still there. The bound of
  // 80 leaves some margin below the delay of 100.
  EXPECT_GE(TickCountCourant() - Debut, 80) << "le descripteur rendu ne réveille plus";
  close(Tube[0]);
  close(Tube[1]);
}

TEST(Attente, FinDInitialisationManquee) {
  // An exception that leaves the thread before the signal is raised again in the waiting thread,
  // with its type and message.
  TEssaiThread Echec(nullptr, [](TEssaiThread&) { throw EConvertError(u"port occupé"_s); });
  Echec.Start();
  EXPECT_LEVE(Echec.AttendreFinInitialisation(), EConvertError, u"port occupé"_s);
  TEssaiThread Muet(nullptr, [](TEssaiThread&) {});
  Muet.Start();
  // A thread that ends with neither signal nor exception must not block the caller: a general
  // exception is raised.
  EXPECT_LEVE(Muet.AttendreFinInitialisation(), Exception, u"Aucun message"_s);
  // Signalled, then ended: the signal wins.
  TEssaiThread Rapide(nullptr, [](TEssaiThread& AThread) { AThread.SignalerFinInitialisation(); });
  Rapide.Start();
  // Makes sure the thread has ended before its initialisation is awaited.
  Rapide.WaitFor();
  EXPECT_NO_THROW(Rapide.AttendreFinInitialisation());
}

TEST(ZvFactoryGUID, CreateGUID) {
  const QString Premier = TZvFactoryGUID::CreateGUID();
  static const QRegularExpression Forme(u"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"_s);
  EXPECT_TRUE(Forme.match(Premier).hasMatch()) << Premier.toStdString();
  // Two calls in a row must not give the same identifier.
  EXPECT_NE(TZvFactoryGUID::CreateGUID(), Premier);
}

TEST(ZvFactoryGUID, RepertoireAccessibleEnEcriture) {
  const TEnvironnementPrive Environnement;
  const QString Dossier = Environnement.Chemin(u"d"_s);
  ASSERT_TRUE(QDir().mkpath(Dossier));
  EXPECT_TRUE(EstRepertoireAccessibleEnEcriture(Dossier));
  EXPECT_FALSE(EstRepertoireAccessibleEnEcriture(Environnement.Chemin(u"absent"_s)));
  // QTemporaryDir creates its directory for the owner alone. Others must be able to pass through
  // it, or the unprivileged check would fail for the wrong reason.
  ASSERT_EQ(chmod(QFile::encodeName(Environnement.Dossier.path()).constData(), 0755), 0);
  ASSERT_EQ(chmod(QFile::encodeName(Dossier).constData(), 0555), 0);
  // Root is not stopped by permission bits, so the check on a directory with mode 0555 has to run
  // without privileges.
  EXPECT_TRUE(ExecuterSansPrivileges([&] { return !EstRepertoireAccessibleEnEcriture(Dossier); }));
  // Testing for write access must leave nothing behind, not even a hidden file.
  EXPECT_TRUE(QDir(Dossier).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}
