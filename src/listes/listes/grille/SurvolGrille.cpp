/*
 * Shows the feedback that follows the mouse over the grid, chooses its cursor and builds hint
 * texts. SurvolSouris receives the moves and tries, in turn, a border, a drawn control, a cumul's
 * arrow or button, then the cell or the title. What is to be shown is recorded as functions by
 * AjouterDessinSurvol and marked by MarquerDessinTemporaire; PeindreSurvol replays them on a
 * canvas and PresenterBitmap drops them. FCelluleSurvolee, FRectCumulSurvole and FDrapeauxSurvol
 * remember what is shown, so a move inside the same area records nothing new. Old drawings must be
 * cleared before others are recorded, as the list only grows until then.
 */
#include "listes/listes/grille/SurvolGrille.h"

#include "controles/controles/ZvCurseurs.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/I_Saisies.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/GesteColonnesGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "plateforme/Verification.h"

#include <QChildEvent>
#include <QCursor>

#include <cmath>

namespace {

// The feedback goes this long after the mouse left the grid.
constexpr Cardinal DelaiSurvolGrille = 150;

// Hands AAction each active, visible control drawn in the grid that lies wholly inside it, until AAction
// answers true; whether one did.
template <typename TAction>
bool ParcourirControlesEntiers(TNorvikListe& AGrille, TAction AAction) {
  const TRect Client = AGrille.ClientRect();
  TGestionnaireDrawControls& Controles = AGrille.DrawControls();
  // An action that answers true at once turns the walk into a test, as in
  // AvecDrawControlsSurvolables; one that answers false visits them all, as in
  // SurvolerDrawControls.
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : Controles.Liste(Numero))
      if (Controle->GetActif() && Controle->GetVisible() &&
          IntersectRect(Client, Controle->GetRectangle()) == Controle->GetRectangle() && AAction(Controle))
        return true;
  return false;
}

}  // namespace

// To be called once drawings are recorded: EffacerDessinsTemporaires acts only on the flag set
// here, so drawings left unmarked would escape it.
void TSurvolGrille::MarquerDessinTemporaire() {
  FDessinTemporaire = true;
  FGrille.SetTimer(TNorvikListe::TimerSurvol, DelaiSurvolGrille);
  FGrille.update();
}

// Forgets what is hovered but leaves the recorded drawings in place; a caller that wants them gone
// also calls EffacerDessinsTemporaires or PresenterBitmap.
void TSurvolGrille::EffacerSurvol() {
  FDrapeauxSurvol = 0;
  FRectCumulSurvole = TRect();
  // No cell under the mouse equals {-1, -1}, so the next move over one is treated as an arrival.
  FCelluleSurvolee = {-1, -1};
  FGrille.KillTimer(TNorvikListe::TimerSurvol);
}

// Asks for no repaint: the window keeps showing the drawings until it is updated, as
// PresenterBitmap does.
void TSurvolGrille::OublierDessins() {
  FDessinsSurvol.clear();
  FDessinTemporaire = false;
}

// Only the flag goes; the recorded frame stays in the list. The answer tells the caller whether
// there was a frame to remove.
bool TSurvolGrille::RetirerCadreCtrl() {
  if ((FDrapeauxSurvol & TNorvikListe::SurvolCadreCtrl) == 0) return false;
  // The complement is computed as an int, hence the conversion back to Byte.
  FDrapeauxSurvol &= Byte(~TNorvikListe::SurvolCadreCtrl);
  return true;
}

// Brings the window back to its plain picture: the drawings, the hovered control and the hover
// cursor go, then a repaint is asked for. FDrapeauxSurvol is left as it is, which decides whether
// the controls get their hover look back below.
void TSurvolGrille::PresenterBitmap() {
  OublierDessins();
  TGestionnaireDrawControls& Controles = FGrille.DrawControls();
  if (TDrawControl* const Survole = Controles.ControleSouris()) {
    Survole->SourisSortie();
    Controles.SetControleSouris(nullptr);
  }
  RetablirCurseur();
  // Child widgets paint themselves, so each is asked to repaint besides the grid.
  for (QWidget* const Enfant : FGrille.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    Enfant->update();
  // The look of the controls is worked out again from where the cursor is now, as no mouse event
  // is at hand. With the cursor outside the grid, nothing is put back.
  if ((FDrapeauxSurvol & TNorvikListe::SurvolControles) != 0) {
    const QPoint Point = FGrille.mapFromGlobal(QCursor::pos());
    if (FGrille.rect().contains(Point)) SurvolerDrawControls({Point.x(), Point.y()});
  }
  FGrille.update();
}

// When something is marked, this also tells the hovered control that the mouse left and empties
// ControleSouris, through PresenterBitmap. A caller must read that control again afterwards.
void TSurvolGrille::EffacerDessinsTemporaires() {
  if (FDessinTemporaire) PresenterBitmap();
}

// ADessin runs later, possibly several times, so it must hold copies of what it draws or refer to
// objects that live longer than the list.
void TSurvolGrille::AjouterDessinSurvol(std::function<void(TCanvas&)> ADessin) {
  NORVIK_VERIFIER(ADessin != nullptr);
  FDessinsSurvol.append(std::move(ADessin));
}

// The drawings run in the order they were added, so a later one lies over an earlier one.
void TSurvolGrille::PeindreSurvol(TCanvas& ACanvas) {
  for (const std::function<void(TCanvas&)>& Dessin : FDessinsSurvol)
    Dessin(ACanvas);
  // Hot controls show their hover look on the window only.
  TGestionnaireDrawControls& Controles = FGrille.DrawControls();
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : Controles.Liste(Numero))
      if (Controle->EstChaud() && Controle->GetVisible()) Controle->SetEtatSouris(true, FGrille.TailleCaractere());
}

// The flag is set even when the cursor is already the right one, so that RetablirCurseur still
// puts the default back.
void TSurvolGrille::ChangerCurseurSurvol(TCursor ACurseur) {
  FCurseurSurvol = true;
  if (FGrille.GetCursor() != ACurseur) FGrille.SetCursor(ACurseur);
}

// Only a cursor set by the hover is undone; one chosen elsewhere, as by ChoisirCurseur, stays.
void TSurvolGrille::RetablirCurseur() {
  if (!FCurseurSurvol) return;
  FCurseurSurvol = false;
  FGrille.SetCursor(crDefault);
}

// Keeps FFenetresEnfants, which suspends SurvolSouris. An added widget sets it only while a
// drop-down list is visible, whereas a removal looks at whether any direct child widget is left.
void TSurvolGrille::EnfantChange(const QChildEvent& AEvenement, bool AListeDeroulanteVisible) {
  if (AEvenement.removed()) {
    // The leaving one is no longer among the children, and a widget being destroyed no longer says it is one.
    FFenetresEnfants = !FGrille.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
  } else if (AEvenement.added() && AEvenement.child()->isWidgetType() && AListeDeroulanteVisible) {
    FFenetresEnfants = true;
  }
}

TypeCadran TSurvolGrille::GetCadranAuPoint(const TPoint& APoint) {
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  // The position reads as two bits, 1 for the right of the list and 2 for below it, so a point
  // past both gives 3, the footer. Any other value is the list itself.
  switch (TGeometrieGrille::GetPositionHorsListe(APoint, DrawInfo)) {
  case 1: return TypeCadran::cRight;
  case 2: return TypeCadran::cBottom;
  case 3: return TypeCadran::cFooter;
  default: return TypeCadran::cCentral;
  }
}

// AMode chooses, with the quadrant, the list and the kinds searched: the callers pass 0 to hover,
// 1 for a press or a click, and 2 for the cursor within a cell already hovered. Null when the
// quadrant has no list for the mode or nothing matches.
TDrawControl* TSurvolGrille::TrouverDrawControl(Integer AX, Integer AY, TypeCadran ACadran, Integer AMode,
                                                bool AIgnorerVisibilite) {
  NORVIK_VERIFIER(AMode >= 0 && AMode <= 2);
  TypeSet<TypeDrawCtrlKind> Genres;
  const std::vector<TDrawControl*>* const Liste = FGrille.DrawControls().GetListeDrawControls(ACadran, AMode, Genres);
  if (Liste == nullptr) return nullptr;
  // The first match in the list's order wins. AIgnorerVisibilite lifts only the test on
  // visibility: an inactive control is never returned.
  for (TDrawControl* const Controle : *Liste)
    if (Genres.Contient(TGestionnaireDrawControls::GetKindDrawControl(Controle, ACadran)) && Controle->GetActif() &&
        (AIgnorerVisibilite || Controle->GetVisible()) && Controle->EstDansZone({AX, AY}))
      return Controle;
  return nullptr;
}

bool TSurvolGrille::AvecDrawControlsSurvolables() {
  return ParcourirControlesEntiers(FGrille, [](TDrawControl*) { return true; });
}

void TSurvolGrille::SurvolerDrawControls(const TPoint& APoint) {
  // Each control is told whether it holds the point, so the one the mouse left loses its look in
  // the same walk that gives it to the next.
  ParcourirControlesEntiers(FGrille, [&](TDrawControl* AControle) {
    AControle->SetEtatSouris(AControle->EstDansZone(APoint), FGrille.TailleCaractere());
    return false;
  });
  FGrille.update();
}

void TSurvolGrille::RemplirSurvol(TCanvas& ACanvas, const TRect& ARect) {
  // A grid without selection is highlighted in grey instead of its selection colour.
  const TColor Couleur = FGrille.KivOptions().Contient(TKivOption::SansSelection) ? Gris(7)
                                                                                  : FGrille.GetCouleurSelection();
  RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, ARect, clNone, Couleur);
}

// Only the top and bottom of the cell in column 0 are used; the width runs from 0 to the fixed
// boundary, so all the fixed columns are covered.
TRect TSurvolGrille::GetRectLigneFixe(Integer ARow) {
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const TRect Ligne = FGrille.Geometrie().CellRect(0, ARow, false);
  return Rect(0, Ligne.Top, DrawInfo.FixedBoundaryX, Ligne.Bottom);
}

Integer TSurvolGrille::GetTailleFlecheTri(const TRect& ARect, Integer& AY) {
  // Halves go to the even side, as the screen's rounding does.
  const Integer Taille = RendreImpair(Integer(std::nearbyint(FGrille.TailleCaractere().cy * 0.75)), true);
  // Places the arrow near the foot of the rectangle: for a bottom of 40 and a size of 13, 13 * 3 /
  // 4 is 9 in integers, so AY is 32.
  AY = ARect.Bottom - (Taille * 3) / 4 + 1;
  return Taille;
}

// Walks the buttons from the cumul's indentation, each a square of side Cote with a gap before all
// but the first. With an indentation of 20, a side of 16 and a gap of 4, the first holds X 20 to
// 35 and the second 40 to 55. On a gap or past the last one it returns -1 and leaves ABouton
// untouched.
Integer TSurvolGrille::GetBoutonCumulA(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule, TRect& ABouton) {
  const Integer Cote = FGrille.DessinCellule().GetLargeurBoutonCumul();
  Integer X = FGrille.DessinCellule().GetIndentationCumul(ACumul);
  for (std::size_t I = 0; I < ACumul.BoutonsCumul.size(); ++I) {
    if (I > 0) X += FGrille.GetEcart3();
    if (AX >= X && AX < X + Cote) {
      // The button is centred in the height: in a cell 21 pixels high, one of 16 starts 2 pixels
      // below the top.
      const Integer Haut = ACellule.Top + (ACellule.Height() - Cote) / 2;
      ABouton = Rect(X, Haut, X + Cote, Haut + Cote);
      return Integer(I);
    }
    X += Cote;
  }
  return -1;
}

void TSurvolGrille::EncadrerCelluleSurvolee() {
  const TListCoord Cellule = FCelluleSurvolee;
  // The first column, the fixed rows and the bottom rows get no frame.
  if (Cellule.X <= 0 || Cellule.Y < FGrille.FixedRows() || Cellule.Y >= FGrille.RowCount()) return;
  EffacerDessinsTemporaires();
  const TRect Zone = FGrille.Geometrie().CellRect(Cellule.X, Cellule.Y, false);
  TNorvikListe& Grille = FGrille;
  // The rectangle is copied, so the frame stays on this cell even if FCelluleSurvolee changes
  // before the paint.
  AjouterDessinSurvol([&Grille, Zone](TCanvas& ACanvas) { Grille.DessinerCadreCellule(ACanvas, Zone); });
  FDrapeauxSurvol |= TNorvikListe::SurvolCadreCtrl;
  MarquerDessinTemporaire();
}

// Works without a mouse event: the cell is found from the cursor's present position. A frame
// already shown is left as it is.
void TSurvolGrille::EncadrerCelluleSousSouris() {
  if ((FDrapeauxSurvol & TNorvikListe::SurvolCadreCtrl) != 0) return;
  const QPoint Point = FGrille.mapFromGlobal(QCursor::pos());
  if (!FGrille.rect().contains(Point)) return;
  FCelluleSurvolee = FGrille.Geometrie().MouseCoord(Point.x(), Point.y());
  EncadrerCelluleSurvolee();
}

void TSurvolGrille::SurvolSouris(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran) {
  // While an entry is under way or child windows are noted, the hover stays as it is.
  if (TSingletonGestionSaisies::EstEnSaisie() || FFenetresEnfants) return;
  const bool Bouton = AShift.Contient(TShiftStateItem::ssLeft) || AShift.Contient(TShiftStateItem::ssRight) ||
                      AShift.Contient(TShiftStateItem::ssMiddle);
  if (Bouton) {
    // With a button down, borders are not looked for, and a gesture in progress keeps its
    // drawings.
    if (!FGrille.Geste().EnCours()) EffacerDessinsTemporaires();
  } else {
    Integer Zone = 0;
    Integer Indice = -1;
    Integer Position = 0;
    FGrille.Geometrie().CalcZoneRedimensionnement(AX, AY, Zone, Indice, Position);
    if (Zone != 0) {
      EffacerDessinsTemporaires();
      // Back on the cell, its highlight is drawn again.
      ReinitialiserCelluleSurvolee();
      return;
    }
  }
  // A disabled grid gives its controls no hover, but its cells and titles still go through the
  // steps below.
  if (FGrille.GetEnabled() && SurvolerDrawControl(AShift, AX, AY, ACadran)) return;
  // Beside and below the list only the drawn controls react to the mouse.
  if (ACadran != TypeCadran::cCentral) return;
  TListCoord Cellule = FGrille.Geometrie().MouseCoord(AX, AY);
  if (Cellule.X < 0 || Cellule.Y < 0) {
    // The flags are reset first: PresenterBitmap, reached by the next call, would otherwise find
    // SurvolControles still set and light the controls again.
    EffacerSurvol();
    EffacerDessinsTemporaires();
    return;
  }
  TMetaInfosCell* Meta = nullptr;
  // The rectangle recorded in the matrix is preferred; a cell not recorded there has it computed.
  TRect Zone = FGrille.Geometrie().GetMetaInfosCellAt(FGrille.Geometrie().GetCoordMatrice(Cellule), Meta) ==
                       TypeReponseMeta::rmInitialisee
                   ? Meta->FCellRect
                   : FGrille.Geometrie().CellRect(Cellule.X, Cellule.Y, false);
  TypeInfoCumul Cumul;
  if (Cellule.Y >= FGrille.FixedRows()) {
    if (Meta != nullptr && Meta->FInfosCumul.Initialized)
      Cumul = Meta->FInfosCumul;
    else
      FGrille.GetInfoCumulLigne(Cellule.Y, Cumul);
  }
  if (SurvolerCumul(Cumul, AX, Zone)) return;
  // The mouse has just left a cumul's arrow or button. This move only clears it, and as the
  // hovered cell is forgotten too, the next move can highlight the cell.
  if (!FRectCumulSurvole.IsEmpty()) {
    EffacerSurvol();
    RetablirCurseur();
    PresenterBitmap();
    return;
  }
  // The highlight already stands for this cell; only the cursor can still change, as a control may
  // cover part of it.
  if (Cellule == FCelluleSurvolee) {
    if (TDrawControl* const Controle = TrouverDrawControl(AX, AY, ACadran, 2, false))
      ChangerCurseurSurvol(Controle->GetCurseurEn(AX, AY, FGrille.GetCursor()));
    return;
  }
  // Kept as the mouse gives it, before the cell is brought back to the start of its span, because
  // the test above compares it with the next raw cell. Passing between two cells of one merged
  // area therefore counts as a change.
  FCelluleSurvolee = Cellule;
  if (FGrille.AvecFusionCellules()) FGrille.Geometrie().RamenerAuDebutSpan(Cellule, Zone, false);
  // With Ctrl held, the frame takes the place of the highlight, and a gesture in progress gets
  // neither.
  if (AShift.Contient(TShiftStateItem::ssCtrl)) {
    if (!FGrille.Geste().EnCours()) EncadrerCelluleSurvolee();
    return;
  }
  using TEtat = TGesteColonnesGrille::TypeEtatGrille;
  const TEtat Etat = FGrille.Geste().EtatGrille();
  const bool Redimensionnement = Etat == TEtat::egRowSizing || Etat == TEtat::egColSizing;
  const bool Deplacement = Etat == TEtat::egRowMoving || Etat == TEtat::egColMoving;
  // Sizing ends the hover at once, but a move does so only when its gesture has begun: a mere
  // press on a title does not count.
  if (Redimensionnement || (Deplacement && FGrille.Geste().GesteCommence())) {
    EffacerSurvol();
    return;
  }
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  // The height of the titles decides, not the row number.
  if (AY >= FGrille.Geometrie().GetHauteurTitres(DrawInfo))
    SurvolerCellule(Cellule, Zone, Cumul, DrawInfo, AX, AY);
  else
    SurvolerTitre(Cellule, Zone, DrawInfo, AX, AY);
}

bool TSurvolGrille::SurvolerDrawControl(TShiftState AShift, Integer AX, Integer AY, TypeCadran ACadran) {
  TGestionnaireDrawControls& Controles = FGrille.DrawControls();
  TDrawControl* const Controle = TrouverDrawControl(AX, AY, ACadran, 0, false);
  TDrawControl* const Survole = Controles.ControleSouris();
  if (Controle == nullptr) {
    if (Survole != nullptr) {
      // This already warns the control when something temporary was marked, which is why
      // ControleSouris is read again before telling it a second time.
      EffacerDessinsTemporaires();
      // Nothing was drawn for it: the control still learns that the mouse left.
      if (Controles.ControleSouris() != nullptr) {
        Survole->SourisSortie();
        Controles.SetControleSouris(nullptr);
        FGrille.update();
      }
    }
    return false;
  }
  if (Controle != Survole) {
    if (Survole != nullptr) Survole->SourisSortie();
    // Emptied before the drawings are cleared; otherwise PresenterBitmap would find the former
    // control there and call its SourisSortie twice.
    Controles.SetControleSouris(nullptr);
    EffacerDessinsTemporaires();
    // Set only after the clearing, which empties ControleSouris.
    Controles.SetControleSouris(Controle);
    Controle->SourisEntree();
    Controle->SetEtatSouris(true, FGrille.TailleCaractere());
    MarquerDessinTemporaire();
    // With the cell forgotten, leaving the control for the cell around it highlights that cell
    // again.
    ReinitialiserCelluleSurvolee();
  }
  // The control hears of each move over it, the one that entered it included.
  Controle->SourisDeplacee(AShift, AX, AY);
  ChangerCurseurSurvol(Controle->GetCurseurEn(AX, AY, FGrille.GetCursor()));
  return true;
}

// Answers true when the mouse is on the arrow or a button of a cumul, whose area is then
// highlighted; the caller goes no further.
bool TSurvolGrille::SurvolerCumul(const TypeInfoCumul& ACumul, Integer AX, const TRect& ACellule) {
  // With an FLevelMax of 3, levels 1 and 2 qualify. The deepest level is hovered as an ordinary
  // cell.
  if (!ACumul.Initialized || ACumul.FLevel <= 0 || ACumul.FLevel >= ACumul.FLevelMax) return false;
  const Integer Gauche = FGrille.DessinCellule().GetDecalageNiveauCumul(ACumul, true);
  const Integer Droite = FGrille.DessinCellule().GetIndentationCumul(ACumul);
  // An arrow whose display is still to be worked out counts as shown.
  const bool FlecheAffichee = ACumul.EstDeployable() &&
                              (FGrille.DessinCellule().EstFlecheAffichee(ACumul.NumeroArticle) ||
                               ACumul.GestionFlecheSansFils == TypeGestionFlecheSansFils::gfssACalculer);
  // Holds the arrow's area over the full height of the cell, or else the square that
  // GetBoutonCumulA fills in.
  TRect Zone;
  if (ACumul.DessinCumul != TypeDessinCumul::dcTitre && FlecheAffichee && AX >= Gauche && AX < Droite)
    Zone = Rect(Gauche, ACellule.Top, Droite, ACellule.Bottom);
  else if (GetBoutonCumulA(ACumul, AX, ACellule, Zone) < 0)
    return false;
  // Moving within the same area records nothing again; the cursor and the flag are still set each
  // time.
  if (Zone != FRectCumulSurvole) {
    EffacerDessinsTemporaires();
    FRectCumulSurvole = Zone;
    TNorvikListe& Grille = FGrille;
    AjouterDessinSurvol([&Grille, Zone](TCanvas& ACanvas) {
      RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Zone, Grille.GetCouleurSelection(),
                             Grille.GetCouleurSelection());
    });
    MarquerDessinTemporaire();
  }
  ChangerCurseurSurvol(crCurseurClic);
  // Assigned rather than added, so the flags left by a cell do not stay with the cumul.
  FDrapeauxSurvol = TNorvikListe::SurvolCumul;
  return true;
}

// First works out which kinds of feedback the cell calls for, then clears the old drawings, and
// only then records the new ones. Clearing later would throw away what has just been recorded.
void TSurvolGrille::SurvolerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                                    const TListKivDrawInfo& ADrawInfo, Integer AX, Integer AY) {
  TGestionnaireDrawControls& Controles = FGrille.DrawControls();
  // All hot controls are cooled first; SurvolerDrawControls below heats again the one under the
  // point.
  for (Integer Numero = 0; Numero < 3; ++Numero)
    for (TDrawControl* const Controle : Controles.Liste(Numero))
      if (Controle->EstChaud()) Controle->SourisSortie();
  Byte Drapeaux = 0;
  const TypeCellSelectKind Genre =
      FProprietaire.SurSelectKind(ACell, FGrille.Options().Contient(TListOption::goCellSelect));
  const bool Creation = FGrille.EstLigneCreation(ACell);
  if (Genre != TypeCellSelectKind::ctkNoSelection &&
      (Creation || FGrille.Selection().EstCelluleSelectionnableSansRequete(ACell, false)))
    Drapeaux |= TNorvikListe::SurvolSurbrillance;
  TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(ACell.X);
  if (Colonne != nullptr && (ACell.Y >= FGrille.FixedRows() || Creation)) {
    bool Dessine = false;
    // This call is made to learn, through Dessine, whether the column draws an overlay here. The
    // one recorded below does it again at each paint.
    Colonne->DessinerCelluleOverlay(ACell.X, ACell.Y, ARect, &FGrille.Canvas(), Creation, Dessine);
    if (Dessine) Drapeaux |= TNorvikListe::SurvolColonne;
  }
  if (AvecDrawControlsSurvolables()) Drapeaux |= TNorvikListe::SurvolControles;
  if (Drapeaux != 0) EffacerDessinsTemporaires();
  // Recorded before the highlight, which therefore lies over the column's overlay.
  if ((Drapeaux & TNorvikListe::SurvolColonne) != 0)
    AjouterDessinSurvol([Colonne, ACell, ARect, Creation](TCanvas& ACanvas) {
      bool Dessine = false;
      Colonne->DessinerCelluleOverlay(ACell.X, ACell.Y, ARect, &ACanvas, Creation, Dessine);
    });
  if ((Drapeaux & TNorvikListe::SurvolSurbrillance) != 0 &&
      FGrille.Geste().EtatGrille() == TGesteColonnesGrille::TypeEtatGrille::egNormal &&
      !SurlignerCellule(ACell, ARect, ACumul, Genre, Creation, ADrawInfo))
    Drapeaux &= Byte(~TNorvikListe::SurvolSurbrillance);
  if ((Drapeaux & TNorvikListe::SurvolControles) != 0) SurvolerDrawControls({AX, AY});
  FDrapeauxSurvol = Drapeaux;
  // Tested again, since the highlight may have been refused and its flag, perhaps the last one,
  // removed.
  if (Drapeaux != 0) MarquerDessinTemporaire();
}

// Answers false when no highlight was recorded, and the caller then drops the flag. The area
// follows the kind of selection: the creation zone, the whole row, the whole column or the cell.
bool TSurvolGrille::SurlignerCellule(const TListCoord& ACell, const TRect& ARect, const TypeInfoCumul& ACumul,
                                     TypeCellSelectKind AGenre, bool ACreation, const TListKivDrawInfo& ADrawInfo) {
  const Integer Ligne = ADrawInfo.EffectiveHorzLineWidth;
  const Integer LargeurListe = std::min(ADrawInfo.ListBoundaryX, FGrille.Width());
  const Integer HauteurListe = std::min(ADrawInfo.ListBoundaryY, FGrille.Height());
  TRect Cellule = Rect(ARect.Left, ARect.Top, ARect.Right + ADrawInfo.EffectiveHorzLineWidth,
                       ARect.Bottom + ADrawInfo.EffectiveVertLineWidth);
  // Cut to the list and to the window, so a cell that is partly scrolled out does not give an area
  // beyond them.
  Cellule = Rect(std::max(Cellule.Left, Integer(0)), std::max(Cellule.Top, Integer(0)),
                 std::min(Cellule.Right, LargeurListe), std::min(Cellule.Bottom, HauteurListe));
  TRect Zone;
  if (ACreation)
    Zone = FGrille.DessinCellule().RectClickCreation();
  else if (AGenre == TypeCellSelectKind::ctkRow)
    Zone = Rect(0, Cellule.Top, LargeurListe - Ligne, Cellule.Bottom);
  else if (AGenre == TypeCellSelectKind::ctkCol)
    Zone = Rect(Cellule.Left, 0, Cellule.Right, HauteurListe - Ligne);
  else
    Zone = Cellule;
  // The owner may change the area, and emptying it cancels the highlight.
  FProprietaire.SurSelectCustomRect(ACell, AGenre, TypeSelectRectDrawing::srdCellOverlay, Zone);
  if (Zone.IsEmpty()) return false;
  const bool AvecCumul = ACumul.Initialized && ACumul.FLevel > 0;
  bool CumulPropre = false;
  if (AvecCumul && !ACreation) {
    const bool Selectionnable = ACumul.OptionsCumul.Contient(TypeOptionCumul::ocSelectionnable);
    // A cumul row that cannot be selected gets no highlight, unless it is on the deepest level.
    if (!Selectionnable && ACumul.FLevel != ACumul.FLevelMax) return false;
    if (ACumul.DessinCumul == TypeDessinCumul::dcCellule || ACumul.DessinCumul == TypeDessinCumul::dcCustom) {
      // The highlight leaves the cumul's arrow and buttons alone.
      Zone.Left = std::max(Zone.Left, FGrille.DessinCellule().GetXFinBoutonsCumul(ACumul));
      CumulPropre = true;
    }
  }
  AjouterDessinSurvol([this, Zone](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Zone); });
  // An area that does not start at 0 leaves the fixed columns out, so their part of the row gets a
  // second patch. There is none for a column, for the creation row or where the area was cut to
  // spare a cumul's arrow and buttons.
  if (AGenre != TypeCellSelectKind::ctkCol && Zone.Left > 0 && !CumulPropre && !ACreation) {
    TRect Fixe = GetRectLigneFixe(ACell.Y);
    FProprietaire.SurSelectCustomRect(ACell, AGenre, TypeSelectRectDrawing::srdLeftColOverlay, Fixe);
    if (!Fixe.IsEmpty()) AjouterDessinSurvol([this, Fixe](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Fixe); });
  }
  if (ACreation && FGrille.KivOptions().Contient(TKivOption::AvecModification)) {
    const TRect Creation = FGrille.DessinCellule().RectClickCreation();
    // The colour is read now and travels with the drawing.
    AjouterDessinSurvol([Creation, Couleur = FGrille.CouleurCadreCreation()](TCanvas& ACanvas) {
      ACanvas.Brush().SetColor(Couleur);
      ACanvas.FrameRect(Creation);
    });
  }
  return true;
}

// A title that can move is filled as such, one that can only be sorted gets the ordinary
// highlight, and a sortable one also shows the arrow of its direction. The owner is asked about
// both rights.
void TSurvolGrille::SurvolerTitre(const TListCoord& ACell, const TRect& ARect, const TListKivDrawInfo& ADrawInfo,
                                  Integer AX, Integer AY) {
  // In fixed-columns mode the first column is never sortable.
  bool Triable = FDisposition.NombreTris() > 0 && !(ACell.X == 0 && FDisposition.ModeColonnesFixes());
  const bool Deplacable = ACell.X >= FGrille.FixedCols() && FGrille.Options().Contient(TListOption::goColMoving) &&
                          FDisposition.SurAutoriserDeplacementColonne(ACell.X, -1);
  EffacerDessinsTemporaires();
  if (!Triable && !Deplacable) return;
  const TAbstractInfoColonneBase* const Colonne = FGrille.Geometrie().GetColonneA(AX);
  IInterfaceurListe* const Interfaceur = FGrille.Interfaceur();
  Integer Curseur = 0;
  if (Triable && Colonne != nullptr) {
    Triable = FDisposition.SurAutoriserTri(AX, AY, Colonne->Nom);
    // Finds the column's rank among the sorts, counted from 1; it stays 0 for a column that is not
    // sorted.
    for (Integer I = 1; I <= FDisposition.NombreTris() && Curseur == 0; ++I)
      if (FDisposition.NumeroColonneTri(I) == Colonne->Numero) Curseur = I;
    // Without a display table the rows cannot be sorted again on the one criterion.
    if (Interfaceur == nullptr && FDisposition.NombreTris() == 1 && Curseur == 1) Triable = false;
  }
  const TRect Titre = Rect(ARect.Left, 0, ARect.Right, FGrille.Geometrie().GetHauteurTitres(ADrawInfo));
  const TColor Selection = FGrille.GetCouleurSelection();
  if (Deplacable) {
    AjouterDessinSurvol([Titre, Selection](TCanvas& ACanvas) {
      RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Titre, Selection, Selection);
    });
  } else if (Triable) {
    AjouterDessinSurvol([this, Titre](TCanvas& ACanvas) { RemplirSurvol(ACanvas, Titre); });
  } else {
    FDrapeauxSurvol = 0;
    // The owner refused the sort and the column does not move: with the cell forgotten, the next
    // move over the title asks again.
    ReinitialiserCelluleSurvolee();
    return;
  }
  FDrapeauxSurvol = Triable ? TNorvikListe::SurvolFlecheTri : 0;
  if (Triable) {
    Integer Y = 0;
    const Integer Taille = GetTailleFlecheTri(Titre, Y);
    const Integer X = Titre.Left + (Titre.Width() - Taille) / 2;
    const TypeSensTri Sens = Interfaceur != nullptr ? Interfaceur->GetSensTri() : TypeSensTri{1, 1};
    // The rank counts from 1 and the directions from 0: a column of rank 2 reads Sens[1]. A column
    // that is not sorted shows the same arrow as an ascending one.
    const bool Decroissant = Curseur > 0 && Sens[std::size_t(Curseur - 1)] < 0;
    AjouterDessinSurvol([X, Y, Taille, Decroissant, Selection](TCanvas& ACanvas) {
      DessinerFleche(ACanvas, X, Y, Taille, Decroissant ? 3 : 2, Selection, Selection);
    });
  }
  MarquerDessinTemporaire();
}

// Zones drawn last are looked at first. A picto's zone wins over a plain one, even one drawn
// later: with a plain A, a picto B and a plain C under the point, C is noted first, then B is
// returned.
bool TSurvolGrille::GetTexteHintZone(String& ATexte, const TPoint& APoint) const {
  ATexte.clear();
  bool Trouvee = false;
  const QList<TypeDrawHint>& Zones = FGrille.Dessin().DrawHints();
  for (qsizetype I = Zones.size() - 1; I >= 0; --I) {
    const TypeDrawHint& Zone = Zones.at(I);
    TRect Rect = Zone.FRect;
    // The part of a zone beyond the grid's right edge does not count.
    Rect.Right = std::min(Rect.Right, FGrille.Width());
    if (!Rect.Contains(APoint)) continue;
    if (Zone.FPicto) {
      ATexte = Zone.FTexte;
      return true;
    }
    if (!Trouvee) {
      ATexte = Zone.FTexte;
      Trouvee = true;
    }
  }
  return Trouvee;
}

bool TSurvolGrille::HintMetaCellule(const TPoint& APoint, TypeCadran ACadran, String& AHint) {
  // Bottom rows close to few data rows lie inside the list's boundary: they are looked for first.
  TMetaInfosCell* Meta = FGrille.Geometrie().GetMetaInfosCellAuPoint(APoint, TypeCadran::cBottom);
  if (Meta == nullptr) Meta = FGrille.Geometrie().GetMetaInfosCellAuPoint(APoint, ACadran);
  if (Meta == nullptr) return false;
  if (Meta->FCadran == TypeCadran::cBottom || Meta->FCadran == TypeCadran::cFooter) {
    if (Meta->FInfoCol == nullptr) return false;
    // Bottom rows are numbered after the grid's rows; the column counts them from 0.
    AHint = Meta->FInfoCol->HintFixedBottomRow(Meta->FPositionCell.Y - FGrille.RowCount());
    return true;
  }
  const TypeInfoCumul& Cumul = Meta->FInfosCumul;
  // Among the other cells, only those of a cumul row can answer, through their buttons.
  if (Meta->FPositionCell.Y < FGrille.FixedRows() || !Cumul.Initialized || Cumul.FLevel <= 0) return false;
  TRect Bouton;
  const Integer Indice = GetBoutonCumulA(Cumul, APoint.X, Meta->FCellRect, Bouton);
  // The index is tested first, as -1 must not reach BoutonsCumul.
  return Indice >= 0 &&
         FSouris.SurHintBoutonCumul(Meta->FNumeroArticle, Cumul.BoutonsCumul[std::size_t(Indice)], AHint);
}

String TSurvolGrille::GetHintRicheCellule(const String& ATexte, const TColorsArray& ACouleurs,
                                          TFontStyles AStyle) const {
  if (ATexte.trimmed().isEmpty()) return String();
  Integer Largeur = 0;
  // Text marked as HTML loses its mark, and the call may fill in Largeur; plain text is converted
  // and leaves it at 0.
  const String Texte = EstHtmlNorvik(ATexte) ? RetirerMarqueHtmlNorvik(ATexte, Largeur, 0) : TexteVersHtml(ATexte);
  return GetHintRicheTexte(Texte, ACouleurs, AStyle, Largeur);
}

// Wraps ATexte, which must already be HTML, in a block that carries the colours, the style and the
// grid's zoomed font size, then marks the whole as HTML with the width.
String TSurvolGrille::GetHintRicheTexte(const String& ATexte, const TColorsArray& ACouleurs, TFontStyles AStyle,
                                        Integer ALargeur) const {
  // An empty font style adds no CSS of its own; the colours are passed on in both cases.
  const String Style = (AStyle.EstVide() ? String() : StylePoliceVersCss(AStyle)) + CouleursVersCss(ACouleurs);
  return MarquerHtmlNorvik(Format(u"<div style=\"%s font-size: %dpt;\" overrideftsize>%s</div>"_s,
                                  {Style, FGrille.GetTaillePoliceZoom(), ATexte}),
                           ALargeur);
}
