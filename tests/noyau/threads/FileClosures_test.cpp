#include "noyau/threads/FileClosures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Producers on other threads, an owner that sleeps until the wake-up hook rings: no closure is lost, each
// runs once on the owner's thread, and each producer's closures run in its order.
TEST(FileClosures, ProducteursConcurrentsSansPerteEtDansLOrdreDeChacun) {
  constexpr int Producteurs = 4;
  constexpr int ParProducteur = 5000;
  std::mutex Verrou;
  std::condition_variable Condition;
  bool Sonne = false;
  TFileClosures File([&] {
    {
      const std::lock_guard LVerrou(Verrou);
      Sonne = true;
    }
    Condition.notify_one();
  });
  const std::thread::id Proprietaire = std::this_thread::get_id();
  std::vector<int> Derniers(Producteurs, -1);
  int Executees = 0;
  bool HorsProprietaire = false;
  bool Desordre = false;
  std::vector<std::thread> Threads;
  for (int P = 0; P < Producteurs; ++P)
    Threads.emplace_back([&, P] {
      for (int I = 0; I < ParProducteur; ++I)
        EXPECT_TRUE(File.Poster([&, P, I] {
          HorsProprietaire |= std::this_thread::get_id() != Proprietaire;
          Desordre |= Derniers[std::size_t(P)] != I - 1;
          Derniers[std::size_t(P)] = I;
          ++Executees;
        }));
    });
  const auto Echeance = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (Executees < Producteurs * ParProducteur && std::chrono::steady_clock::now() < Echeance) {
    {
      std::unique_lock LVerrou(Verrou);
      Condition.wait_until(LVerrou, Echeance, [&] { return Sonne; });
      Sonne = false;
    }
    File.Traiter();
  }
  for (std::thread& Thread : Threads)
    Thread.join();
  EXPECT_EQ(Executees, Producteurs * ParProducteur);
  EXPECT_FALSE(HorsProprietaire);
  EXPECT_FALSE(Desordre);
  EXPECT_TRUE(File.EstVide());
}

// The hook rings for the first post after a drain only, and runs without the lock: it may post itself.
TEST(FileClosures, ReveilAuPremierPostDApresChaqueVidage) {
  int Reveils = 0;
  std::vector<int> Ordre;
  TFileClosures* LFile = nullptr;
  TFileClosures File([&] {
    ++Reveils;
    LFile->Poster([&] { Ordre.push_back(0); });
  });
  LFile = &File;
  File.Poster([&] { Ordre.push_back(1); });
  File.Poster([&] { Ordre.push_back(2); });
  EXPECT_EQ(Reveils, 1);
  EXPECT_FALSE(File.EstVide());
  EXPECT_EQ(File.Traiter(), 3u);
  EXPECT_EQ(Ordre, (std::vector<int>{1, 0, 2}));
  EXPECT_TRUE(File.EstVide());
  EXPECT_EQ(File.Traiter(), 0u);
  File.Poster([&] { Ordre.push_back(3); });
  EXPECT_EQ(Reveils, 2);
}

// A closure posted while the queue drains waits for the next drain; a nested drain goes on with the line.
TEST(FileClosures, PostsPendantLeVidageEtVidagesImbriques) {
  std::vector<int> Ordre;
  TFileClosures File;
  File.Poster([&] {
    Ordre.push_back(1);
    File.Poster([&] { Ordre.push_back(4); });
  });
  File.Poster([&] {
    Ordre.push_back(2);
    // A wait run by a report: it drains the same queue.
    File.Traiter();
  });
  File.Poster([&] { Ordre.push_back(3); });
  File.Traiter();
  EXPECT_EQ(Ordre, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(File.EstVide());
}

TEST(FileClosures, ClosureQuiLeveLaisseLesSuivantesEnTeteDeFile) {
  std::vector<int> Ordre;
  TFileClosures File;
  File.Poster([&] { Ordre.push_back(1); });
  File.Poster([] { throw std::runtime_error("échec"); });
  File.Poster([&] { Ordre.push_back(2); });
  EXPECT_THROW(File.Traiter(), std::runtime_error);
  EXPECT_EQ(Ordre, std::vector<int>{1});
  EXPECT_FALSE(File.EstVide());
  File.Poster([&] { Ordre.push_back(3); });
  EXPECT_EQ(File.Traiter(), 2u);
  EXPECT_EQ(Ordre, (std::vector<int>{1, 2, 3}));
}

// After the close: posts refused and their closures destroyed at once, without running or ringing; those
// accepted before still run. Closures never drained are destroyed unrun with the queue.
TEST(FileClosures, FermetureRefuseLesPostsSuivantsEtDestructionAbandonneLesRestes) {
  int Reveils = 0;
  int Executees = 0;
  const auto Temoin = std::make_shared<int>(0);
  {
    TFileClosures File([&] { ++Reveils; });
    EXPECT_TRUE(File.Poster([&, Temoin] { ++Executees; }));
    File.Fermer();
    EXPECT_FALSE(File.Poster([&, Temoin] { ++Executees; }));
    EXPECT_EQ(Temoin.use_count(), 2);
    EXPECT_EQ(Reveils, 1);
    EXPECT_EQ(File.Traiter(), 1u);
    EXPECT_EQ(Executees, 1);
    EXPECT_EQ(Temoin.use_count(), 1);

    TFileClosures Abandonnee;
    Abandonnee.Poster([&, Temoin] { ++Executees; });
    EXPECT_EQ(Temoin.use_count(), 2);
  }
  EXPECT_EQ(Temoin.use_count(), 1);
  EXPECT_EQ(Executees, 1);
}

}  // namespace
