/*
 * Exercises a label on a form: when its caption serves as its hint, how the link, warning and dark
 * styles change font, cursor and background, and how ampersands and word wrap are measured. The
 * fixture builds a new form and label for each test. Hovering is played by enter and leave events
 * sent straight to the label, so the real mouse plays no part.
 */
#include "controles/controles/ZvLabel.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/fondation/CouleursTheme.h"

#include "plateforme/Possession.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"

#include <gtest/gtest.h>

#include <QEnterEvent>

namespace {

class TLabelEssai final : public TZvCustomLabel {
  NORVIK_CLASSE(TLabelEssai, TZvCustomLabel);
  using TZvCustomLabel::HintShow;
  using TZvCustomLabel::TZvCustomLabel;

  // The hint that would show.
  String Bulle() {
    // HintShow receives the hint already filled in and may empty it, so an empty result means that
    // no bubble would appear.
    THintInfo Infos;
    Infos.HintStr = GetHint();
    HintShow(Infos);
    return Infos.HintStr;
  }
};

class TEssaiLabel : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 300, 200);
    // The form is both owner and parent, so FLabel stays valid as long as FFiche holds the form.
    FLabel = new TLabelEssai(FFiche.Get());
    FLabel->SetParent(FFiche.Get());
  }
  void Survoler(bool AEntree) {
    if (AEntree) {
      QEnterEvent Entree(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
      QApplication::sendEvent(FLabel, &Entree);
    } else {
      QEvent Sortie(QEvent::Leave);
      QApplication::sendEvent(FLabel, &Sortie);
    }
  }
  bool Souligne() const { return FLabel->Font().GetStyle().Contient(TFontStyle::fsUnderline); }

  TPossede<TForm> FFiche;
  TLabelEssai* FLabel;
};

}  // namespace

TEST_F(TEssaiLabel, LaLegendeEnBulleSeulementQuandElleNeTientPas) {
  FLabel->SetCaption(u"Adresse du serveur"_s);
  EXPECT_EQ(FLabel->GetHint(), u"Adresse du serveur"_s);
  EXPECT_EQ(FLabel->Bulle(), String()) << "la légende tient : pas de bulle";
  // Automatic sizing must be off first, or the width would follow the caption again. At half the
  // fitted width the caption is cut, and the bubble is due.
  FLabel->SetAutoSize(false);
  FLabel->SetWidth(FLabel->Width() / 2);
  EXPECT_EQ(FLabel->Bulle(), u"Adresse du serveur"_s);
  FLabel->SetAutoSize(true);
  // A hint given explicitly is shown even though the short caption fits, and the caption set after
  // it must not replace it.
  FLabel->SetHint(u"Nom ou adresse IP"_s);
  FLabel->SetCaption(u"Serveur"_s);
  EXPECT_EQ(FLabel->GetHint(), u"Nom ou adresse IP"_s) << "l'aide donnée ne suit plus la légende";
  EXPECT_EQ(FLabel->Bulle(), u"Nom ou adresse IP"_s);
}

TEST_F(TEssaiLabel, LienSoulignePendantLeSurvolEtSeulementActif) {
  FLabel->SetLblStyle(TypeLblStyle::lHyperText);
  EXPECT_EQ(FLabel->GetCursor(), crCurseurClic);
  EXPECT_EQ(FLabel->Font().GetColor(), GetCouleurBleuTheme());
  EXPECT_FALSE(Souligne());
  Survoler(true);
  EXPECT_TRUE(Souligne());
  Survoler(false);
  EXPECT_FALSE(Souligne());
  // Disabled before the pointer enters, so the enter event itself must leave the font alone.
  FLabel->SetEnabled(false);
  Survoler(true);
  EXPECT_FALSE(Souligne()) << "désactivé, jamais souligné";
}

TEST_F(TEssaiLabel, StylesAvertissementEtSombre) {
  FLabel->SetCaption(u"Attention"_s);
  FLabel->SetLblStyle(TypeLblStyle::lWarning);
  EXPECT_EQ(FLabel->Font().GetStyle(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_EQ(FLabel->Font().GetColor(), GetCouleurRouge(false));
  EXPECT_TRUE(FLabel->GetTransparent());
  FLabel->SetLblStyle(TypeLblStyle::lDark);
  EXPECT_FALSE(FLabel->GetTransparent());
  const QImage Image = FLabel->grab().toImage();
  EXPECT_EQ(Image.pixelColor(Image.width() - 1, 0), CouleurVersQColor(GetCouleurGrise())) << "opaque sur le gris";
}

TEST_F(TEssaiLabel, EsperluetteAfficheeTelleQuelle) {
  FLabel->SetCaption(u"Pierre & Paul"_s);
  // The canvas has to carry the label's font before measuring, or the two widths would compare
  // different fonts.
  FLabel->Canvas().Font().Assign(FLabel->Font());
  EXPECT_EQ(FLabel->Width(), FLabel->Canvas().TextWidth(u"Pierre & Paul"_s));
  TRect Rect;
  FLabel->SetWordWrap(true);
  // At 40 pixels the caption needs several lines, so its height must exceed that of the single
  // line holding "0".
  FLabel->CalculerRect(Rect, 40, true);
  EXPECT_LE(Rect.Width(), 40) << "mesurée pour une largeur donnée, la légende passe à la ligne";
  EXPECT_GT(Rect.Height(), FLabel->Canvas().TextHeight(u"0"_s));
}
