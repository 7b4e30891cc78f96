/*
 * Places the list's parts (grid, two scroll bars, free text zone under the grid), paints what lies
 * around the grid, and answers size questions about the whole control. The layout settles the
 * width first, then the free zone height that depends on it, then the grid height, and keeps that
 * zone height in a field that painting reuses. The size getters share the same one-pixel frame,
 * line and bar allowances, and the column fitting builds on them and on a stored list of optimal
 * widths. A change of scale resizes the parts before asking for a new layout.
 */
#include "listes/listes/composant/ZvSkinListe.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"

#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/PolicesGui.h"
#include "plateforme/ALaSortie.h"

#include <QApplication>
#include <QStyle>

#include <algorithm>
#include <numeric>

void TZvCustomSkinListe::DisposerParties() {
  // Scrolling while the bars take their parameters asks for a layout, which this one already does.
  if (std::exchange(FDispositionEnCours, true)) return;
  // The flag drops on every exit, an exception included, otherwise no later layout would run.
  const TALaSortie Fin([this] { FDispositionEnCours = false; });
  // Closing the message gives the grid the focus: without one, a layout leaves the focus where it is.
  if (ToastVisible()) FListe->Edition().MasquerPanneauSaisie();
  FListe->DrawControls().FermerListeDeroulante();
  const bool AvecV = EstAscenseurVVisible();
  const bool AvecH = EstAscenseurHVisible();
  const TPoint Origine = GetOrigineGrille();
  // A hidden bar still costs one pixel, for the frame on that side. The floor of 0 keeps a control
  // smaller than its parts from giving a negative size.
  Integer Largeur = std::max(Width() - Origine.X - (AvecV ? FLargeurAscenseurV : 1), Integer(0));
  Integer Hauteur = std::max(Height() - Origine.Y - (AvecH ? FHauteurAscenseurH : 1), Integer(0));
  TListKivDrawInfo Info;
  FListe->Geometrie().CalcDrawInfoXY(Info, Largeur, Hauteur, 1);
  if (AvecV) {
    // The vertical bar stands right of the last column; columns left of LeftCol count while they fit.
    Integer Etendue = Info.CoinFixeDroitX;
    // With an extent of 300, a width of 400, a line of 1 and earlier columns of 60 and 50, the
    // first brings the extent to 361 and the second would make 412, so the loop stops and the grid
    // gets 361.
    for (Integer Col = FListe->LeftCol() - 1; Col >= FListe->FixedCols(); --Col) {
      const Integer Place = FListe->GetLargeurColonneBrute(Col) + Info.EffectiveHorzLineWidth;
      if (Etendue + Place > Largeur) break;
      Etendue += Place;
    }
    Largeur = std::min(Largeur, Etendue);
  }
  // The text wraps, so its height can be known only once the width is final. The draw info is then
  // computed again, because both dimensions may have changed since the first call.
  FHauteurZoneLibre = CalculerHauteurZoneLibre(Largeur);
  Hauteur = std::max(Hauteur - FHauteurZoneLibre, Integer(0));
  FListe->Geometrie().CalcDrawInfoXY(Info, Largeur, Hauteur, 1);
  const Integer MinimumV = AvecV ? FAscenseurV->GetHauteurMinimale() : 0;
  Integer HautH = Height() - FHauteurAscenseurH;
  // The vertical bar starts at the top of the control, not of the grid, hence the added origin,
  // plus one pixel for the frame.
  Integer HauteurV = Hauteur + Origine.Y + 1;
  if (!FLignesFixesBas.empty()) {
    // The grid draws its bottom rows right under its last data row.
    Integer Etendue = Info.CoinFixeDroitY;
    for (Integer Row = FListe->TopRow() - 1; Row >= FListe->FixedRows(); --Row) {
      const Integer Place = FListe->GetHauteurLigne(Row) + Info.EffectiveVertLineWidth;
      if (Etendue + Place > Hauteur) break;
      Etendue += Place;
    }
    // The grid shrinks to its rows, but not below the bar's minimum, and never beyond the height
    // available. With 400 available and a minimum of 60, rows of 250 give 250 and rows of 40 give
    // 60.
    Hauteur = std::max(std::min(Hauteur, Etendue), std::min(Hauteur, MinimumV));
    HautH = Hauteur + Origine.Y;
    HauteurV = std::max(MinimumV, Etendue + Origine.Y + 1);
  }
  // An enabled horizontal bar without fixed columns on the right sends the vertical bar to the
  // control's right edge. Otherwise both bars follow the grid's own width.
  if (AvecH && FColonnesFixesDroite.empty() && FAscenseurH->ScrollBar()->GetEnabled()) {
    FAscenseurV->SetBounds(Width() - FLargeurAscenseurV, 0, FLargeurAscenseurV, HauteurV);
    FAscenseurH->SetBounds(0, HautH, Width() - FLargeurAscenseurV, FHauteurAscenseurH);
  } else {
    FAscenseurV->SetBounds(Largeur + Origine.X, 0, FLargeurAscenseurV, HauteurV);
    FAscenseurH->SetBounds(0, HautH, Largeur + Origine.X, FHauteurAscenseurH);
  }
  if (AvecH) {
    const Integer DerniereFixe = FListe->FixedCols() - 1;
    // The horizontal scroll bar may not start before the end of the fixed columns. Repositioning
    // comes after, so that it uses the new minimum.
    FAscenseurH->SetMinimumGaucheScrollBar(
        DerniereFixe >= 0 ? FListe->Geometrie().CellRect(DerniereFixe, 0, false).Right + Info.EffectiveHorzLineWidth + 1
                          : 0);
    FAscenseurH->Repositionner();
  }
  FListe->SetBounds(Origine.X, Origine.Y, Largeur, Hauteur);
  // The bars may scroll the grid back so that nothing empty follows the last column or row.
  FListe->Geometrie().CalcDrawInfoXY(Info, Largeur, Hauteur, 1);
  // Order matters here: the bars take their parameters from fresh draw info and may scroll the
  // grid, the grid then computes its layout from where it ended up, and the bars copy the final
  // position last.
  FAscenseurH->MettreAJourParametres(Info);
  FAscenseurV->MettreAJourParametres(Info);
  FListe->Geometrie().CalculerDisposition(Largeur, Hauteur);
  FAscenseurH->SynchroniserPosition();
  FAscenseurV->SynchroniserPosition();
  PositionnerRecherche();
  Invalidate();
}

Integer TZvCustomSkinListe::CalculerHauteurZoneLibre(Integer ALargeur) {
  if (!FZoneLibre.Visible() || FZoneLibre.Caption().isEmpty()) return 0;
  // DT_CALCRECT only measures: it extends the rectangle downwards for the given width, which must
  // therefore be at least 1.
  TRect Zone = Rect(0, 0, std::max(ALargeur, Integer(1)), 0);
  FListe->GetCanvasDessin().DrawText(FZoneLibre.Caption(), Zone, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  // A fifth is added as margin, with a floor of one and a half rows. For rows of 20, a text of 16
  // gives 19 and so becomes 30, while a text of 50 gives 60.
  return std::max(Integer(Zone.Height() * 1.2), Integer(FListe->DefaultRowHeight() * 1.5));
}

void TZvCustomSkinListe::Paint() {
  // Freeing the grid may repaint the list, whose parts are going.
  if (FDestruction) return;
  // The background comes first, since the zone, the frame and the headers are drawn over it.
  TZvCustomSkinPanel::Paint();
  DessinerZoneLibre();
  if (FDessinerCadre) DessinerCadre();
  DessinerEntetesTableur();
}

void TZvCustomSkinListe::DessinerCadre() {
  TCanvas& Dessin = Canvas();
  const TCouleursGrille& Couleurs = FListe->Couleurs();
  Dessin.Brush().SetStyle(TBrushStyle::bsSolid);
  Dessin.Brush().SetColor(Couleurs.LigneFixe);
  const Integer Droite = EstAscenseurVVisible() ? FAscenseurV->Left() + FAscenseurV->Width()
                                                : FListe->Left() + FListe->Width() + 1;
  // The extra pixel leaves the frame just outside the grid. With bottom rows and no horizontal
  // bar, the frame lies on the grid's last pixel row instead.
  Integer Bas = FListe->Top() + FListe->Height() + 1;
  if (EstAscenseurHVisible())
    Bas = FAscenseurH->Top() + FAscenseurH->Height();
  else if (!FLignesFixesBas.empty())
    Bas = FListe->Top() + FListe->Height();
  Dessin.FrameRect(Rect(0, 0, Droite, Bas));
  // A short mark on the frame over the right edge of each column that closes a part of the list.
  const Integer Ligne = FListe->ListLineWidth();
  const Integer Marque = 2 * FListe->GetEcart4();
  Dessin.Pen().SetColor(Couleurs.LigneCentrale);
  for (const TAbstractInfoColonneBase* Colonne : FListe->ColonnesVisibles()) {
    if (!Colonne->IsListBreaker() || Colonne->DisplayRect().IsEmpty()) continue;
    const Integer X = FListe->Left() + Colonne->DisplayRect().Right + Ligne;
    Dessin.MoveTo(X - Marque, 0);
    Dessin.LineTo(X, 0);
  }
}

void TZvCustomSkinListe::DessinerZoneLibre() {
  if (FHauteurZoneLibre <= 0) return;
  TCanvas& Dessin = Canvas();
  const Integer Haut = FListe->Top() + FListe->Height();
  const Integer Ecart = FListe->GetEcart4();
  AppliquerPoliceAgrandie(&Dessin.Font());
  // The height was measured with the grid's canvas, so this canvas takes the same font size; a
  // larger one could wrap into more lines than the zone holds.
  Dessin.Font().SetSize(FListe->GetCanvasDessin().Font().GetSize());
  Dessin.Brush().SetStyle(TBrushStyle::bsClear);
  Dessin.SetBkMode(TRANSPARENT);
  TRect Zone = Rect(Ecart, Haut, FListe->Width() - Ecart, Haut + FHauteurZoneLibre);
  // Measuring works on a copy, because DT_CALCRECT changes the rectangle it receives.
  TRect Mesure = Zone;
  const Cardinal Format = DT_WORDBREAK | DT_NOPREFIX;
  Dessin.DrawText(FZoneLibre.Caption(), Mesure, Format | DT_CALCRECT);
  const bool UneLigne = Mesure.Height() <= Dessin.TextHeight(FZoneLibre.Caption());
  // Centres the text vertically: a text of 16 in a zone of 30 moves down by 7. A text taller than
  // the zone starts at its top.
  Zone.Top += std::max((Zone.Height() - Mesure.Height()) / 2, Integer(0));
  Dessin.DrawText(FZoneLibre.Caption(), Zone, Format | (UneLigne ? DT_CENTER : DT_LEFT));
  Dessin.Pen().SetColor(FListe->Couleurs().LigneCentrale);
  Dessin.MoveTo(0, Haut);
  Dessin.LineTo(FListe->Left() + FListe->Width(), Haut);
}

// Everything in the width that is not a column: left frame, lines between columns, then the bar or
// the right frame. Five columns with a line of 1 and no bar give 1 + 4 + 1 = 6; three fixed
// columns on the right add 2.
Integer TZvCustomSkinListe::GetLargeurHorsColonnes() const {
  const Integer Ligne = FListe->ListLineWidth();
  const Integer Droite = GetNombreColonnesFixesDroite();
  return 1 + Ligne * (FListe->ColCount() - 1) + (EstAscenseurVVisible() ? FLargeurAscenseurV : 1) +
         (Droite >= 2 ? Ligne * (Droite - 1) : 0);
}

Integer TZvCustomSkinListe::GetLargeurTotale() const {
  Integer Resultat = GetLargeurHorsColonnes();
  for (const auto& Colonne : FColonnesFixesDroite)
    if (Colonne->InfoColonne()) Resultat += Colonne->ColWidth();
  for (Integer Col = 0; Col < FListe->ColCount(); ++Col)
    Resultat += FListe->GetLargeurColonneBrute(Col);
  return Resultat;
}

// Width the column would need for the list to fill the client area exactly. With 500 available, a
// total of 450 and a column of 80, the answer is 130. Nothing is clamped: a total of 600 gives
// -20, so callers must bound the result.
Integer TZvCustomSkinListe::GetLargeurRemplissageColonne(Integer ACol) const {
  return ClientWidth() + FListe->GetLargeurColonneBrute(ACol) - GetLargeurTotale();
}

Integer TZvCustomSkinListe::GetLargeurRemplissageColonneNom(const String& ANom) const {
  const qsizetype Col = FListe->ColonnesVisibles().indexOf(FListe->GetInfoColonneNom(ANom));
  // An unknown column has index -1 and gives 0, as does one beyond the grid's column count.
  return Col < 0 || Col >= FListe->ColCount() ? 0 : GetLargeurRemplissageColonne(Integer(Col));
}

Integer TZvCustomSkinListe::GetHauteurHorsLignes() const {
  const Integer Ligne = FListe->ListLineWidth();
  const Integer Bas = GetNombreLignesFixesBas();
  // Bottom rows bring one more line, between the last grid row and the first of them. Ten rows
  // with a line of 1 and no bar give 11, or 13 with two bottom rows.
  return 1 + Ligne * (FListe->RowCount() - (Bas > 0 ? 0 : 1)) + (EstAscenseurHVisible() ? FHauteurAscenseurH : 1) +
         (Bas >= 2 ? Ligne * (Bas - 1) : 0);
}

namespace {

Integer SommeHauteurs(TNorvikListe& AListe) {
  Integer Resultat = 0;
  for (Integer Row = 0; Row < AListe.RowCount(); ++Row)
    Resultat += AListe.GetHauteurLigne(Row);
  return Resultat;
}

}  // namespace

Integer TZvCustomSkinListe::GetHauteurTotale() {
  Integer Bas = 0;
  for (Integer Index = 0; Index < GetNombreLignesFixesBas(); ++Index)
    Bas += GetHauteurLigneFixeBas(Index);
  return std::max(GetHauteurHorsLignes() + SommeHauteurs(*FListe) + Bas, GetHauteurMinimale());
}

Integer TZvCustomSkinListe::GetHauteurMinimale() {
  // The vertical bar needs room for its two arrows and its buttons.
  const Integer Minimum = (EstAscenseurVVisible() ? FAscenseurV->GetHauteurMinimale() : 0) +
                          (EstAscenseurHVisible() ? FHauteurAscenseurH : 0);
  const Integer Lignes = GetHauteurHorsLignes() + SommeHauteurs(*FListe);
  // Rows taller than the minimum can scroll, so the minimum is enough. Shorter ones count in full
  // with the bottom rows: a minimum of 60, rows of 40 and bottom rows of 30 give 70.
  if (Lignes > Minimum) return Minimum;
  Integer Bas = 0;
  for (Integer Index = 0; Index < GetNombreLignesFixesBas(); ++Index)
    Bas += GetHauteurLigneFixeBas(Index);
  return std::max(Minimum, Lignes + Bas);
}

// Uses the default row height and ignores individual heights and bottom rows. Ten rows of 20 with
// a line of 1 and no bar need 9 + 200 + 1 + 1 = 211.
Integer TZvCustomSkinListe::GetHauteurPourNombreLignes(Integer ANombre) const {
  return (ANombre - 1) * FListe->ListLineWidth() + ANombre * FListe->DefaultRowHeight() + 1 +
         (EstAscenseurHVisible() ? FHauteurAscenseurH : 1);
}

Integer TZvCustomSkinListe::GetLargeurOptimale() {
  // Measured widths are kept until the column count differs. A change of content alone does not
  // measure them again.
  if (FLargeursOptimales.size() != FListe->ColCount()) {
    FLargeursOptimales.clear();
    for (Integer Col = 0; Col < FListe->ColCount(); ++Col)
      FLargeursOptimales.append(FListe->Export().CalculerLargeurOptimale(Col, false));
  }
  const Integer Curseur = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, this);
  return std::max(GetLargeurHorsColonnes() + std::accumulate(FLargeursOptimales.begin(), FLargeursOptimales.end(), 0),
                  2 * Curseur + FAscenseurH->ScrollBar()->Left() + FLargeurAscenseurV);
}

// Shares the available width in proportion to the optimal widths. Shares of 100 and 300 over 200
// pixels give 50 and 150; if the first column's minimum is 80, it takes 80 and the second gets the
// remaining 120.
void TZvCustomSkinListe::AjusterLargeursColonnes() {
  const Integer Nombre = FListe->ColCount();
  if (Nombre <= 0) return;
  if (FLargeursOptimales.size() != Nombre) GetLargeurOptimale();
  // A copy, since columns leaving the sharing are marked -1 in it and the stored widths must
  // survive.
  QList<Integer> Parts = FLargeursOptimales;
  // 64 bits keep the product of a share and the available width from overflowing.
  Int64 Total = std::accumulate(Parts.begin(), Parts.end(), Int64(0));
  if (Total == 0) return;
  BeginUpdate();
  const TALaSortie Fin([this] { EndUpdate(); });
  Int64 Disponible = Width() - GetLargeurHorsColonnes();
  // -1: the column keeps the width of its last share.
  QList<Integer> Largeurs(Nombre, -1);
  bool Sorties = false;
  for (Integer Col = 0; Col < Nombre; ++Col) {
    const Integer Part = Integer(Parts[Col] * Disponible / Total);
    Largeurs[Col] = FListe->ColonnesGrille().BornerLargeurColonne(Col, Part);
    // A column held at its minimum leaves the sharing.
    if (Largeurs[Col] > Part) {
      Parts[Col] = -1;
      Sorties = true;
    }
  }
  if (Sorties) {
    Total = 0;
    for (Integer Col = 0; Col < Nombre; ++Col) {
      if (Parts[Col] < 0)
        Disponible -= Largeurs[Col];
      else
        Total += Parts[Col];
      if (Parts[Col] == 0) Largeurs[Col] = -1;
    }
    // Total is 0 when no column is left to share, and the test then also avoids a division by
    // zero.
    for (Integer Col = 0; Col < Nombre && Total > 0; ++Col)
      if (Parts[Col] > 0)
        Largeurs[Col] = FListe->ColonnesGrille().BornerLargeurColonne(Col, Integer(Parts[Col] * Disponible / Total));
  }
  Integer Reste = Width() - GetLargeurHorsColonnes();
  for (Integer Col = 0; Col < Nombre; ++Col)
    if (Largeurs[Col] >= 0) {
      FListe->SetColWidths(Col, Largeurs[Col]);
      // Subtracts the width read back from the grid rather than the one requested, in case they
      // differ.
      Reste -= FListe->GetLargeurColonneBrute(Col);
    }
  // What the rounding left goes to the first columns that can still grow.
  for (Integer Col = 0; Col < Nombre && Reste > 0; ++Col) {
    const Integer Avant = FListe->GetLargeurColonneBrute(Col);
    FListe->SetColWidths(Col, FListe->ColonnesGrille().BornerLargeurColonne(Col, Avant + Reste));
    // Only the real growth is deducted, so a column stopped by its maximum passes the rest to the
    // next one.
    Reste -= FListe->GetLargeurColonneBrute(Col) - Avant;
  }
}

void TZvCustomSkinListe::SetTaille(Byte ANiveau) {
  const Integer DPI = GetPixelsPerInch();
  // The level goes first, because the row height read next depends on it.
  FListe->SetNiveauTaille(ANiveau);
  FListe->SetDefaultRowHeight(AdapterDPI(FListe->GetHauteurNiveauTaille(), DPI));
  FListe->SetHauteursTitres(AdapterDPI(30, DPI), AdapterDPI(18, DPI));
  AppliquerPoliceAgrandie(&Font());
  AppliquerPoliceAgrandie(&FListe->GetCanvasDessin().Font());
}

void TZvCustomSkinListe::ChangeScale(Integer AM, Integer AD) {
  TZvCustomSkinPanel::ChangeScale(AM, AD);
  for (const auto& Colonne : FColonnesFixesDroite)
    Colonne->Echelonner(AM, AD);
  for (const auto& Ligne : FLignesFixesBas)
    Ligne->Echelonner(AM, AD);
  FAscenseurV->Repositionner();
  FAscenseurH->Repositionner();
  // Comes last, since the layout reads the sizes that the steps above have just changed.
  AjusterDisposition();
}
