#include "vcl/controles/Bulles.h"

#include "vcl/formes/Forms.h"

#include "noyau/dates/HorlogeApplication.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMouseEvent>

namespace {

Int64 GHorloge = 0;

// The manager on a clock of the test's own, over a form with two controls that show a hint.
class Bulles : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    THorlogeApplication::Definir([] { return GHorloge; });
    GHorloge = 1000;
    FFiche = new TForm(nullptr);
    FFiche->SetBounds(100, 100, 300, 200);
    FPremier = Controle(u"Premier"_s, 0);
    FSecond = Controle(u"Second"_s, 150);
    FFiche->Show();
    FBulles = std::make_unique<TGestionnaireBulles>();
  }
  void TearDown() override {
    FBulles.reset();
    FFiche->Free();
    THorlogeApplication::Definir(nullptr);
  }
  TWinControl* Controle(const String& AHint, Integer ALeft) {
    auto* const Resultat = new TWinControl(FFiche);
    Resultat->SetParent(FFiche);
    Resultat->SetBounds(ALeft, 0, 100, 50);
    Resultat->SetHint(AHint);
    Resultat->SetShowHint(true);
    return Resultat;
  }
  void Survoler(TControl* AControle) {
    QMouseEvent Mouvement(QEvent::MouseMove, QPointF(5, 5), AControle->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(AControle, &Mouvement);
  }
  void Avancer(Int64 AMs) {
    GHorloge += AMs;
    FBulles->Verifier();
  }
  String TexteAffiche() const {
    const THintWindow* const Fenetre = FBulles->FenetreAffichee();
    return Fenetre ? Fenetre->GetTexte() : String();
  }

  TForm* FFiche = nullptr;
  TWinControl* FPremier = nullptr;
  TWinControl* FSecond = nullptr;
  std::unique_ptr<TGestionnaireBulles> FBulles;
};

// Shown after 300 ms of rest, hidden after 5000 ms; moving to another control shows its hint 300 ms later.
TEST_F(Bulles, PauseDAffichageEtDuree) {
  Survoler(FPremier);
  Avancer(299);
  EXPECT_EQ(TexteAffiche(), String());
  Avancer(1);
  EXPECT_EQ(TexteAffiche(), u"Premier"_s);
  Survoler(FSecond);
  Avancer(200);
  EXPECT_EQ(TexteAffiche(), u"Premier"_s);
  Avancer(100);
  EXPECT_EQ(TexteAffiche(), u"Second"_s);
  Avancer(4999);
  EXPECT_EQ(TexteAffiche(), u"Second"_s);
  Avancer(1);
  EXPECT_EQ(TexteAffiche(), String());
  // Still over the control: it does not come back by itself.
  Survoler(FSecond);
  Avancer(1000);
  EXPECT_EQ(TexteAffiche(), String());
}

// The hide pause set, a hint stays while the mouse rests on its control and goes when it leaves.
TEST_F(Bulles, PauseDeMasquage) {
  FBulles->SetPauseMasquage(2147483647);
  Survoler(FPremier);
  Avancer(300);
  Avancer(6000);
  EXPECT_EQ(TexteAffiche(), u"Premier"_s);
  QEvent Sortie(QEvent::Leave);
  QCoreApplication::sendEvent(FPremier, &Sortie);
  Avancer(1);
  EXPECT_EQ(TexteAffiche(), String());
}

// OnShowHint may change the text, choose the window or refuse the hint; a control without ShowHint has none.
TEST_F(Bulles, OnShowHintEtShowHint) {
  Integer Fenetres = 0;
  FBulles->OnShowHint = [&](String& ATexte, bool& AAfficher, THintInfo&, TFabriqueFenetreBulle& AFabrique) {
    AAfficher = ATexte != u"Second"_s;
    ATexte += u" !"_s;
    AFabrique = [&] {
      ++Fenetres;
      return new THintWindow(nullptr);
    };
  };
  Survoler(FPremier);
  Avancer(300);
  EXPECT_EQ(TexteAffiche(), u"Premier !"_s);
  EXPECT_EQ(Fenetres, 1);
  Survoler(FSecond);
  Avancer(300);
  EXPECT_EQ(TexteAffiche(), String());
  FPremier->SetShowHint(false);
  Survoler(FPremier);
  Avancer(300);
  EXPECT_EQ(TexteAffiche(), String());
}

}  // namespace
