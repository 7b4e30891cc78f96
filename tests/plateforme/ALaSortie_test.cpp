/*
 * Runs a callable when a guard goes out of scope, whether the scope ends normally or through an
 * exception, unless Annuler was called before. The tests count or record the runs, then check what
 * becomes of an exception thrown by the action itself.
 */
#include "plateforme/ALaSortie.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(TALaSortie, SExecuteEnFinDePortee) {
  int LCompteur = 0;
  {
    const TALaSortie Garde([&] { ++LCompteur; });
    EXPECT_EQ(LCompteur, 0);
  }
  EXPECT_EQ(LCompteur, 1);
}

TEST(TALaSortie, SExecuteSurExceptionQuiPasseEnsuite) {
  int LCompteur = 0;
  EXPECT_THROW(
      {
        const TALaSortie LGarde([&] { ++LCompteur; });
        throw std::runtime_error("échec");
      },
      std::runtime_error);
  EXPECT_EQ(LCompteur, 1);
}

TEST(TALaSortie, AnnulerEmpecheLAction) {
  int LCompteur = 0;
  {
    TALaSortie Garde([&] { ++LCompteur; });
    Garde.Annuler();
  }
  EXPECT_EQ(LCompteur, 0);
  // Dismissed once the work succeeded: the clean-up of failures only.
  const auto Travail = [&](bool AEchec) {
    TALaSortie Nettoyage([&] { ++LCompteur; });
    if (AEchec) throw std::runtime_error("échec");
    Nettoyage.Annuler();
  };
  Travail(false);
  EXPECT_EQ(LCompteur, 0);
  EXPECT_THROW(Travail(true), std::runtime_error);
  EXPECT_EQ(LCompteur, 1);
}

TEST(TALaSortie, LesGardesSExecutentDansLOrdreInverse) {
  std::string LJournal;
  {
    const TALaSortie Premiere([&] { LJournal += 'a'; });
    const TALaSortie LSeconde([&] { LJournal += 'b'; });
  }
  // Locals are destroyed in reverse order of declaration: LSeconde writes b first, then Premiere
  // writes a.
  EXPECT_EQ(LJournal, "ba");
}

TEST(TALaSortie, LExceptionDeLActionSortQuandLaPorteeFinitNormalement) {
  // Destructors are noexcept by default and would end the program here, so the guard's must be
  // declared to let exceptions out.
  EXPECT_THROW({ const TALaSortie LGarde([] { throw std::logic_error("nettoyage"); }); }, std::logic_error);
}

TEST(TALaSortie, PendantUneExceptionCelleDeLActionEstAbandonnee) {
  bool LExecutee = false;
  try {
    // An exception leaving a destructor during unwinding calls std::terminate, so the guard has to
    // swallow this one for the first to reach the catch.
    const TALaSortie Garde([&] {
      LExecutee = true;
      throw std::logic_error("nettoyage");
    });
    throw std::runtime_error("premier échec");
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "premier échec");
  }
  EXPECT_TRUE(LExecutee);
}

}  // namespace
