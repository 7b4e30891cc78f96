/*
 * Checks exclusive ownership of a descriptor on real pipe ends: after a scope exit, a close, a
 * move, an assignment or a detach, the kernel is asked whether the number is still open. The raw
 * numbers are read with Get() beforehand, because an emptied owner can no longer give them.
 */
#include "plateforme/DescripteurPossede.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>

namespace {

bool EstOuvert(int ADescripteur) { return ::fcntl(ADescripteur, F_GETFD) >= 0; }

// The two ends of a pipe, each owned.
struct TTube {
  TTube() {
    std::array<int, 2> Bouts{};
    EXPECT_EQ(::pipe2(Bouts.data(), O_CLOEXEC), 0);
    Lecture = TDescripteurPossede(Bouts[0]);
    Ecriture = TDescripteurPossede(Bouts[1]);
  }
  TDescripteurPossede Lecture;
  TDescripteurPossede Ecriture;
};

TEST(TDescripteurPossede, FermeEnFinDePorteeEtUneSeuleFois) {
  int Brut = -1;
  {
    TTube Tube;
    Brut = Tube.Lecture.Get();
    EXPECT_TRUE(EstOuvert(Brut));
    Tube.Ecriture.Fermer();
    // The owner is already empty here, so this second call must not reach a number the system may
    // have given out again.
    Tube.Ecriture.Fermer();
    EXPECT_FALSE(Tube.Ecriture);
  }
  EXPECT_FALSE(EstOuvert(Brut));
}

TEST(TDescripteurPossede, LeDeplacementTransmetEtLAffectationFermeLAncien) {
  TTube Tube;
  const int Lecture = Tube.Lecture.Get();
  const int Ecriture = Tube.Ecriture.Get();
  TDescripteurPossede Nouveau(std::move(Tube.Lecture));
  EXPECT_FALSE(Tube.Lecture);
  EXPECT_EQ(Nouveau.Get(), Lecture);
  Nouveau = std::move(Tube.Ecriture);
  EXPECT_FALSE(EstOuvert(Lecture));
  EXPECT_EQ(Nouveau.Get(), Ecriture);
  EXPECT_TRUE(EstOuvert(Ecriture));
}

TEST(TDescripteurPossede, DetacherLaisseOuvert) {
  TTube Tube;
  const int Brut = Tube.Lecture.Detacher();
  EXPECT_FALSE(Tube.Lecture);
  // Ownership now lies with the test, which closes the number itself.
  EXPECT_TRUE(EstOuvert(Brut));
  ::close(Brut);
}

TEST(TDescripteurPossede, UnEchecDuSystemeNeDonneRien) {
  const TDescripteurPossede Echec(::open("/chemin/inexistant", O_RDONLY | O_CLOEXEC));
  EXPECT_FALSE(Echec);
  EXPECT_EQ(Echec.Get(), -1);
}

}  // namespace
