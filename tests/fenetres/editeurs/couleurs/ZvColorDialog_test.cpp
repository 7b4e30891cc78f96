/*
 * Drives the colour picker from two sides: the bare dialog, whose controls are found by name and
 * worked with simulated clicks, typing and wheel turns, and the component that runs it modally and
 * exchanges custom colours as text lines. The tests expect the colour, the RGB fields, the
 * hexadecimal field and the hue, saturation and luminance to follow one another, whichever was
 * changed. Colours are integers with blue in the high byte and red in the low one: 0x001F4CC3
 * reads as red 195, green 76, blue 31.
 */
#include "fenetres/editeurs/couleurs/ZvColorDialog.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Possession.h"

#include "support/BoucleApplicationEssai.h"
#include "support/Leve.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <QLineEdit>
#include <QTimer>

namespace {

class TEssaiColorDialog : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FDialogue = TPossede<TZvPickColorDialog>(new TZvPickColorDialog(nullptr));
  }
  // The cast checks nothing: ANom must name a component the dialog really has and T must be its
  // class, since callers use the pointer straight away.
  template <class T>
  T* Controle(const char16_t* ANom) const {
    return static_cast<T*>(FDialogue->FindComponent(String::fromUtf16(ANom)));
  }
  // Red comes first here, the reverse of the colour value, where red is the lowest byte.
  std::array<Integer, 3> RVB() const {
    return {Integer(Controle<TZvNumericEdit>(u"EdR")->GetValue()),
            Integer(Controle<TZvNumericEdit>(u"EdG")->GetValue()),
            Integer(Controle<TZvNumericEdit>(u"EdB")->GetValue())};
  }

  TPossede<TZvPickColorDialog> FDialogue;
};

// Shows the dialog of AComposant modally while AAction runs on it from the loop.
bool Executer(TZvColorDialog& AComposant, std::function<void(TZvPickColorDialog*)> AAction) {
  // The timer has to be queued before Execute, which blocks until the dialog closes; its modal
  // loop is what fires it. The captures by reference hold because this function is still on the
  // stack then. AAction must close the dialog, or Execute never returns.
  QTimer::singleShot(0, [&] {
    TZvPickColorDialog* Dialogue = nullptr;
    // The picker is made inside Execute, so it can only be found among the top-level windows. The
    // visibility test leaves out pickers that exist unshown, such as the fixture's own; the
    // pointer stays null if none is found.
    for (QWidget* Fenetre : QApplication::topLevelWidgets())
      if (auto* const Candidat = dynamic_cast<TZvPickColorDialog*>(Fenetre); Candidat && Candidat->isVisible())
        Dialogue = Candidat;
    AAction(Dialogue);
  });
  return AComposant.Execute();
}

}  // namespace

TEST_F(TEssaiColorDialog, NidDAbeilles) {
  // A honeycomb with five cells on a side holds 1 + 6 × (1 + 2 + 3 + 4) = 61 hexagons, which puts
  // the middle one at index 30.
  ASSERT_EQ(FDialogue->Polygones().size(), 61u);
  EXPECT_EQ(FDialogue->Polygones().front().FPoints.front(), (TPoint{52, 7}));
  EXPECT_EQ(FDialogue->Polygones()[30].FColor, clWhite) << "le blanc au milieu";
  EXPECT_EQ(FDialogue->GetCouleur(), clRed);
  EXPECT_EQ(FDialogue->Width(), 245) << "fermé, jusqu'aux couleurs personnalisées";
  // This is the colour of hexagon 0, so setting it also moves the outline there.
  FDialogue->SetCouleurInitiale(0x001F4CC3);
  EXPECT_EQ(FDialogue->PolygoneSouligne(), 0);
  EXPECT_EQ(RVB(), (std::array<Integer, 3>{195, 76, 31}));
  EXPECT_EQ(FDialogue->GetCouleurInitiale(), 0x001F4CC3);
  const QImage Nid = Controle<TImageCouleurs>(u"ImgPolygon")->Image().Image();
  EXPECT_EQ(Nid.pixel(52, 13), qRgb(255, 255, 255)) << "souligné en blanc";

  // A click in another hexagon chooses it.
  auto* const Image = Controle<TImageCouleurs>(u"ImgPolygon");
  // The click lands at (117, 98), inside the white middle hexagon. The outline is then looked for
  // at x = 104, to the left of the click, in a newly read image, because Nid still holds the
  // picture from before. It is black here, as white would not show on white.
  CliquerEn(Image, QPoint(104 + 13, 84 + 14));
  EXPECT_EQ(FDialogue->GetCouleur(), clWhite);
  EXPECT_EQ(RVB(), (std::array<Integer, 3>{255, 255, 255}));
  EXPECT_EQ(FDialogue->PolygoneSouligne(), 30);
  EXPECT_EQ(Controle<TImageCouleurs>(u"ImgPolygon")->Image().Image().pixel(104, 97), qRgb(0, 0, 0))
      << "le blanc souligné en noir";
}

TEST_F(TEssaiColorDialog, ChampsQuiSeSuivent) {
  FDialogue->Ouvrir();
  EXPECT_EQ(FDialogue->Width(), 525);
  EXPECT_FALSE(Controle<TZvButton>(u"BtnOpenPerso")->GetEnabled());
  auto* const EdR = Controle<TZvNumericEdit>(u"EdR");
  auto* const EdL = Controle<TZvNumericEdit>(u"EdL");
  // From the initial red 0x0000FF, red 0 and green 128 (0x80, the middle byte) leave 0x008000;
  // blue was already 0.
  EdR->SetValue(0);
  Controle<TZvNumericEdit>(u"EdG")->SetValue(128);
  EXPECT_EQ(FDialogue->GetCouleur(), 0x008000);
  EXPECT_EQ(FDialogue->GetTSL(), CouleurVersTSL(0x008000));
  EXPECT_EQ(Integer(EdL->GetValue()), FDialogue->GetTSL().Luminance);

  // One step of EdL per notch of the wheel, over the bar or its cursor.
  const Integer Luminance = Integer(EdL->GetValue());
  TournerMolette(Controle<TZvSkinPanel>(u"PanelDegradeL"), QPoint(4, 100), 1);
  EXPECT_EQ(Integer(EdL->GetValue()), Luminance + 1);
  // Two notches down from Luminance + 1 end at Luminance - 1.
  TournerMolette(Controle<TZvSkinPanel>(u"PanelArrow"), QPoint(4, 100), -1);
  TournerMolette(Controle<TZvSkinPanel>(u"PanelArrow"), QPoint(4, 100), -1);
  EXPECT_EQ(Integer(EdL->GetValue()), Luminance - 1);
  EXPECT_EQ(FDialogue->GetTSL().Luminance, Luminance - 1);

  // The cursor of the luminance: the top is 240, black at the bottom.
  CliquerEn(Controle<TZvSkinPanel>(u"PanelArrow"), QPoint(5, 0));
  EXPECT_EQ(FDialogue->GetTSL().Luminance, 240);
  EXPECT_EQ(FDialogue->GetCouleur(), clWhite);

  // The map: hue along, saturation up; beyond the right edge is 240.
  CliquerEn(Controle<TImageCouleurs>(u"ImgMireHSL"), QPoint(300, 0));
  // Hue and saturation are checked instead of the colour: at luminance 240, set just above, every
  // hue and saturation gives the same white.
  EXPECT_EQ(FDialogue->GetTSL().Teinte, 240);
  EXPECT_EQ(FDialogue->GetTSL().Saturation, 240);
  EXPECT_EQ(Integer(Controle<TZvNumericEdit>(u"EdS")->GetValue()), 240);
}

TEST_F(TEssaiColorDialog, ChampHexadecimal) {
  auto* const Hexa = Controle<TZvCustomMaskEdit>(u"EdHexColor");
  EXPECT_FALSE(Hexa->GetVisible()) << "seulement pour l'espion de structure";
  EXPECT_EQ(Hexa->GetText(), u"0000FF"_s) << "le rouge, bleu, vert, rouge";
  QLineEdit* const Editeur = Hexa->findChild<QLineEdit*>();
  ASSERT_NE(Editeur, nullptr);
  // Typing overwrites from the cursor, so the field keeps its six digits. The refused letter must
  // not move the cursor: "ab" then replaces the first pair, which is blue, and is put in capitals.
  Editeur->setCursorPosition(0);
  Taper(Editeur, u"g"_s);
  EXPECT_EQ(Hexa->GetText(), u"0000FF"_s) << "G refusé";
  Taper(Editeur, u"ab"_s);
  EXPECT_EQ(Hexa->GetText(), u"AB00FF"_s);
  EXPECT_EQ(FDialogue->GetCouleur(), 0xAB00FF);
}

TEST_F(TEssaiColorDialog, CouleursPersonnalisees) {
  for (Integer I = 0; I < TZvPickColorDialog::NombreCasesPerso; ++I) {
    Controle<TZvNumericEdit>(u"EdR")->SetValue(I + 1);
    FDialogue->AjouterCouleurPerso();
    FDialogue->AjouterCouleurPerso();
  }
  EXPECT_EQ(FDialogue->Case(15)->GetColor(), 16);
  EXPECT_TRUE(FDialogue->Case(15)->GetMarquee());
  EXPECT_FALSE(FDialogue->Case(14)->GetMarquee());
  Controle<TZvNumericEdit>(u"EdR")->SetValue(200);
  FDialogue->AjouterCouleurPerso();
  EXPECT_EQ(FDialogue->Case(15)->GetColor(), 200) << "toutes prises : la dernière est remplacée";
  EXPECT_EQ(FDialogue->Case(14)->GetColor(), 15);
  CliquerEn(FDialogue->Case(3), QPoint(5, 5));
  EXPECT_EQ(FDialogue->GetCouleur(), 4);
  EXPECT_TRUE(FDialogue->Case(3)->GetMarquee());
  // Both rows whole in their panel, above the button that follows it.
  const auto* const Panneau = Controle<TControl>(u"PanelPerso");
  for (Integer I = 0; I < TZvPickColorDialog::NombreCasesPerso; ++I)
    EXPECT_LE(FDialogue->Case(I)->BoundsRect().Bottom, Panneau->Height()) << I;
  // The cases are measured inside the panel, but the panel's bottom and the button's top are in
  // the coordinates of the parent they share.
  EXPECT_LE(Panneau->BoundsRect().Bottom, Controle<TControl>(u"BtnOpenPerso")->Top());
}

TEST_F(TEssaiColorDialog, ExecuteAvecCouleursPersonnalisees) {
  TPossede<TZvColorDialog> Composant(new TZvColorDialog(nullptr));
  Composant->SetColor(clGreen);
  // Cases fill in order whatever the letter: ColorA is white and skipped, so ColorB goes to case 0
  // and ColorC to case 1. The line without an equals sign is ignored.
  Composant->SetCustomColors({u"ColorA=FFFFFF"_s, u"ColorB=00FF00"_s, u"ColorC=008000"_s, u"Rien"_s});
  Composant->SetOptions({TColorDialogOption::cdFullOpen});
  EXPECT_TRUE(Executer(*Composant, [](TZvPickColorDialog* ADialogue) {
    ASSERT_NE(ADialogue, nullptr);
    EXPECT_TRUE(ADialogue->EstOuvert());
    EXPECT_EQ(ADialogue->Case(0)->GetColor(), 0x00FF00) << "le blanc ne prend pas de case";
    EXPECT_EQ(ADialogue->Case(1)->GetColor(), clGreen);
    EXPECT_TRUE(ADialogue->Case(1)->GetMarquee()) << "la couleur de départ";
    EXPECT_TRUE(ADialogue->Case(2)->EstVide());
    CliquerEn(ADialogue->Case(0), QPoint(5, 5));
    static_cast<TZvButton*>(ADialogue->FindComponent(u"BtnOK"_s))->Click();
  }));
  EXPECT_EQ(Composant->GetColor(), 0x00FF00);
  // All 16 lines are written back, with eight digits each. Empty cases come out as white, which
  // reading skips, so they are empty again next time.
  const QStringList& Lignes = Composant->GetCustomColors();
  ASSERT_EQ(Lignes.size(), 16);
  EXPECT_EQ(Lignes[0], u"ColorA=0000FF00"_s);
  EXPECT_EQ(Lignes[1], u"ColorB=00008000"_s);
  EXPECT_EQ(Lignes[15], u"ColorP=00FFFFFF"_s);

  EXPECT_FALSE(Executer(*Composant, [](TZvPickColorDialog* ADialogue) {
    static_cast<TZvButton*>(ADialogue->FindComponent(u"BtnCancel"_s))->Click();
  }));
  EXPECT_EQ(Composant->GetColor(), 0x00FF00);

  Composant->SetCustomColors({u"ColorA=vert"_s});
  // The setter accepts the bad line; the text is converted only in Execute, with a "$" put in
  // front, hence "$vert" in the message.
  EXPECT_LEVE(Composant->Execute(), EConvertError, Contient(u"$vert"_s));
}
