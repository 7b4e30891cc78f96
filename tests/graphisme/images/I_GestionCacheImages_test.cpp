/*
 * Checks that the free functions GetImageCache and GetImageCacheHtml pass their calls to whichever
 * image cache is registered in the extension dictionary, and raise an exception when there is
 * none.
 */
#include "graphisme/images/I_GestionCacheImages.h"

#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

class TCacheEssai final : public TImplemente<TObjetInterfacable, IGestionCacheImages> {
  NORVIK_CLASSE(TCacheEssai, TObjetInterfacable);

  TCacheEssai() : TImplemente(true), FImage(3, 4) {}
  // The pointer leads into the cache object itself, so it is valid only while that object lives;
  // an unknown name gives null.
  TGraphic* GetImage(const String& ANom) override { return ANom == u"Trois"_s ? &FImage : nullptr; }
  String GetImageHtml(const String& ANom, const TRect& AMarges, const String& ATitre, const String& AId) override {
    // Only the top margin goes into the text: Rect(1, 2, 3, 4) yields the 2 of the expected
    // result.
    return u"%1 %2 %3 %4"_s.arg(ANom).arg(AMarges.Top).arg(ATitre, AId);
  }
  void DeclarerTraitement(const String&, const IRef<ITraitementImage>&) override {}
  String GetCle(const String& ANom) override { return ANom; }
  void PurgerImagesDaltonien() override {}

private:
  TBitmap FImage;
};

TEST(I_GestionCacheImages, LeCacheEnregistreRepondSinonErreur) {
  ApplicationWidgets();
  // This must come before the registration, as it needs a dictionary without an image cache.
  EXPECT_LEVE(GetImageCache(u"Trois"_s), Exception, CommencePar(u"Extension non recensée"_s));
  TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID},
                                                      IRef<IGestionCacheImages>(Creer<TCacheEssai>()));
  EXPECT_EQ(GetImageCache(u"Trois"_s)->Width(), 3);
  EXPECT_EQ(GetImageCacheHtml(u"Trois"_s, Rect(1, 2, 3, 4), u"titre"_s, u"id"_s), u"Trois 2 titre id"_s);
  // The dictionary outlives the test, so the entry is taken out again.
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
}

}  // namespace
