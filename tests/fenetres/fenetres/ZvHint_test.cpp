#include "fenetres/fenetres/ZvHint.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include "noyau/dates/HorlogeApplication.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

class ZvHint : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = new TForm(nullptr);
    FFiche->SetBounds(10, 10, 300, 200);
    FFiche->Show();
    QApplication::setActiveWindow(FFiche);
    FBulle = new TZvHintCommun(nullptr);
  }
  void TearDown() override {
    FBulle->Free();
    FFiche->Free();
    Screen().SetPixelsPerInchEssai(96);
  }

  TForm* FFiche = nullptr;
  TZvHintCommun* FBulle = nullptr;
};

// The rich text's width: the bracketed one when above 0, else 450, at the screen's DPI.
TEST_F(ZvHint, LargeurDuTexteRiche) {
  ASSERT_TRUE(Screen().ActiveCustomForm());
  const struct {
    const char16_t* Texte;
    Integer Dpi;
    Integer Largeur;
  } Cas[] = {
      {u"<norvikhtml!>[300]<p>Un texte assez long pour remplir toute la largeur donnée au document de la bulle, "
       u"sur plusieurs lignes si besoin.</p>",
       96, 300},
      {u"<norvikhtml!>[300]<p>Un texte assez long pour remplir toute la largeur donnée au document de la bulle, "
       u"sur plusieurs lignes si besoin.</p>",
       144, 450},
      {u"<norvikhtml!><p>Un texte encore plus long, pour remplir toute la largeur par défaut du document de la "
       u"bulle, soit quatre cent cinquante pixels, sur plusieurs lignes.</p>",
       96, 450},
      // A width below 1 is no width.
      {u"<norvikhtml!>[-5]<p>Un texte encore plus long, pour remplir toute la largeur par défaut du document de "
       u"la bulle, soit quatre cent cinquante pixels, sur plusieurs lignes.</p>",
       96, 450},
  };
  for (const auto& LCas : Cas) {
    Screen().SetPixelsPerInchEssai(LCas.Dpi);
    auto* const Bulle = new TZvHintCommun(nullptr);
    const TRect Contenu = Bulle->CalcHintRect(450, String::fromUtf16(LCas.Texte), nullptr);
    EXPECT_LE(Contenu.Width(), LCas.Largeur) << LCas.Dpi;
    EXPECT_GT(Contenu.Width(), LCas.Largeur * 3 / 4) << LCas.Dpi;
    Bulle->Free();
  }
}

// Showing the same rich text again draws nothing.
TEST_F(ZvHint, MemeTexteRicheSansRedessin) {
  const String Texte = u"<norvikhtml!><b>Gras</b> et normal"_s;
  FBulle->CalcHintRect(450, Texte, nullptr);
  const qint64 Cle = FBulle->Image().cacheKey();
  FBulle->CalcHintRect(450, Texte, nullptr);
  EXPECT_EQ(FBulle->Image().cacheKey(), Cle);
  FBulle->CalcHintRect(450, u"<norvikhtml!>Autre"_s, nullptr);
  EXPECT_NE(FBulle->Image().cacheKey(), Cle);
}

// The lines keep their spacing between them, but none is left under the last one: one more line adds a line
// and its spacing, while one line is the line alone inside the document's margins.
TEST_F(ZvHint, PasDInterligneSousLaDerniereLigneDuTexteRiche) {
  const Integer Marges = 2 * 3;
  const Integer UneLigne = FBulle->CalcHintRect(450, u"<norvikhtml!>Une ligne"_s, nullptr).Height();
  const Integer DeuxLignes = FBulle->CalcHintRect(450, u"<norvikhtml!>Une ligne<br>Deux lignes"_s, nullptr).Height();
  const Integer Ligne = UneLigne - Marges;
  EXPECT_EQ(DeuxLignes - UneLigne, Ligne + 3) << "l'interligne de 3 pixels entre les deux lignes";
  EXPECT_EQ(FBulle->Image().height(), DeuxLignes);
}

// Taller than the work area: cut at its height, with the red band and arrow at the bottom.
TEST_F(ZvHint, TexteTropHautCoupe) {
  QStringList Lignes;
  for (int I = 0; I < 200; ++I)
    Lignes << u"Ligne %1 d'un texte assez long pour donner de la largeur à la bulle"_s.arg(I);
  const TRect Contenu = FBulle->CalcHintRect(450, Lignes.join(u'\n'), nullptr);
  EXPECT_TRUE(FBulle->GetHauteurCoupee());
  EXPECT_FALSE(FBulle->GetLargeurCoupee());
  EXPECT_EQ(Contenu.Height(), Screen().WorkAreaRect().Height());
  const QImage& Image = FBulle->Image();
  EXPECT_GT(Image.width(), 150);
  EXPECT_EQ(Image.pixelColor(60, Image.height() - 5), QColor(Qt::red));
}

// Asked at the bottom-right corner of the screen, the hint shows above and left of the point.
TEST_F(ZvHint, AuCoinDeLEcran) {
  const TRect Zone = Screen().WorkAreaRect();
  const TRect Contenu = FBulle->CalcHintRect(450, u"Une bulle"_s, nullptr);
  FBulle->ActivateHintData(Contenu, u"Une bulle"_s, new TZvHintData({Zone.Right - 2, Zone.Bottom - 2}));
  EXPECT_EQ(FBulle->BoundsRect().Right, Zone.Right - 2);
  EXPECT_EQ(FBulle->BoundsRect().Bottom, Zone.Bottom - 2);
  FBulle->ActivateHintData(Contenu, u"Une bulle"_s, new TZvHintData({40, 50}));
  EXPECT_EQ(FBulle->BoundsRect().TopLeft(), TPoint({40, 50}));
}

Int64 GHorloge = 0;

// The manager gives the library's window to every hint.
TEST_F(ZvHint, GestionnaireDesBulles) {
  THorlogeApplication::Definir([] { return GHorloge; });
  const THintManager Gestionnaire;
  auto* const Controle = new TWinControl(FFiche);
  Controle->SetParent(FFiche);
  Controle->SetBounds(0, 0, 100, 50);
  Controle->SetHint(u"Aide"_s);
  Controle->SetShowHint(true);
  QMouseEvent Mouvement(QEvent::MouseMove, QPointF(5, 5), Controle->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(Controle, &Mouvement);
  GHorloge += TGestionnaireBulles::PauseMs;
  TGestionnaireBulles::Instance()->Verifier();
  EXPECT_TRUE(dynamic_cast<TZvHintCommun*>(TGestionnaireBulles::Instance()->FenetreAffichee()));
  THorlogeApplication::Definir(nullptr);
}

}  // namespace
