/*
 * Maps a product and a kind of application to a picture name through a table searched row by row.
 * InitialiserImages must run before GetImageApplication, which until then answers an empty name.
 */
#include "serveurs/declarations/GestionColonneApplicationORX.h"

void TGestionColonneApplicationORX::InitialiserImages() {
  using enum TypeGenreApplicationNorvik;
  using enum TypeProduitNorvik;
  // Assigning the whole list makes a repeated call harmless. A pair without a row, such as
  // PZV_AUTRE3 with GAN_Relais, gets the empty name.
  FImages = {
      {PZV_KIV, GAN_Client, u"ApplicationKivClient"_s},
      {PZV_KIV, GAN_Relais, u"ApplicationKivRelais"_s},
      {PZV_KIV, GAN_ServeurHttp, u"ApplicationKivServeurHttp"_s},
      {PZV_OMBRIX, GAN_Client, u"ApplicationOmbrixClient"_s},
      {PZV_OMBRIX, GAN_Relais, u"ApplicationOmbrixRelais"_s},
      {PZV_OMBRIX, GAN_ServeurHttp, u"ApplicationOmbrixServeurHttp"_s},
      {PZV_AUTRE3, GAN_Client, u"ApplicationAutreClient"_s},
  };
}

String TGestionColonneApplicationORX::GetImageApplication(TypeProduitNorvik AProduit,
                                                          TypeGenreApplicationNorvik AGenre) {
  for (const TypeImagesApplications& Ligne : FImages)
    if (Ligne.Produit == AProduit && Ligne.Genre == AGenre) return Ligne.Image;
  return String();
}
