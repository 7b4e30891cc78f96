#include "noyau/types/Type_ModeDeLogin.h"

#include <gtest/gtest.h>

namespace {

TEST(Type_ModeDeLogin, Libelles) {
  const struct {
    int Ordinal;
    const char16_t* Libelle;
  } Cas[] = {
      {0, u"Administratif"}, {1, u"Enseignant"}, {2, u"Vie Scolaire"}, {3, u"???"}, {255, u"???"},
  };
  for (const auto& C : Cas) {
    EXPECT_EQ(GetLibelleModeDeLogin(static_cast<TypeModeDeLogin>(C.Ordinal)), QString::fromUtf16(C.Libelle))
        << C.Ordinal;
  }
}

}  // namespace
