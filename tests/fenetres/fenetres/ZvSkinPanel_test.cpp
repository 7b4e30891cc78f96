/*
 * Checks the caption, debug data, resize notifications, enabling and toast of a skinned panel. The
 * fixture places a panel of 200 × 40 on a form that carries skin data, and freeing the form frees
 * both. The label rectangle is refreshed by painting, so tests paint before reading it. Resize and
 * toast tests run the event loop, because part of the work is done later than the call that asks
 * for it.
 */
#include "fenetres/fenetres/ZvSkinPanel.h"

#include "fenetres/fenetres/services/InstanciateursServicesComposants.h"
#include "fenetres/fenetres/ZvSkinForm.h"
#include "graphisme/fondation/ZvSkinData.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

class ZvSkinPanel : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TZvSkinForm(nullptr);
    FFiche->SetBounds(0, 0, 400, 300);
    FFiche->SetZvSkinData(new TZvSkinData(FFiche));
    FPanneau = new TZvSkinPanel(FFiche);
    FPanneau->SetParent(FFiche);
    FPanneau->SetBounds(10, 10, 200, 40);
  }
  void TearDown() override {
    // The service registry is global: without this reset, the one set by ToastTemporaire would
    // stay for later tests.
    TSingletonInstanciateursServicesComposants::Set(nullptr);
    FFiche->Free();
  }
  void Peindre() {
    // The picture itself is thrown away; the painting is wanted for the label rectangle it
    // computes.
    QImage Image(FPanneau->size(), QImage::Format_RGB32);
    FPanneau->render(&Image);
  }

  TZvSkinForm* FFiche = nullptr;
  TZvSkinPanel* FPanneau = nullptr;
};

TEST_F(ZvSkinPanel, LegendePropreAuPanneau) {
  FPanneau->SetName(u"PanelHaut"_s);
  // A caption equal to the component's name is treated as no caption.
  FPanneau->SetCaption(u"PanelHaut"_s);
  EXPECT_TRUE(FPanneau->GetCaption().isEmpty()) << "le nom du composant n'est pas une légende";
  // The call goes through the base type to show that this route also feeds the panel's own
  // caption.
  static_cast<TControl*>(FPanneau)->SetCaption(u"Serveurs"_s);
  EXPECT_EQ(FPanneau->GetCaption(), u"Serveurs"_s) << "le texte du contrôle devient la légende du panneau";
  EXPECT_TRUE(FPanneau->GetText().isEmpty()) << "le texte du contrôle reste vide";

  Peindre();
  EXPECT_EQ(FPanneau->GetLabelRect(), TRect{}) << "légende cachée";
  FPanneau->SetShowCaption(true);
  Peindre();
  const TRect Legende = FPanneau->GetLabelRect();
  EXPECT_FALSE(Legende.IsEmpty());
  // The panel is 200 wide, so the middle of a centred label is near 100; the tolerance absorbs
  // rounding.
  EXPECT_NEAR((Legende.Left + Legende.Right) / 2, 100, 2) << "centrée par défaut";
  EXPECT_EQ(FPanneau->GetInfosDebug({})->Texte(TypeDebugGenerique::dgInfos),
            u"<div>JeuCouleur: NEUTRE</div><br>LabelRect: "_s + RectEnTexteDebug(Legende));

  const TDbgCommandList Commandes = FPanneau->GetCommandesDebug();
  ASSERT_EQ(Commandes.Commandes().size(), 2u);
  EXPECT_EQ(Commandes.Commandes()[1].Name, u"ShowCaption := False"_s);
  // The second command hides the caption and the first shows it again, so running them in this
  // order shows that both take effect.
  Commandes.Commandes()[1].Execute(Commandes.Commandes()[1]);
  EXPECT_FALSE(FPanneau->GetShowCaption());
  Commandes.Commandes()[0].Execute(Commandes.Commandes()[0]);
  EXPECT_TRUE(FPanneau->GetShowCaption());
}

TEST_F(ZvSkinPanel, SansSkinDataUneErreur) {
  // Without an owner no form supplies skin data or frees the panel, so TPossede holds it.
  TPossede<TZvSkinPanel> Seul(new TZvSkinPanel(nullptr));
  const TypeDicoDebug Dico = Seul->GetInfosDebug({TypeDebugGenerique::dgErreur}).value();
  EXPECT_EQ(Dico.Texte(TypeDebugGenerique::dgErreur), TexteErreurDebug(u"ZvSkinInformations.ZvSkinData NIL"_s));
  EXPECT_TRUE(Dico.Texte(TypeDebugGenerique::dgInfos).isEmpty());
}

TEST_F(ZvSkinPanel, DixRedimensionnementsUnSeulApres) {
  Integer Avant = 0, Apres = 0;
  FPanneau->OnPreResize = [&](TObject*) { ++Avant; };
  FPanneau->OnPostResize = [&](TObject*) { ++Apres; };
  // The widths run from 201 to 210, so every call is a real change from the one before. The
  // notification before resizing comes at once, while the one after waits for the event loop and
  // is merged into one.
  for (Integer I = 1; I <= 10; ++I)
    FPanneau->SetBounds(10, 10, 200 + I, 40);
  EXPECT_EQ(Avant, 10);
  EXPECT_EQ(Apres, 0);
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return Apres > 0; }));
  EXPECT_EQ(Apres, 1);

  // Made visible while the notification waits: it comes at once, and only then.
  FPanneau->Hide();
  FPanneau->SetBounds(10, 10, 150, 40);
  FPanneau->Show();
  EXPECT_EQ(Apres, 2);
  // The condition is never true, so the loop runs for its full limit and gives a leftover
  // notification the chance to arrive.
  TraiterEvenementsJusqua([] { return false; }, 30);
  EXPECT_EQ(Apres, 2);
}

TEST_F(ZvSkinPanel, ActivationTransmiseSurDemande) {
  auto* const Enfant = new TWinControl(FPanneau);
  Enfant->SetParent(FPanneau);
  FPanneau->SetEnabled(false);
  EXPECT_TRUE(Enfant->GetEnabled()) << "GestionActivation est éteinte par défaut";
  FPanneau->SetEnabled(true);
  FPanneau->SetGestionActivation(true);
  Integer Reactivations = 0;
  // Disabling must not call this handler: after one full off and on cycle the count is 1.
  FPanneau->SetSurActivation([&](TObject*) { ++Reactivations; });
  FPanneau->SetEnabled(false);
  EXPECT_FALSE(Enfant->GetEnabled());
  FPanneau->SetEnabled(true);
  EXPECT_TRUE(Enfant->GetEnabled());
  EXPECT_EQ(Reactivations, 1);
}

TEST_F(ZvSkinPanel, ToastTemporaire) {
  FPanneau->AfficherToastTemporaire(1, u"Copié"_s, 0, 50);
  EXPECT_FALSE(FPanneau->ToastVisible()) << "pas de toast sans les services de composants";
  TSingletonInstanciateursServicesComposants::Set(Creer<TInstanciateursServicesComposants>());
  FFiche->Show();
  FPanneau->AfficherToastTemporaire(1, u"Copié"_s, 0, 50);
  EXPECT_TRUE(FPanneau->ToastVisible());
  // The toast was asked to last 50, and the hiding happens in the event loop, which therefore has
  // to run here.
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return !FPanneau->ToastVisible(); }));
}

}  // namespace
