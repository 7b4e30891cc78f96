/*
 * Checks the HTML table of what a control and its children draw through the image debugger. The
 * fixture registers a fake image cache, switches the spy option on and builds a form whose two
 * controls do nothing in Paint but call the tracing functions. One test compares the resulting
 * table with an expected file, another turns the option off and expects nothing. The last test
 * needs no form and checks the codes and names given for single characters.
 */
#include "dialogues/diagnostics/Debug_ImagesDessinees.h"

#include "graphisme/images/I_GestionCacheImages.h"

#include "application/TracePngEcran.h"
#include "noyau/modele/ObjetInterfacable.h"
#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Possession.h"
#include "vcl/controles/Controls.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/VidageAttendu.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr char16_t Encouragement = 0xE901;

void ComparerVidage(const QString& ANom, const QString& AObtenu) {
  ComparerAuFichierAttendu(QString::fromUtf8(DOSSIER_VIDAGES_DIAGNOSTICS) + u'/' + ANom, AObtenu);
}

// Gives the same 16 × 12 bitmap for every name and a tag built from the name alone, so FLECHE
// becomes <img src="FLECHE"> and the table depends on no real image.
class TCacheEssai final : public TImplemente<TObjetInterfacable, IGestionCacheImages> {
  NORVIK_CLASSE(TCacheEssai, TObjetInterfacable);

  TCacheEssai() : TImplemente(true), FImage(16, 12) {}
  // The bitmap stays owned by the cache; the caller must not free it.
  TGraphic* GetImage(const String&) override { return &FImage; }
  String GetImageHtml(const String& ANom, const TRect&, const String&, const String&) override {
    return u"<img src=\"%1\">"_s.arg(ANom);
  }
  void DeclarerTraitement(const String&, const IRef<ITraitementImage>&) override {}
  String GetCle(const String& ANom) override { return ANom; }
  void PurgerImagesDaltonien() override {}

private:
  TBitmap FImage;
};

// Draws through the image debugger what it is given.
template <class TBase>
class TDessinateur final : public TBase {
public:
  TDessinateur(TComponent* AOwner, std::function<void()> ADessin) : TBase(AOwner), FDessin(std::move(ADessin)) {}

protected:
  void Paint() override { FDessin(); }

private:
  std::function<void()> FDessin;
};

class ImagesDessinees : public testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    TSingletonDictionnaireExtensions::AjouterExtensions({IGestionCacheImages::IID},
                                                        IRef<IGestionCacheImages>(Creer<TCacheEssai>()));
    // The options outlive the test, so the value found here is kept for TearDown.
    FEspion = OptionsLibrairies().EspionStructureNorvik;
    OptionsLibrairies().EspionStructureNorvik = true;
    auto* const Panneau = new TDessinateur<TCustomControl>(FFiche.Get(), [] {
      TDebuggerListeImage::TraceImgRessource(u"FLECHE"_s);
      TDebuggerListeImage::TraceImgRessource(u"FLECHE"_s);
      TDebuggerListeImage::TracePelmFontChar(String(QChar(Encouragement)));
    });
    Panneau->SetParent(FFiche.Get());
    Panneau->SetBounds(0, 0, 100, 50);
    // A control without window is painted with its parent.
    auto* const Etiquette = new TDessinateur<TGraphicControl>(FFiche.Get(), [] {
      TDebuggerListeImage::TraceTexteBrut(u"<b>brut</b>"_s);
      TDebuggerListeImage::TracePelmFontChar(u"\uE901\uF2D4"_s);
    });
    Etiquette->SetParent(Panneau);
    // Covers 5 to 25 both ways, inside the panel's 100 × 50, so the panel's edges clip nothing.
    Etiquette->SetBounds(5, 5, 20, 20);
    FPanneau = Panneau;
  }
  void TearDown() override {
    OptionsLibrairies().EspionStructureNorvik = FEspion;
    TDebuggerListeImage::Reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  }

  TPossede<TForm> FFiche;
  // Not owned: the panel has the form as its owner.
  TControl* FPanneau = nullptr;
  bool FEspion = false;
};

TEST_F(ImagesDessinees, TableDuControleEtDeSesEnfants) {
  ComparerVidage(u"images-dessinees.html"_s, ImagesDessineesEnHtml(FPanneau));
}

TEST_F(ImagesDessinees, RienSansLOptionDeLEspion) {
  // SetUp turned the option on; TearDown puts back the saved value whatever is set here.
  OptionsLibrairies().EspionStructureNorvik = false;
  EXPECT_TRUE(ImagesDessineesEnHtml(FPanneau).isEmpty());
}

TEST(CaracteresPelm, CodesEtNoms) {
  EXPECT_EQ(DescriptionCaracterePelm(Encouragement), u"#E901: C_icon_encouragement"_s);
  // Codes are padded to four digits, and a character without a name ends at the colon.
  EXPECT_EQ(DescriptionCaracterePelm(u'A'), u"#0041:"_s);
  EXPECT_EQ(CellulesCaracteresPelm(String()), u"<td></td>"_s);
  // Each character takes two cells, code then name, the second left empty for A; the empty string
  // above gives a single cell.
  EXPECT_EQ(CellulesCaracteresPelm(u"A\uE901"_s),
            u"<td>#0041</td><td></td><td>#E901</td><td> C_icon_encouragement</td>"_s);
  // Filled beforehand to show that the list is emptied even when the result is false.
  QStringList Codes{u"x"_s};
  QStringList Noms;
  EXPECT_FALSE(DecomposerCaracteresPelm(String(), Codes, Noms));
  EXPECT_TRUE(Codes.isEmpty());
}

}  // namespace
