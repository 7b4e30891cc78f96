/*
 * Runs information and confirmation messages through a real event loop, with a timer playing the
 * user. The timer closes each message it may close and records the name of its content in FVus,
 * which gives the tests the order of appearance. Names put in FRetenus stay open until the test
 * releases them. Since showing a message can block, tests arm their own timers before the blocking
 * call and act from inside it.
 */
#include "fenetres/fenetres/ZvMessages.h"

#include "controles/controles/ZvStdCtrls.h"
#include "controles/controlesdessines/ZvPelmFontImage.h"
#include "fenetres/fenetres/ZvPanelTitre.h"

#include "vcl/controles/Screen.h"

#include "support/BoucleApplicationEssai.h"
#include "support/BoucleQtTest.h"

#include <QPointer>
#include <QTimer>

namespace {

using enum TZvBDBouton;

class ZvMessages : public TEssaiBoucleApplication {
protected:
  void SetUp() override {
    TEssaiBoucleApplication::SetUp();
    // Closes each message of the queue that shows and may be closed, noting its content's name.
    FFermeur.setInterval(5);
    QObject::connect(&FFermeur, &QTimer::timeout, [this] {
      for (Integer I = 0; I < Screen().CustomFormCount(); ++I) {
        auto* const Message = dynamic_cast<TZvCustomMessage*>(Screen().CustomForms(I));
        // A message that already has a modal result has been answered and is only waiting to go;
        // without this test a later tick would note it twice.
        if (!Message || !Message->isVisible() || Message->GetModalResult() != mrNone) continue;
        const String Nom = Message->GetControle()->GetName();
        if (FRetenus.contains(Nom) || !Message->GetBouton(ZvBFermer)) continue;
        // Noted before the click, while the message is still known to exist.
        FVus.push_back(Nom);
        Message->GetBouton(ZvBFermer)->Click();
      }
    });
    FFermeur.start();
  }
  void TearDown() override {
    // Stopped before the base class tears down, so that no tick walks the screen's forms during or
    // after that.
    FFermeur.stop();
    TEssaiBoucleApplication::TearDown();
  }
  // The name is what identifies a message in FVus and FRetenus, so each message of a test needs
  // its own.
  static TControl* Contenu(const String& ANom) {
    auto* const LContenu = new TWinControl(nullptr);
    LContenu->SetName(ANom);
    LContenu->SetBounds(0, 0, 200, 40);
    return LContenu;
  }

  QTimer FFermeur;
  QStringList FVus;
  // Names of the messages that the closer leaves open.
  QStringList FRetenus;
};

// Queued while nothing shows, they appear at idle time one after the other, oldest first, and each frees
// itself once closed.
TEST_F(ZvMessages, InformationsALInactiviteDansLOrdre) {
  // QPointer turns null when the object is destroyed, which is how the test sees that the message
  // freed itself.
  QPointer<TZvInformation> Premiere = new TZvInformation(nullptr, Contenu(u"un"_s));
  QPointer<TZvInformation> Seconde = new TZvInformation(nullptr, Contenu(u"deux"_s));
  EXPECT_TRUE(Premiere->GetEmpilable());
  Premiere->Afficher(false);
  Seconde->Afficher(false);
  EXPECT_TRUE(FVus.isEmpty()) << "rien avant l'inactivité";
  EXPECT_FALSE(Premiere->isVisible());
  // Idle time is triggered by hand. The call returns after both messages have been shown and
  // closed by the timer, so FVus is complete on the next line.
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_EQ(FVus, QStringList({u"un"_s, u"deux"_s}));
  // The messages may still exist when the idle call returns, so events are processed until both
  // are gone.
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return !Premiere && !Seconde; }));
}

// Waiting, it lets the message that shows be closed first, then shows the queue, itself last.
TEST_F(ZvMessages, AttenteDUneInformation) {
  QPointer<TZvInformation> Affichee = new TZvInformation(nullptr, Contenu(u"affichee"_s));
  auto* const Attendue = new TZvInformation(nullptr, Contenu(u"attendue"_s));
  // Keeps the first message open long enough for the second one to have something to wait for.
  FRetenus = {u"affichee"_s};
  bool AAttendu = false;
  QTimer::singleShot(20, [&] {
    ASSERT_TRUE(Affichee->isVisible());
    // Armed before Afficher(true), which blocks: it fires during the wait, notes that the second
    // message is still hidden, then lets the closer take the first one. Without that release the
    // wait would not end.
    QTimer::singleShot(20, [&] {
      AAttendu = !Attendue->isVisible();
      FRetenus.clear();
    });
    Attendue->Afficher(true);
    // Unlike the queued message, this one is freed by the test, once the blocking call has
    // returned.
    Attendue->Free();
  });
  Affichee->Afficher(false);
  TServicesApplication::Invoquer(TypeDeclenchementServiceNorvik::dsiIdle);
  EXPECT_TRUE(AAttendu) << "elle attend que l'autre soit fermée";
  EXPECT_EQ(FVus, QStringList({u"affichee"_s, u"attendue"_s}));
  EXPECT_TRUE(TraiterEvenementsJusqua([&] { return !Affichee; })) << "cachée par l'attente, elle est libérée";
}

TEST_F(ZvMessages, ConfirmationImmediate) {
  TPossede<TZvConfirmation> Confirmation(new TZvConfirmation(nullptr, {ZvBYes, ZvBNo}, Contenu(u"q"_s)));
  EXPECT_FALSE(Confirmation->GetEmpilable());
  EXPECT_TRUE(Confirmation->GetPanelTitre()->GetCaption().startsWith(u"Confirmation - "_s));
  EXPECT_EQ(Confirmation->GetPanelTitre()->GetColor(), CouleurHtml(0xE55555));
  FRetenus = {u"q"_s};
  bool OuiActif = false;
  // Queued before the blocking Afficher(true) and run inside its loop. The focus is read first,
  // because Escape then closes the window.
  QTimer::singleShot(0, [&] {
    OuiActif = Confirmation->focusWidget() == Confirmation->GetBouton(ZvBYes);
    Word Touche = VK_ESCAPE;
    Confirmation->KeyDown(Touche, {});
  });
  Confirmation->Afficher(true);
  // Escape counts as the No button when the choice is between Yes and No.
  EXPECT_EQ(Confirmation->GetBoutonChoisi(), ZvBNo);
  EXPECT_TRUE(OuiActif) << "« Oui » a le focus";
}

// The frame has the title's colour, the content lies below the title panel, and the window has no border.
TEST_F(ZvMessages, AspectDUneInformation) {
  TPossede<TZvInformation> Information(new TZvInformation(nullptr, Contenu(u"i"_s)));
  TZvCustomPanelTitre* const Titre = Information->GetPanelTitre();
  EXPECT_EQ(Titre->GetColor(), CouleurHtml(0x1B9465));
  EXPECT_TRUE(Titre->GetCaption().startsWith(u"Information - "_s));
  EXPECT_EQ(Titre->GetGlyphe()->GetInfoChar().FCodeChar, 0xF05Au);
  EXPECT_EQ(Information->GetBorderStyle(), TFormBorderStyle::bsNone);
  // The content's top follows the title's height, with 19 fixed pixels around it: a title 30
  // pixels high would put it at 49.
  EXPECT_EQ(Information->GetControle()->Top(), 3 + 10 + 3 + Titre->Height() + 3);
  EXPECT_FALSE(Titre->GetBouton(BoutonAide)) << "pas d'aide sans identifiant";
  QImage Image(Information->size(), QImage::Format_RGB32);
  Information->render(&Image);
  // Sampled on the left edge at mid-height and at the bottom-right corner, both away from the
  // title panel, so the colour found there is that of the frame.
  EXPECT_EQ(Image.pixel(0, Information->Height() / 2) & 0xFFFFFF, 0x1B9465u);
  EXPECT_EQ(Image.pixel(Information->Width() - 1, Information->Height() - 1) & 0xFFFFFF, 0x1B9465u);
}

}  // namespace
