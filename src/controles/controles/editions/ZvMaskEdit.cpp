/*
 * Gives the masked edit the same frame, side zone and error tip as the plain one, through its own
 * FAccessoires. ValidateEdit checks the text, by the inherited check or by FSurControleMasque when
 * it is set, and a text the handler does not accept ends in ValidateError, which beeps, takes the
 * focus back and shows the tip. Changes of size or font lay the accessories out again.
 */
#include "controles/controles/editions/ZvMaskEdit.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

TZvCustomMaskEdit::TZvCustomMaskEdit(TComponent* AOwner)
    : TCustomMaskEdit(AOwner),
      FAccessoires(*this, Editeur(),
                   {[this] { SurAppuiZoneLaterale(); }, [this] { SurRelachementZoneLaterale(); },
                    [this] { return AfficherZoneLaterale(); },
                    [this] {
                      // Leaving the field hides the tip and releases the side zone, so neither
                      // stays active without the focus.
                      FAccessoires.MasquerInfoBulle();
                      FAccessoires.Relacher();
                    }},
                   false) {
  FAccessoires.SetCouleurCadre(GetCouleurAccentuation());
  FAccessoires.SetCadreEpaisAuFocus(true);
  TFont Police;
  InitialiserPoliceGras(&Police, clWindowText);
  SetFont(Police);
  AppliquerHauteur();
  SetBounds(Left(), Top(), 60, Height());
}

void TZvCustomMaskEdit::AppliquerHauteur() { FixerHauteur(*this, GetHauteurStandard(this)); }

void TZvCustomMaskEdit::AfficherTexteErreur(const String& ATexte) {
  // A bordered field puts the tip past its own width; a borderless one puts it 2 pixels after its
  // text.
  const Integer Ecart = FAccessoires.GetAvecBordure() ? Width() + 20
                                                      : GetTailleTexteDPI(Font(), GetText(), GetPixelsPerInch()).cx + 2;
  FAccessoires.AfficherTexteErreur(ATexte, Ecart);
}

void TZvCustomMaskEdit::SurAppuiZoneLaterale() {
  if (OnButtonDown) OnButtonDown(this);
}

void TZvCustomMaskEdit::SurRelachementZoneLaterale() {
  FAccessoires.RemettrePointAppui();
  if (OnButtonUp) OnButtonUp(this);
}

void TZvCustomMaskEdit::KeyDown(Word& AKey, TShiftState AShift) {
  // Enter hands DoExit to TraiterEntree, so that the exit handling, FSurValidation included, can
  // run from the keyboard.
  if (AKey == VK_RETURN && !TraiterEntree(this, OnModalResult, [this] { DoExit(); })) {
    AKey = 0;
    return;
  }
  TCustomMaskEdit::KeyDown(AKey, AShift);
}

void TZvCustomMaskEdit::ValidateEdit() {
  if (!FSurControleMasque) {
    TCustomMaskEdit::ValidateEdit();
    return;
  }
  // The handler is the check: whatever the text, the error follows unless it says it took the text.
  bool Traite = false;
  FSurControleMasque(this, Traite);
  if (Traite) return;
  // The caret goes to the first required position still blank; a negative answer leaves it where
  // it is.
  const Integer Vide = Masque().PremiereRequiseVide(GetText());
  if (Vide >= 0) SetSelStart(Vide);
  ValidateError();
}

// The refusal goes to the tip beside the field, which takes the focus back so that it shows.
void TZvCustomMaskEdit::ValidateError() {
  QApplication::beep();
  DonnerFocusControleSiPossible(this);
  AfficherTexteErreur(Mask_RS_MaskEditErr);
}

void TZvCustomMaskEdit::DoExit() {
  TCustomMaskEdit::DoExit();
  if (FSurValidation) {
    bool Valide = true;
    String Message;
    FSurValidation(this, Valide, Message);
  }
}

Integer TZvCustomMaskEdit::GetLargeurPourTexte(const String& ATexte) const {
  // The line editor scrolls unless its text, one pixel for the caret and the font's overhangs fit between its
  // margins of 2 pixels.
  constexpr Integer MargesEditeur = 2 * 2 + 1;
  const QFontMetricsF Mesure(Editeur().font());
  const QMargins Marges = Editeur().textMargins();
  // A negative bearing means that a glyph sticks out of its advance width; the worst case on each
  // side is rounded up and reserved.
  const Integer Debords = Integer(std::ceil(std::max(0.0, -Mesure.minLeftBearing()))) +
                          Integer(std::ceil(std::max(0.0, -Mesure.minRightBearing())));
  const Integer Texte = Integer(std::ceil(Mesure.horizontalAdvance(ATexte))) + Debords + MargesEditeur + Marges.left() +
                        Marges.right();
  // Adds what the frame and side zone take from the width. A text of 50.3 with overhangs of 1 and
  // no text margins needs 51 + 1 + 5 = 57; if a control 60 wide leaves 54 for text, the answer is
  // 57 + 60 - 54 = 63.
  return Texte + Width() - FAccessoires.ZoneClient().Width();
}

void TZvCustomMaskEdit::Resize() {
  TCustomMaskEdit::Resize();
  FAccessoires.Disposer();
}

void TZvCustomMaskEdit::FontChanged() {
  TCustomMaskEdit::FontChanged();
  FAccessoires.Disposer();
}

void TZvCustomMaskEdit::ChangeScale(Integer AM, Integer AD) {
  TCustomMaskEdit::ChangeScale(AM, AD);
  // Sets the standard height again after the inherited scaling, so that the scaled value does not
  // remain.
  AppliquerHauteur();
}

void TZvCustomMaskEdit::paintEvent(QPaintEvent*) {
  TCanvasQt LCanvas(this);
  FAccessoires.PeindreCadre(LCanvas);
}
