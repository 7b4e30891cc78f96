/*
 * Drives a group of buttons with the mouse calls a host would make, then checks layout, checked
 * states, colours, hints and cursors. Groupe builds the same three buttons for each test and
 * places them, which gives each button the FRect that Milieu and the pixel reads rely on. Cliquer
 * plays a full click, and Coches turns the checked states into a string such as "010" for
 * comparison. Tests that edit the buttons directly must then call DisposerBoutons or Redessiner
 * where the result depends on a new layout or picture.
 */
#include "controles/controlesdessines/ZvDrawGroupButtons.h"

#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "support/HoteControlesEssai.h"

#include <gtest/gtest.h>

namespace {

using TBouton = TDrawGroupButtons::TGroupButton;

class TEssaiBoutonsGroupes : public TEssaiHoteControles {
protected:
  // Three buttons sharing 100 pixels at (10, 10).
  TDrawGroupButtons* Groupe(Byte AMode) {
    auto* const LGroupe = CreerControle<TDrawGroupButtons>();
    LGroupe->SetModeGroupement(AMode);
    // Automatic width is turned off so that the 100 pixels hold and the tests can expect fixed
    // edges.
    LGroupe->SetLargeurAuto(false);
    LGroupe->SetLargeur(100);
    for (const char16_t* Libelle : {u"Lun", u"Mar", u"Mer"}) {
      TBouton Bouton;
      Bouton.FCaption = QString::fromUtf16(Libelle);
      Bouton.FActiveClr = TDrawGroupButtons::TGroupButtonColor::clrRed;
      LGroupe->GetBoutons().push_back(Bouton);
    }
    Placer(LGroupe, {10, 10});
    return LGroupe;
  }
  static TPoint Milieu(TDrawGroupButtons* AGroupe, Integer ABouton) {
    return TEssaiHoteControles::Milieu(AGroupe->GetBoutons()[size_t(ABouton)].FRect);
  }
  // Press, click and release as a host gives them.
  void Cliquer(TDrawGroupButtons* AGroupe, Integer ABouton) {
    const TPoint P = Milieu(AGroupe, ABouton);
    // Only the press carries the button's position: the click takes none and the release passes 0,
    // 0. The group must therefore remember which button was pressed.
    AGroupe->SourisEnfoncee({TShiftStateItem::ssLeft}, P.X, P.Y);
    AGroupe->Cliquer();
    AGroupe->SourisRelachee({TShiftStateItem::ssLeft}, 0, 0);
  }
  static std::string Coches(TDrawGroupButtons* AGroupe) {
    return Drapeaux(AGroupe->GetBoutons(), [](const TBouton& ABouton) { return ABouton.FChecked; });
  }
};

}  // namespace

TEST_F(TEssaiBoutonsGroupes, DispositionDesBoutons) {
  auto* const LGroupe = Groupe(0);
  std::vector<std::pair<Integer, Integer>> Bords;
  for (const TBouton& Bouton : LGroupe->GetBoutons())
    Bords.emplace_back(Bouton.FRect.Left, Bouton.FRect.Right);
  // Two gaps of 4 leave 92 of the 100 pixels: 30 for each button, and the last takes the 2 left
  // over, from 78 to 110.
  EXPECT_EQ(Bords, (std::vector<std::pair<Integer, Integer>>{{10, 40}, {44, 74}, {78, 110}}));
  // 42 falls in the gap between 40 and 44, which belongs to no button; 44 is the first column of
  // the second.
  EXPECT_EQ(LGroupe->BoutonEn(42, 15), -1);
  EXPECT_EQ(LGroupe->BoutonEn(44, 15), 1);
  LGroupe->GetBoutons()[0].FWidth = 20;
  // FWidth was written straight into the button, so the layout has to be run again. The second
  // button then starts at 10 + 20 + 4 = 34, and the last still ends at 110.
  LGroupe->DisposerBoutons();
  EXPECT_EQ(LGroupe->GetBoutons()[1].FRect.Left, 34);
  EXPECT_EQ(LGroupe->GetBoutons()[2].FRect.Right, 110);
  EXPECT_EQ(LGroupe->GetLibelleBouton(1), u"Mar"_s);
  EXPECT_EQ(LGroupe->GetLibelleBouton(3), String());
}

// The four grouping behaviours on the same sequence of clicks.
TEST_F(TEssaiBoutonsGroupes, LesQuatreModesDeGroupement) {
  struct Cas {
    Byte Mode;
    std::vector<std::string> Attendus;
  };
  // Clicks go to buttons 1, 1, 0, 2. Mode 0 keeps at most one checked and a second click clears
  // it; mode 1 keeps it checked; mode 2 toggles each button on its own; mode 3 leaves nothing
  // checked, and 7 gives the same result.
  const Cas LCas[] = {{0, {"010", "000", "100", "001"}},
                      {1, {"010", "010", "100", "001"}},
                      {2, {"010", "000", "100", "101"}},
                      {3, {"000", "000", "000", "000"}},
                      {7, {"000", "000", "000", "000"}}};
  for (const Cas& C : LCas) {
    auto* const LGroupe = Groupe(C.Mode);
    std::vector<std::string> Obtenus;
    for (const Integer Bouton : {1, 1, 0, 2}) {
      Cliquer(LGroupe, Bouton);
      Obtenus.push_back(Coches(LGroupe));
    }
    EXPECT_EQ(Obtenus, C.Attendus) << int(C.Mode);
  }
}

TEST_F(TEssaiBoutonsGroupes, MomentaneBasDeLAppuiAuRelachement) {
  auto* const LGroupe = Groupe(3);
  const TPoint P = Milieu(LGroupe, 1);
  LGroupe->SourisEnfoncee({TShiftStateItem::ssLeft}, P.X, P.Y);
  EXPECT_TRUE(LGroupe->GetBoutons()[1].FDown);
  EXPECT_FALSE(LGroupe->GetBoutons()[0].FDown);
  // Pressed face: the dark grey of a click.
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[1].FRect.Left + 3, 12), Rgb(Gris(5)));
  EXPECT_TRUE(LGroupe->SourisRelachee({TShiftStateItem::ssLeft}, 0, 0));
  EXPECT_FALSE(LGroupe->GetBoutons()[1].FDown);
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[1].FRect.Left + 3, 12), Rgb(Gris(2)));
}

TEST_F(TEssaiBoutonsGroupes, UnRefusRetablitLesCoches) {
  auto* const LGroupe = Groupe(1);
  // Checked before the handler is attached, so Demandes can hold only what the click causes.
  LGroupe->SetCoche(0, true);
  std::vector<Integer> Demandes;
  LGroupe->SetSurClicBouton([&](TDrawGroupButtons* ASender, Integer ABouton, bool& AAccepter) {
    Demandes.push_back(ABouton);
    // The handler already sees the new state; refusing through AAccepter then has to bring back
    // "100", including the button that the click had unchecked.
    EXPECT_EQ(Coches(static_cast<TDrawGroupButtons*>(ASender)), "010");
    AAccepter = false;
  });
  Cliquer(LGroupe, 1);
  EXPECT_EQ(Demandes, std::vector<Integer>{1});
  EXPECT_EQ(Coches(LGroupe), "100");
  // The release's redraw shows the restored state: the first button red again, the second grey.
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[0].FRect.Left + 3, 12), Rgb(CouleurHtml(0xE41D36)));
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[1].FRect.Left + 3, 12), Rgb(Gris(2)));
}

TEST_F(TEssaiBoutonsGroupes, CouleursEtatsEtCompteur) {
  // Mode 2 lets the three buttons be checked together, so their colours can be compared in one
  // picture.
  auto* const LGroupe = Groupe(2);
  auto& Boutons = LGroupe->GetBoutons();
  Boutons[1].FActiveClr = TDrawGroupButtons::TGroupButtonColor::clrCustom;
  Boutons[1].FColor = clNavy;
  Boutons[2].FCompteurMulti = 3;
  Boutons[2].FCaption = u"Mercredi matin et après-midi"_s;
  for (Integer I = 0; I < 3; ++I)
    LGroupe->SetCoche(I, true);
  auto Fond = [&](Integer ABouton) { return Pixel(Boutons[size_t(ABouton)].FRect.Left + 3, 12); };
  EXPECT_EQ(Fond(0), Rgb(CouleurHtml(0xE41D36)));
  EXPECT_EQ(Fond(1), Rgb(clNavy));
  // A button with a counter shows the light version of its active colour even though it is
  // checked.
  EXPECT_EQ(Fond(2), Rgb(GetCouleurFondClaire(CouleurHtml(0xE41D36))));
  // The counter at the right, the cut caption before it.
  const TRect& Texte = Boutons[2].FDrawTextRect;
  EXPECT_LT(Texte.Right, Boutons[2].FRect.Right - Canvas().TextWidth(u"x3"_s));
  const TPoint P = Milieu(LGroupe, 2);
  // With no FHint, a cut caption is given in full with its counter. A caption that fits gives no
  // hint, and an FHint replaces both.
  EXPECT_EQ(LGroupe->GetTexteHint(P.X, P.Y), u"Mercredi matin et après-midi x3"_s);
  EXPECT_EQ(LGroupe->GetTexteHint(Milieu(LGroupe, 0).X, 15), String());
  Boutons[2].FHint = u"Demi-journées"_s;
  EXPECT_EQ(LGroupe->GetTexteHint(P.X, P.Y), u"Demi-journées"_s);

  Boutons[0].FEnabled = false;
  LGroupe->Redessiner();
  EXPECT_EQ(LGroupe->GetCurseurEn(Milieu(LGroupe, 0).X, 15, crDefault), crDefault);
  EXPECT_EQ(LGroupe->GetCurseurEn(P.X, P.Y, crDefault), crHandPoint);
  Cliquer(LGroupe, 0);
  // In this mode an accepted click would have given "011", so "111" proves that the disabled
  // button ignored it.
  EXPECT_EQ(Coches(LGroupe), "111");
}

TEST_F(TEssaiBoutonsGroupes, SurvolEtLargeurNaturelle) {
  auto* const LGroupe = Groupe(0);
  const TPoint P = Milieu(LGroupe, 1);
  LGroupe->SourisEntree();
  LGroupe->SourisDeplacee({}, P.X, P.Y);
  EXPECT_EQ(LGroupe->GetBoutonChaud(), 1);
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[1].FRect.Left + 3, 12), Rgb(Gris(3)));
  LGroupe->SourisSortie();
  EXPECT_EQ(LGroupe->GetBoutonChaud(), -1);
  EXPECT_EQ(Pixel(LGroupe->GetBoutons()[1].FRect.Left + 3, 12), Rgb(Gris(2)));

  // The widest caption in bold, 1.4 times, for each button, and the gaps of 2 pixels on both sides.
  Canvas().Font().SetStyle({TFontStyle::fsBold});
  Integer Largeur = 0;
  for (const TBouton& Bouton : LGroupe->GetBoutons())
    Largeur = std::max(Largeur, Integer(Canvas().TextWidth(Bouton.FCaption) * 1.4));
  // The 8 is the two inner gaps of 4 pixels; nothing is added outside the first and last buttons.
  EXPECT_EQ(LGroupe->GetLargeurNaturelle(), 3 * Largeur + 8);
}
