/*
 * Turns the left button's presses, moves and releases into the sizing or moving of a grid's
 * columns and rows. A press accepted by CommencerRedimensionnement or CommencerDeplacement sets
 * FEtat, FIndice and FPosition; SuivreGeste then updates FPosition and decides when the gesture
 * has really started. TerminerGeste applies the result from those same fields, so it has to run
 * before RelacherGeste, which resets them. Until then no size or order changes: PeindreRetourGeste
 * only draws a preview from the kept image and the layout's rectangles.
 */
#include "listes/listes/grille/GesteColonnesGrille.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawTypes.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "plateforme/Verification.h"

#include <QPainter>

#include <algorithm>

namespace {

using TEtatGeste = TGesteColonnesGrille::TypeEtatGrille;

// The fit of a column's width after a double click on its border, handled from the event loop.
constexpr Cardinal MessageAjusterLargeurColonne = 0x2400;

bool EstRedimensionnementGeste(TEtatGeste AEtat) {
  return AEtat == TEtatGeste::egRowSizing || AEtat == TEtatGeste::egColSizing;
}

bool EstDeplacementGeste(TEtatGeste AEtat) {
  return AEtat == TEtatGeste::egRowMoving || AEtat == TEtatGeste::egColMoving;
}

// Where the current column or row AIndice goes when the one at ADe moves to AA, those between shifting by one.
Integer IndiceApresDeplacement(Integer AIndice, Integer ADe, Integer AA) {
  // From 2 to 5, index 2 becomes 5, 4 becomes 3 and 6 stays; from 5 to 2, index 3 becomes 4.
  if (AIndice == ADe) return AA;
  if (ADe < AA && AIndice > ADe && AIndice <= AA) return AIndice - 1;
  if (AA < ADe && AIndice >= AA && AIndice < ADe) return AIndice + 1;
  return AIndice;
}

}  // namespace

// egSelecting does not count, so SuivreGeste and TerminerGeste leave a range selection to the
// grid.
bool TGesteColonnesGrille::EnCours() const { return EstRedimensionnementGeste(FEtat) || EstDeplacementGeste(FEtat); }

bool TGesteColonnesGrille::CommencerRedimensionnement(Integer AX, Integer AY, TShiftState AShift) {
  Integer Etat = 0;
  Integer Indice = -1;
  Integer Position = 0;
  FGrille.Geometrie().CalcZoneRedimensionnement(AX, AY, Etat, Indice, Position);
  // No field is touched before this exit, so the press can still be tried as another gesture.
  if (Etat == 0) return false;
  FEtat = Etat == 2 ? TEtatGeste::egColSizing : TEtatGeste::egRowSizing;
  FIndice = Indice;
  FPosition = Position;
  // The fit waits for TraiterMessage, with the column's index as the message's parameter; until
  // the release the state is still egColSizing.
  if (Etat == 2 && AShift.Contient(TShiftStateItem::ssDouble)) {
    FAvalerRelachement = true;
    FGrille.PostMessage(MessageAjusterLargeurColonne, Indice, 0);
  }
  return true;
}

bool TGesteColonnesGrille::CommencerDeplacement(const TListCoord& ACell) {
  NORVIK_VERIFIER(ACell.X >= 0 && ACell.X < FGrille.ColCount() && ACell.Y >= 0 && ACell.Y < FGrille.RowCount());
  const TListOptions Options = FGrille.Options();
  // The corner cells, fixed both ways, match neither this test nor the next one and so start no
  // move.
  if (ACell.Y >= FGrille.FixedRows() && ACell.X < FGrille.FixedCols() && Options.Contient(TListOption::goRowMoving)) {
    FEtat = TEtatGeste::egRowMoving;
    // Both start equal, so a gesture that goes nowhere leaves nothing for TerminerGeste to move.
    FIndice = FPosition = ACell.Y;
    return true;
  }
  // With -1 as destination the owner is asked whether the column may leave at all; SuivreGeste
  // asks again for each real destination.
  if (ACell.Y < FGrille.FixedRows() && ACell.X >= FGrille.FixedCols() && Options.Contient(TListOption::goColMoving) &&
      FDisposition.SurAutoriserDeplacementColonne(ACell.X, -1)) {
    FEtat = TEtatGeste::egColMoving;
    FIndice = FPosition = ACell.X;
    return true;
  }
  return false;
}

bool TGesteColonnesGrille::SuivreGeste(Integer AX, Integer AY) {
  const TEtatGeste Etat = FEtat;
  const bool SurPlace = FGrille.AppuiSurPlace(AX, AY);
  if (EstRedimensionnementGeste(Etat)) {
    // Once started, the gesture keeps following the mouse even when it comes back near the press
    // point, so a border can be put back where it was.
    if (FGesteCommence || !SurPlace) {
      FGesteCommence = true;
      FPosition = Etat == TEtatGeste::egColSizing ? AX : AY;
    }
  } else if (EstDeplacementGeste(Etat)) {
    // The mouse may be outside the grid during the gesture, so the point is brought back to the
    // client area; the inner std::max keeps the bounds in order for std::clamp when the grid has
    // no width or height.
    const TListCoord Sous =
        FGrille.Geometrie().MouseCoord(std::clamp(AX, Integer(0), std::max(FGrille.Width() - 1, Integer(0))),
                                       std::clamp(AY, Integer(0), std::max(FGrille.Height() - 1, Integer(0))));
    const bool Colonne = Etat == TEtatGeste::egColMoving;
    const Integer Position = Colonne ? Sous.X : Sous.Y;
    const Integer Borne = Colonne ? FGrille.FixedCols() : FGrille.FixedRows();
    // A fixed column or row, or the -1 of a point on no cell, is below Borne and keeps the last
    // valid destination, as does an owner's refusal. Before the start, moves over the pressed
    // column or row itself are ignored, so releasing there is still a click.
    if (Position >= Borne && (Position != FPosition || FGesteCommence) &&
        (!Colonne || FDisposition.SurAutoriserDeplacementColonne(FIndice, Position))) {
      FPosition = Position;
      FGesteCommence = FGesteCommence || !SurPlace;
      FGrille.FCellulesSelectionnees.clear();
    }
  } else {
    return false;
  }
  // The feedback follows the mouse over the kept frame.
  if (FGesteCommence) FGrille.update();
  return true;
}

// Reads the gesture's fields without resetting them. A started move that comes back to its own
// place is still fgGeste and not fgClic, so it does not act as a click on the title.
TGesteColonnesGrille::TypeFinGeste TGesteColonnesGrille::TerminerGeste() {
  const TEtatGeste Etat = FEtat;
  if (EstRedimensionnementGeste(Etat)) {
    if (!FGesteCommence) return TypeFinGeste::fgSansSuite;
    TerminerRedimensionnement();
    return TypeFinGeste::fgGeste;
  }
  if (!EstDeplacementGeste(Etat)) return TypeFinGeste::fgSansGeste;
  if (!FGesteCommence) return TypeFinGeste::fgClic;
  if (FIndice != FPosition) TerminerDeplacement();
  return TypeFinGeste::fgGeste;
}

void TGesteColonnesGrille::RelacherGeste() {
  // Tested before the reset below, since EnCours reads FEtat; the repaint removes the preview.
  if (FGesteCommence && EnCours()) FGrille.update();
  FAvalerRelachement = false;
  FEtat = TEtatGeste::egNormal;
  FGrille.FPointAppui = {-1, -1};
  FGesteCommence = false;
  FGrille.FActionEnAttente = 0;
  FIndice = FPosition = -1;
}

bool TGesteColonnesGrille::TraiterMessage(Cardinal AMessage, Int64 AWParam) {
  if (AMessage != MessageAjusterLargeurColonne) return false;
  FGrille.Export().CalculerLargeurOptimale(Integer(AWParam), true);
  return true;
}

void TGesteColonnesGrille::TerminerRedimensionnement() {
  NORVIK_VERIFIER(EstRedimensionnementGeste(FEtat));
  TListKivDrawInfo DrawInfo;
  FGrille.Geometrie().CalcDrawInfo(DrawInfo);
  const TListCoord HautGauche = FGrille.HautGauche();
  if (FEtat == TEtatGeste::egColSizing) {
    const bool Fixe = FIndice < FGrille.FixedCols();
    // The column's left edge is rebuilt by adding widths and lines, from 0 for a fixed column,
    // else from the first scrolled one. With FixedBoundaryX 50, top-left column 3, FIndice 5,
    // columns 3 and 4 of 100 and 80 and a line of 1, Bord is 50 + 101 + 81 = 232, and a border
    // dropped at 300 gives a width of 68.
    Integer Bord = Fixe ? 0 : DrawInfo.FixedBoundaryX;
    for (Integer Col = Fixe ? 0 : HautGauche.X; Col < FIndice; ++Col)
      Bord += FGrille.GetLargeurColonneBrute(Col) + DrawInfo.EffectiveHorzLineWidth;
    const Integer Largeur = FPosition - Bord;
    // A width of one pixel or less is no gesture the user meant.
    if (Largeur > 1 && FIndice >= 0 && FIndice < FGrille.ColCount()) FGrille.SetColWidths(FIndice, Largeur);
    return;
  }
  // Same sum downwards from the first scrolled row; a row without height adds neither its height
  // nor a line.
  Integer Bord = DrawInfo.FixedBoundaryY;
  for (Integer Row = HautGauche.Y; Row < FIndice; ++Row)
    if (const Integer Hauteur = FGrille.GetHauteurLigne(Row); Hauteur > 0)
      Bord += Hauteur + DrawInfo.EffectiveVertLineWidth;
  const Integer Hauteur = FPosition - Bord;
  if (Hauteur > 1 && FIndice >= 0 && FIndice < FGrille.RowCount()) FGrille.SetRowHeights(FIndice, Hauteur);
}

void TGesteColonnesGrille::TerminerDeplacement() {
  NORVIK_VERIFIER(EstDeplacementGeste(FEtat) && FIndice >= 0 && FPosition >= 0);
  const Integer De = FIndice;
  const Integer A = FPosition;
  if (FEtat == TEtatGeste::egColMoving) {
    DeplacerColonneVisible(De, A);
    return;
  }
  // The rows may have changed since the press: a row no longer in the grid moves nowhere.
  if (De >= FGrille.RowCount() || A >= FGrille.RowCount()) return;
  // The grid moves only the heights it holds for the rows and the current cell; the owner is told
  // last, once both are in their new place.
  if (FGrille.FHauteurs.Existe()) {
    FGrille.FHauteurs.Deplacer(De, A);
    FGrille.DoRowHeightsChanged();
  }
  const TListCoord Courante = FGrille.CelluleCourante();
  FGrille.SetCelluleCourante(Courante.X, IndiceApresDeplacement(Courante.Y, De, A));
  FGrille.Invalidate();
  FProprietaire.SurLigneDeplacee(De, A);
}

void TGesteColonnesGrille::DeplacerColonneVisible(Integer ADe, Integer AA) {
  // A refused move ends here, before the current cell or the owner is affected.
  if (!FGrille.ColonnesGrille().DeplacerColonneVisible(ADe, AA)) return;
  const TListCoord Courante = FGrille.CelluleCourante();
  FGrille.SetCelluleCourante(IndiceApresDeplacement(Courante.X, ADe, AA), Courante.Y);
  FGrille.ColonnesGrille().MettreAJourColonnes();
  FGrille.Invalidate();
  FDisposition.SurColonneDeplacee(ADe, AA);
}

void TGesteColonnesGrille::PeindreRetourGeste(TCanvas& ACanvas) {
  if (!FGesteCommence) return;
  switch (FEtat) {
  case TEtatGeste::egRowMoving:
  // The image goes first so that the marker is drawn over it; sizing has only the marker.
  case TEtatGeste::egColMoving: DessinerImageDeplacement(ACanvas); [[fallthrough]];
  case TEtatGeste::egRowSizing:
  case TEtatGeste::egColSizing: DessinerRepereDeplacement(ACanvas); return;
  default: return;
  }
}

void TGesteColonnesGrille::DessinerRepereDeplacement(TCanvas& ACanvas) {
  TListKivDrawInfo Info;
  FGrille.Geometrie().CalcDrawInfo(Info);
  const TColor Accent = FGrille.GetCouleurAccent();
  const Integer Epaisseur = 2 * FGrille.AuZoom(1);
  // Centres the bar on the border: with a thickness of 2 and a border at 100, it covers 99 to 101.
  const Integer Position = FPosition - Epaisseur / 2;
  ACanvas.Brush().SetColor(Accent);
  switch (FEtat) {
  case TEtatGeste::egRowSizing: ACanvas.FillRect(Rect(0, Position, Info.ListBoundaryX, Position + Epaisseur)); return;
  case TEtatGeste::egColSizing: ACanvas.FillRect(Rect(Position, 0, Position + Epaisseur, Info.ListBoundaryY)); return;
  case TEtatGeste::egColMoving: {
    const Integer Titres = FGrille.Geometrie().GetHauteurTitres(Info);
    const TRect Deplacee = FGrille.Geometrie().CellRect(FIndice, 0, false);
    RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Rect(Deplacee.Left, 0, Deplacee.Right, Titres), clNone,
                           Accent);
    const TRect Cible = FGrille.Geometrie().CellRect(FPosition, 0, false);
    // A column moved right lands after the target and one moved left lands before it, so the
    // arrows stand on the matching edge.
    const Integer Bord = FPosition > FIndice ? Cible.Right : Cible.Left;
    const Integer Taille = RendreImpair(FGrille.AuZoom(9), true);
    DessinerFleche(ACanvas, Bord - Taille / 2, 0, Taille, 3, clWhite, Accent);
    DessinerFleche(ACanvas, Bord - Taille / 2, Titres, Taille, 2, clWhite, Accent);
    return;
  }
  default: return;
  }
}

void TGesteColonnesGrille::DessinerImageDeplacement(TCanvas& ACanvas) {
  QPainter* const Peintre = ACanvas.Peintre();
  if (Peintre == nullptr) return;
  TListKivDrawInfo Info;
  FGrille.Geometrie().CalcDrawInfo(Info);
  const TColor Accent = FGrille.GetCouleurAccent();
  const QImage& Image = FGrille.Image();
  if (FEtat == TEtatGeste::egColMoving) {
    const Integer Hauteur = Info.ListBoundaryY;
    const TRect Source = FGrille.Geometrie().CellRect(FIndice, 0, false);
    const TRect Cible = FGrille.Geometrie().CellRect(FPosition, 0, false);
    // The column's share of the image includes the line that follows it, so lines move along with
    // their columns.
    const Integer Largeur = Source.Width() + Info.EffectiveHorzLineWidth;
    // The columns in between make room, the moved one takes the place it would have.
    Integer X = Cible.Left;
    if (FPosition > FIndice) {
      // With three columns of 100 and lines of 1 starting at 100, 201 and 302, moving the first
      // onto the third gives X = 402 + 1 - 101 = 302; the strip from 201 to 403 is drawn at 100,
      // and the moved column fills 302 to 403.
      X = Cible.Right + Info.EffectiveHorzLineWidth - Largeur;
      Peintre->drawImage(QPoint(Source.Left, 0), Image, QRect(Source.Left + Largeur, 0, X - Source.Left, Hauteur));
    } else {
      Peintre->drawImage(QPoint(Cible.Left + Largeur, 0), Image,
                         QRect(Cible.Left, 0, Source.Left - Cible.Left, Hauteur));
    }
    Peintre->drawImage(QPoint(X, 0), Image, QRect(Source.Left, 0, Largeur, Hauteur));
    RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Rect(X, 0, X + Largeur, Hauteur), Accent, Accent);
    return;
  }
  if (FEtat != TEtatGeste::egRowMoving) return;
  const TRect Source = FGrille.Geometrie().CellRect(0, FIndice, false);
  const TRect Cible = FGrille.Geometrie().CellRect(0, FPosition, false);
  const Integer Hauteur = Source.Height() + Info.EffectiveVertLineWidth;
  // For rows only the moved one is drawn, over its destination; those in between keep their place
  // in the preview. Downwards, a row of 20 with a line of 1 and a target ending at 141 gives Y =
  // 141 + 1 - 21 = 121.
  const Integer Y = FPosition > FIndice ? Cible.Bottom + Info.EffectiveVertLineWidth - Hauteur : Cible.Top;
  Peintre->drawImage(QPoint(0, Y), Image, QRect(0, Source.Top, Info.ListBoundaryX, Hauteur));
  RemplirRectTransparent(ACanvas, TNorvikListe::OpaciteSurvol, Rect(0, Y, Info.ListBoundaryX, Y + Hauteur), Accent,
                         Accent);
}
