/*
 * Tests a bar of coloured zones: how widths are shared out, how zones are selected by press and
 * drag, and how calendar colours and an added button are drawn. Barre builds and places a bar
 * whose selection handler appends to FSelections entries such as "2-5+", for first zone, last zone
 * and selected or not. Appuyer, Glisser and Relacher must be called in that order to play a drag,
 * and Selection shows the resulting states as a string of 0 and 1. The first argument of Barre
 * picks the layout and the third the selection mode.
 */
#include "controles/controlesdessines/ZvDrawZoneRects.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/ZvJeuxCouleurs.h"

#include "support/HoteControlesEssai.h"

#include <gtest/gtest.h>

namespace {

using TZone = TDrawZoneRects::TZoneRect;
using enum TDrawZoneState;

class TEssaiBarreZones : public TEssaiHoteControles {
protected:
  // A bar of ANombre zones at (10, 10), 100 pixels wide, placed by a host paint.
  TDrawZoneRects* Barre(Byte ADisposition, Integer ANombre, Byte AModeSelection = 0) {
    auto* const Barre = CreerControle<TDrawZoneRects>();
    Barre->SetDisposition(ADisposition);
    Barre->SetModeSelection(AModeSelection);
    Barre->SetLargeur(100);
    for (Integer I = 0; I < ANombre; ++I) {
      TZone Zone;
      Zone.FColor = I % 2 ? clBlue : clGreen;
      Zone.FValue = 1;
      Barre->GetZones().push_back(Zone);
    }
    Barre->SetSurSelection([this](TDrawZoneRects*, Integer APremiere, Integer ADerniere, bool ASelectionnee) {
      FSelections.push_back(std::to_string(APremiere) + "-" + std::to_string(ADerniere) + (ASelectionnee ? "+" : "-"));
    });
    // Placing comes after the zones are added, since the tests read their FRect as soon as the bar
    // is returned.
    Placer(Barre, {10, 10});
    return Barre;
  }
  // The selected zones, as "0110…".
  static std::string Selection(TDrawZoneRects* ABarre) {
    return Drapeaux(ABarre->GetZones(), [](const TZone& AZone) { return AZone.FStates.Contient(zsSelected); });
  }
  static TPoint Milieu(TDrawZoneRects* ABarre, Integer AZone) {
    return TEssaiHoteControles::Milieu(ABarre->GetZones()[size_t(AZone)].FRect);
  }
  void Appuyer(TDrawZoneRects* ABarre, Integer AZone) {
    const TPoint P = Milieu(ABarre, AZone);
    // A move without a button precedes the press, as a real mouse reaches a zone before pressing
    // it.
    ABarre->SourisDeplacee({}, P.X, P.Y);
    ABarre->SourisEnfoncee({TShiftStateItem::ssLeft}, P.X, P.Y);
  }
  void Glisser(TDrawZoneRects* ABarre, Integer AZone) {
    const TPoint P = Milieu(ABarre, AZone);
    ABarre->SourisDeplacee({TShiftStateItem::ssLeft}, P.X, P.Y);
  }
  void Relacher(TDrawZoneRects* ABarre) {
    // The click comes before the release, as in a host, and the release is given at 0, 0, outside
    // the bar, so the bar must rely on the zone it remembers.
    ABarre->Cliquer();
    ABarre->SourisRelachee({TShiftStateItem::ssLeft}, 0, 0);
  }

  std::vector<std::string> FSelections;
};

}  // namespace

TEST_F(TEssaiBarreZones, DispositionProportionnelle) {
  auto* const LBarre = CreerControle<TDrawZoneRects>();
  LBarre->SetLargeur(100);
  for (const double Valeur : {1.0, -1.0, 2.0}) {
    TZone Zone;
    Zone.FValue = Valeur;
    Zone.FColor = clGreen;
    LBarre->GetZones().push_back(Zone);
  }
  Placer(LBarre, {10, 10});
  std::vector<std::pair<Integer, Integer>> Bords;
  for (const TZone& Zone : LBarre->GetZones())
    Bords.emplace_back(Zone.FRect.Left - 10, Zone.FRect.Right - 10);
  // Shares go by absolute value: 1, -1 and 2 make a total of 4, so the zones start at 0, 25 and
  // 50. Each zone but the last runs one pixel over the next, as in 0 to 26, and the last stops at
  // the bar's 100.
  EXPECT_EQ(Bords, (std::vector<std::pair<Integer, Integer>>{{0, 26}, {25, 51}, {50, 100}}));
  EXPECT_EQ(LBarre->GetTotal(), 4);
  EXPECT_EQ(LBarre->GetZones()[0].FRect.Top, 11);
  EXPECT_EQ(LBarre->GetZones()[0].FRect.Bottom, 10 + LBarre->GetHauteur() - 1);
  EXPECT_EQ(LBarre->GetZones()[2].FNumCaption, u"50%"_s);
  // The value is 1 of 4, hence 25 percent; the expected text starts with a space.
  EXPECT_EQ(LBarre->GetTexteHint(Milieu(LBarre, 0).X, 15), u" 25 (1/4)"_s);
  EXPECT_EQ(Pixel(Milieu(LBarre, 2).X, 15), Rgb(clGreen));
  LBarre->GetZones()[1].FHint = u"Absences"_s;
  EXPECT_EQ(LBarre->GetTexteHint(Milieu(LBarre, 1).X, 15), u"Absences"_s);
  LBarre->GetZones()[0].FCaption = u"Un libellé bien trop long pour la zone"_s;
  // A caption too long for its zone comes first in the hint, with the figures on a second line.
  EXPECT_EQ(LBarre->GetTexteHint(Milieu(LBarre, 0).X, 15), u"Un libellé bien trop long pour la zone\n 25 (1/4)"_s);
}

TEST_F(TEssaiBarreZones, FormaterValeur) {
  // The second argument is the largest number of decimals: 25 gets none, and 0.25 rounds up to
  // 0,3, which rounding halves to even would make 0,2.
  const std::pair<double, const char16_t*> Cas1[] = {
      {25, u"25"}, {100.0 / 3, u"33,3"}, {200.0 / 3, u"66,7"}, {0.25, u"0,3"}, {-2.5, u"-2,5"}};
  for (const auto& [Valeur, Texte] : Cas1)
    EXPECT_EQ(TDrawZoneRects::FormaterValeur(Valeur, 1), Texte) << Valeur;
  EXPECT_EQ(TDrawZoneRects::FormaterValeur(100.0 / 3, 3), u"33,333"_s);
}

TEST_F(TEssaiBarreZones, CellulesEnTropMontrentLeTriangleRouge) {
  auto* const Tenant = Barre(1, 5);
  EXPECT_EQ(Tenant->GetZones()[1].FRect.Left - Tenant->GetZones()[0].FRect.Right, 1);
  // Looks for the red mark in the last 12 columns of the bar only.
  auto MontreRouge = [&](TDrawZoneRects* ABarre) {
    const TRect R = ABarre->GetRectangle();
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Right - 12; X < R.Right; ++X)
        if (Pixel(X, Y) == Rgb(GetCouleurRouge(false))) return true;
    return false;
  };
  EXPECT_FALSE(MontreRouge(Tenant));
  // The second bar is drawn at the same place, so the first picture must be cleared before pixels
  // are searched again.
  Effacer();
  auto* const Debordant = Barre(1, 60);
  EXPECT_TRUE(MontreRouge(Debordant));
  // Sixty cells with gaps of 1 pixel cannot fit in 100, since the gaps alone take 59. A cell left
  // out gets an empty rectangle.
  EXPECT_EQ(Debordant->GetZones().back().FRect, TRect{});
  EXPECT_LE(Debordant->GetLargeur(), 100);
}

TEST_F(TEssaiBarreZones, PlageParGlissement) {
  // In mode 2 the pressed zone anchors the range. From 2, dragging to 5 selects 2 to 5, coming
  // back to 3 drops 4 and 5, and going to 0 turns the range round to 0 to 2.
  auto* const LBarre = Barre(2, 8, 2);
  Appuyer(LBarre, 2);
  Glisser(LBarre, 5);
  EXPECT_EQ(Selection(LBarre), "00111100");
  Glisser(LBarre, 3);
  EXPECT_EQ(Selection(LBarre), "00110000");
  Glisser(LBarre, 0);
  EXPECT_EQ(Selection(LBarre), "11100000");
  Integer Relachee = -1;
  LBarre->SetSurRelachement([&](TDrawZoneRects*, Integer AZone) { Relachee = AZone; });
  Relacher(LBarre);
  // The release names the zone first pressed, although the drag ended on 0.
  EXPECT_EQ(Relachee, 2);
  // Bounds are given lowest first, whichever way the drag went.
  EXPECT_EQ(FSelections, (std::vector<std::string>{"2-2+", "2-5+", "2-3+", "0-2+"}));
  // Moving without a button down only changes the hover frame.
  Glisser(LBarre, 6);
  LBarre->SourisDeplacee({}, Milieu(LBarre, 7).X, 15);
  // The first of the two moves does report the left button, but without a new press there is no
  // range to extend.
  EXPECT_EQ(Selection(LBarre), "11100000");
}

TEST_F(TEssaiBarreZones, BasculeAjouteOuRetireUnePlage) {
  // Mode 3 keeps earlier selections: zone 1 stays when 4 to 6 are added.
  auto* const LBarre = Barre(2, 8, 3);
  Appuyer(LBarre, 1);
  Relacher(LBarre);
  Appuyer(LBarre, 4);
  Glisser(LBarre, 6);
  Relacher(LBarre);
  EXPECT_EQ(Selection(LBarre), "01001110");
  // From a selected zone the press unselects it, and the drag removes the range.
  Appuyer(LBarre, 5);
  Glisser(LBarre, 6);
  Relacher(LBarre);
  EXPECT_EQ(Selection(LBarre), "01001000");
  // The state of the zone at the press decides the sign for the whole drag: 5 was selected, so 5
  // to 6 is removed.
  EXPECT_EQ(FSelections, (std::vector<std::string>{"1-1+", "4-4+", "4-6+", "5-5-", "5-6-"}));
}

TEST_F(TEssaiBarreZones, UneSeuleZoneSuitLeGlissement) {
  // In mode 1 the selection moves with the drag, leaving zone 0 when it reaches 2; in mode 0 a
  // press selects nothing.
  auto* const LBarre = Barre(2, 4, 1);
  Appuyer(LBarre, 0);
  Glisser(LBarre, 2);
  EXPECT_EQ(Selection(LBarre), "0010");
  Relacher(LBarre);
  auto* const Muette = Barre(2, 4, 0);
  Appuyer(Muette, 1);
  EXPECT_EQ(Selection(Muette), "0000");
  EXPECT_EQ(Muette->GetCurseurEn(Milieu(Muette, 1).X, 15, crDefault), crDefault);
}

TEST_F(TEssaiBarreZones, ZonesInactivesOuInvisibles) {
  auto* const LBarre = Barre(2, 4, 1);
  LBarre->GetZones()[1].FStates.Include(zsDisabled);
  LBarre->GetZones()[2].FStates.Include(zsInvisible);
  for (const Integer Zone : {1, 2}) {
    const TPoint P = Milieu(LBarre, Zone);
    EXPECT_EQ(LBarre->ZoneEn(P.X, P.Y), -1);
    EXPECT_EQ(LBarre->GetCurseurEn(P.X, P.Y, crDefault), crDefault);
    Appuyer(LBarre, Zone);
    // False tells the host that the release had no press to finish, as the zone refused it.
    EXPECT_FALSE(LBarre->SourisRelachee({TShiftStateItem::ssLeft}, 0, 0));
    EXPECT_EQ(Selection(LBarre), "0000");
  }
  EXPECT_EQ(LBarre->GetCurseurEn(Milieu(LBarre, 3).X, 15, crDefault), crHandPoint);
  Integer X = Milieu(LBarre, 0).X - 50, Y = 300;
  // Both coordinates are changed in place. A point 50 pixels too far left and well below is
  // brought one pixel inside the zones' edges.
  EXPECT_TRUE(LBarre->AjusterPoint(X, Y));
  EXPECT_EQ(X, LBarre->GetZones()[0].FRect.Left + 1);
  EXPECT_EQ(Y, LBarre->GetZones()[3].FRect.Bottom - 1);
}

TEST_F(TEssaiBarreZones, CouleursDuCalendrier) {
  auto* const LBarre = Barre(3, 4);
  LBarre->SetCouleursCalendrier(clYellow, clAqua, clSilver);
  LBarre->GetZones()[0].FStates.Include(zsSelected);
  LBarre->GetZones()[1].FStates.Include(zsSelected);
  LBarre->GetZones()[3].FStates.Include(zsFerie);
  LBarre->SetAfficherNumeros(true);
  LBarre->Redessiner();
  auto Couleur = [&](Integer AZone) { return Pixel(LBarre->GetZones()[size_t(AZone)].FRect.Left + 2, 12); };
  EXPECT_EQ(Couleur(0), Rgb(clYellow));
  EXPECT_EQ(Couleur(1), Rgb(clAqua));
  EXPECT_EQ(Couleur(2), Rgb(AjusterCouleur(true, clYellow, 41, 83)));
  // The third colour goes to the zone marked zsFerie; the unselected zone 2 gets an adjusted shade
  // of the first.
  EXPECT_EQ(Couleur(3), Rgb(clSilver));
  // "F" in maroon in the unavailable zone.
  const TRect Ferie = LBarre->GetZones()[3].FRect;
  bool Marron = false;
  for (int Y = Ferie.Top; Y < Ferie.Bottom; ++Y)
    for (int X = Ferie.Left; X < Ferie.Right; ++X)
      Marron |= Pixel(X, Y) == Rgb(clMaroon);
  EXPECT_TRUE(Marron);

  // With the first two colours equal the calendar scheme no longer applies: a selected zone shows
  // its own FColor and an unselected one a grey.
  LBarre->SetCouleursCalendrier(clYellow, clYellow, clSilver);
  LBarre->Redessiner();
  EXPECT_EQ(Couleur(0), Rgb(clGreen));
  EXPECT_EQ(Couleur(2), Rgb(Gris(7)));
}

TEST_F(TEssaiBarreZones, BoutonApresLesZones) {
  auto* const LBarre = Barre(2, 4, 1);
  auto* const Bouton = Creer<TDrawButton>(nullptr, &Canvas(), &Canvas(), false, crHandPoint);
  Bouton->SetCaractere(C_icon_plus, 10, 0);
  Bouton->SetHint(u"Ajouter"_s);
  Integer Clics = 0;
  Bouton->SetSurClic([&](TObject*) { ++Clics; });
  // The bar takes ownership here; the raw pointer is kept only to look at the button while the bar
  // lives.
  LBarre->SetBouton(TPossede<TDrawButton>(Bouton));
  LBarre->Redessiner();
  const Integer Cote = LBarre->GetHauteur() - 2;
  const TRect Dernier = LBarre->GetZones().back().FRect;
  // The button is a square with the zones' height, one pixel after the last zone, and the zones
  // leave it room within the bar's 100 pixels.
  EXPECT_EQ(Bouton->GetRectangle(), Bounds(Dernier.Right + 1, 11, Cote, Cote));
  EXPECT_LE(Bouton->GetRectangle().Right, 110);
  const TPoint P{Bouton->GetRectangle().Left + 2, 14};
  EXPECT_EQ(LBarre->GetTexteHint(P.X, P.Y), u"Ajouter"_s);
  LBarre->SourisEnfoncee({TShiftStateItem::ssLeft}, P.X, P.Y);
  LBarre->Cliquer();
  LBarre->SourisRelachee({TShiftStateItem::ssLeft}, 0, 0);
  EXPECT_EQ(Clics, 1);
  // Mode 1 would let a press select a zone, so this shows that the button kept the click for
  // itself.
  EXPECT_EQ(Selection(LBarre), "0000");
}
