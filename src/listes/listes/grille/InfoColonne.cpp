/*
 * Measures a column's default width, tells first and repeated cells of grouped rows apart, and
 * lays out a title with up to three buttons. A title with buttons takes two passes:
 * DisposerBoutonsTitre paints the bare background and reserves room, then DessinerTitreColonne
 * draws the content in what is left and moves the action and popup buttons beside it. Declaring
 * buttons and measuring accept a column without a grid; the two title methods dereference
 * KivStringList directly, so their caller tests it first.
 */
#include "listes/listes/grille/InfoColonne.h"

#include "controles/controlesdessines/ZvDrawButton.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/ALaSortie.h"

#include <algorithm>

namespace {

// The event moves into the returned handler, which holds it from then on; the click's two integers
// are dropped, and an empty event makes the click do nothing.
TDrawControlClickEvent ClicNotifie(TNotifyEvent AOnClick) {
  return [OnClick = std::move(AOnClick)](TDrawControl* ASender, Integer, Integer) {
    if (OnClick) OnClick(ASender);
  };
}

}  // namespace

TAbstractInfoColonne::~TAbstractInfoColonne() {
  // A grid being destroyed has already freed its controls.
  if (KivStringList == nullptr || KivStringList->EnDestruction()) return;
  // A button never declared is still nil and is skipped.
  for (TDrawButton* Bouton : {FBtnTitlePopupMenu, FBtnTitleParametre, FBtnTitleAction})
    if (Bouton != nullptr) KivStringList->DrawControls().RetirerDrawControl(Bouton);
}

void TAbstractInfoColonne::DeclarerBtnTitreAction(const TypeInfoChar& AInfo, const String& AHint, TNotifyEvent AOnClick,
                                                  const String& ATexte) {
  // Without a grid the declaration is lost, not deferred: nothing is kept to replay later, so
  // buttons are declared once KivStringList is set.
  if (KivStringList == nullptr) return;
  KivStringList->DrawControls().AjouterBoutonTitreAction(AInfo, AHint, ClicNotifie(std::move(AOnClick)), ATexte,
                                                         FBtnTitleAction);
}

void TAbstractInfoColonne::DeclarerBtnTitreParametre(const String& AHint, TNotifyEvent AOnClick) {
  if (KivStringList == nullptr) return;
  KivStringList->DrawControls().AjouterBoutonTitreParametres(AHint, ClicNotifie(std::move(AOnClick)),
                                                             FBtnTitleParametre);
}

void TAbstractInfoColonne::DeclarerBtnTitrePopup(TPopupMenu* APopupMenu, const String& AHint, TNotifyEvent AOnClick) {
  if (KivStringList == nullptr) return;
  KivStringList->DrawControls().AjouterBoutonTitrePopup(APopupMenu, AHint, ClicNotifie(std::move(AOnClick)),
                                                        FBtnTitlePopupMenu);
}

TCanvas* TAbstractInfoColonne::GetCanvasColonne() {
  return KivStringList != nullptr ? &KivStringList->GetCanvasDessin() : nullptr;
}

// The first source available decides: the model cell, then a number of characters, otherwise the
// wider of two bold texts. Each measured text gets 4 units, scaled to the grid's DPI, on both
// sides.
Integer TAbstractInfoColonne::CalculerLargeurDefaultAuDPI() {
  if (KivStringList == nullptr) return AdapterDPIEcran(LargeurDefautDPI96());
  const Integer DPI = KivStringList->GetPixelsPerInch();
  KivStringList->AppliquerPoliceNormale();
  TFont& Police = KivStringList->GetCanvasDessin().Font();
  const TFontStyles StyleInitial = Police.GetStyle();
  // The font is that of the grid's drawing canvas, so its style is put back on every return path;
  // the style saved is the one left after AppliquerPoliceNormale.
  const TALaSortie Restaurer([&Police, StyleInitial] { Police.SetStyle(StyleInitial); });
  Police.SetStyle({});
  const auto Mesure = [&](const String& ATexte) {
    return GetTailleTexteDPI(Police, ATexte, DPI).cx + 2 * AdapterDPI(4, DPI);
  };
  if (ChaineTypeCol.Initialized()) {
    Police.SetStyle(ChaineTypeCol.FFontStyle);
    TypeInfosCell Modele = ChaineTypeCol;
    return Mesure(Modele.ToString(TypeInfoCellExport::iceDefault));
  }
  // A count of 5 measures 00000; zero or less falls back on the fixed default width.
  if (ChaineLargeurInitialeUC.isEmpty())
    return NombreDefaultChar() <= 0 ? AdapterDPI(LargeurDefautDPI96(), DPI) : Mesure(String(NombreDefaultChar(), u'0'));
  TFontStyles Gras = Police.GetStyle();
  Gras.Include(TFontStyle::fsBold);
  Police.SetStyle(Gras);
  return std::max(Mesure(TitreCourt), Mesure(ChaineLargeurInitialeUC));
}

bool TAbstractInfoColonne::EstCelluleDeGroupe(Integer ACol, const TypeInfoCumul& AInfosCumul,
                                              bool& AColonneFixe) const {
  AColonneFixe = KivStringList != nullptr && KivStringList->ModeColonnesFixes();
  const bool ParCellule = AInfosCumul.DessinCumul == TypeDessinCumul::dcCellule ||
                          AInfosCumul.DessinCumul == TypeDessinCumul::dcCustom;
  // Column 0 is set aside only with fixed columns; otherwise it can be a group cell like the
  // others.
  return ParCellule && !(AColonneFixe && ACol == 0);
}

bool TAbstractInfoColonne::EstPremiereCelluleDeNiveau(Cardinal, Integer ACol, const TypeInfoCumul& AInfosCumul) {
  bool ColonneFixe = false;
  if (!EstCelluleDeGroupe(ACol, AInfosCumul, ColonneFixe)) return false;
  // Level 0 and the deepest level have no first cell. With FLevel 2 of 3 and CustomColIndex -1,
  // column 1 is a first cell; fixed columns also accept column 2.
  const bool Groupe = AInfosCumul.FLevel > 0 && AInfosCumul.FLevel < AInfosCumul.FLevelMax;
  return Groupe && ((AInfosCumul.CustomColIndex == -1 && ACol == AInfosCumul.FLevel - 1) ||
                    (ColonneFixe && ACol == AInfosCumul.FLevel));
}

bool TAbstractInfoColonne::EstCelluleRepetee(Cardinal, Integer ACol, const TypeInfoCumul& AInfosCumul) {
  bool ColonneFixe = false;
  if (!EstCelluleDeGroupe(ACol, AInfosCumul, ColonneFixe)) return false;
  const Integer Niveau = AInfosCumul.FLevel;
  // With CustomColIndex -1 and level 3, columns 0 and 1 are repeated; fixed columns extend this to
  // column 2, column 0 being already excluded. Without fixed columns, a CustomColIndex of 4 makes
  // columns 0 to 3 repeated whatever the level.
  return (AInfosCumul.CustomColIndex == -1 && Niveau > 1 && ACol < Niveau - 1) ||
         (ColonneFixe && Niveau > 1 && ACol <= Niveau - 1) ||
         (AInfosCumul.CustomColIndex > 0 && ACol < AInfosCumul.CustomColIndex);
}

void TAbstractInfoColonne::DisposerBoutonsTitre(const TRect& ARect, TRect& AZone, TDrawButton* ABtnPopup,
                                                TDrawButton* ABtnAction, TDrawButton* ABtnParametres) {
  TNorvikListe& Grille = *KivStringList;
  // Painted over the whole ARect before the zone shrinks, since the content is later drawn only in
  // what the buttons leave.
  Grille.Dessin().DrawTitle(ARect, String(), String(), false, clNone, clNone, clNone, TFontStyles());
  if (ABtnParametres != nullptr) AZone.Right -= Grille.GetEcart3();
  // The order puts the settings button outermost. In a zone from 0 to 100 with a margin of 3 and
  // buttons 16 wide, settings goes to 81, popup to 65, and the zone ends at 65. A button that does
  // not fit is left untouched and takes no room.
  for (TDrawButton* Bouton : {ABtnParametres, ABtnPopup}) {
    if (Bouton == nullptr || Bouton->GetLargeur() >= AZone.Width()) continue;
    Bouton->SetVisible(true);
    Bouton->SetPosition({AZone.Right - Bouton->GetLargeur(), AZone.Top + (AZone.Height() - Bouton->GetHauteur()) / 2});
    AZone.Right -= Bouton->GetLargeur();
  }
  if (ABtnAction != nullptr && ABtnAction->GetLargeur() < AZone.Width()) {
    ABtnAction->SetVisible(true);
    ABtnAction->SetPosition({AZone.Left + (AZone.Width() - ABtnAction->GetLargeur()) / 2,
                             AZone.Top + (AZone.Height() - ABtnAction->GetHauteur()) / 2});
    // The room is taken on the left although the button is centred, because DessinerTitreColonne
    // then moves it to the left of the content.
    AZone.Left += ABtnAction->GetLargeur();
  }
}

void TAbstractInfoColonne::DessinerTitreColonne(const TRect& ARect, const String& ATitre, const String& ATitreCourt,
                                                TDrawButton* ABtnPopup, TDrawButton* ABtnAction,
                                                TDrawButton* ABtnParametres, bool ATexteSeul,
                                                const TCtrlColors& ACouleurs, TFontStyles AStyle, bool APersonnalise) {
  TNorvikListe& Grille = *KivStringList;
  TDessinCellules& Dessin = Grille.Dessin();
  TRect Zone = ARect;
  const Integer Ecart = Grille.GetEcart4();
  TPicTextPosition Position = TitrePicTxtPosition();
  if (ABtnPopup != nullptr || ABtnAction != nullptr || ABtnParametres != nullptr) {
    // Beside buttons, a picture at one edge with centred text gives way to the centred picture
    // with its text next to it, as the buttons are placed against both rectangles.
    if (Position == TPicTextPosition::ptpLeftPicCenterTxt) Position = TPicTextPosition::ptpCenterPicRightTxt;
    if (Position == TPicTextPosition::ptpRightPicCenterTxt) Position = TPicTextPosition::ptpCenterPicLeftTxt;
    DisposerBoutonsTitre(ARect, Zone, ABtnPopup, ABtnAction, ABtnParametres);
  }

  TypeZonesDessinCellule Zones;
  if (Image() != nullptr && !ATexteSeul) {
    Zones = Dessin.DrawPicTitle(Zone, Image(), Position, ATitre, ATitreCourt);
  } else if (PelmFontTitre().Initialized() && !ATexteSeul) {
    Zones = Dessin.DrawPelmFontTitle(Zone, PelmFontTitre(), Position, ATitre, ATitreCourt);
  } else if (ATexteSeul || !ShapeInfosTitre().Initialized()) {
    if (!ATitre.isEmpty() || !ATitreCourt.isEmpty()) {
      const TRect Texte =
          APersonnalise ? Dessin.DrawTitle(Zone, ATitre, ATitreCourt, true, ACouleurs.FBorderColor,
                                           ACouleurs.FFontColor, ACouleurs.FBackgroundColor, AStyle)
                        : Dessin.DrawTitle(Zone, ATitre, ATitreCourt, false, clNone, clNone, clNone, TFontStyles());
      // Both rectangles get the text's, so the placement below works without a picture. With both
      // titles empty nothing is drawn and Zones keeps its defaults.
      Zones.RectTexte = Texte;
      Zones.RectImage = Texte;
    }
  } else {
    Zones = Dessin.DrawShapeTitle(Zone, ShapeInfosTitre(), Position, ATitre, ATitreCourt);
  }

  // The buttons follow the content that was really drawn.
  if (ABtnAction != nullptr && ABtnAction->GetVisible()) {
    // Content starting at 50, a button 16 wide and a gap of 4 give 30; content starting too near
    // the edge stops the button at ARect.Left.
    const Integer Gauche = std::min(Zones.RectTexte.Left, Zones.RectImage.Left);
    ABtnAction->SetPosition(
        {std::max(ARect.Left, Gauche - ABtnAction->GetLargeur() - Ecart), ABtnAction->GetRectangle().Top});
  }
  if (ABtnPopup != nullptr && ABtnPopup->GetVisible()) {
    Integer Droite = 0;
    // When either rectangle starts at or before the title's left edge, it may be unset, so the
    // text's right edge is used, or the picture's if the text has no extent inside the title.
    if (ARect.Left < Zones.RectTexte.Left && ARect.Left < Zones.RectImage.Left)
      Droite = std::max(Zones.RectTexte.Right, Zones.RectImage.Right);
    else
      Droite = Zones.RectTexte.Right <= ARect.Left ? Zones.RectImage.Right : Zones.RectTexte.Right;
    // Zone.Right is the left edge the first pass gave this button, so it can only come closer to
    // the content and stays off the settings button.
    ABtnPopup->SetPosition({std::min(Zone.Right, Droite + Ecart), ABtnPopup->GetRectangle().Top});
  }
}
