#include "listes/listes/cache/ImplGestionCacheImages.h"

#include "graphisme/images/ChargementImages.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

namespace {

// Loads "Essai20" in place of any picture and paints its top-left pixel red.
class TTraitementRouge final : public TImplemente<TObjetInterfacable, ITraitementImage> {
  NORVIK_CLASSE(TTraitementRouge, TObjetInterfacable);

  TTraitementRouge() : TImplemente(true) {}
  void AppliquerTraitement(const TRect&, TCanvas& ACanvas, Integer) override {
    ACanvas.Brush().SetColor(clRed);
    ACanvas.FillRect(Rect(0, 0, 1, 1));
  }
  String GetNomRessourceTraitement(const String&) override { return u"Essai20"_s; }
};

class TEssaiCacheImages : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FCache = IRef<IGestionCacheImages>(Creer<TGestionCacheImages>(false, false));
    FTextes = Interroger<IFournisseurTexteRemplacementImage>(FCache);
  }
  void TearDown() override { SetModeDaltonien(false); }
  static unsigned Pixel(const TGraphic* AImage) { return AImage->Image().pixel(0, 0) & 0xFFFFFF; }
  IGestionCacheImages* Cache() { return FCache.Get(); }
  IFournisseurTexteRemplacementImage* Textes() { return FTextes.Get(); }

  IRef<IGestionCacheImages> FCache;
  IRef<IFournisseurTexteRemplacementImage> FTextes;
};

TEST_F(TEssaiCacheImages, UneImageParNomChargeeUneFois) {
  TGraphic* const Image = Cache()->GetImage(u"Essai16"_s);
  EXPECT_EQ(Image->Width(), 16);
  EXPECT_EQ(Cache()->GetImage(u"Essai16"_s), Image);
  EXPECT_NE(Cache()->GetImage(u"Essai20"_s), Image);
  EXPECT_EQ(Cache()->GetCle(u"Essai16"_s), u"TZvPngImage-#Essai16"_s);
  // An unknown name caches the loader's red square.
  TGraphic* const Inconnue = Cache()->GetImage(u"Inconnue"_s);
  EXPECT_EQ(Inconnue->Width(), 20);
  EXPECT_EQ(Cache()->GetImage(u"Inconnue"_s), Inconnue);
}

TEST_F(TEssaiCacheImages, TraitementDeclareSurLaCleDuNom) {
  Cache()->DeclarerTraitement(Cache()->GetCle(u"Essai16"_s), IRef<ITraitementImage>(Creer<TTraitementRouge>()));
  // The second declaration is ignored: the red treatment stays.
  Cache()->DeclarerTraitement(Cache()->GetCle(u"Essai16"_s), IRef<ITraitementImage>());
  const auto* const Image = dynamic_cast<TZvPngImage*>(Cache()->GetImage(u"Essai16"_s));
  ASSERT_NE(Image, nullptr);
  EXPECT_EQ(Image->Width(), 20);
  EXPECT_EQ(Image->GetNomRessource(), u"Essai16"_s);
  EXPECT_EQ(Pixel(Image), 0xFF0000u);
}

TEST_F(TEssaiCacheImages, TextesDeRemplacement) {
  const struct {
    const char16_t* Nom;
    const char16_t* Texte;
  } Cas[] = {{u"CocheVerte", u"X"},
             {u"CocheGrise", u"(X)"},
             {u"CocheAbsencePersonnalisee", u"(X)"},
             {u"PaletteDesCouleurs", u"Couleur"},
             {u"Essai16", u""}};
  for (const auto& C : Cas)
    EXPECT_EQ(Textes()->GetTexteRemplacement(Cache()->GetImage(QString::fromUtf16(C.Nom))), QString::fromUtf16(C.Texte))
        << QString::fromUtf16(C.Nom).toStdString();
  // A picture obtained elsewhere has none.
  const auto Ailleurs = ChargerPngRessource(u"CocheGrise"_s);
  EXPECT_EQ(Textes()->GetTexteRemplacement(Ailleurs.get()), String());
  Textes()->DeclarerTexteRemplacement(u"V"_s, u"CocheVerte"_s);
  EXPECT_EQ(Textes()->GetTexteRemplacement(Cache()->GetImage(u"CocheVerte"_s)), u"V"_s);
}

TEST_F(TEssaiCacheImages, ElementImgHtml) {
  EXPECT_EQ(Cache()->GetImageHtml(u"CocheVerte"_s, TRect{}, String(), String()),
            u"<img  resourceid=\"CocheVerte\"/>"_s);
  EXPECT_EQ(
      Cache()->GetImageHtml(u"CocheVerte"_s, Rect(4, 1, 2, 3), u"<a & b>"_s, u"i1"_s),
      u"<img id=\"i1\" title=\"&lt;a &amp; b&gt;\" style=\"margin: 1px 2px 3px 4px;\"  resourceid=\"CocheVerte\"/>"_s);
}

// Purged pictures are loaded again in the current mode; the old ones stay valid for whoever shows them.
TEST_F(TEssaiCacheImages, PurgeDesImagesDaltonien) {
  EnregistrerImageAvecVarianteDaltonien(u"Essai16"_s);
  TGraphic* const Normale = Cache()->GetImage(u"Essai16"_s);
  TGraphic* const Autre = Cache()->GetImage(u"Essai20"_s);
  SetModeDaltonien(true);
  Cache()->PurgerImagesDaltonien();
  TGraphic* const Variante = Cache()->GetImage(u"Essai16"_s);
  EXPECT_NE(Variante, Normale);
  EXPECT_EQ(Pixel(Variante), 0x0000FFu);
  EXPECT_EQ(Pixel(Normale), 0x008000u);
  EXPECT_EQ(Cache()->GetImage(u"Essai20"_s), Autre);
}

}  // namespace

// The check pictures that lists, selection lists and password rules ask for are the program's own, at their
// size, not the red square of a missing picture; the name's case does not matter.
TEST_F(TEssaiCacheImages, ImagesDesCochesDuProgramme) {
  const struct {
    const char16_t* Nom;
    Integer Cote;
  } Cas[] = {{u"CocheVerteAvecCadre", 16},
             {u"CocheGriseAvecCadre", 16},
             {u"CocheVideAvecCadre", 16},
             {u"CocheCocheeInactiveAvecCadre", 16},
             {u"CocheCocheeGriseInactiveAvecCadre", 16},
             {u"cocheInactiveAvecCadre", 16},
             {u"CocheVerteAvecCadrePetit", 12},
             {u"CocheInactiveAvecCadrePetit", 12},
             {u"CocheVerte", 16},
             {u"CocheGrise", 16},
             {u"CocheCroixRouge", 16},
             {u"CocheCroixGrise", 16}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(String::fromUtf16(C.Nom).toStdString());
    const TGraphic* const Image = Cache()->GetImage(String::fromUtf16(C.Nom));
    EXPECT_EQ(Image->Width(), C.Cote);
    EXPECT_EQ(Image->Height(), C.Cote);
  }
  // A checked box has its mark inside the frame, an empty one only white there.
  const QImage Cochee = Cache()->GetImage(u"CocheVerteAvecCadre"_s)->Image();
  const QImage Vide = Cache()->GetImage(u"CocheVideAvecCadre"_s)->Image();
  EXPECT_GT(qGreen(Cochee.pixel(7, 10)), qRed(Cochee.pixel(7, 10)) + 60);
  EXPECT_EQ(Vide.pixel(7, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(qAlpha(Vide.pixel(0, 0)), 0);
}
