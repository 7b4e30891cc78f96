#include "controles/controlesdessines/ZvDrawCombobox.h"

#include "plateforme/Possession.h"

#include "support/CanvasEssai.h"
#include "support/ControlesDessinesEssai.h"

#include <gtest/gtest.h>

namespace {

constexpr unsigned Blanc = 0xFFFFFF;

// A drop-down list that remembers how it was opened; Accepter and Hide act as the user would.
class TListeEssai final : public TAbstractAutoCloseListBox {
  NORVIK_CLASSE(TListeEssai, TAbstractAutoCloseListBox);

  TNotifyEvent GetOnCloseAccept() const override { return FSurAcceptation; }
  void SetOnCloseAccept(TNotifyEvent AGestionnaire) override { FSurAcceptation = std::move(AGestionnaire); }
  TNotifyEvent GetOnHide() const override { return FSurMasquage; }
  void SetOnHide(TNotifyEvent AGestionnaire) override { FSurMasquage = std::move(AGestionnaire); }
  TDrawItemEvent GetOnDrawItem() const override { return FSurDessin; }
  void SetOnDrawItem(TDrawItemEvent AGestionnaire) override { FSurDessin = std::move(AGestionnaire); }
  Integer GetItemIndex() const override { return FIndice; }
  void SetItemIndex(Integer AValeur) override { FIndice = AValeur; }
  TFont* GetFont() override { return &FPolice; }
  TCanvas* GetCanvas() override { return &FImage.Canvas(); }
  void SetDropDownCount(Integer) override {}
  void SetBoundsRect(const TRect&) override {}
  void SetComboRect(const TRect& ARect) override { RectCombo = ARect; }
  bool DroppedDown() override { return FVisible; }
  // Does nothing on a closed list, so the hide handler runs once per closing. The flag is cleared
  // before the handler is called, so a handler that asks DroppedDown or calls Hide again finds the
  // list closed.
  void Hide() override {
    if (!FVisible) return;
    FVisible = false;
    if (FSurMasquage) FSurMasquage(this);
  }
  void DropDown(const TPoint& APos, const QStringList& AItems, Integer ARefWidth, Integer ARefHeight,
                Integer AItemIndex) override {
    ++Ouvertures;
    FVisible = true;
    Position = APos;
    Elements = AItems;
    Taille = {ARefWidth, ARefHeight};
    FIndice = AItemIndex;
  }

  // The index is stored first because the accept handler may read it back through GetItemIndex.
  // Acceptance is reported before the hiding, while the list still counts as open.
  void Accepter(Integer AIndice) {
    FIndice = AIndice;
    if (FSurAcceptation) FSurAcceptation(this);
    Hide();
  }
  // Plays one item's paint with a fixed rectangle and no state flags; without a draw handler
  // nothing happens.
  void DessinerElement(Integer AIndice) {
    if (FSurDessin) FSurDessin(this, AIndice, Rect(0, 0, 50, 10), {});
  }

  Integer Ouvertures = 0;
  TPoint Position;
  QStringList Elements;
  TSize Taille;
  TRect RectCombo;

private:
  TNotifyEvent FSurAcceptation;
  TNotifyEvent FSurMasquage;
  TDrawItemEvent FSurDessin;
  // -1 means no item is selected.
  Integer FIndice = -1;
  bool FVisible = false;
  TFont FPolice;
  TBitmap FImage{20, 20};
};

class TEssaiDrawCombobox : public TEssaiCanvas {
protected:
  void SetUp() override {
    TEssaiCanvas::SetUp();
    FListe = TPossede<TListeEssai>(new TListeEssai);
    FCombo = TPossede<TDrawCombobox>(Creer<TDrawCombobox>(nullptr, &Canvas(), &Canvas(), false, crHandPoint));
    FCombo->Elements() << u"Lundi"_s << u"Mardi"_s << u"Mercredi"_s;
    FCombo->SetListe(FListe.Get());
  }
  void Placer(Integer ALargeur) { PlacerControle(*FCombo, Canvas(), {10, 10}, ALargeur); }
  // A click needs the press first. The point (20, 15) lies inside the control, which Placer puts
  // at (10, 10).
  void Cliquer() {
    FCombo->SourisEnfoncee({TShiftStateItem::ssLeft}, 20, 15);
    FCombo->Cliquer();
  }
  bool EncreDans(const TRect& AZone) { return !BoiteEncre(AZone).IsEmpty(); }

  // Declared before the combo box and so destroyed after it: the combo box closes the list and
  // clears its handlers when it goes, and needs the list to be still there.
  TPossede<TListeEssai> FListe;
  TPossede<TDrawCombobox> FCombo;
};

}  // namespace

TEST_F(TEssaiDrawCombobox, ChampEtBoutonSelonLEtat) {
  const TSize Caractere = Canvas().TextExtent(u"0"_s);
  // Width 0 asks for the natural width: the height plus 15 character widths.
  Placer(0);
  EXPECT_EQ(FCombo->GetHauteur(), Caractere.cy + 4);
  EXPECT_EQ(FCombo->GetLargeur(), FCombo->GetHauteur() + 15 * Caractere.cx);
  Placer(100);
  const TRect R = FCombo->GetRectangle();
  // The margin around the button, which is a square as high as a character. With characters 13
  // high the field is 17 high and the margin 2; at a width of 100 the button then runs from 10 + 2
  // + 100 - 17 = 95 to 108.
  const Integer Retrait = (R.Height() - Caractere.cy) / 2;
  const TRect Bouton =
      Rect(R.Left + Retrait + R.Width() - R.Height(), R.Top + Retrait, R.Right - Retrait, R.Bottom - Retrait);
  EXPECT_EQ(Pixel(R.Left, R.Top), 0x6B6E77u);
  // At rest the button has no frame, so its corner is still the white of the field.
  EXPECT_EQ(Pixel(Bouton.Left, Bouton.Top), Blanc);
  EXPECT_TRUE(EncreDans(Rect(R.Left + 1, R.Top + 1, Bouton.Left, R.Bottom - 1)));
  FCombo->SetEtatSouris(true, Caractere);
  EXPECT_EQ(Pixel(R.Left, R.Top), 0x0175E4u);
  EXPECT_EQ(Pixel(Bouton.Left, Bouton.Top), 0x6B6E77u);
  // The hot button is shaded from a lighter top to a darker bottom, hence two different greys at
  // its two ends.
  EXPECT_EQ(Pixel(Bouton.Left + 1, Bouton.Top + 1), 0xF8F8F8u);
  EXPECT_EQ(Pixel(Bouton.Left + 1, Bouton.Bottom - 2), 0xE2E2E2u);
  Integer Fleche = 0;
  for (Integer Y = Bouton.Top; Y < Bouton.Bottom; ++Y)
    for (Integer X = Bouton.Left; X < Bouton.Right; ++X)
      Fleche += Pixel(X, Y) == 0x4B4B4Bu;
  EXPECT_GT(Fleche, 3);
}

TEST_F(TEssaiDrawCombobox, SansSelectionChampVideEtAideSeule) {
  FCombo->SetIndiceSelection(-1);
  Placer(100);
  const TRect R = FCombo->GetRectangle();
  EXPECT_FALSE(EncreDans(Rect(R.Left + 1, R.Top + 1, R.Left + 60, R.Bottom - 1)));
  EXPECT_EQ(FCombo->GetTexteSelection(), String());
  EXPECT_EQ(FCombo->GetTexteHint(20, 15), String());
  // The items have indices 0 to 2, so 3 is just past the end and must read as no selection, with
  // no access outside the list.
  FCombo->SetIndiceSelection(3);
  EXPECT_EQ(FCombo->GetTexteSelection(), String());
}

TEST_F(TEssaiDrawCombobox, ElementCoupeDansLAide) {
  FCombo->SetIndiceSelection(2);
  Placer(200);
  EXPECT_EQ(FCombo->GetTexteHint(20, 15), String());
  Placer(40);
  EXPECT_EQ(FCombo->GetTexteHint(20, 15), u"Mercredi"_s);
  FCombo->SetHint(u"Jour de la semaine"_s);
  // A hint set by hand does not replace the cut item: the two are joined on separate lines, the
  // hint first.
  EXPECT_EQ(FCombo->GetTexteHint(20, 15), u"Jour de la semaine\r\nMercredi"_s);
}

TEST_F(TEssaiDrawCombobox, OuvertureEtAcceptation) {
  Placer(100);
  Integer Changements = 0, Clics = 0, Dessins = 0, Indice = -1;
  FCombo->SetSurChangement([&](TObject*, Integer ANouvelIndice) {
    ++Changements;
    Indice = ANouvelIndice;
  });
  FCombo->SetSurClic([&](TObject*) { ++Clics; });
  FCombo->ApresDessin = [&](TDrawControl*) { ++Dessins; };
  // The handler may move the opening point: here (10, 10) becomes (10, 110), which is what the
  // list must receive.
  FCombo->SetAvantDeroulement([](TObject*, TPoint& APoint) { APoint.Y += 100; });
  Cliquer();
  EXPECT_EQ(FListe->Ouvertures, 1);
  EXPECT_TRUE(FCombo->EstDeroule());
  EXPECT_EQ(FListe->Position, (TPoint{10, 110}));
  EXPECT_EQ(FListe->Elements, FCombo->Elements());
  EXPECT_EQ(FListe->Taille, (TSize{100, FCombo->GetHauteur()}));
  EXPECT_EQ(FListe->RectCombo, FCombo->GetRectangle());
  EXPECT_EQ(FListe->GetItemIndex(), 0);
  EXPECT_EQ(FListe->GetFont()->GetSize(), Canvas().Font().GetSize());
  // The combo box has no item handler of its own here, so it leaves the list to draw its items by
  // itself.
  EXPECT_FALSE(FListe->GetOnDrawItem());
  EXPECT_EQ(Clics, 0);
  // Opening has painted already; what counts from here is the repaint that follows the choice.
  Dessins = 0;
  FListe->Accepter(2);
  EXPECT_EQ(Changements, 1);
  EXPECT_EQ(Indice, 2);
  EXPECT_EQ(FCombo->GetIndiceSelection(), 2);
  EXPECT_GT(Dessins, 0);
  EXPECT_FALSE(FCombo->EstDeroule());
  EXPECT_FALSE(FCombo->EstEnfonce());
}

TEST_F(TEssaiDrawCombobox, UnAppuiSurLaListeOuverteLaFermeSansLaRouvrir) {
  Placer(100);
  Cliquer();
  ASSERT_TRUE(FListe->DroppedDown());
  // The second click finds the list open and must close it; the count of openings stays at 1,
  // which shows that the same click did not open it again. The third click opens it normally.
  Cliquer();
  EXPECT_FALSE(FListe->DroppedDown());
  EXPECT_FALSE(FCombo->EstDeroule());
  EXPECT_EQ(FListe->Ouvertures, 1);
  Cliquer();
  EXPECT_EQ(FListe->Ouvertures, 2);
  FCombo->SetActif(false);
  // The list is closed by hand, so that the next click would open it if the combo box were active.
  FListe->Hide();
  Cliquer();
  EXPECT_EQ(FListe->Ouvertures, 2);
}

TEST_F(TEssaiDrawCombobox, DessinDesElementsParLeGestionnaire) {
  std::vector<std::pair<bool, Integer>> Appels;
  FCombo->SetSurDessinElement([&](TObject*, bool ADansListe, TCanvas&, Integer AIndice, const TRect&) {
    Appels.emplace_back(ADansListe, AIndice);
  });
  FCombo->SetIndiceSelection(1);
  Placer(100);
  Cliquer();
  FListe->DessinerElement(2);
  // The field may be painted more than once, so the number of calls is left open. The first comes
  // from the field with the selected item 1, the last from the list with item 2.
  ASSERT_FALSE(Appels.empty());
  EXPECT_EQ(Appels.front(), std::make_pair(false, 1));
  EXPECT_EQ(Appels.back(), std::make_pair(true, 2));
}

TEST_F(TEssaiDrawCombobox, LaListeOuverteOublieLeControleDetruit) {
  Placer(100);
  Cliquer();
  // Destroys the combo box while its list is open. The list must be closed and both handlers
  // emptied, since they would otherwise call into a control that no longer exists.
  FCombo = nullptr;
  EXPECT_FALSE(FListe->DroppedDown());
  EXPECT_FALSE(FListe->GetOnCloseAccept());
  EXPECT_FALSE(FListe->GetOnHide());
}
