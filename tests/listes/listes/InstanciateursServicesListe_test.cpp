#include "listes/listes/InstanciateursServicesListe.h"

#include <gtest/gtest.h>

namespace {

// The column chooser, the table overview and the statistics window come with the lists.
TEST(InstanciateursServicesListe, ChaqueFenetreASaFabrique) {
  const IRef<IInstanciateursServicesListe> Listes(Creer<TInstanciateursServicesListe>());
  EXPECT_TRUE(Listes->GetInstanciateurFicheChoixColonne());
  EXPECT_TRUE(Listes->GetInstanciateurVisuTableAff());
  EXPECT_TRUE(Listes->GetInstanciateurStatistiquesListe());
}

}  // namespace
