/*
 * Checks drawn check boxes, radio buttons and toggle switches through their pixels, their text
 * rectangles and their reaction to clicks. A control is created on the test canvas, set up, and
 * painted by PlacerControle at (10, 10), so the expected coordinates start from that point. Square
 * boxes are compared with exact colours, while round shapes are tested by hue or darkness because
 * their edges are blended. Repaints are counted through ApresDessin, with the counter set back to
 * zero just before the step under test where earlier steps may have painted.
 */
#include "controles/controlesdessines/ZvDrawCheckbox.h"

#include "plateforme/Possession.h"

#include "support/CanvasEssai.h"
#include "support/ControlesDessinesEssai.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

namespace {

// The first light-theme colours of a drawn box.
constexpr unsigned Blanc = 0xFFFFFF;
// The outline carries the state: grey at rest, blue when hot, lighter grey when inactive, where
// the inside turns grey as well.
constexpr unsigned ContourNormal = 0xB0B0B0;
constexpr unsigned ContourChaud = 0x0175E4;
constexpr unsigned ContourInactif = 0xC5C5C5;
constexpr unsigned FondInactif = 0xEDEDED;

// The anti-aliased outlines of radio buttons and switches blend with what lies under them: grey, or the blue
// of the hot state.
bool EstGris(unsigned APixel) {
  // Grey means that red and blue stay within 0x20 of each other. 0xB0B0B0 differs by 0 and passes;
  // the hot 0x0175E4 differs by 0xE3 and fails.
  const int R = (APixel >> 16) & 0xFF, B = APixel & 0xFF;
  return APixel != Blanc && std::abs(B - R) <= 0x20;
}
// The casts to int matter: for a reddish pixel the difference is negative, and in unsigned
// arithmetic it would wrap to a huge value and pass as blue.
bool EstBleu(unsigned APixel) { return int(APixel & 0xFF) - int((APixel >> 16) & 0xFF) > 0x40; }

// All three channels must be dark, so the hot blue 0x0175E4 is not taken for a tick or a knob: its
// blue channel is 0xE4.
bool EstFonce(unsigned APixel) {
  return ((APixel >> 16) & 0xFF) < 0x80 && ((APixel >> 8) & 0xFF) < 0x80 && (APixel & 0xFF) < 0x80;
}

class TEssaiCasesACocher : public TEssaiCanvas {
protected:
  template <class C>
  TPossede<C> Creer() {
    // The leading :: is needed, since inside the class the name Creer finds this member and hides
    // the free function that builds the control.
    return TPossede<C>(::Creer<C>(nullptr, &Canvas(), &Canvas(), false, crHandPoint));
  }
};

}  // namespace

TEST_F(TEssaiCasesACocher, EtatsDeLaCaseDessinesAuxPointsDuContour) {
  auto Case = Creer<TDrawCheckbox>();
  EXPECT_EQ(Case->GetHauteur(), 11);
  EXPECT_EQ(Case->GetLargeur(), 11);
  PlacerControle(*Case, Canvas(), {10, 10});
  // The 11 pixel box covers 10 to 20, so (10, 10) is a corner of its outline and (15, 15) its
  // centre.
  EXPECT_EQ(Pixel(10, 10), ContourNormal);
  EXPECT_EQ(Pixel(15, 15), Blanc);
  Case->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  EXPECT_EQ(Pixel(10, 10), ContourChaud);
  Case->SetActif(false);
  EXPECT_EQ(Pixel(10, 10), ContourInactif);
  EXPECT_EQ(Pixel(15, 15), FondInactif);
  // The ink box measured below takes in whatever is on the canvas, so earlier paints are wiped
  // first.
  Effacer();
  Case->SetActif(true);
  Case->SetCoche(true);
  PlacerControle(*Case, Canvas(), {10, 10});
  // A point on the stroke of the tick, below and left of the centre.
  EXPECT_TRUE(EstFonce(Pixel(14, 17))) << std::hex << Pixel(14, 17);
  EXPECT_EQ(BoiteEncre(Rect(0, 0, 200, 100)), Rect(10, 10, 21, 21));
}

TEST_F(TEssaiCasesACocher, LibelleApresLaCaseEtLargeurNaturelle) {
  auto Case = Creer<TDrawCheckbox>();
  Case->SetLibelle(u"Activer le relais"_s);
  const Integer LargeurTexte = Canvas().TextWidth(u"Activer le relais"_s);
  EXPECT_EQ(Case->GetLargeurNaturelle(), 22 + LargeurTexte);
  PlacerControle(*Case, Canvas(), {10, 10});
  // The search starts at x = 22, just after the box, which ends at 21, so that the ink found
  // belongs to the caption.
  const TRect Texte = BoiteEncre(Rect(22, 0, 200, 100));
  EXPECT_GE(Texte.Left, 10 + 11 + Canvas().TextHeight(u"0"_s) / 3);
  EXPECT_LE(Texte.Right, 10 + 22 + LargeurTexte);
  EXPECT_EQ(Case->GetTexteHint(0, 0), String());
  // At 60 pixels the caption no longer fits, and the hint gives it in full; at its natural width
  // above, the hint was empty.
  PlacerControle(*Case, Canvas(), {10, 10}, 60);
  EXPECT_EQ(Case->GetTexteHint(0, 0), u"Activer le relais"_s);
}

TEST_F(TEssaiCasesACocher, UnRedessinChaudNEcritLeLibelleQuAvecUnFondDeSurvol) {
  auto Case = Creer<TDrawCheckbox>();
  Case->SetLibelle(u"Libellé"_s);
  PlacerControle(*Case, Canvas(), {10, 10});
  const TRect Libelle = Rect(22, 0, 200, 100);
  ASSERT_FALSE(BoiteEncre(Libelle).IsEmpty());
  // The caption is painted over in white, so that ink found there afterwards can come from nothing
  // but the hover repaint.
  Canvas().Brush().SetColor(clWhite);
  Canvas().FillRect(Libelle);
  Case->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  EXPECT_TRUE(BoiteEncre(Libelle).IsEmpty());
  // The last colour is the hover ground. Filling it covers the caption, so this time the caption
  // has to be written again.
  Case->SetCouleurs(TCtrlColors::CreateMulti(clNone, clWhite, clNone, clYellow));
  Case->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  Integer Encre = 0;
  // Counts pixels that are neither the yellow ground nor white, which leaves the letters drawn on
  // the yellow.
  for (Integer X = 30; X < 100; ++X)
    for (Integer Y = 10; Y < 21; ++Y)
      Encre += Pixel(X, Y) != 0xFFFF00 && Pixel(X, Y) != Blanc;
  EXPECT_GT(Encre, 10);
}

TEST_F(TEssaiCasesACocher, ClicsSelonLeGenreEtLEtat) {
  struct TCas {
    const char* Nom;
    Integer Genre;  // 0 check box, 1 radio button, 2 toggle switch
    bool Avant;
    bool Actif;
    bool Enfonce;
    bool Apres;
    Integer Clics;
  };
  // A click flips a check box and a switch, but a radio button that is already checked stays so
  // and still reports its click. The last two rows expect no click and no change: one control is
  // inactive, the other was not pressed first.
  const TCas Cas[] = {
      {"case cochée", 0, false, true, true, true, 1},
      {"case décochée", 0, true, true, true, false, 1},
      {"radio cochée", 1, false, true, true, true, 1},
      {"radio reste cochée", 1, true, true, true, true, 1},
      {"interrupteur allumé", 2, false, true, true, true, 1},
      {"interrupteur éteint", 2, true, true, true, false, 1},
      {"case inactive", 0, false, false, true, false, 0},
      {"interrupteur sans appui", 2, false, true, false, false, 0},
  };
  for (const TCas& LCas : Cas) {
    SCOPED_TRACE(LCas.Nom);
    // A new control is built for each row, so no state passes from one row to the next.
    auto Nouveau = [&]() -> TDrawControl* {
      if (LCas.Genre == 0) return ::Creer<TDrawCheckbox>(nullptr, &Canvas(), &Canvas(), false, 0);
      if (LCas.Genre == 1) return ::Creer<TDrawRadioButton>(nullptr, &Canvas(), &Canvas(), false, 0);
      return ::Creer<TDrawToggleSwitch>(nullptr, &Canvas(), &Canvas(), false, 0);
    };
    TPossede<TDrawControl> Controle(Nouveau());
    auto Coche = [&] {
      // Check boxes and radio buttons share the base TDrawCBRB; the switch does not derive from
      // it. A failed cast therefore means a switch, which makes the static_cast on the next line
      // valid.
      if (auto* CBRB = dynamic_cast<TDrawCBRB*>(Controle.Get())) return CBRB->GetCoche();
      return static_cast<TDrawToggleSwitch*>(Controle.Get())->GetCoche();
    };
    if (auto* CBRB = dynamic_cast<TDrawCBRB*>(Controle.Get()))
      CBRB->SetCoche(LCas.Avant);
    else
      static_cast<TDrawToggleSwitch*>(Controle.Get())->SetCoche(LCas.Avant);
    PlacerControle(*Controle, Canvas(), {10, 10});
    Integer Clics = 0, Dessins = 0;
    Controle->SetSurClic([&](TObject*) { ++Clics; });
    Controle->ApresDessin = [&](TDrawControl*) { ++Dessins; };
    // The press comes before SetActif, because an inactive control ignores a press. The "case
    // inactive" row thus covers a control that is switched off between the press and the click.
    if (LCas.Enfonce) Controle->SourisEnfoncee({TShiftStateItem::ssLeft}, 11, 11);
    Controle->SetActif(LCas.Actif);
    // Placing, pressing and switching the activity can paint too, so counting starts again just
    // before the click.
    Dessins = 0;
    Controle->Cliquer();
    EXPECT_EQ(Coche(), LCas.Apres);
    EXPECT_EQ(Clics, LCas.Clics);
    EXPECT_EQ(Dessins > 0, LCas.Clics > 0);
    // A late release, away from the control, must leave it unpressed in each row, including those
    // where the click was refused.
    Controle->SourisRelachee({}, 0, 0);
    EXPECT_FALSE(Controle->EstEnfonce());
  }
}

TEST_F(TEssaiCasesACocher, LeClicRelacheEtRedessineMemeQuandLeGestionnaireLeve) {
  auto Case = Creer<TDrawCheckbox>();
  PlacerControle(*Case, Canvas(), {10, 10});
  Case->SetSurClic([](TObject*) { throw Exception(u"refusé"_s); });
  Integer Dessins = 0;
  Case->ApresDessin = [&](TDrawControl*) { ++Dessins; };
  Case->SourisEnfoncee({TShiftStateItem::ssLeft}, 11, 11);
  // Leaves out the paint of the press, so the two repaints expected below belong to Cliquer alone.
  Dessins = 0;
  EXPECT_LEVE(Case->Cliquer(), Exception, u"refusé"_s);
  // The box changes before the handler runs, and the exception does not undo it: the tick is both
  // set and visible.
  EXPECT_TRUE(Case->GetCoche());
  EXPECT_FALSE(Case->EstEnfonce());
  EXPECT_EQ(Dessins, 2);
  EXPECT_TRUE(EstFonce(Pixel(14, 17)));
}

TEST_F(TEssaiCasesACocher, BoutonRadioEtSonGestionnaireDeChangement) {
  auto Radio = Creer<TDrawRadioButton>();
  EXPECT_EQ(Radio->GetHauteur(), 13);
  PlacerControle(*Radio, Canvas(), {10, 10});
  // The circle is 13 wide, so its topmost point lies at x = 10 + 6 = 16 and its centre at (16,
  // 16).
  EXPECT_TRUE(EstGris(Pixel(16, 10))) << std::hex << Pixel(16, 10);
  Radio->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  EXPECT_TRUE(EstBleu(Pixel(16, 10))) << std::hex << Pixel(16, 10);
  PlacerControle(*Radio, Canvas(), {10, 10});
  Integer Dessins = 0, Changements = 0;
  Radio->ApresDessin = [&](TDrawControl*) { ++Dessins; };
  Radio->SetCoche(true);
  EXPECT_EQ(Dessins, 1);
  EXPECT_TRUE(EstFonce(Pixel(16, 16)));
  // Once a change handler is set, SetCoche and SetGroupe notify it instead of repainting: two
  // changes are counted, the paint count stays at 1, and the dot is still on the canvas although
  // the button is now unchecked.
  Radio->SetSurChangement([&](TObject* ASender) { Changements += ASender == Radio.Get(); });
  Radio->SetCoche(false);
  Radio->SetGroupe(3);
  EXPECT_EQ(Radio->GetGroupe(), 3);
  EXPECT_EQ(Changements, 2);
  EXPECT_EQ(Dessins, 1);
  EXPECT_TRUE(EstFonce(Pixel(16, 16)));
}

TEST_F(TEssaiCasesACocher, InterrupteurBoutonAGaucheOuADroiteSansAnimation) {
  auto Interrupteur = Creer<TDrawToggleSwitch>();
  EXPECT_EQ(Interrupteur->GetLargeurNaturelle(), 28);
  PlacerControle(*Interrupteur, Canvas(), {10, 10});
  // The switch is 28 wide, so the knob's centre is 7 from the left edge when off, at x = 17, and 7
  // from the right edge when on, at x = 31.
  EXPECT_TRUE(EstFonce(Pixel(17, 17)));
  EXPECT_FALSE(EstFonce(Pixel(31, 17)));
  Interrupteur->SetCoche(true);
  // Read straight after the change, without waiting: the knob must already be at the other end.
  EXPECT_FALSE(EstFonce(Pixel(17, 17)));
  EXPECT_TRUE(EstFonce(Pixel(31, 17)));
  EXPECT_TRUE(EstGris(Pixel(24, 10))) << std::hex << Pixel(24, 10);
  Interrupteur->SetEtatSouris(true, Canvas().TextExtent(u"0"_s));
  EXPECT_TRUE(EstBleu(Pixel(24, 10))) << std::hex << Pixel(24, 10);
}

TEST_F(TEssaiCasesACocher, InterrupteurAvecTextesLateraux) {
  auto Interrupteur = Creer<TDrawToggleSwitch>();
  Interrupteur->SetTextes(u"Non"_s, u"Oui"_s);
  // The text of the active side is bold and the other regular, so both widths are needed. The
  // style is put back afterwards because the control draws with this same canvas.
  Canvas().Font().SetStyle({TFontStyle::fsBold});
  const Integer NonGras = Canvas().TextWidth(u"Non"_s), OuiGras = Canvas().TextWidth(u"Oui"_s);
  Canvas().Font().SetStyle({});
  const Integer Non = Canvas().TextWidth(u"Non"_s), Oui = Canvas().TextWidth(u"Oui"_s);
  EXPECT_EQ(Interrupteur->GetLargeurNaturelle(), 28 + NonGras + 7 + Oui + 7);
  PlacerControle(*Interrupteur, Canvas(), {10, 10});
  // The left text is moved right by the difference between its bold and regular widths. If "Non"
  // is 20 wide and 23 in bold, it starts at 13 and ends at 36, and the switch begins at 10 + 23 +
  // 4 = 37.
  const Integer DebutGauche = 10 + NonGras - Non;
  EXPECT_EQ(Interrupteur->GetRectTexteGauche(), Rect(DebutGauche, 10, DebutGauche + NonGras, 24));
  const Integer DebutSwitch = 10 + NonGras + 4;
  EXPECT_EQ(Interrupteur->GetRectTexteDroite().Left, DebutSwitch + 28 + 4);
  EXPECT_FALSE(BoiteEncre(Interrupteur->GetRectTexteGauche()).IsEmpty());
  EXPECT_FALSE(BoiteEncre(Interrupteur->GetRectTexteDroite()).IsEmpty());
  Interrupteur->SetCoche(true);
  // Switching on moves the bold to the right text, so the natural width changes with the state.
  EXPECT_EQ(Interrupteur->GetLargeurNaturelle(), 28 + Non + 7 + OuiGras + 7);
}

TEST_F(TEssaiCasesACocher, InterrupteurTropEtroitGardeSonTexteGaucheSansBouton) {
  auto Interrupteur = Creer<TDrawToggleSwitch>();
  Interrupteur->SetTextes(u"Connexion automatique"_s, String());
  // Switched on, the left text is in regular type, which is the width measured below.
  Interrupteur->SetCoche(true);
  const Integer Largeur = Canvas().TextWidth(u"Connexion automatique"_s);
  // The 20 pixels left beside the text cannot hold the 28 of the switch, so the switch is dropped
  // and the text kept whole.
  PlacerControle(*Interrupteur, Canvas(), {10, 10}, Largeur + 20);
  EXPECT_EQ(Interrupteur->GetRectTexteGauche(), Rect(10, 10, 10 + Largeur, 24));
  EXPECT_FALSE(BoiteEncre(Interrupteur->GetRectTexteGauche()).IsEmpty());
  EXPECT_TRUE(BoiteEncre(Rect(10 + Largeur + 1, 0, 200, 100)).IsEmpty());
  EXPECT_EQ(Interrupteur->GetTexteHint(12, 15), String());
  // Now the text itself is too wide: it is cut at 10 + 40 = 50 and given in full by the hint.
  PlacerControle(*Interrupteur, Canvas(), {10, 10}, 40);
  EXPECT_EQ(Interrupteur->GetRectTexteGauche().Right, 50);
  EXPECT_EQ(Interrupteur->GetTexteHint(12, 15), u"Connexion automatique"_s);
}

TEST_F(TEssaiCasesACocher, TexteDroitCoupeDevientLAide) {
  auto Interrupteur = Creer<TDrawToggleSwitch>();
  Interrupteur->SetTextes(String(), u"Relais de secours activé"_s);
  PlacerControle(*Interrupteur, Canvas(), {10, 10}, 70);
  const TRect Droite = Interrupteur->GetRectTexteDroite();
  // The text starts 4 after the switch, at 10 + 28 + 4 = 42, and is cut at the control's right
  // edge, 10 + 70 = 80.
  EXPECT_EQ(Droite, Rect(10 + 28 + 4, 10, 80, 24));
  EXPECT_EQ(Interrupteur->GetTexteHint(Droite.Left + 2, 15), u"Relais de secours activé"_s);
  // The point matters: over the switch itself there is no cut text to show.
  EXPECT_EQ(Interrupteur->GetTexteHint(12, 15), String());
  Interrupteur->SetHint(u"Aide"_s);
  EXPECT_EQ(Interrupteur->GetTexteHint(Droite.Left + 2, 15), u"Aide"_s);
  PlacerControle(*Interrupteur, Canvas(), {10, 10}, 200);
  // Has to be cleared, since a hint set by hand goes before the cut text and would hide the fact
  // that the text now fits.
  Interrupteur->SetHint(String());
  EXPECT_EQ(Interrupteur->GetTexteHint(Droite.Left + 2, 15), String());
}
