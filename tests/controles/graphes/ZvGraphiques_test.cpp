#include "controles/graphes/ZvGraphiques.h"

#include "plateforme/Format.h"
#include "plateforme/Possession.h"

#include "support/ApplicationWidgets.h"
#include "support/BoucleQtTest.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

class TGraphiqueEssai final : public TZvGraphique {
  NORVIK_CLASSE(TGraphiqueEssai, TZvGraphique);

public:
  using TZvGraphique::HintShow;
  using TZvGraphique::TZvGraphique;
};

class TEssaiGraphiqueInteractif : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FGraphe = TPossede<TGraphiqueEssai>(new TGraphiqueEssai(nullptr));
    FGraphe->SetBounds(0, 0, 400, 300);
    FBarres = FGraphe->NewSerie(u"Ventes"_s, clBlue, TypeGenreSerie::gsBarres);
    for (Integer I = 1; I <= 4; ++I)
      FBarres->AjouterValeurCouleurSerie(u"m"_s + String::number(I), 2 * I);
    FGraphe->OnAbsSelectionEvent = [this](TZvDrawGraphique*, Integer AAbs) { FSelections.push_back(AAbs); };
    Peindre();
  }
  QImage Peindre() { return FGraphe->grab().toImage(); }
  void Souris(QEvent::Type AType, TPoint APoint, Qt::MouseButton ABouton, Qt::MouseButtons ABoutons) {
    const QPointF P(APoint.X, APoint.Y);
    QMouseEvent Evenement(AType, P, FGraphe->mapToGlobal(P), ABouton, ABoutons, Qt::NoModifier);
    QApplication::sendEvent(FGraphe.Get(), &Evenement);
  }
  void Appuyer(TPoint APoint) { Souris(QEvent::MouseButtonPress, APoint, Qt::LeftButton, Qt::LeftButton); }
  void Glisser(TPoint APoint) { Souris(QEvent::MouseMove, APoint, Qt::NoButton, Qt::LeftButton); }
  void Survoler(TPoint APoint) { Souris(QEvent::MouseMove, APoint, Qt::NoButton, Qt::NoButton); }
  void Relacher(TPoint APoint) { Souris(QEvent::MouseButtonRelease, APoint, Qt::LeftButton, Qt::NoButton); }
  void Molette(Integer ADelta, Qt::KeyboardModifiers AModificateurs) {
    QWheelEvent Evenement(QPointF(100, 100), FGraphe->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, ADelta),
                          Qt::NoButton, AModificateurs, Qt::NoScrollPhase, false);
    QApplication::sendEvent(FGraphe.Get(), &Evenement);
  }
  void Touche(Word ATouche, TShiftState AEtat = {}) { FGraphe->KeyDown(ATouche, AEtat); }
  // The posted selection events, once the loop has run.
  std::vector<Integer> Selections() {
    TraiterEvenementsJusqua([] { return false; }, 20);
    return std::exchange(FSelections, {});
  }
  TPoint MilieuZone() const {
    const TRect Z = FGraphe->GetGraphRect();
    return {(Z.Left + Z.Right) / 2, (Z.Top + Z.Bottom) / 2};
  }

  TPossede<TGraphiqueEssai> FGraphe;
  TSerie* FBarres = nullptr;
  std::vector<Integer> FSelections;
};

}  // namespace

TEST_F(TEssaiGraphiqueInteractif, CibleAuGlisser) {
  const Integer Distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
  const TPoint Depart = MilieuZone();
  Appuyer(Depart);
  Glisser({Depart.X + Distance - 1, Depart.Y});
  EXPECT_FALSE(FGraphe->GetCibleAffichee());
  const TPoint Cible{Depart.X + Distance + 10, Depart.Y - 20};
  Glisser(Cible);
  EXPECT_TRUE(FGraphe->GetCibleAffichee());
  const String Attendu = Format(u"%.1f / %.1f"_s, {FGraphe->XToAbs(Cible.X), FGraphe->YToVal(Cible.Y)});
  EXPECT_EQ(FGraphe->GetTexteCible(), Attendu);
  // The dashed cross in silver on the window, not in the picture.
  const QImage Image = Peindre();
  EXPECT_EQ(Image.pixel(Cible.X, FGraphe->GetGraphRect().Top + 1) & 0xFFFFFF, 0xC0C0C0u);
  EXPECT_NE(FGraphe->Buffer().Image().pixel(Cible.X, FGraphe->GetGraphRect().Top + 1) & 0xFFFFFF, 0xC0C0C0u);
  // No hint while it is shown.
  THintInfo Bulle;
  Bulle.CursorPos = Cible;
  EXPECT_TRUE(FGraphe->HintShow(Bulle));
  EXPECT_TRUE(Bulle.HintStr.isEmpty());
  Glisser({1, 1});
  EXPECT_FALSE(FGraphe->GetCibleAffichee());
  Glisser(Cible);
  Relacher(Cible);
  EXPECT_FALSE(FGraphe->GetCibleAffichee());
}

TEST_F(TEssaiGraphiqueInteractif, ZoomALaMolette) {
  TBarSizes& Tailles = FGraphe->GraphBarSizes();
  Tailles.SetMinMaxSize(1, 30);
  Touche('0', {TShiftStateItem::ssCtrl});
  EXPECT_EQ(Tailles.GetMaxSize(), 30);
  Molette(-120, Qt::ControlModifier);
  EXPECT_EQ(Tailles.GetMinSize(), 1);
  EXPECT_EQ(Tailles.GetMaxSize(), 1);
  Molette(120, Qt::ControlModifier);
  Molette(120, Qt::ControlModifier);
  EXPECT_EQ(Tailles.GetMinSize(), 3);
  Touche('0', {TShiftStateItem::ssCtrl});
  EXPECT_EQ(Tailles.GetMinSize(), 1);
  EXPECT_EQ(Tailles.GetMaxSize(), 30);
  Touche('R', {TShiftStateItem::ssCtrl});
  EXPECT_EQ(FGraphe->GraphDrawOptions().GetDrawBarStyle(), TGraphDrawOptions::TDrawBarStyle::bsRepartition);
}

TEST_F(TEssaiGraphiqueInteractif, SelectionAuClavierEtALaSouris) {
  Touche(VK_RIGHT);
  EXPECT_EQ(FGraphe->GetAbscisseSelectionnee(), 1);
  EXPECT_EQ(Selections(), std::vector<Integer>{1});
  // The posted events run after both keys: each reports the selection of that moment.
  Touche(VK_RIGHT);
  Touche(VK_LEFT);
  EXPECT_EQ(Selections(), (std::vector<Integer>{1, 1}));
  // The selected slot is shaded on the window.
  const QImage Image = Peindre();
  const TGraphValue::TDomain Domaine = FBarres->GetValeur(0)->ValDomain;
  EXPECT_NE(Image.pixel(Domaine.X1 + 3, FGraphe->GetGraphRect().Top + 3),
            FGraphe->Buffer().Image().pixel(Domaine.X1 + 3, FGraphe->GetGraphRect().Top + 3));
  // Left of the axis: cleared; the right arrow then selects nothing.
  Appuyer({2, MilieuZone().Y});
  EXPECT_EQ(FGraphe->GetAbscisseSelectionnee(), -1);
  Touche(VK_RIGHT);
  EXPECT_EQ(FGraphe->GetAbscisseSelectionnee(), -1);
  EXPECT_EQ(Selections(), std::vector<Integer>{-1});
  // A click in the third slot selects it, through the posted event.
  const TGraphValue::TDomain Troisieme = FBarres->GetValeur(2)->ValDomain;
  Appuyer({(Troisieme.X1 + Troisieme.X2) / 2, MilieuZone().Y});
  Relacher({(Troisieme.X1 + Troisieme.X2) / 2, MilieuZone().Y});
  EXPECT_EQ(Selections(), std::vector<Integer>{3});
}

TEST_F(TEssaiGraphiqueInteractif, ClicsSurLesValeurs) {
  std::vector<TGraphValue*> Clics;
  FGraphe->OnValueLClick = [&](TZvDrawGraphique*, TSerie* ASerie, TGraphValue* AValeur, Integer, Integer) {
    EXPECT_EQ(ASerie, FBarres);
    Clics.push_back(AValeur);
  };
  const TRect Barre = FBarres->GetValeur(3)->ValRect;
  const TPoint Point{(Barre.Left + Barre.Right) / 2, Barre.Bottom - 3};
  Appuyer(Point);
  Relacher(Point);
  EXPECT_EQ(Clics, std::vector<TGraphValue*>{FBarres->GetValeur(3)});
  // With a click event, clicks never select abscissae.
  EXPECT_LT(FGraphe->GetAbscisseSelectionnee(), 1);
  EXPECT_TRUE(Selections().empty());
  // Hovering a value frames its series; leaving it lets go.
  Survoler(Point);
  EXPECT_EQ(FGraphe->GetSerieEncadree(), FBarres);
  Survoler({2, 2});
  EXPECT_EQ(FGraphe->GetSerieEncadree(), nullptr);
}

TEST_F(TEssaiGraphiqueInteractif, BullesDesValeurs) {
  String Vue;
  FGraphe->OnValueHint = [&](TZvDrawGraphique*, TSerie*, TGraphValue*, bool&, String& ABulle) { Vue = ABulle; };
  const TRect Barre = FBarres->GetValeur(1)->ValRect;
  THintInfo Bulle;
  Bulle.CursorPos = {(Barre.Left + Barre.Right) / 2, Barre.Bottom - 3};
  FGraphe->HintShow(Bulle);
  EXPECT_EQ(Vue, u"Ventes\r\nm2\r\n4"_s);
  EXPECT_FALSE(Bulle.HintStr.isEmpty());
  FBarres->FTitreBulle = u"m2"_s;
  FGraphe->HintShow(Bulle);
  EXPECT_EQ(Vue, u"m2\r\n4"_s);
  // Markup in a name stays text.
  FBarres->GetValeur(1)->ValName = u"<i>m2</i>"_s;
  FGraphe->HintShow(Bulle);
  EXPECT_TRUE(Bulle.HintStr.contains(u"&lt;i&gt;"_s));
}

// Forty bars of 20 pixels at least do not fit in 400: the bar shows under the plot area.
TEST_F(TEssaiGraphiqueInteractif, BarreDeDefilement) {
  TZvScrollBar& Barre = FGraphe->BarreDefilement();
  EXPECT_FALSE(Barre.GetVisible());
  EXPECT_EQ(FGraphe->HauteurBarre(), 0);
  const Integer BasSansBarre = FGraphe->GetGraphRect().Bottom;
  for (Integer I = 5; I <= 40; ++I)
    FBarres->AjouterValeurCouleurSerie(u"m"_s + String::number(I), I);
  FGraphe->GraphBarSizes().SetMinMaxSize(20, 30);
  FGraphe->InvalidateBuffer();
  Peindre();
  ASSERT_TRUE(Barre.GetVisible());
  EXPECT_EQ(FGraphe->HauteurBarre(), Barre.Height() + 1);
  EXPECT_EQ(FGraphe->GetGraphRect().Bottom, BasSansBarre - FGraphe->HauteurBarre());
  EXPECT_GE(Barre.Top(), FGraphe->GetGraphRect().Bottom);
  const Integer Visibles = FGraphe->GetVisibleAbsCount();
  EXPECT_LT(Visibles, 40);
  EXPECT_EQ(Barre.GetMin(), 0);
  EXPECT_EQ(Barre.GetMax(), 39);
  EXPECT_EQ(Barre.GetPageSize(), Visibles);
  EXPECT_EQ(Barre.GetPosition(), 0);
  // Its arrows lie outside the plot area.
  EXPECT_EQ(Barre.Left() + Barre.Height(), FGraphe->GetGraphRect().Left);

  FGraphe->SetPremiereAbscisse(5);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 5);
  EXPECT_EQ(Barre.GetPosition(), 5);
  // Moving the bar scrolls the graph; beyond the last page it is put back and the graph stays.
  Barre.SetPosition(8);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 8);
  // The wheel without Ctrl steps through the bar.
  Molette(120, Qt::NoModifier);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 9);
  EXPECT_EQ(Barre.GetPosition(), 9);
  Molette(-120, Qt::NoModifier);
  Molette(-120, Qt::NoModifier);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 7);
  Barre.SetPosition(39);
  EXPECT_EQ(Barre.GetPosition(), 40 - Visibles);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 7);
  // The bar's margins are framed on the window beside it.
  const QImage Image = Peindre();
  EXPECT_EQ(Image.pixel(1, Barre.Top() + 2) & 0xFFFFFF, CouleurVersQColor(clBtnFace).rgb() & 0xFFFFFF);

  // Back at 0 with everything fitting again: the bar goes and the plot area regains its height.
  FGraphe->SetPremiereAbscisse(0);
  FGraphe->GraphBarSizes().SetMinMaxSize(1, 30);
  FGraphe->InvalidateBuffer();
  Peindre();
  EXPECT_FALSE(Barre.GetVisible());
  EXPECT_EQ(FGraphe->GetGraphRect().Bottom, BasSansBarre);
  Molette(120, Qt::NoModifier);
  EXPECT_EQ(FGraphe->GetFirstAbs(), 0);
}
