/*
 * Gives the top of a main window its look and behaviour. AppliquerCouleursEcranPrincipal reads one
 * dark colour from the tool bar's colour set and hands it to the bar, the panels and the buttons.
 * Activation takes another path: an event filter on the window calls
 * TraiterActivationCadreFenetre, which changes the bar's text colour and repaints it. The buttons
 * choose their own text colour each time they paint.
 */
#include "fenetres/fenetres/TuningEcranPrincipaux2022.h"

#include "controles/controles/ZvComCtrls.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "fenetres/fenetres/ZvPanelTitre.h"
#include "vcl/formes/Forms.h"

#include <QEvent>
#include <QWindow>

namespace {

constexpr Integer HauteurBande = 24;
constexpr Integer RetraitBouton = 4;
constexpr Integer RayonBouton = 14;

// Tells the tool bar of each activation change of the window it watches; a child of the tool bar.
class TSuiviActivation final : public QObject {
public:
  // The tool bar is the QObject parent: it deletes the filter with itself, and Qt then removes the
  // filter from the window, so FBarre is not used after the bar has gone.
  TSuiviActivation(TZvToolBar* ABarre, QWidget* AFenetre) : QObject(ABarre), FBarre(ABarre) {
    AFenetre->installEventFilter(this);
  }
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override {
    // The event does not carry the new state, so it is read from the window.
    if (AEvenement->type() == QEvent::ActivationChange)
      TraiterActivationCadreFenetre(FBarre, static_cast<QWidget*>(AObjet)->isActiveWindow());
    // The event is only observed; true would keep it from the window.
    return false;
  }

private:
  TZvToolBar* FBarre;
};

}  // namespace

// TBorderPanel

TBorderPanel::TBorderPanel(TCustomForm* AForme) : TZvSkinPanel(AForme), FForme(AForme) {
  // The band shows its own colour, not its window's.
  SetParentBackground(false);
  SetHeight(HauteurBande);
  SetAlign(TAlign::alTop);
  SetParent(AForme);
}

void TBorderPanel::MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) {
  TZvSkinPanel::MouseDown(AButton, AShift, AX, AY);
  if (AButton != TMouseButton::mbLeft) return;
  // Any grab taken by the press is given up before the window system takes over the pointer for
  // the move.
  releaseMouse();
  // windowHandle() is null while the form has no native window of its own; the press then moves
  // nothing.
  if (QWindow* const Fenetre = FForme->windowHandle()) Fenetre->startSystemMove();
}

// TBoutonSansImageEcranPrincipaux

TBoutonSansImageEcranPrincipaux::TBoutonSansImageEcranPrincipaux(TComponent* AOwner, const String& ALibelle,
                                                                 TColor ACouleurFond, TColor ACouleurTexteActive,
                                                                 TColor ACouleurTexte)
    : TZvFlatBoutonImage(AOwner),
      FCouleurTexteActive(ACouleurTexteActive),
      FCouleurTexte(ACouleurTexte),
      FLibelle(ALibelle) {
  SetFaceColor(ACouleurFond);
  SetTabStop(false);
  SetDrawButtonFace(true);
  SetFaceStyle(TypeFaceStyle::fsRounded);
  SetCaptionLayout(TypeFlatTextLayout::ftlRight);
  SetCaptionLineCount(1);
}

void TBoutonSansImageEcranPrincipaux::SetParent(TWinControl* AParent) {
  TZvFlatBoutonImage::SetParent(AParent);
  // Taking the button out of its parent also comes through here, with null, and there is no height
  // to follow.
  if (!AParent) return;
  TFont Police = Font();
  Police.SetName(u"Tahoma"_s);
  Police.SetSize(9);
  Police.SetStyle(TFontStyles{TFontStyle::fsBold});
  SetFont(Police);
  SetCaption(FLibelle);
  // Switched on to fit the button to its caption in the font just set, then off so that the height
  // set next is kept.
  SetAutosize(true);
  SetAutosize(false);
  // Under a parent 24 pixels high the button gets 20. This is computed once, when parented, and
  // not again here if the parent's height changes.
  SetHeight(AParent->Height() - RetraitBouton);
}

TColor TBoutonSansImageEcranPrincipaux::GetCouleurTexteCourante() const {
  const TypeEtatsFlatBouton Etats = GetEtats();
  const bool Actif = Etats.Contient(TypeEtatFlatBouton::efbClic) || Etats.Contient(TypeEtatFlatBouton::efbSurvol) ||
                     Etats.Contient(TypeEtatFlatBouton::efbSurvolImage);
  return Actif ? FCouleurTexteActive : FCouleurTexte;
}

void TBoutonSansImageEcranPrincipaux::Paint() {
  TCanvas& Toile = Canvas();
  Toile.Brush().SetStyle(TBrushStyle::bsSolid);
  Toile.Brush().SetColor(GetFaceColor());
  // The whole rectangle takes the face colour first, so that the corners outside the rounded shape
  // blend with a band of the same colour.
  Toile.FillRect(ClientRect());
  Toile.Brush().SetColor(clWhite);
  Toile.Pen().SetColor(clWhite);
  DessinerFormeArrondieGdiPlus(Toile, ClientRect(), 0, RayonBouton);
  Toile.Font().Assign(Font());
  // Set after Assign, which would replace it with the colour of the button's own font.
  Toile.Font().SetColor(GetCouleurTexteCourante());
  // A clear brush keeps the text from painting a background box over the white shape.
  Toile.Brush().SetStyle(TBrushStyle::bsClear);
  DessinerTexteCentre(Toile, ClientRect(), GetCaption(), TAlignment::taCenter,
                      TOptionsTexte{TOptionTexte::otLigneUnique}, clNone);
}

// The band and its window

void AppliquerCouleursEcranPrincipal(TZvToolBar* ABarre, std::span<TBorderPanel* const> APanneaux,
                                     std::span<TZvCustomPanelTitre* const> APanneauxTitre,
                                     std::span<TZvFlatBoutonImage* const> ABoutons) {
  const TColor Couleur = ABarre->FJeuCouleurs.Sombre;
  ABarre->FCouleurFond = Couleur;
  ABarre->SetCouleur(Couleur);
  for (TBorderPanel* const Panneau : APanneaux)
    Panneau->SetColor(Couleur);
  for (TZvCustomPanelTitre* const Panneau : APanneauxTitre)
    Panneau->SetColor(Couleur);
  for (TZvFlatBoutonImage* const Bouton : ABoutons)
    Bouton->SetFaceColor(Couleur);
}

void TraiterActivationCadreFenetre(TZvToolBar* ABarre, bool AActive) {
  const TColor Couleur = AActive ? CouleurTexteBarreActive : CouleurTexteBarreInactive;
  // Avoids a repaint when the state is reported again unchanged.
  if (ABarre->FCouleurTexte == Couleur) return;
  ABarre->FCouleurTexte = Couleur;
  ABarre->Invalidate();
}

// Not leaked: the tool bar owns the object. A second call for the same pair adds a second filter,
// whose reports find the colour already set.
void SuivreActivationCadreFenetre(TCustomForm* AForme, TZvToolBar* ABarre) { new TSuiviActivation(ABarre, AForme); }
