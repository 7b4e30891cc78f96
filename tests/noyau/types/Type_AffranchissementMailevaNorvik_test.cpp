/*
 * Fixes the ordinal, the label and the availability of the listed postage kinds, so that
 * renumbering or relabelling one of them shows up here.
 */
#include "noyau/types/Type_AffranchissementMailevaNorvik.h"

#include <gtest/gtest.h>

namespace {

using A = TypeAffranchissementMailevaNorvik;

TEST(Type_AffranchissementMailevaNorvik, OrdinauxEtLibelles) {
  const struct {
    A Affranchissement;
    Byte Ordinal;
    const char16_t* Libelle;
  } Cas[] = {
      {A::AMZV_LETTRE_GRAND_COMPTE, 0, u"Envoi Courant J+3"},
      {A::AMZV_ECOPLI_GRAND_COMPTE, 1, u"Envoi Economique J+4"},
      {A::AMZV_LETTRE_VERTE, 2, u"Lettre Verte J+3"},
      {A::AMZV_ECOPLI_ECONOMIQUE, 3, u"Ecopli Economique J+4"},
      {A::AMZV_STD_LETTRE_PRIORITAIRE, 4, u"Lettre Verte J+3"},
  };
  // Ordinals 2 and 4 share the label "Lettre Verte J+3", so a label alone cannot be turned back
  // into a kind.
  for (const auto& C : Cas) {
    EXPECT_EQ(GetOrdinalAffranchissement(C.Affranchissement), C.Ordinal);
    EXPECT_EQ(GetLibelleAffranchissement(C.Affranchissement), QString::fromUtf16(C.Libelle));
    EXPECT_TRUE(EstAffranchissementDisponible(C.Affranchissement));
  }
}

}  // namespace
