/*
 * Checks reference counting and interface queries on an object that implements two interfaces of
 * one inheritance chain. TCompte adds one to an outside counter when destroyed, which lets the
 * tests see that the last release, from whichever thread, destroys it exactly once.
 */
#include "plateforme/CompteAtomique.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct IParent : IInterface {
  static constexpr TGUID IID = TGUID::De("{3A0E5C71-8B24-4F6D-9C15-7D2E4B60A1F8}");

protected:
  // Protected and not virtual: deleting through the interface does not compile, which leaves
  // _Release as the way to let go.
  ~IParent() = default;
};

struct IEnfant : IParent {
  static constexpr TGUID IID = TGUID::De("{B5F21D08-4C3A-4E97-8A60-1F9C3E7D2B54}");

protected:
  ~IEnfant() = default;
};

struct IAutre : IInterface {
  static constexpr TGUID IID = TGUID::De("{E07C4A29-6D15-4B83-9F2E-5A8B1C3D7F60}");

protected:
  ~IAutre() = default;
};

// Counts its destructions.
class TCompte final : public TCompteAtomique<IEnfant, IParent> {
public:
  explicit TCompte(std::atomic<int>& ADestructions) : FDestructions(ADestructions) {}

private:
  // Private, so a TCompte cannot live on the stack or be deleted by outside code.
  ~TCompte() override { ++FDestructions; }

  std::atomic<int>& FDestructions;
};

TEST(TCompteAtomique, RepondSonInterfaceEtSesAncetresListesParUnSeulPointeur) {
  std::atomic<int> Destructions = 0;
  {
    const IRef<IEnfant> Objet = new TCompte(Destructions);
    EXPECT_EQ(Interroger<IParent>(Objet).Get(), static_cast<IParent*>(Objet.Get()));
    EXPECT_EQ(Interroger<IInterface>(Objet).Get(), static_cast<IInterface*>(Objet.Get()));
    EXPECT_EQ(Interroger<IEnfant>(Objet), Objet);
    EXPECT_FALSE(Interroger<IAutre>(Objet));
    // Objet holds the first reference, hence 2 here and 1 after the release.
    EXPECT_EQ(Objet->_AddRef(), 2);
    EXPECT_EQ(Objet->_Release(), 1);
  }
  EXPECT_EQ(Destructions, 1);
}

// Threads take and drop copies while the creator lets go: the object goes once, after the last copy.
TEST(TCompteAtomique, LaDerniereLiberationDUnThreadQuelconqueDetruitUneFois) {
  std::atomic<int> Destructions = 0;
  IRef<IEnfant> Objet = new TCompte(Destructions);
  std::atomic<bool> Depart = false;
  std::vector<std::thread> Threads;
  for (int I = 0; I < 4; ++I)
    Threads.emplace_back([Copie = Objet, &Depart]() mutable {
      // Holds the threads back until Objet has dropped its reference, so the last one belongs to a
      // thread.
      while (!Depart)
        std::this_thread::yield();
      for (int J = 0; J < 10000; ++J)
        IRef<IEnfant>(Copie).Echanger(Copie);
      // The closure may outlive the loop, so its copy is dropped explicitly inside the thread.
      Copie = nullptr;
    });
  Objet = nullptr;
  Depart = true;
  for (std::thread& Thread : Threads)
    Thread.join();
  EXPECT_EQ(Destructions, 1);
}

// An object never referenced has a count of 0: releasing it is the bug.
TEST(TCompteAtomiqueDeathTest, UneLiberationSansReferenceAvorte) {
  std::atomic<int> Destructions = 0;
  // The second argument is a pattern searched in what the dying process writes to its error
  // output.
  EXPECT_DEATH((new TCompte(Destructions))->_Release(), "Avant > 0");
}

}  // namespace
