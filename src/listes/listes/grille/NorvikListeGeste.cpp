#include "listes/listes/grille/NorvikListe.h"

#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawTypes.h"

#include <QPainter>

void TNorvikListe::PeindreRetourGeste(TCanvas& ACanvas) {
  if (!FGesteCommence) return;
  switch (FEtatGrille) {
  case TypeEtatGrille::egRowMoving:
  case TypeEtatGrille::egColMoving: DessinerImageDeplacement(ACanvas); [[fallthrough]];
  case TypeEtatGrille::egRowSizing:
  case TypeEtatGrille::egColSizing: DessinerRepereDeplacement(ACanvas); return;
  default: return;
  }
}

void TNorvikListe::DessinerRepereDeplacement(TCanvas& ACanvas) {
  TListKivDrawInfo Info;
  CalcDrawInfo(Info);
  const TColor Accent = GetCouleurAccent();
  const Integer Epaisseur = 2 * AuZoom(1);
  const Integer Position = FPositionRedimensionnement - Epaisseur / 2;
  ACanvas.Brush().SetColor(Accent);
  switch (FEtatGrille) {
  case TypeEtatGrille::egRowSizing:
    ACanvas.FillRect(Rect(0, Position, Info.ListBoundaryX, Position + Epaisseur));
    return;
  case TypeEtatGrille::egColSizing:
    ACanvas.FillRect(Rect(Position, 0, Position + Epaisseur, Info.ListBoundaryY));
    return;
  case TypeEtatGrille::egColMoving: {
    const Integer Titres = GetHauteurTitres(Info);
    const TRect Deplacee = CellRect(FLigneDeplacee, 0, false);
    RemplirRectTransparent(ACanvas, OpaciteSurvol, Rect(Deplacee.Left, 0, Deplacee.Right, Titres), clNone, Accent);
    const TRect Cible = CellRect(FPositionDeplacement, 0, false);
    const Integer Bord = FPositionDeplacement > FLigneDeplacee ? Cible.Right : Cible.Left;
    const Integer Taille = RendreImpair(AuZoom(9), true);
    DessinerFleche(ACanvas, Bord - Taille / 2, 0, Taille, 3, clWhite, Accent);
    DessinerFleche(ACanvas, Bord - Taille / 2, Titres, Taille, 2, clWhite, Accent);
    return;
  }
  default: return;
  }
}

void TNorvikListe::DessinerImageDeplacement(TCanvas& ACanvas) {
  QPainter* const Peintre = ACanvas.Peintre();
  if (Peintre == nullptr) return;
  TListKivDrawInfo Info;
  CalcDrawInfo(Info);
  const TColor Accent = GetCouleurAccent();
  if (FEtatGrille == TypeEtatGrille::egColMoving) {
    const Integer Hauteur = Info.ListBoundaryY;
    const TRect Source = CellRect(FLigneDeplacee, 0, false);
    const TRect Cible = CellRect(FPositionDeplacement, 0, false);
    const Integer Largeur = Source.Width() + Info.EffectiveHorzLineWidth;
    // The columns in between make room, the moved one takes the place it would have.
    Integer X = Cible.Left;
    if (FPositionDeplacement > FLigneDeplacee) {
      X = Cible.Right + Info.EffectiveHorzLineWidth - Largeur;
      Peintre->drawImage(QPoint(Source.Left, 0), FImage, QRect(Source.Left + Largeur, 0, X - Source.Left, Hauteur));
    } else {
      Peintre->drawImage(QPoint(Cible.Left + Largeur, 0), FImage,
                         QRect(Cible.Left, 0, Source.Left - Cible.Left, Hauteur));
    }
    Peintre->drawImage(QPoint(X, 0), FImage, QRect(Source.Left, 0, Largeur, Hauteur));
    RemplirRectTransparent(ACanvas, OpaciteSurvol, Rect(X, 0, X + Largeur, Hauteur), Accent, Accent);
    return;
  }
  if (FEtatGrille != TypeEtatGrille::egRowMoving) return;
  const TRect Source = CellRect(0, FLigneDeplacee, false);
  const TRect Cible = CellRect(0, FPositionDeplacement, false);
  const Integer Hauteur = Source.Height() + Info.EffectiveVertLineWidth;
  const Integer Y = FPositionDeplacement > FLigneDeplacee ? Cible.Bottom + Info.EffectiveVertLineWidth - Hauteur
                                                          : Cible.Top;
  Peintre->drawImage(QPoint(0, Y), FImage, QRect(0, Source.Top, Info.ListBoundaryX, Hauteur));
  RemplirRectTransparent(ACanvas, OpaciteSurvol, Rect(0, Y, Info.ListBoundaryX, Y + Hauteur), Accent, Accent);
}
