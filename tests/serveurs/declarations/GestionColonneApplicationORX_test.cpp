/*
 * Looks up the image of an application column by product and application kind. The table behind
 * the lookup is empty until InitialiserImages fills it, although the service already reports
 * itself available.
 */
#include "serveurs/declarations/GestionColonneApplicationORX.h"

#include <gtest/gtest.h>

TEST(GestionColonneApplicationORX, ImagesParProduitEtGenre) {
  const IRef<IGestionColonneApplication> Gestion(Creer<TGestionColonneApplicationORX>());
  EXPECT_TRUE(Gestion->EstDisponible());
  EXPECT_TRUE(Gestion->GetImageApplication(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais).isEmpty())
      << "la table n'est remplie qu'à l'initialisation";
  Gestion->InitialiserImages();
  EXPECT_EQ(Gestion->GetImageApplication(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais),
            u"ApplicationKivRelais"_s);
  // A pair without an entry gives an empty string, even when its product has an image for another
  // kind.
  EXPECT_TRUE(
      Gestion->GetImageApplication(TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais).isEmpty());
  EXPECT_TRUE(
      Gestion->GetImageApplication(TypeProduitNorvik::PZV_AUTRE17, TypeGenreApplicationNorvik::GAN_Client).isEmpty());
}
