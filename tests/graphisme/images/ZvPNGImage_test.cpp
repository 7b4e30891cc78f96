/*
 * Exercises pictures loaded from named resources: their enlargement for the screen's DPI, the
 * fallback for a missing name, the colour-blind variants, and the resizing and cutting of state
 * strips. A picture remembers its resource name, and the clone functions go back to that resource,
 * so assigning plain pixels makes cloning impossible. Screen DPI and colour-blind mode are shared
 * by the whole program; tests change them before the call under test, and the fixture puts them
 * back afterwards.
 */
#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "graphisme/images/ChargementImages.h"
#include "graphisme/images/ZvGestionPngImage.h"
#include "graphisme/images/ZvWicImage.h"

#include "support/ApplicationWidgets.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// Paints the top-left pixel red and loads another resource; writes down the canvas it was given.
class TTraitement final : public TImplemente<TObjetInterfacable, ITraitementImage> {
  NORVIK_CLASSE(TTraitement, TObjetInterfacable);

  TTraitement() : TImplemente(true) {}

  void AppliquerTraitement(const TRect& ARect, TCanvas& ACanvas, Integer) override {
    // The red pixel shows that the treatment's drawing reaches the returned picture.
    ACanvas.Brush().SetColor(clRed);
    ACanvas.FillRect(Rect(0, 0, 1, 1));
    Dpi = ACanvas.Font().GetPixelsPerInch();
    Largeur = ARect.Width();
  }
  // The answer does not depend on the name asked for, so a load of Essai16 with this treatment
  // ends up 20 pixels wide instead of 16.
  String GetNomRessourceTraitement(const String&) override { return u"Essai20"_s; }

  Integer Dpi = 0;
  Integer Largeur = 0;
};

class TEssaiImages : public ::testing::Test {
protected:
  void SetUp() override { ApplicationWidgets(); }
  // Later tests count on 96 DPI and normal colours, and this also runs after a failed assertion.
  void TearDown() override {
    Screen().SetPixelsPerInchEssai(96);
    SetModeDaltonien(false);
  }
  // Drops the alpha byte, leaving 0xRRGGBB to compare; transparency is tested apart with qAlpha.
  static unsigned Pixel(const TGraphic& AImage, int AX, int AY) { return AImage.Image().pixel(AX, AY) & 0xFFFFFF; }
};

TEST_F(TEssaiImages, ChargementAgranditSelonLeDpiEtCompteChaqueChargement) {
  struct Cas {
    Integer Dpi;
    const char16_t* Nom;
    Integer Cote;
    bool Agrandie;
  };
  // The side grows by DPI / 96: 16 * 144 / 96 = 24 and 20 * 120 / 96 = 25. The names vary in case
  // because the lookup ignores it, while the picture keeps the name as it was asked for.
  for (const Cas& C :
       {Cas{96, u"Essai16", 16, false}, Cas{144, u"essai16", 24, true}, Cas{120, u"ESSAI20", 25, true}}) {
    Screen().SetPixelsPerInchEssai(C.Dpi);
    TZvPngImage Image;
    Image.LoadFromResourceName(QString::fromUtf16(C.Nom));
    EXPECT_EQ(Image.Width(), C.Cote) << C.Dpi;
    EXPECT_EQ(Image.Height(), C.Cote) << C.Dpi;
    EXPECT_EQ(Image.GetUpscaled(), C.Agrandie) << C.Dpi;
    // The counter goes up even at 96 DPI, where nothing is enlarged.
    EXPECT_EQ(Image.GetUpscaleCnt(), 1);
    EXPECT_EQ(Image.GetNomRessource(), QString::fromUtf16(C.Nom));
  }
}

TEST_F(TEssaiImages, RessourceAbsenteLeveEtChargerPngRessourceDonneLeCarreRouge) {
  TZvPngImage Image;
  EXPECT_LEVE(Image.LoadFromResourceNameNoDPI(u"Inconnue"_s), EResNotFound, u"Ressource PNG/Inconnue introuvable"_s);
  // The replacement square keeps its 20 pixels at this DPI; scaled, it would measure 30.
  Screen().SetPixelsPerInchEssai(144);
  const auto Remplacement = ChargerPngRessource(u"Inconnue"_s);
  ASSERT_NE(Remplacement, nullptr);
  EXPECT_EQ(Remplacement->Width(), 20);
  EXPECT_EQ(Remplacement->Height(), 20);
  EXPECT_EQ(Pixel(*Remplacement, 10, 10), 0xFF0000u);
}

// The print settings' pictures are drawn with the program: a transparent corner, not the red square.
TEST_F(TEssaiImages, ImagesDesReglagesDImpression) {
  for (const String& Nom : {u"ImpPortrait"_s, u"ImpPaysage"_s, u"ImpParametres"_s}) {
    const auto Image = ChargerPngRessource(Nom);
    ASSERT_NE(Image, nullptr);
    EXPECT_EQ(Image->Width(), 20) << Nom.toStdString();
    EXPECT_EQ(qAlpha(Image->Image().pixel(0, 0)), 0) << Nom.toStdString();
  }
}

// The column chooser's pictures are drawn with the program: the sigma with a transparent corner and its top bar
// inked, blue when active and grey when not; the level badges as strips of six 16-pixel states.
TEST_F(TEssaiImages, ImagesDuChoixDesColonnes) {
  // The flag says whether the bar must be blue, meaning its blue exceeds its red by more than 100;
  // a grey has the two close together.
  for (const auto& [Nom, Bleu] : {std::pair{u"Sigma"_s, true}, {u"SigmaInactif"_s, false}}) {
    SCOPED_TRACE(Nom.toStdString());
    const auto Image = ChargerPngRessource(Nom);
    ASSERT_EQ(Image->Width(), 16);
    EXPECT_EQ(qAlpha(Image->Image().pixel(0, 0)), 0);
    const QColor Barre = Image->Image().pixelColor(8, 2);
    EXPECT_EQ(Barre.alpha(), 255);
    EXPECT_EQ(Barre.blue() - Barre.red() > 100, Bleu);
  }
  for (const String& Nom : {u"DeployerPourListe1"_s, u"DeployerPourListe9"_s, u"CumulSans"_s}) {
    const auto Image = ChargerPngRessource(Nom);
    // Six states of 16 pixels make 96.
    EXPECT_EQ(Image->Width(), 96) << Nom.toStdString();
    EXPECT_EQ(Image->Height(), 16) << Nom.toStdString();
  }
  const auto Palette = ChargerPngRessource(u"PaletteDesCouleurs"_s);
  ASSERT_EQ(Palette->Width(), 16);
  EXPECT_EQ(qAlpha(Palette->Image().pixel(0, 0)), 0);
  // A point inside the palette must be light, with red and green above 200 and blue below 220.
  const QColor Fond = Palette->Image().pixelColor(8, 9);
  EXPECT_TRUE(Fond.red() > 200 && Fond.green() > 200 && Fond.blue() < 220) << Fond.name().toStdString();
}

// The support wizard's attachment button: a strip of the six states of a flat button, each a paper clip of 20
// pixels inked on its outer leg and clear around, grey when disabled.
TEST_F(TEssaiImages, TromboneDesPiecesJointes) {
  const auto Image = ChargerPngRessource(u"TrombonneBtn"_s);
  ASSERT_EQ(Image->Width(), 120);
  ASSERT_EQ(Image->Height(), 20);
  for (int Etat = 0; Etat < 6; ++Etat) {
    // State N starts at x = 20 * N. Its corner must be clear, the gap at x + 9 nearly so, and the
    // leg at x + 5 strongly inked.
    EXPECT_EQ(qAlpha(Image->Image().pixel(20 * Etat, 0)), 0) << Etat;
    EXPECT_LT(qAlpha(Image->Image().pixel(20 * Etat + 9, 9)), 60) << Etat;
    EXPECT_GT(qAlpha(Image->Image().pixel(20 * Etat + 5, 9)), 160) << Etat;
  }
  // x = 25 is the leg in state 1, the disabled one, and x = 5 the same leg in state 0; the first
  // must be lighter by more than 60 grey levels.
  EXPECT_GT(qGray(Image->Image().pixel(25, 9)), qGray(Image->Image().pixel(5, 9)) + 60);
}

TEST_F(TEssaiImages, ModeDaltonienChargeLaVarianteDesImagesEnregistrees) {
  // Only registered names have a variant: Essai16 turns from green to blue once the mode is on,
  // whereas Essai20 keeps its colour.
  EnregistrerImageAvecVarianteDaltonien(u"Essai16"_s);
  EXPECT_EQ(Pixel(*ChargerPngRessource(u"Essai16"_s), 0, 0), 0x008000u);
  SetModeDaltonien(true);
  EXPECT_EQ(Pixel(*ChargerPngRessource(u"Essai16"_s), 0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(*ChargerPngRessource(u"Essai20"_s), 0, 0), 0x0A141Eu);
}

TEST_F(TEssaiImages, AssignDepuisUneAutreImageEfface) {
  TZvPngImage Source;
  Source.LoadFromResourceName(u"Essai16"_s);
  TZvPngImage Copie;
  // Assigning from another picture of this class carries over the resource name and the load
  // counter, which is what lets the copy be cloned.
  Copie.Assign(Source);
  EXPECT_EQ(Copie.GetNomRessource(), u"Essai16"_s);
  EXPECT_EQ(Copie.GetUpscaleCnt(), 1);
  EXPECT_EQ(Copie.CloneNoDPI()->Width(), 16);
  TBitmap Bitmap(4, 4);
  // A bare QImage has no resource behind it, so the name is emptied and the counter returns to 0.
  Copie.Assign(Bitmap.Image());
  EXPECT_TRUE(Copie.GetNomRessource().isEmpty());
  EXPECT_EQ(Copie.GetUpscaleCnt(), 0);
  EXPECT_LEVE(Copie.CloneNoDPI(), EResNotFound, CommencePar(u"Ressource PNG/"_s));
}

TEST_F(TEssaiImages, LeTraitementChangeLaRessourceEtLesPixels) {
  auto* const Traitement = Creer<TTraitement>();
  // The reference keeps the treatment alive; the plain pointer serves to read what it recorded.
  const IRef<ITraitementImage> LTraitement(Traitement);
  TZvPngImage Image;
  Image.LoadFromResourceName(u"Essai16"_s);
  Image.SetTraitement(LTraitement);
  Screen().SetPixelsPerInchEssai(120);
  // The treatment swaps Essai16 for Essai20. Without DPI scaling the clone is 20 wide and the
  // canvas stays at 96, though the screen is at 120.
  const auto Copie = Image.CloneNoDPI();
  EXPECT_EQ(Copie->Width(), 20);
  EXPECT_EQ(Traitement->Dpi, 96);
  EXPECT_EQ(Traitement->Largeur, 20);
  EXPECT_EQ(Pixel(*Copie, 0, 0), 0xFF0000u);
  // The scaled clone runs the treatment again, at 120 DPI: 20 * 120 / 96 = 25. It overwrites the
  // recorded values, hence the checks on the first run above.
  EXPECT_EQ(Image.CloneDPI()->Width(), 25);
  EXPECT_EQ(Traitement->Dpi, 120);
}

TEST_F(TEssaiImages, RedimensionnerGraphiqueIgnoreUnPixelEtLaMemeTaille) {
  TZvPngImage Image;
  Image.LoadFromResourceNameNoDPI(u"Essai16"_s);
  RedimensionnerGraphique(Image, 1, 1);
  EXPECT_EQ(Image.Width(), 16);
  // Asking for the present size leaves the picture alone, so its resource name survives.
  RedimensionnerGraphique(Image, 16, 16);
  EXPECT_EQ(Image.GetNomRessource(), u"Essai16"_s);
  RedimensionnerGraphique(Image, 32, 8);
  EXPECT_EQ(Image.Width(), 32);
  EXPECT_EQ(Image.Height(), 8);
  // From here each step starts from the last size and keeps the proportions: 32 x 8 at height 4
  // becomes 16 x 4.
  RedimensionnerWicHauteur(Image, 4);
  EXPECT_EQ(Image.Width(), 16);
  // The tighter side decides. In 8 x 100 the width halves 16 x 4 to 8 x 2; in 100 x 10 the height
  // allows a factor of 5, giving 40 x 10.
  RedimensionnerWicDansCadre(Image, 8, 100);
  EXPECT_EQ(Image.Height(), 2);
  RedimensionnerWicDansCadre(Image, 100, 10);
  EXPECT_EQ(Image.Width(), 40);
  // 10 * 25 / 40 is 6.25, which comes out as 6.
  RedimensionnerWicLargeur(Image, 25);
  EXPECT_EQ(Image.Height(), 6);
}

TEST_F(TEssaiImages, BandeDEtatsDecoupeeUneFoisAuDpi) {
  TZvPngImage Bande;
  Bande.LoadFromResourceNameNoDPI(u"Bande70"_s);
  TGraphicsEtats Etats;
  // Cuts the click state out of a strip of six and stores it at index 2.
  TGestionPngImage::AddOrUpdateState(Etats, &Bande, EnumFBITypeImage::FBITI_Click, 6);
  ASSERT_TRUE(Etats[2]);
  EXPECT_EQ(Etats[2]->Width(), 11);
  EXPECT_EQ(Etats[2]->Height(), 10);
  // Both opposite corners are blue, so the cut takes in no pixel of a neighbouring state.
  EXPECT_EQ(Pixel(*Etats[2], 0, 0), 0x0000FFu);
  EXPECT_EQ(Pixel(*Etats[2], 10, 9), 0x0000FFu);
  // Up to date at this DPI: a changed picture stays as it is.
  Etats[2]->Assign(QImage(11, 10, QImage::Format_RGB32));
  TGestionPngImage::AddOrUpdateState(Etats, &Bande, EnumFBITypeImage::FBITI_Click, 6);
  EXPECT_NE(Pixel(*Etats[2], 0, 0), 0x0000FFu);
  // A new DPI makes the stored state out of date: it is cut again and doubled, from 11 x 10 to 22
  // x 20.
  Screen().SetPixelsPerInchEssai(192);
  TGestionPngImage::AddOrUpdateState(Etats, &Bande, EnumFBITypeImage::FBITI_Click, 6);
  EXPECT_EQ(Etats[2]->Width(), 22);
  EXPECT_EQ(Etats[2]->Height(), 20);
}

TEST_F(TEssaiImages, BandesAlphaEtPalette) {
  TZvPngImage Alpha, Palette, Etat;
  Alpha.LoadFromResourceNameNoDPI(u"BandeAlpha"_s);
  TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(Etat, Alpha, 5, 6);
  EXPECT_EQ(Etat.Width(), 10);
  // Half transparency must survive the cut, and the state takes the resource name of its strip.
  EXPECT_EQ(qAlpha(Etat.Image().pixel(0, 0)), 128);
  EXPECT_EQ(Etat.GetNomRessource(), u"BandeAlpha"_s);
  Palette.LoadFromResourceNameNoDPI(u"BandePalette"_s);
  TZvPngImage Vide;
  TGestionPngImage::CopierGraphicEtatDepuisGraphicComplet(Vide, Palette, 1, 6);
  // A palette strip is not cut, and the destination stays empty.
  EXPECT_TRUE(Vide.Empty());
}

TEST_F(TEssaiImages, BandeDeRemplacement) {
  TZvPngImage Image;
  TGestionPngImage::GenericPngLoadFromRessError(&Image, 12);
  EXPECT_EQ(Image.Width(), 72);
  EXPECT_EQ(Image.Height(), 12);
  // One background colour per state, in strip order. For state 2 the background is read at x = 30
  // and the black drawing at x = 27.
  const unsigned Attendues[] = {0xC0DCC0, 0xC0C0C0, 0xA6CAF0, 0x8B0000, 0xADFF2F, 0xFA8072};
  for (int I = 0; I < 6; ++I) {
    EXPECT_EQ(Pixel(Image, I * 12 + 6, 2), Attendues[I]) << I;
    EXPECT_EQ(Pixel(Image, I * 12 + 3, 3), 0u) << I;
  }
  // A null picture is accepted and nothing happens; the test passes if the call returns.
  TGestionPngImage::GenericPngLoadFromRessError(nullptr, 12);
}

TEST_F(TEssaiImages, BitmapTransparente) {
  TZvPngImage Image;
  Image.LoadFromResourceNameNoDPI(u"Essai20"_s);
  TBitmap Bitmap;
  // The colour given is the one Essai20 shows at its corner in the colour-blind test, so pixels of
  // that colour must turn transparent.
  Image.InitTransparentBitmap(Bitmap, CouleurHtml(0x0A141E));
  EXPECT_EQ(Bitmap.Width(), 20);
  EXPECT_EQ(qAlpha(Bitmap.Image().pixel(5, 5)), 0);
}

TEST_F(TEssaiImages, JpegEtBitmapAbsentsLevent) {
  // The message names the resource type as well as the resource, which tells the two loaders
  // apart.
  EXPECT_LEVE(ChargerJpegRessource(u"Absente"_s), EResNotFound, u"Ressource JPEG/Absente introuvable"_s);
  EXPECT_LEVE(ChargerBitmapRessource(u"Absente"_s), EResNotFound, u"Ressource BITMAP/Absente introuvable"_s);
}

}  // namespace
