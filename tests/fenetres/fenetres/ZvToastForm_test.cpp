/*
 * Checks the toast window that a form shows, the registry of factories that creates it, and the
 * placing of debugger windows. The fixture runs inside the application's test loop with a visible
 * main form. A toast asked of the form needs the global registry, which the tests set when they
 * want one; the position test creates its toast from a factory directly. The toast belongs to the
 * form as a component, which is how the tests find and count it.
 */
#include "fenetres/fenetres/ZvToastForm.h"

#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"

#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class ZvToastForm : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    FPrincipale = new TZvCustomForm(nullptr);
    FPrincipale->SetBounds(50, 50, 400, 300);
    Application().SetMainForm(FPrincipale);
    FPrincipale->Show();
  }
  void TearDown() override {
    TSingletonInstanciateursServicesComposants::Set(nullptr);
    // The application must let go of the main form before it is freed, or it would keep a pointer
    // to a dead window.
    Application().SetMainForm(nullptr);
    FPrincipale->Free();
    TEssaiBoucleApplication::TearDown();
  }
  // Counts among the components owned by the form, so a hidden toast is counted as well.
  static Integer NombreToasts(TComponent* AProprietaire) {
    Integer Nombre = 0;
    for (Integer I = 0; I < AProprietaire->ComponentCount(); ++I)
      if (dynamic_cast<TZvToastForm*>(AProprietaire->Components(I))) ++Nombre;
    return Nombre;
  }

  TZvCustomForm* FPrincipale = nullptr;
};

// Without the component services a form has no toast, and nothing fails.
TEST_F(ZvToastForm, SansServicesPasDeToast) {
  // No registry is set in this test: the request must be dropped quietly, without leaving a window
  // behind.
  FPrincipale->AfficherToast(0, u"Enregistré"_s, 0);
  EXPECT_FALSE(FPrincipale->ToastEstVisible());
  EXPECT_EQ(NombreToasts(FPrincipale), 0);
}

TEST_F(ZvToastForm, RegistreDesServices) {
  const IRef<IInstanciateursServicesComposants> Services(Creer<TInstanciateursServicesComposants>());
  const IRef<IInstanciateurToast> Premier = Services->GetInstanciateurToast();
  ASSERT_TRUE(Premier);
  // Premier is still held while the second factory is made, so the two cannot share an address by
  // reuse and the comparison is sound.
  EXPECT_NE(Premier.Get(), Services->GetInstanciateurToast().Get());
  // Without an owner form no toast is created, and the result is null.
  EXPECT_FALSE(Premier->Instancier(nullptr));
  // Each call makes a new factory.
  const IRef<IInstanciateurSpellRichEditDialog> Orthographe = Services->GetInstanciateurSpellRichEditDialog();
  ASSERT_TRUE(Orthographe);
  EXPECT_NE(Orthographe.Get(), Services->GetInstanciateurSpellRichEditDialog().Get());
  // The windows above the registry come from the factories the program gives it.
  EXPECT_FALSE(Services->GetInstanciateurMemoDebugger());
  EXPECT_FALSE(Services->GetInstanciateurTVDebugger());
  EXPECT_FALSE(Services->GetInstanciateurSearchPopupMenuItem());
}

// Each type shows its glyph in white on its colour; showing again replaces text and type in the same
// window; a click hides it.
TEST_F(ZvToastForm, GenresEtClic) {
  TSingletonInstanciateursServicesComposants::Set(Creer<TInstanciateursServicesComposants>());
  // For each type, the glyph code and the band colour expected in the painted window.
  const struct {
    Byte Type;
    TypeCodeChar Glyphe;
    QColor Bandeau;
  } Cas[] = {
      {0, 0xF00C, QColor(0x00, 0x57, 0x34)},
      {1, 0xE931, QColor(0x00, 0x59, 0xA8)},
      {2, 0xF12A, QColor(0x91, 0x00, 0xB4)},
      {3, 0xF071, QColor(0xB5, 0x00, 0x00)},
  };
  for (const auto& LCas : Cas) {
    FPrincipale->AfficherToast(LCas.Type, u"Message %1"_s.arg(LCas.Type), 0);
    ASSERT_TRUE(FPrincipale->ToastEstVisible());
    // Still one after the fourth type: the form reuses its toast instead of stacking a new window
    // on each call.
    ASSERT_EQ(NombreToasts(FPrincipale), 1);
    // The toast is created at the first display and nothing is added to the form after it, so it
    // is the last component. Another component created later would break this lookup.
    auto* const Toast = dynamic_cast<TZvToastForm*>(FPrincipale->Components(FPrincipale->ComponentCount() - 1));
    ASSERT_TRUE(Toast);
    EXPECT_EQ(Toast->GetShowCaption(), u"Message %1"_s.arg(LCas.Type));
    EXPECT_EQ(Toast->Image().GetInfoChar().FCodeChar, LCas.Glyphe);
    EXPECT_EQ(Toast->Image().GetInfoChar().FontColor, clWhite);
    QImage Image(Toast->size(), QImage::Format_RGB32);
    Toast->render(&Image);
    // A pixel near the top right corner shows the band's plain colour, away from the glyph and the
    // text.
    EXPECT_EQ(Image.pixelColor(Toast->Width() - 2, 2), LCas.Bandeau);
  }
  auto* const Toast = dynamic_cast<TZvToastForm*>(FPrincipale->Components(FPrincipale->ComponentCount() - 1));
  Toast->Click();
  EXPECT_FALSE(FPrincipale->ToastEstVisible());
}

// At the bottom-right corner of a control that reaches the screen's corner, the toast stays inside the
// work area; centred on a control, it is centred.
TEST_F(ZvToastForm, PositionsDansLaZoneDeTravail) {
  const TRect Zone = Screen().WorkAreaRect();
  // A form of 200 × 60 pushed into the bottom right corner leaves little room, so a toast larger
  // than it or placed at its edge would overflow without a correction.
  FPrincipale->SetBounds(Zone.Right - 200, Zone.Bottom - 60, 200, 60);
  const IRef<IToast> Toast = IRef<IInstanciateurToast>(Creer<TInstanciateurToast>())->Instancier(FPrincipale);
  // The interface gives no bounds, so the window behind it is fetched from the form that owns it.
  auto* const Fenetre = dynamic_cast<TZvToastForm*>(FPrincipale->Components(FPrincipale->ComponentCount() - 1));
  ASSERT_TRUE(Fenetre);
  for (const Byte Position : {Byte(1), Byte(2), Byte(0)}) {
    Toast->Afficher(1, u"Information"_s, Position);
    const TRect Bornes = Fenetre->BoundsRect();
    EXPECT_TRUE(Zone.Contains(Bornes.TopLeft())) << int(Position);
    EXPECT_LE(Bornes.Right, Zone.Right) << int(Position);
    EXPECT_LE(Bornes.Bottom, Zone.Bottom) << int(Position);
  }
  FPrincipale->SetBounds(100, 100, 500, 400);
  Toast->Afficher(1, u"Information"_s, 0);
  // Half of the 500 × 400 form, turned into screen coordinates. The tolerance of 1 allows for an
  // odd difference in size, which cannot be halved exactly.
  const TPoint Centre = FPrincipale->ClientToScreen({250, 200});
  EXPECT_NEAR(Fenetre->Left() + Fenetre->Width() / 2, Centre.X, 1);
  EXPECT_NEAR(Fenetre->Top() + Fenetre->Height() / 2, Centre.Y, 1);
}

TEST_F(ZvToastForm, TemporaireMasqueApresLeDelai) {
  TSingletonInstanciateursServicesComposants::Set(Creer<TInstanciateursServicesComposants>());
  FPrincipale->AfficherToastTemporaire(2, u"Bientôt masqué"_s, 1, 30);
  EXPECT_TRUE(FPrincipale->ToastEstVisible());
  // The toast hides from the event loop once its delay of 30 has passed, so the test pumps events
  // until then.
  EXPECT_TRUE(TraiterEvenementsJusqua([this] { return !FPrincipale->ToastEstVisible(); }));
}

TEST_F(ZvToastForm, PlacerFenetreDebugger) {
  // Owned by the main form, like Simple below, so both are freed with it in TearDown.
  TZvCustomForm* const Fiche = new TZvCustomForm(FPrincipale);
  Fiche->SetBounds(10, 20, 300, 200);
  // An empty rectangle means there is no place to restore, and the window keeps its bounds.
  PlacerFenetreDebugger(TRect{}, Fiche);
  EXPECT_EQ(Fiche->BoundsRect(), Bounds(10, 20, 300, 200));
  Fiche->Show();
  PlacerFenetreDebugger(Bounds(120, 130, 350, 250), Fiche);
  EXPECT_EQ(Fiche->BoundsRect(), Bounds(120, 130, 350, 250));
  auto* const Simple = new TForm(FPrincipale);
  // A plain TForm does not take the 350 × 250 rectangle: it gets 800 × 600, centred on the main
  // form.
  PlacerFenetreDebugger(Bounds(120, 130, 350, 250), Simple);
  EXPECT_EQ(Simple->GetPosition(), TPosition::poMainFormCenter);
  EXPECT_EQ(Simple->Width(), 800);
  EXPECT_EQ(Simple->Height(), 600);
}

}  // namespace
