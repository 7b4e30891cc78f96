#include "vcl/controles/ExtCtrls.h"

#include "support/CanvasEssai.h"
#include "support/FicheEssai.h"

#include <QImage>

namespace {

class ExtCtrls : public TEssaiSurFiche {
protected:
  TCustomPanel* Panneau() {
    auto* const LPanneau = Creer<TPanel>();
    LPanneau->SetBounds(10, 10, 100, 60);
    return LPanneau;
  }
  // The form's pixels under the panel.
  QImage Image(TCustomPanel* APanneau) {
    QImage Resultat(FFiche->size(), QImage::Format_RGB32);
    FFiche->render(&Resultat);
    return Resultat.copy(APanneau->BoundsRect().VersQRect());
  }
  static unsigned Rgb(TColor ACouleur) { return CouleurVersQColor(ACouleur).rgb() & 0xFFFFFF; }
};

TEST_F(ExtCtrls, BordsRetiresDeLAlignement) {
  struct LCas {
    TBevelCut Exterieur;
    TBevelCut Interieur;
    Integer LargeurBiseau;
    Integer LargeurBord;
    TBorderStyle Style;
    TRect Attendu;
  };
  const LCas Cas[] = {
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 0, TBorderStyle::bsNone, Rect(0, 0, 100, 60)},
      {TBevelCut::bvRaised, TBevelCut::bvNone, 1, 0, TBorderStyle::bsNone, Rect(1, 1, 99, 59)},
      {TBevelCut::bvRaised, TBevelCut::bvLowered, 2, 3, TBorderStyle::bsNone, Rect(7, 7, 93, 53)},
      {TBevelCut::bvNone, TBevelCut::bvSpace, 1, 0, TBorderStyle::bsSingle, Rect(2, 2, 98, 58)},
      {TBevelCut::bvNone, TBevelCut::bvNone, 1, 40, TBorderStyle::bsNone, Rect(30, 30, 70, 30)},
  };
  for (const LCas& C : Cas) {
    TCustomPanel* const LPanneau = Panneau();
    auto* const Enfant = new TWinControl(LPanneau);
    Enfant->SetParent(LPanneau);
    Enfant->SetAlign(TAlign::alClient);
    LPanneau->SetBevelOuter(C.Exterieur);
    LPanneau->SetBevelInner(C.Interieur);
    LPanneau->SetBevelWidth(C.LargeurBiseau);
    LPanneau->SetBorderWidth(C.LargeurBord);
    LPanneau->SetBorderStyle(C.Style);
    EXPECT_EQ(Enfant->BoundsRect(), C.Attendu) << int(C.Exterieur) << " " << int(C.Interieur) << " " << C.LargeurBord;
    EXPECT_EQ(LPanneau->RectInterieur(), C.Attendu);
    LPanneau->Free();
  }
}

TEST_F(ExtCtrls, BiseauxEtFond) {
  TCustomPanel* const LPanneau = Panneau();
  LPanneau->SetParentBackground(false);
  LPanneau->SetColor(clWhite);
  LPanneau->SetBevelOuter(TBevelCut::bvRaised);
  LPanneau->SetBevelInner(TBevelCut::bvLowered);
  QImage Rendu = Image(LPanneau);
  EXPECT_EQ(Rendu.pixel(0, 0) & 0xFFFFFF, Rgb(clBtnHighlight));
  EXPECT_EQ(Rendu.pixel(99, 59) & 0xFFFFFF, Rgb(clBtnShadow));
  EXPECT_EQ(Rendu.pixel(1, 1) & 0xFFFFFF, Rgb(clBtnShadow)) << "le biseau intérieur est creux";
  EXPECT_EQ(Rendu.pixel(98, 58) & 0xFFFFFF, Rgb(clBtnHighlight));
  EXPECT_EQ(Rendu.pixel(50, 30) & 0xFFFFFF, 0xFFFFFFu);

  FFiche->SetColor(clRed);
  LPanneau->SetParentBackground(true);
  Rendu = Image(LPanneau);
  EXPECT_EQ(Rendu.pixel(50, 30) & 0xFFFFFF, 0xFF0000u) << "le fond du parent se voit au travers";
}

TEST_F(ExtCtrls, LegendeAligneeOuCachee) {
  struct LCas {
    TAlignment Horizontal;
    TVerticalAlignment Vertical;
    bool Afficher;
    // Where the ink goes: -1 the left or top third, 0 the middle, 1 the right or bottom third; none when empty.
    Integer ColonneAttendue;
    Integer LigneAttendue;
  };
  const LCas Cas[] = {
      {TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, true, 0, 0},
      {TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, true, -1, -1},
      {TAlignment::taRightJustify, TVerticalAlignment::taAlignBottom, true, 1, 1},
      {TAlignment::taCenter, TVerticalAlignment::taVerticalCenter, false, 2, 2},
  };
  auto Tiers = [](Integer ADebut, Integer AFin, Integer ATaille) {
    const Integer Milieu = (ADebut + AFin) / 2;
    return Milieu < ATaille / 3 ? -1 : Milieu >= 2 * ATaille / 3 ? 1 : 0;
  };
  for (const LCas& C : Cas) {
    TCustomPanel* const LPanneau = Panneau();
    LPanneau->SetParentBackground(false);
    LPanneau->SetColor(clWhite);
    LPanneau->SetBevelOuter(TBevelCut::bvNone);
    LPanneau->SetCaption(u"Ab"_s);
    LPanneau->SetAlignment(C.Horizontal);
    LPanneau->SetVerticalAlignment(C.Vertical);
    LPanneau->SetShowCaption(C.Afficher);
    const TRect Encre = BoiteEncreImage(Image(LPanneau));
    if (C.ColonneAttendue == 2)
      EXPECT_TRUE(Encre.IsEmpty());
    else {
      EXPECT_EQ(Tiers(Encre.Left, Encre.Right, 100), C.ColonneAttendue) << int(C.Horizontal);
      EXPECT_EQ(Tiers(Encre.Top, Encre.Bottom, 60), C.LigneAttendue) << int(C.Vertical);
    }
    LPanneau->Free();
  }
}

}  // namespace
