/*
 * Checks a drop-down list that closes itself, driven through its linker: placement, size,
 * selection and the ways of closing. DropDown takes a reference point in form coordinates, the
 * items, the reference's width and height, and the index selected at first. The linker's close and
 * hide handlers write to one shared event log, so the tests compare both which events came and in
 * what order.
 */
#include "controles/controles/editions/ZvListBox.h"

#include "graphisme/fondation/AdaptationDPI.h"

#include "plateforme/Possession.h"
#include "vcl/controles/Screen.h"
#include "vcl/formes/Forms.h"

#include "support/ApplicationWidgets.h"
#include "support/SaisieEssai.h"
#include "support/SourisEssai.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QStyle>

namespace {

class TEssaiListeAutoFermante : public ::testing::Test {
protected:
  void SetUp() override {
    ApplicationWidgets();
    FFiche = TPossede<TForm>(new TForm(nullptr));
    FFiche->SetBounds(0, 0, 300, 200);
    FFiche->Show();
    FLien = TPossede<TAutoCloseListBoxAbstractLinker>(TAutoCloseListBoxAbstractLinker::CreateControl(FFiche.Get()));
    // The index is read inside the handler, so the log holds the selection as it stands at the
    // moment of acceptance.
    FLien->SetOnCloseAccept([this](TObject*) { FEvenements << u"accepté %1"_s.arg(FLien->GetItemIndex()); });
    FLien->SetOnHide([this](TObject*) { FEvenements << u"masqué"_s; });
    FListe = FLien->ListBox().findChild<QListWidget*>();
    ASSERT_NE(FListe, nullptr);
  }
  // Members are destroyed in reverse order, so FEvenements goes before FLien. Hiding here lets the
  // hide handler write to the log while it still exists.
  void TearDown() override { FLien->Hide(); }

  static QStringList Elements(int ANombre) {
    QStringList Resultat;
    for (int I = 0; I < ANombre; ++I)
      Resultat << u"Élément %1"_s.arg(I);
    return Resultat;
  }
  // One row is the font height plus 4 pixels at 96 DPI, scaled to the screen.
  Integer HauteurElement() const {
    return AdapterDPI(4, 96) + QFontMetrics(FLien->ListBox().Font().VersQFont()).height();
  }

  TPossede<TForm> FFiche;
  TPossede<TAutoCloseListBoxAbstractLinker> FLien;
  QListWidget* FListe = nullptr;
  QStringList FEvenements;
};

}  // namespace

TEST_F(TEssaiListeAutoFermante, HuitElementsSousLaReferenceAvecBarre) {
  FLien->DropDown({10, 20}, Elements(20), 50, 18, 3);
  TAutoCloseListBox& Liste = FLien->ListBox();
  ASSERT_TRUE(FLien->DroppedDown());
  const TRect Bornes = Liste.GetBoundsRectListe();
  const TPoint Origine = FFiche->ClientToScreen({10, 20});
  // The list starts one pixel under the reference: its top on screen, plus its height of 18, plus
  // 1.
  EXPECT_EQ(Bornes.Top, Origine.Y + 18 + 1);
  // Twenty items are given but only eight rows count; the same scaled 4 pixels are added once more
  // for the whole list.
  EXPECT_EQ(Bornes.Height(), AdapterDPI(4, 96) + HauteurElement() * 8);
  const QFontMetrics Mesure(Liste.Font().VersQFont());
  // The width comes from the longest text, the scroll bar and one font height as margin, not from
  // the 50 passed to DropDown.
  EXPECT_EQ(Bornes.Width(), Mesure.horizontalAdvance(u"Élément 19"_s) +
                                QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) + Mesure.height());
  EXPECT_EQ(FLien->GetItemIndex(), 3);
  EXPECT_EQ(Liste.geometry(), Bornes.VersQRect());
}

TEST_F(TEssaiListeAutoFermante, OuverteAuDessusQuandLaPlaceManqueDessous) {
  const TRect Travail = Screen().WorkAreaRect({0, 0});
  // The reference's top is 60 pixels above the bottom of the work area. Under its height of 18 and
  // the one-pixel gap only 41 pixels remain, too few for eight rows, so the list's bottom must
  // rest on the reference's top.
  const TPoint Client = FFiche->ScreenToClient({20, Travail.Bottom - 60});
  FLien->DropDown(Client, Elements(20), 50, 18, 0);
  const TRect Bornes = FLien->ListBox().GetBoundsRectListe();
  EXPECT_EQ(Bornes.Bottom, Travail.Bottom - 60);
  EXPECT_EQ(Bornes.Height(), AdapterDPI(4, 96) + HauteurElement() * 8);
}

TEST_F(TEssaiListeAutoFermante, FermetureParClavierEtSouris) {
  struct TCas {
    const char* Nom;
    int Cle;  // 0: a click released on the second item
    const char* Evenements;
  };
  // Hiding is logged before acceptance. The mouse path logs a second hide after it, while Return
  // logs just one.
  const TCas Cas[] = {
      {"entrée accepte", Qt::Key_Return, "masqué,accepté 1"},
      {"échap ferme sans accepter", Qt::Key_Escape, "masqué"},
      {"relâché sur un élément", 0, "masqué,accepté 2,masqué"},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    FEvenements.clear();
    FLien->DropDown({0, 0}, Elements(5), 50, 18, 1);
    if (LCas.Cle != 0) {
      EnvoyerTouche(FListe, LCas.Cle);
    } else {
      // Item rectangles are in viewport coordinates, so the mouse events go to the viewport and
      // not to the list widget. Index 2 counts from zero and differs from the initial selection of
      // 1, which proves that the click moved it.
      const QPoint Point = FListe->visualItemRect(FListe->item(2)).center();
      EnvoyerSouris(FListe->viewport(), QEvent::MouseButtonPress, Point);
      EnvoyerSouris(FListe->viewport(), QEvent::MouseButtonRelease, Point);
    }
    EXPECT_FALSE(FLien->DroppedDown());
    EXPECT_EQ(FEvenements.join(u','), QString::fromUtf8(LCas.Evenements));
  }
}

TEST_F(TEssaiListeAutoFermante, MoletteDeplaceLaSelection) {
  FLien->DropDown({0, 0}, Elements(5), 50, 18, 1);
  FLien->ListBox().DeplacerSelection(true);
  EXPECT_EQ(FLien->GetItemIndex(), 2);
  // Three moves up from 2 give 1, 0 and 0 again: the selection stops at the first item and does
  // not wrap.
  FLien->ListBox().DeplacerSelection(false);
  FLien->ListBox().DeplacerSelection(false);
  FLien->ListBox().DeplacerSelection(false);
  EXPECT_EQ(FLien->GetItemIndex(), 0);

  // An empty list has nothing to choose: no index is made up.
  FLien->DropDown({0, 0}, QStringList(), 50, 18, -1);
  FLien->ListBox().DeplacerSelection(true);
  FLien->ListBox().DeplacerSelection(false);
  EXPECT_EQ(FLien->GetItemIndex(), -1);
}

TEST_F(TEssaiListeAutoFermante, ClicSurLaListeDeroulanteQuiLAOuverteLaGardeOuverte) {
  // The combo rectangle is in form coordinates, like the point of DropDown: (50, 20) falls inside
  // it and (250, 150) outside.
  FLien->SetComboRect(Rect(10, 10, 110, 30));
  FLien->DropDown({10, 30}, Elements(5), 100, 0, 0);
  TAutoCloseListBox& Liste = FLien->ListBox();
  const QPoint SurLaBoite = Liste.mapFromGlobal(FFiche->mapToGlobal(QPoint(50, 20)));
  // The press is sent to the list although the point lies outside it, hence the mapping through
  // global coordinates.
  EnvoyerSouris(&Liste, QEvent::MouseButtonPress, SurLaBoite);
  EXPECT_TRUE(FLien->DroppedDown());
  EXPECT_TRUE(FEvenements.isEmpty());
  const QPoint Ailleurs = Liste.mapFromGlobal(FFiche->mapToGlobal(QPoint(250, 150)));
  EnvoyerSouris(&Liste, QEvent::MouseButtonPress, Ailleurs);
  EXPECT_FALSE(FLien->DroppedDown());
  EXPECT_EQ(FEvenements.join(u','), u"masqué"_s);
}

// The platform tells that another application took the focus: the list closes without accepting.
TEST_F(TEssaiListeAutoFermante, UneAutreApplicationFermeLaListeSansAccepter) {
  FLien->DropDown({0, 0}, Elements(5), 50, 18, 1);
  ASSERT_TRUE(FLien->DroppedDown());
  // The direct connection runs the signal before the call returns, so the state can be checked at
  // once.
  QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                            Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive));
  EXPECT_FALSE(FLien->DroppedDown());
  EXPECT_EQ(FEvenements.join(u','), u"masqué"_s);
}
