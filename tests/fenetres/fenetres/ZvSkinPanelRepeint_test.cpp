// A panel painted again after a change of its caption, font or size shows what a new panel shows: nothing
// kept from the painting before.

#include "fenetres/fenetres/ZvSkinPanel.h"

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/ZvSkinData.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace {

// Long enough to wrap at a width of 120, which makes the label rectangle sensitive to font and
// width.
const String LegendeLongue = u"Serveurs relais de l'établissement principal et de ses annexes"_s;

class ZvSkinPanelRepeint : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TZvSkinForm(nullptr);
    FFiche->SetBounds(0, 0, 400, 300);
    // The form owns the data, so they go away with it in TearDown.
    FFiche->SetZvSkinData(new TZvSkinData(FFiche));
  }
  void TearDown() override {
    TSingletonInstanciateursServicesComposants::Set(nullptr);
    FFiche->Free();
  }
  TZvSkinPanel* NouveauPanneau(const std::function<void(TZvSkinPanel&)>& AReglage) {
    auto* const Panneau = new TZvSkinPanel(FFiche);
    Panneau->SetParent(FFiche);
    Panneau->SetBounds(10, 10, 120, 60);
    Panneau->SetShowCaption(true);
    Panneau->SetCaption(LegendeLongue);
    // The setting comes last, over the same starting state. A new panel given the change here must
    // therefore end up with the same properties as a panel changed after its first painting.
    AReglage(*Panneau);
    return Panneau;
  }
  static QImage Peindre(TZvSkinPanel& APanneau) {
    // Drawing into an image of the panel's own size lets two panels be compared pixel by pixel,
    // without a screen.
    QImage Image(APanneau.size(), QImage::Format_RGB32);
    APanneau.render(&Image);
    return Image;
  }

  TZvSkinForm* FFiche = nullptr;
};

TEST_F(ZvSkinPanelRepeint, ChangementCommeUnPanneauNeuf) {
  struct LCas {
    const char* Nom;
    std::function<void(TZvSkinPanel&)> Changer;
  };
  const LCas Cas[] = {
      {"légende", [](TZvSkinPanel& APanneau) { APanneau.SetCaption(u"Annexes de l'établissement"_s); }},
      // The panel's own font shows with the customised format only.
      {"police",
       [](TZvSkinPanel& APanneau) {
         APanneau.SetCaptionFormat(TypePCaptionFormat::pcfCustomized);
         APanneau.Font().SetHeight(-15);
       }},
      {"style de police",
       [](TZvSkinPanel& APanneau) {
         APanneau.SetCaptionFormat(TypePCaptionFormat::pcfCustomized);
         APanneau.Font().SetStyle({TFontStyle::fsBold});
       }},
      {"format de légende",
       [](TZvSkinPanel& APanneau) { APanneau.SetCaptionFormat(TypePCaptionFormat::pcfMainInformation); }},
      {"plus étroit", [](TZvSkinPanel& APanneau) { APanneau.SetWidth(80); }},
      {"plus large", [](TZvSkinPanel& APanneau) { APanneau.SetWidth(260); }},
      {"couleur", [](TZvSkinPanel& APanneau) { APanneau.SetColor(clYellow); }},
  };
  for (const LCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TZvSkinPanel* const Panneau = NouveauPanneau([](TZvSkinPanel&) {});
    const QImage Avant = Peindre(*Panneau);
    // Guards the premise of the test: with a caption on a single line, a stale line layout could
    // go unnoticed.
    ASSERT_GT(Panneau->GetLabelRect().Height(), 20) << "légende sur plusieurs lignes";
    C.Changer(*Panneau);
    const QImage Apres = Peindre(*Panneau);
    // If the change had no visible effect, the comparison with the new panel would prove nothing.
    EXPECT_NE(Apres, Avant);
    TZvSkinPanel* const Neuf = NouveauPanneau(C.Changer);
    EXPECT_EQ(Apres, Peindre(*Neuf));
    // The rectangle is compared as well as the pixels, since callers can read it.
    EXPECT_EQ(Panneau->GetLabelRect(), Neuf->GetLabelRect());
    // Both panels are freed before the next case, which starts again from an unpainted one.
    Neuf->Free();
    Panneau->Free();
  }
}

}  // namespace
