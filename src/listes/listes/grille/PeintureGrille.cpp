/*
 * Draws the whole grid into a picture kept in memory and redraws it when it is stale or no longer
 * has the size of the control. A redraw computes the layout, fills a matrix of cell descriptions
 * zone by zone, draws that matrix, then adds the creation row, the title underline, the sort
 * arrows and the selection marks. The matrix sits in the grid's FStructPaint and is shared by
 * these steps, so layout, filling and drawing must keep that order. Moving dashed rectangles are
 * drawn on a canvas given by the caller, so they advance without a new picture. A failure is
 * caught, remembered and shown later through a posted message.
 */
#include "listes/listes/grille/PeintureGrille.h"

#include "application/I_MessageSimple.h"
#include "fenetres/fenetres/I_InstanciateursServicesComposants.h"
#include "graphisme/dessin/ZvDrawFunctions.h"
#include "graphisme/dessin/ZvDrawText.h"
#include "graphisme/dessin/ZvGdiPlus.h"
#include "graphisme/fondation/AdaptationDPI.h"
#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"
#include "html/ZvDrawHTML.h"
#include "listes/listes/grille/ColonnesGrille.h"
#include "listes/listes/grille/DessinCelluleGrille.h"
#include "listes/listes/grille/EditionGrille.h"
#include "listes/listes/grille/ExportGrille.h"
#include "listes/listes/grille/GeometrieGrille.h"
#include "listes/listes/grille/NorvikListe.h"
#include "listes/listes/grille/SelectionGrille.h"
#include "listes/listes/grille/SurvolGrille.h"
#include "noyau/texte/Chaine.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/ALaSortie.h"
#include "plateforme/Verification.h"

#include <algorithm>
#include <cmath>

namespace {

// Posted to the grid so that the failure of a paint is shown once the paint is over.
constexpr Cardinal MessageErreurPeintureGrille = 0x2402;
// The largest side of the frame.
constexpr Integer CoteMaxImageGrille = 65535;

// The cells that the owner adds around the matrix for one paint: its fixed right columns beside every row, then
// its fixed bottom rows with the footers of the right columns.
class TPassesFixes {
public:
  // Most arguments are kept by reference and the zone limits are read once, so an instance must be
  // built after the layout and must not outlive the paint it was made for.
  TPassesFixes(TNorvikListe& AGrille, TProprietaireGrilleDisposition& ADisposition, TypeStructPaint& APaint,
               const TListKivDrawInfo& ADrawInfo, TKivDrawState AAlternance, TColor ACouleurSelection,
               bool AAvecColonneCoche)
      : FGrille(AGrille),
        FDisposition(ADisposition),
        FPaint(APaint),
        FCadran(APaint.FCadranMatrice),
        FDrawInfo(ADrawInfo),
        FAlternance(AAlternance),
        FCouleurSelection(ACouleurSelection),
        FAvecColonneCoche(AAvecColonneCoche),
        FCouleurs(AGrille.Couleurs()),
        FOptions(AGrille.Options()),
        FFixedRows(AGrille.FixedRows()),
        FEH(ADrawInfo.EffectiveHorzLineWidth),
        FEV(ADrawInfo.EffectiveVertLineWidth),
        FDroite(ADisposition.ColonnesFixesDroite()),
        FDebutDroite(FCadran.GetLimite(TypeCadranMatrix::cmRightFixed, TypeLimite::lDebut)),
        FFinDroite(FCadran.GetLimite(TypeCadranMatrix::cmRightFixed, TypeLimite::lFin)) {}

  void ConstruireColonnesDroite();
  void ConstruireLignesBas();

private:
  void Preparer(TMetaInfosCell& AMeta, Integer ACol, Integer ARow, const TRect& ARect,
                TAbstractInfoColonneBase* AColonne, TypeCadran ACadran) const;
  void Finir(TMetaInfosCell& AMeta) const;
  // One fixed bottom row, at matrix row I and ordinate AY: the caption cell over the leading columns, a cell per
  // other column, the footers of the right columns.
  void ConstruireLigneBas(Integer I, Integer ARang, Integer AY, Integer AHauteur);

  // The grid supplies sizes, options and columns; the results go into FPaint, whose matrix the
  // layout has already dimensioned.
  TNorvikListe& FGrille;
  TProprietaireGrilleDisposition& FDisposition;
  TypeStructPaint& FPaint;
  const TypeDelimiteurCadranMatrix& FCadran;
  const TListKivDrawInfo& FDrawInfo;
  const TKivDrawState FAlternance;
  const TColor FCouleurSelection;
  const bool FAvecColonneCoche;
  const TCouleursGrille& FCouleurs;
  const TListOptions FOptions;
  const Integer FFixedRows;
  // The gap left after a column on the X axis. FEV is the gap left after a row on the Y axis.
  const Integer FEH;
  const Integer FEV;
  // A copy taken at construction. Its index is the matrix column minus FDebutDroite.
  const QList<TypeColonneFixeDroite> FDroite;
  // Negative when the grid has no fixed right column, which the loops test before they use it as
  // an index.
  const Integer FDebutDroite;
  const Integer FFinDroite;
};

// Gives a cell its place, its lines and a default state before the column is asked for its
// content. Finir has to follow once the column has answered, because the colours depend on the
// final state.
void TPassesFixes::Preparer(TMetaInfosCell& AMeta, Integer ACol, Integer ARow, const TRect& ARect,
                            TAbstractInfoColonneBase* AColonne, TypeCadran ACadran) const {
  AMeta.FInitialized = true;
  AMeta.AssignPosCellRect(ACol, ARow, ARect);
  // Fixed and not editable is the starting point; callers change the state afterwards for group
  // rows and for the cells under the scrolling columns.
  AMeta.FState = TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable};
  AMeta.FInfoCol = AColonne;
  AMeta.FCadran = ACadran;
  // A cell first covers its own column alone. The caption of a bottom row later moves FRightCol to
  // the last column it absorbs.
  AMeta.FLeftCol = AMeta.FRightCol = ACol;
  AMeta.FInfosCell.DefaultsProps(ARect, TPoint{ACol, ARow});
  // A zero width makes DessinerMeta skip the line, yet the gap between the cells remains.
  AMeta.FWidthVert = FOptions.Contient(TListOption::goFixedVertLine) ? FEH : 0;
  AMeta.FColorVert = AMeta.FColorHorz = FCouleurs.LigneFixe;
  // The points run along the middle of the gap, not along the edge of the cell. With a right edge
  // at 100 and a gap of 3, X is 101, and DessinerMeta spreads the width around it.
  AMeta.FTabRightVertPoints = {TPoint{ARect.Right + FEH / 2, ARect.Top},
                               TPoint{ARect.Right + FEH / 2, ARect.Bottom + FEH}};
  AMeta.FWidthHorz = FOptions.Contient(TListOption::goFixedHorzLine) ? FEV : 0;
  AMeta.FTabHorzPoints = {TPoint{ARect.Left, ARect.Bottom + FEV / 2},
                          TPoint{ARect.Right + FEV, ARect.Bottom + FEV / 2}};
}

void TPassesFixes::Finir(TMetaInfosCell& AMeta) const {
  // The states drawn from the cell's information are added only when the column has answered,
  // since otherwise that information holds mere defaults.
  if (AMeta.FResultatGetInfosCell)
    AMeta.FState = AMeta.FState + TDessinCelluleGrille::EtatsCellule(AMeta.FInfosCell, FAlternance);
  // Read after the states are merged: computed earlier, the background would miss what the column
  // has just asked for.
  AMeta.FBrushColor = FCouleurs.GetCouleurFond(AMeta.FState, FCouleurSelection);
  AMeta.FFontColor = AdapterCouleurListe(AMeta.FState, clNone);
}

// Goes column by column down the title rows and the data rows; the bottom rows are left to
// ConstruireLignesBas. It reads the article number and the group summary stored in the row, so the
// passes over the data rows must have run.
void TPassesFixes::ConstruireColonnesDroite() {
  using enum TypeCadranMatrix;
  // The larger limit is taken because either zone may be absent: without data rows, the loop still
  // covers the titles.
  const Integer FinLignes =
      std::max(FCadran.GetLimite(cmTopFixed, TypeLimite::lFin), FCadran.GetLimite(cmVertNormal, TypeLimite::lFin));
  const bool Creation = FGrille.KivOptions().Contient(TKivOption::AvecCreation);
  for (Integer J = FDebutDroite; FDebutDroite >= 0 && J <= FFinDroite; ++J) {
    const Integer Rang = J - FDebutDroite;
    // A rank without a column is passed over; its cells stay as DessinerListe invalidated them and
    // are not drawn.
    TAbstractInfoColonneBase* const Colonne = FDroite[Rang].Colonne;
    if (Colonne == nullptr) continue;
    const TRect Zone = Colonne->DisplayRect();
    Integer Y = 0;
    for (Integer I = 0; I <= FinLignes; ++I) {
      TLigneMetaInfosCells& Ligne = FPaint.FMatricesInfosCells[std::size_t(I)];
      const Integer Row = FPaint.FListYToRow[I];
      // The data rows restart from the boundary of the fixed zone instead of relying on the sum of
      // the title heights.
      if (I == FCadran.GetLimite(cmVertNormal, TypeLimite::lDebut)) Y = FDrawInfo.FixedBoundaryY;
      const Integer Hauteur = FGrille.GetHauteurLigne(Row);
      TMetaInfosCell& Meta = Ligne.Cellules[std::size_t(J)];
      TRect R = Rect(Zone.Left, Y, Zone.Right, Y + Hauteur);
      // A row of no height takes no line either. With heights 20, 0 and 20 and a line of 1, the
      // tops are 0, 21 and 21.
      if (Hauteur > 0) Y += Hauteur + FEV;
      const TypeInfoCumul& Cumul = Ligne.InfosCumul;
      // A data row is a group row when its summary is filled in and its level is below the deepest
      // one. At the deepest level it is read like an ordinary row.
      const bool Groupe = Row >= FFixedRows && Cumul.Initialized && Cumul.FLevel < Cumul.FLevelMax;
      const bool Bande =
          Groupe && (Cumul.DessinCumul == TypeDessinCumul::dcLigne || Cumul.DessinCumul == TypeDessinCumul::dcTitre);
      if (Bande && Rang > 0) {
        // Covered by the first column's cell.
        Meta.FInitialized = false;
        continue;
      }
      // The first cell of a band stretches to the right edge of the last column. If that last rank
      // has no column, the cell keeps its own width.
      if (Bande) R.Right = FDroite.last().Colonne != nullptr ? FDroite.last().Colonne->DisplayRect().Right : R.Right;
      Preparer(Meta, Rang, Row, R, Colonne, TypeCadran::cRight);
      Meta.FNumeroArticle = Row >= FFixedRows ? Ligne.NumeroArticle : 0;
      if (Creation && Row == FFixedRows - 1) {
        // The creation row only takes its colour.
        Meta.FInfoCol = nullptr;
        // Set by hand, and the loop then moves on without Finir, which would replace this colour
        // with the one of the fixed state.
        Meta.FBrushColor = FCouleurs.FondCreation;
        Meta.FFontColor = AdapterCouleurListe(Meta.FState, clNone);
        continue;
      }
      if (Row < FFixedRows) {
        Meta.FResultatGetInfosCell = Colonne->GetTitleInfosCellAtypique(Row, Meta.FState, Meta.FInfosCell);
      } else if (Groupe) {
        // The column completes a copy, so what it writes does not reach the next column, which
        // starts again from the row's own summary.
        Meta.FInfosCumul = Cumul;
        Meta.FInfosCumul.NumeroArticle = Meta.FNumeroArticle;
        Meta.FState.Exclude(TKivDrawState::gdFixed);
        Meta.FResultatGetInfosCell =
            Colonne->CompleterInfosCumul(Meta.FNumeroArticle, Meta.FInfosCumul, Meta.FInfosCell);
        // A column that declines leaves no half-filled summary behind in the cell.
        if (!Meta.FResultatGetInfosCell) Meta.FInfosCumul = TypeInfoCumul();
      } else {
        Meta.FResultatGetInfosCell = Colonne->GetFixedInfosCell(
            Meta.FNumeroArticle, TypeFixedCellKind::fckFixedRightCol, Row, Meta.FState, Meta.FInfosCell);
      }
      Finir(Meta);
    }
  }
}

void TPassesFixes::ConstruireLignesBas() {
  using enum TypeCadranMatrix;
  // One height per bottom row. For these rows FListYToRow holds a rank in this list, not a row
  // number of the grid.
  const QList<Integer> Bas = FDisposition.HauteursLignesFixesBas();
  const Integer DebutBas = FCadran.GetLimite(cmBottomFixed, TypeLimite::lDebut);
  Integer Y = FDrawInfo.ListBoundaryY;
  for (Integer I = DebutBas; DebutBas >= 0 && I <= FCadran.GetLimite(cmBottomFixed, TypeLimite::lFin); ++I) {
    const Integer Rang = FPaint.FListYToRow[I];
    const Integer Hauteur = Bas[Rang];
    // The cells of a row without height stay uninitialised, and the next row takes the same
    // ordinate.
    if (Hauteur <= 0) continue;
    ConstruireLigneBas(I, Rang, Y, Hauteur);
    Y += Hauteur + FEV;
  }
}

void TPassesFixes::ConstruireLigneBas(Integer I, Integer ARang, Integer AY, Integer AHauteur) {
  using enum TypeCadranMatrix;
  // The first column that has a cell of its own; the columns before it share the caption, apart
  // from the check box column.
  const Integer Tete = FDisposition.PremiereColonneLignesFixesBas();
  auto& Cellules = FPaint.FMatricesInfosCells[std::size_t(I)].Cellules;
  TMetaInfosCell* Legende = nullptr;
  Integer X = 0;
  for (const TypeCadranMatrix Zone : {cmLeftFixed, cmHorzNormal}) {
    // The scrolling columns start at the boundary of the fixed zone, wherever the sum of the fixed
    // widths has led.
    if (Zone == cmHorzNormal) X = FDrawInfo.FixedBoundaryX;
    const Integer Premiere = FCadran.GetLimite(Zone, TypeLimite::lDebut);
    for (Integer J = Premiere; Premiere >= 0 && J <= FCadran.GetLimite(Zone, TypeLimite::lFin); ++J) {
      // Turns a matrix column into a grid column. With 2 fixed columns and a view scrolled to
      // column 5, matrix column 2 is grid column 5.
      const Integer Col = Zone == cmHorzNormal ? J - FGrille.FixedCols() + FGrille.HautGauche().X : J;
      const Integer Largeur = FGrille.GetLargeurColonneBrute(Col);
      TMetaInfosCell& Meta = Cellules[std::size_t(J)];
      const TRect R = Rect(X, AY, X + Largeur, AY + AHauteur);
      X += Largeur + FEH;
      // With a head column of 3 and check boxes shown, columns 1 and 2 form the caption while
      // column 0 keeps a separate cell.
      if (Col < Tete && !(FAvecColonneCoche && Col == 0)) {
        if (Legende != nullptr) {
          // The caption cell grows over the leading columns.
          Legende->FCellRect.Right = R.Right;
          // The absorbed column is recorded in grid numbering here and in matrix numbering on the
          // next line; both must move together, along with the lines that follow the new right
          // edge.
          Legende->FRightCol = Col;
          Legende->FPropagateToJ = J;
          Legende->FTabRightVertPoints = {TPoint{R.Right + FEH / 2, R.Top}, TPoint{R.Right + FEH / 2, R.Bottom + FEH}};
          Legende->FTabHorzPoints[1].X = R.Right + FEV;
          Legende->FInfosCell.DefaultsProps(Legende->FCellRect, Legende->FInfosCell.FCellPos);
          Meta.FInitialized = false;
          continue;
        }
        Legende = &Meta;
        // The caption comes from the first column after the leading ones, not from the column it
        // is drawn under.
        TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(Tete);
        // Bottom rows are numbered after the last row of the grid, so they cannot be mistaken for
        // real ones: with 100 rows, the second bottom row is 101.
        Preparer(Meta, Col, FGrille.RowCount() + ARang, R, Colonne, TypeCadran::cBottom);
        Meta.FPropagateToJ = J;
        if (Colonne != nullptr)
          Meta.FResultatGetInfosCell = Colonne->GetFixedBottomTitleInfosCell(ARang, Meta.FState, Meta.FInfosCell);
        Finir(Meta);
        continue;
      }
      TAbstractInfoColonneBase* const Colonne = FGrille.ColonnesGrille().GetInfoColonneGrille(Col);
      Preparer(Meta, Col, FGrille.RowCount() + ARang, R, Colonne, TypeCadran::cBottom);
      if (Col >= FGrille.FixedCols()) {
        // Under the scrolling columns a cell loses its fixed look; not being editable is kept only
        // when the column itself says so.
        Meta.FState = {};
        if (Colonne != nullptr && !Colonne->Editable()) Meta.FState.Include(TKivDrawState::gdNotEditable);
      }
      if (Colonne != nullptr)
        Meta.FResultatGetInfosCell =
            Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, ARang, Meta.FState, Meta.FInfosCell);
      Finir(Meta);
    }
  }
  // The footers stand outside the running X of the two zones above: they take their abscissas from
  // the rectangle of their column.
  for (Integer J = FDebutDroite; FDebutDroite >= 0 && J <= FFinDroite; ++J) {
    const TypeColonneFixeDroite& Fixe = FDroite[J - FDebutDroite];
    TMetaInfosCell& Meta = Cellules[std::size_t(J)];
    // A column fills only the footers it declares; the others stay empty.
    if (Fixe.Colonne == nullptr || ARang >= Fixe.NombreCellulesPied) continue;
    const TRect Zone = Fixe.Colonne->DisplayRect();
    Preparer(Meta, J - FDebutDroite, FGrille.RowCount() + ARang, Rect(Zone.Left, AY, Zone.Right, AY + AHauteur),
             Fixe.Colonne, TypeCadran::cFooter);
    Meta.FResultatGetInfosCell = Fixe.Colonne->GetFixedInfosCell(
        0, TypeFixedCellKind::fckFooter, FGrille.RowCount() + ARang, Meta.FState, Meta.FInfosCell);
    Finir(Meta);
  }
}

}  // namespace

// Redraws when needed and lets no exception of the library's own type out of the paint event. The
// owner's headings go on top of the finished grid, before the last stage is announced.
void TPeintureGrille::Peindre() {
  try {
    // The control's size is capped in the comparison just as it is when the picture is made.
    // Otherwise a control wider than the cap would never match and would be redrawn at every
    // paint.
    if (!FImageAJour || FGrille.FImage.width() != std::min(FGrille.Width(), CoteMaxImageGrille) ||
        FGrille.FImage.height() != std::min(FGrille.Height(), CoteMaxImageGrille)) {
      // A refusal at this stage keeps the previous picture, which stays marked as it was.
      if (EtapePeinture(0)) {
        DessinerListe();
        FProprietaire.DessinerEnTetesTableur();
        EtapePeinture(2);
      }
    }
    // Reached after a good redraw, and also when none was needed. From then on a new failure is
    // reported again.
    FErreurPeintureSignalee = false;
  } catch (const Exception& AErreur) {
    // The frame keeps the red cell; the next paint tries again.
    FImageAJour = false;
    SignalerErreurPeinture(AErreur);
  }
}

// True means that the message was this part's and has been dealt with, so the grid does not pass
// it on to its base control.
bool TPeintureGrille::AfficherErreurDifferee(Cardinal AMessage) {
  if (AMessage != MessageErreurPeintureGrille) return false;
  AfficherErreur(Format(NorvikListe_RS_ErreurPeinture, {FMessageErreurPeinture}), String());
  return true;
}

// Stage 0 comes before any drawing, 1 once the background is cleared, 2 after the owner's
// headings. The answer counts for the first two; at stage 2 it is ignored. Without a handler the
// paint goes on.
bool TPeintureGrille::EtapePeinture(Integer AEtape) {
  NORVIK_VERIFIER(AEtape >= 0 && AEtape <= 2);
  bool Continuer = true;
  if (FSurEtapePeinture) FSurEtapePeinture(&FGrille, AEtape, Continuer);
  return Continuer;
}

// Only the first of a run of failures posts a message. A cell that fails at each repaint would
// otherwise bring up the error again and again, the more so as closing the message may itself
// cause a repaint.
void TPeintureGrille::SignalerErreurPeinture(const Exception& AErreur) {
  if (FErreurPeintureSignalee) return;
  FErreurPeintureSignalee = true;
  FMessageErreurPeinture = AErreur.Message();
  FGrille.PostMessage(MessageErreurPeintureGrille, 0, 0);
}

// Makes one complete picture. The steps share the grid's FStructPaint and this part's selection
// colour and search words, all renewed here before the first cell is read.
void TPeintureGrille::DessinerListe() {
  // During a modification the old picture stays, and the mark of freshness is not touched, so a
  // stale picture is tried again at the next paint.
  if (FGrille.ModificationEnCours()) return;
  if (FPeintureEnCours) ++FPeinturesImbriquees;
  FPeintureEnCours = true;
  FGrille.Export().FermerCanvasExport();
  QImage& Image = FGrille.FImage;
  TCanvasQt& Canvas = FGrille.FCanvasImage;
  // Runs on every way out, exceptions and early returns included, so the canvas is ended and the
  // part does not stay marked as painting.
  const TALaSortie Fin([this, &Canvas] {
    FPeintureEnCours = false;
    FPeinturesImbriquees = 0;
    Canvas.Brush().SetColor(FGrille.Couleurs().Fond);
    Canvas.Terminer();
  });
  // A new frame replaces whatever was drawn over the old one.
  FGrille.Survol().EffacerSurvol();
  // Whatever the hover remembers refers to the old picture, so it is dropped before the cells are
  // drawn again.
  FGrille.Survol().OublierDessins();
  const Integer Largeur = std::clamp(FGrille.Width(), Integer(0), CoteMaxImageGrille);
  const Integer Hauteur = std::clamp(FGrille.Height(), Integer(0), CoteMaxImageGrille);
  // Must come before anything that reads the matrix or the boundaries, since it sets the size of
  // the one and the place of the others.
  FGrille.Geometrie().CalculerDisposition(Largeur, Hauteur);
  const TListKivDrawInfo& Info = FGrille.FStructPaint.FDrawInfo;
  // DessinerMeta skips a cell that is not initialised. Clearing them all means that a cell left
  // out by the passes does not reappear from the previous paint.
  for (TLigneMetaInfosCells& Ligne : FGrille.FStructPaint.FMatricesInfosCells)
    for (TMetaInfosCell& Meta : Ligne.Cellules)
      Meta.Invalider();
  // Read once for the whole picture: it depends on the focus, and every cell must be tinted alike.
  FCouleurSelection = FGrille.GetCouleurSelection();
  FMotsRecherche.clear();
  // The text is cut at spaces once its accents are removed; empty pieces are dropped, so a double
  // space does not yield an empty word.
  if (FRecherche.RechercheAffichee())
    FMotsRecherche = SupprimerAccents(FRecherche.TexteRecherche()).split(u' ', Qt::SkipEmptyParts);
  FGrille.Dessin().ViderDrawHints();
  FGrille.Dessin().ViderDocumentsAffiches();
  // A control whose cell is no longer painted stays hidden; the overlays keep their place.
  FGrille.DrawControls().MasquerDrawControls();
  // Has to follow the hiding of the controls, because only hidden buttons are removed.
  // DessinerFinListe places new ones for the documents shown this time.
  if (OptionsLibrairies().debug) RetirerBoutonsSourceHtml();
  FProprietaire.RafraichirLibelles();
  FGrille.FStructPaint.FRectClickCreation = TRect();
  FGrille.MesurerCaractere();

  // The frame keeps to the control's size: a very wide column must not cost a picture of its own width.
  if (Image.width() != Largeur || Image.height() != Hauteur) {
    // The canvas lets go of the picture before it is replaced: a Qt image must not be reassigned
    // while a painter is still working on it.
    Canvas.SetPeripherique(nullptr);
    Image = QImage(Largeur, Hauteur, QImage::Format_RGB32);
    Canvas.SetPeripherique(&Image);
  } else if (!Canvas.HandleAllocated()) {
    Canvas.SetPeripherique(&Image);
  }
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FGrille.Couleurs().Fond);
  Canvas.FillRect(Rect(0, 0, Largeur, Hauteur));
  // Set before the cells are drawn rather than after, so that a request for a new picture made
  // meanwhile is not wiped out. If the drawing throws, Peindre clears it.
  FImageAJour = true;
  // Stopping here leaves an empty background that counts as up to date.
  if (!EtapePeinture(1)) return;

  // All cells are described before the first is drawn, because a cell's rectangle depends on the
  // borders of its right and lower neighbours.
  ConstruireMatriceCellules(Info);
  DessinerMatrice(Info);
  DessinerFinListe(Info);
}

// Adds what does not belong to a single cell, over the matrix already drawn. The order counts: the
// arrows lie over the title underline, and the transparent marks come last so that they tint the
// finished picture.
void TPeintureGrille::DessinerFinListe(const TListKivDrawInfo& ADrawInfo) {
  TCanvas& Canvas = FGrille.FCanvasImage;
  const TListKivDrawInfo& Info = ADrawInfo;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FGrille.Couleurs().Fond);
  if (Info.CoinFixeDroitX < Info.ListWidth)
    Canvas.FillRect(Rect(Info.CoinFixeDroitX, 0, Info.ListWidth, Info.CoinFixeDroitY));
  if (Info.CoinFixeDroitY < Info.ListHeight)
    Canvas.FillRect(Rect(0, Info.CoinFixeDroitY + Info.EffectiveVertLineWidth, Info.ListWidth, Info.ListHeight));
  Canvas.Brush().SetColor(FGrille.Couleurs().LigneCentrale);
  if (const Integer Coche = FGrille.GetLargeurColonneCoche(); Coche > 0) {
    // With a first column of 20 and a line of 1, X is 21 and the strip covers pixel 20. When the
    // owner asks for the shift, it covers pixel 19.
    const Integer X = FGrille.GetLargeurColonneBrute(0) + FGrille.ListLineWidth() -
                      (FProprietaire.DecalerLigneColonneCoche() ? 1 : 0);
    Canvas.FillRect(Rect(X - 1, 0, X, FGrille.Height()));
  }
  if (Info.FSumFixedBottom > 0) Canvas.FillRect(Rect(0, Info.ListBoundaryY - 1, Info.ListWidth, Info.ListBoundaryY));
  if (Info.FSumFixedRight > 0)
    Canvas.FillRect(Rect(Info.ListBoundaryX - 1, Info.FixedBoundaryY, Info.ListBoundaryX, Info.CoinFixeDroitY));

  const bool Creation = FGrille.KivOptions().Contient(TKivOption::AvecCreation);
  if (Creation) {
    // The rectangle stored here is also narrowed below through the reference, so the final zone is
    // known only after the fixed right columns have been taken off.
    FGrille.FStructPaint.FRectClickCreation = GetRectLigneCreation();
    TRect& Zone = FGrille.FStructPaint.FRectClickCreation;
    // While a creation entry is open, its editor takes the place of the caption.
    if (!FGrille.Edition().SaisieCreationEnCours()) DessinerLigneCreation();
    Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    Canvas.Brush().SetColor(FGrille.Couleurs().Fond);
    // The part before the caption, under the check boxes, is put back to the plain background, up
    // to the line that separates them.
    if (Zone.Left > 0 && !Zone.IsEmpty()) {
      const Integer Gauche = std::max(Zone.Left - Info.EffectiveHorzLineWidth, Integer(0));
      Canvas.FillRect(Rect(0, Zone.Top, Gauche, Zone.Bottom));
    }
    if (Info.FSumFixedRight > 0 && !Zone.IsEmpty()) {
      Canvas.FillRect(Rect(Info.ListBoundaryX, Zone.Top, Info.CoinFixeDroitX, Zone.Bottom));
      // The right columns are excluded from the stored zone, not just repainted.
      Zone.Right = std::min(Zone.Right, Info.ListBoundaryX);
    }
  }

  if (OptionsLibrairies().debug) PlacerBoutonsSourceHtml();

  if (FGrille.FixedRows() > 0) {
    // A creation row alone: no underline, arrows, marks or overlays.
    if (FGrille.FixedRows() == 1 && Creation) return;
    // The title underline, one screen pixel high, under every column that asks for it.
    const Integer Y = FGrille.Geometrie().GetHauteurTitres(Info);
    // At least one pixel, whatever the scaling gives.
    const Integer Epaisseur = std::max(Integer(1), AdapterDPIEcran(1));
    Canvas.Brush().SetColor(Gris(5));
    const Integer Ligne = Info.EffectiveHorzLineWidth;
    bool Visible = false;
    for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles()) {
      const TRect& Zone = Colonne->DisplayRect();
      if (Zone.IsEmpty()) continue;
      // Noted even for a column that refuses the underline: the full-width line below is meant for
      // a grid with no column in view, not for columns that do without it.
      Visible = true;
      // Widened by the line on both sides, so that the underlines of two neighbours meet without a
      // hole.
      if (Colonne->DrawTitleLine) Canvas.FillRect(Rect(Zone.Left - Ligne, Y, Zone.Right + Ligne, Y + Epaisseur));
    }
    if (!Visible) Canvas.FillRect(Rect(0, Y, Info.ListBoundaryX, Y + Epaisseur));
    DessinerFlechesTri(Info);
  }
  MarquerLignesSelectionnees(Info);
  for (TAbstractInfoColonneBase* Colonne : FGrille.ColonnesVisibles())
    if (Colonne->Highlighted && !Colonne->DisplayRect().IsEmpty())
      RemplirRectTransparent(Canvas, 30, Colonne->DisplayRect(), FGrille.Couleurs().Accent, FGrille.Couleurs().Accent);
}

// Draws an arrow at the bottom of the title of each sorted column that is in view, the first sort
// key larger and in reversed colours. A column is looked for among the ordinary columns, then
// among the fixed right ones.
void TPeintureGrille::DessinerFlechesTri(const TListKivDrawInfo& ADrawInfo) {
  // The last title row, above the creation row if there is one: with 3 fixed rows including the
  // creation row, this is row 1.
  const Integer Row = FGrille.FixedRows() - 1 - (FGrille.KivOptions().Contient(TKivOption::AvecCreation) ? 1 : 0);
  const Integer Derniere = ADrawInfo.GetIndexCol(TypePartieColonne::pcLeftCenter, TypeVisible::vPartielle);
  const TypeSensTri Sens = FGrille.Interfaceur() ? FGrille.Interfaceur()->GetSensTri() : TypeSensTri{1, 1};
  // Three quarters of the character height, rounded and then made odd. A height of 16 gives 12,
  // hence 13; a height of 17 gives 12.75, hence 13 too.
  Integer Taille = Integer(std::lround(FGrille.TailleCaractere().cy * 0.75));
  if (Taille % 2 == 0) ++Taille;
  // The number of keys is limited to the directions that are known, since the key also indexes
  // that array.
  const Integer Tris = std::min(FDisposition.NombreTris(), Integer(Sens.size()));
  for (Integer Curseur = 1; Curseur <= Tris; ++Curseur) {
    const Integer Numero = FDisposition.NumeroColonneTri(Curseur);
    if (Numero <= 0) continue;
    // The rank counts from 1. A rank of 0 gives column -1, which sends the search to the right
    // columns.
    const Integer Col = FGrille.ColonnesGrille().GetRangVisibleColonne(Numero) - 1;
    TRect Zone;
    // A scrolling column counts only between the first column in view and the last one at least
    // partly visible.
    if (Col >= 0 && (Col < FGrille.FixedCols() || (Col >= FGrille.HautGauche().X && Col <= Derniere))) {
      Zone = FGrille.Geometrie().GetRectCelluleInfos(Col, Row, ADrawInfo, true);
    } else {
      const QList<TypeColonneFixeDroite> Droite = FDisposition.ColonnesFixesDroite();
      TMetaInfosCell* Meta = nullptr;
      for (qsizetype Rang = 0; Rang < Droite.size(); ++Rang)
        if (Droite[Rang].Colonne != nullptr && Droite[Rang].Colonne->Numero == Numero &&
            FGrille.Geometrie().GetMetaInfosCellAt({FGrille.Geometrie().GetColonneMatriceFixeDroite(Integer(Rang)),
                                                    FGrille.Geometrie().GetLigneMatrice(Row)},
                                                   Meta) == TypeReponseMeta::rmInitialisee)
          Zone = Meta->FCellRect;
    }
    // The column is out of view on both sides of the search: no arrow for this key, but the next
    // keys are still examined.
    if (Zone.IsEmpty()) continue;
    const bool Premier = Curseur == 1;
    // Taking off 2 keeps the side odd, like that of the first arrow.
    const Integer Cote = Premier ? Taille : Taille - 2;
    const Integer Genre = Sens[std::size_t(Curseur - 1)] == 1 ? 2 : 3;
    const TSize Fleche = TailleFleche(Cote, Genre);
    // Centred across the title and set against its bottom edge: with a side of 13, the arrow is
    // placed 8 pixels above it.
    DessinerFleche(FGrille.FCanvasImage, Zone.Left + (Zone.Width() - Fleche.cx) / 2, Zone.Bottom - Cote * 3 / 4 + 1,
                   Cote, Genre, Premier ? clWhite : FGrille.Couleurs().Accent,
                   Premier ? FGrille.Couleurs().Accent : clWhite);
  }
}

void TPeintureGrille::MarquerLignesSelectionnees(const TListKivDrawInfo& ADrawInfo) {
  if (FGrille.KivOptions().Contient(TKivOption::SansSelection) || FDisposition.ModeTableur()) return;
  // A set, because several cells of a row may be selected. The tint is transparent, and laying it
  // twice would darken the row.
  TypeEnsemble<Integer> Lignes;
  for (const TListCoord& Cellule : FGrille.Selection().CellulesSelectionnees())
    Lignes.Inclure(Cellule.Y);
  for (const Integer Row : Lignes) {
    TMetaInfosCell* Meta = nullptr;
    // Selected rows that are not in view have no initialised cell in the matrix and are skipped.
    if (FGrille.Geometrie().GetMetaInfosCellAt({0, FGrille.Geometrie().GetLigneMatrice(Row)}, Meta) !=
        TypeReponseMeta::rmInitialisee)
      continue;
    // The mark covers the fixed columns from the left edge; the selected cells themselves get
    // their colour in ConstruirePasse.
    const TRect Zone = Rect(0, Meta->FCellRect.Top, ADrawInfo.FixedBoundaryX, Meta->FCellRect.Bottom);
    if (Zone.IsEmpty()) continue;
    RemplirRectTransparent(FGrille.FCanvasImage, 30, Zone, clNone, FCouleurSelection);
    FGrille.FCanvasImage.Brush().SetStyle(TBrushStyle::bsSolid);
    FGrille.FCanvasImage.Brush().SetColor(FCouleurSelection);
    // A solid bar two pixels wide, one on each side of the boundary.
    FGrille.FCanvasImage.FillRect(Rect(Zone.Right - 1, Zone.Top, Zone.Right + 1, Zone.Bottom));
  }
}

// The cell being edited is reported as not selected, so its background does not take the selection
// colour under the editor. Title rows are never selected.
bool TPeintureGrille::EstCelluleSelectionnee(const TListCoord& ACell) const {
  if (FGrille.KivOptions().Contient(TKivOption::SansSelection) || ACell.Y < FGrille.FixedRows() ||
      EstCelluleEnSaisie(ACell))
    return false;
  if (FGrille.Options().Contient(TListOption::goCellSelect)) return FGrille.Selection().CelluleDansSelection(ACell);
  return FGrille.Selection().EstLigneSelectionnee(Cardinal(ACell.Y - FGrille.FixedRows() + 1));
}

bool TPeintureGrille::EstCelluleEnSaisie(const TListCoord& ACell) const {
  const TEditionGrille& Edition = FGrille.Edition();
  // The column is compared through the start of its span, so any cell of a merged group counts as
  // edited when the first one is.
  return Edition.SaisieEnCours() && ACell.Y == Edition.CelluleEditee().Y &&
         FGrille.Geometrie().GetDebutSpan(ACell).X == Edition.CelluleEditee().X;
}

// The four zones come first, then the owner's right columns and bottom rows, which reuse the
// article numbers and summaries stored by the data passes. The title colours come last, since the
// passes would overwrite them.
void TPeintureGrille::ConstruireMatriceCellules(const TListKivDrawInfo& ADrawInfo) {
  using enum TypeCadranMatrix;
  ConstruirePasse(ADrawInfo, cmLeftFixed, cmTopFixed, {0, 0}, true);
  ConstruirePasse(ADrawInfo, cmHorzNormal, cmTopFixed, {ADrawInfo.FixedBoundaryX, 0}, true);
  ConstruirePasse(ADrawInfo, cmLeftFixed, cmVertNormal, {0, ADrawInfo.FixedBoundaryY}, true);
  ConstruirePasse(ADrawInfo, cmHorzNormal, cmVertNormal, {ADrawInfo.FixedBoundaryX, ADrawInfo.FixedBoundaryY}, false);
  ConstruirePassesFixes(ADrawInfo);

  // Titles take the title colours; the creation row its own.
  const TypeStructPaint& Paint = FGrille.FStructPaint;
  const TCouleursGrille& Couleurs = FGrille.Couleurs();
  const Integer FixedRows = FGrille.FixedRows();
  const bool Creation = FGrille.KivOptions().Contient(TKivOption::AvecCreation);
  // The creation row is the last of the fixed rows, so leaving it out of the count is enough to
  // tell it from the titles.
  const Integer NombreTitres = FixedRows - (Creation ? 1 : 0);
  for (Integer I = 0; I < Paint.FNbRowsVisible && I < FixedRows; ++I)
    for (Integer J = 0; J < Paint.FNBColsVisible; ++J) {
      TMetaInfosCell& Meta = FGrille.FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules[std::size_t(J)];
      if (!Meta.FInitialized) continue;
      if (I < NombreTitres) {
        Meta.FBrushColor = Couleurs.FondTitre;
        Meta.FFontColor = Couleurs.TexteTitre;
      } else {
        Meta.FBrushColor = Meta.FCellRect.Left < Paint.FRectClickCreation.Left ? Couleurs.Fond : Couleurs.FondCreation;
      }
    }
}

// Fills one zone in two rounds: the first gives each cell its place, state, content and lines, the
// second widens the cells that have no border towards a neighbour. AFixe selects the options, line
// colour and starting state of the fixed zones.
void TPeintureGrille::ConstruirePasse(const TListKivDrawInfo& ADrawInfo, TypeCadranMatrix AColonnes,
                                      TypeCadranMatrix ALignes, TPoint ADebut, bool AFixe) {
  TypeStructPaint& Paint = FGrille.FStructPaint;
  const TypeDelimiteurCadranMatrix& Cadran = Paint.FCadranMatrice;
  const Integer PremiereCol = Cadran.GetLimite(AColonnes, TypeLimite::lDebut);
  const Integer DerniereCol = Cadran.GetLimite(AColonnes, TypeLimite::lFin);
  const Integer PremiereLigne = Cadran.GetLimite(ALignes, TypeLimite::lDebut);
  const Integer DerniereLigne = Cadran.GetLimite(ALignes, TypeLimite::lFin);
  // A negative limit means that the zone does not exist in this layout.
  if (PremiereCol < 0 || PremiereLigne < 0) return;
  // The layout dimensioned the matrix for these zones.
  NORVIK_VERIFIER(DerniereLigne < std::ssize(Paint.FMatricesInfosCells) && DerniereLigne < Paint.FListYToRow.size());
  const Integer EH = ADrawInfo.EffectiveHorzLineWidth;
  const Integer EV = ADrawInfo.EffectiveVertLineWidth;
  const TListOptions Options = FGrille.Options();
  const bool Verticales = Options.Contient(AFixe ? TListOption::goFixedVertLine : TListOption::goVertLine);
  const bool Horizontales = Options.Contient(AFixe ? TListOption::goFixedHorzLine : TListOption::goHorzLine);
  const TCouleursGrille& Couleurs = FGrille.Couleurs();
  const TColor CouleurLigne = AFixe ? Couleurs.LigneFixe : Couleurs.LigneCentrale;
  const Integer FixedRows = FGrille.FixedRows();
  const TListKivDrawState Base = AFixe ? TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable}
                                       : TListKivDrawState{};
  // What to add to a matrix column to get the grid column. Scrolled to column 5 with 2 fixed
  // columns, it is 3; in the left zone the two numberings agree.
  const Integer Decalage = AColonnes == TypeCadranMatrix::cmHorzNormal ? FGrille.HautGauche().X - FGrille.FixedCols()
                                                                       : 0;
  // Starts on the second shade because it flips before use, so the first row gets the first shade.
  // As every pass restarts here, the fixed and scrolling parts of a row match.
  TKivDrawState Alternance = TKivDrawState::gdAlternate2;
  Integer Y = ADebut.Y;
  for (Integer I = PremiereLigne; I <= DerniereLigne; ++I) {
    TLigneMetaInfosCells& Ligne = Paint.FMatricesInfosCells[std::size_t(I)];
    const Integer Row = Paint.FListYToRow[I];
    const Integer Hauteur = FGrille.GetHauteurLigne(Row);
    NORVIK_VERIFIER_DEBOGAGE(DerniereCol < std::ssize(Ligne.Cellules));
    Alternance = Alternance == TKivDrawState::gdAlternate1 ? TKivDrawState::gdAlternate2 : TKivDrawState::gdAlternate1;
    // RemplirCellule takes the shade from this field, so it must be set before the cells of the
    // row are filled.
    FAlternanceCourante = Alternance;
    // The previous summary and number are wiped first: a title row, or a row without an article,
    // must not inherit those of an earlier paint.
    Ligne.ViderInfosCumul();
    Ligne.NumeroArticle = 0;
    if (Row >= FixedRows && FGrille.GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
      FGrille.Interfaceur()->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
    Integer X = ADebut.X;
    for (Integer J = PremiereCol; J <= DerniereCol; ++J) {
      TMetaInfosCell& Meta = Ligne.Cellules[std::size_t(J)];
      const Integer Col = J + Decalage;
      const Integer Largeur = FGrille.GetLargeurColonneBrute(Col);
      Meta.FInitialized = true;
      Meta.AssignPosCellRect(Col, Row, Rect(X, Y, X + Largeur, Y + Hauteur));
      Meta.FAlternance = Alternance;
      Meta.FState = Base;
      Meta.FLeftCol = Col;
      Meta.FRightCol = Col;
      Meta.FPropagateToJ = J;
      Meta.FInfoCol = FGrille.ColonnesGrille().GetInfoColonneGrille(Col);
      if (Meta.FInfoCol != nullptr && !Meta.FInfoCol->Editable()) Meta.FState.Include(TKivDrawState::gdNotEditable);
      // Placed before RemplirCellule, which saves these borders and puts them back after resetting
      // the cell.
      if (Col < Paint.FTabConsignes.size()) Meta.FInfosCell.Borders = Paint.FTabConsignes[Col];
      // Limited to the scrolling columns; the fixed ones are tinted afterwards by
      // MarquerLignesSelectionnees.
      if (Row >= FixedRows && !AFixe && EstCelluleSelectionnee({Col, Row}))
        Meta.FState.Include(TKivDrawState::gdSelected);
      // Must precede the colours below, because the column's answer may add states on which they
      // depend.
      if (Row >= FixedRows) RemplirCellule(Meta, Ligne);
      Meta.FBrushColor = Couleurs.GetCouleurFond(Meta.FState, FCouleurSelection);
      Meta.FFontColor = AdapterCouleurListe(Meta.FState, clNone);
      Meta.FWidthVert = Verticales ? EH : 0;
      Meta.FColorVert = CouleurLigne;
      Meta.FTabRightVertPoints = {TPoint{X + Largeur + EH / 2, Y}, TPoint{X + Largeur + EH / 2, Y + Hauteur + EH}};
      Meta.FWidthHorz = Horizontales ? EV : 0;
      Meta.FColorHorz = CouleurLigne;
      Meta.FTabHorzPoints = {TPoint{X, Y + Hauteur + EV / 2}, TPoint{X + Largeur + EV, Y + Hauteur + EV / 2}};
      X += Largeur + EH;
    }
    if (Hauteur > 0) Y += Hauteur + EV;
  }
  // Cells without a border towards a neighbour cover the line between them.
  for (Integer I = PremiereLigne; I <= DerniereLigne; ++I)
    for (Integer J = PremiereCol; J <= DerniereCol; ++J) {
      // A second round is needed because it looks at the cells to the right and below, which the
      // first had not reached yet.
      auto& Cellules = Paint.FMatricesInfosCells[std::size_t(I)].Cellules;
      TMetaInfosCell& Meta = Cellules[std::size_t(J)];
      const TypeCellBorders& Bordures = Meta.FInfosCell.Borders;
      // One side is enough: the line disappears if this cell has no right border or if its
      // neighbour has no left one. At the edge of the zone, only the cell's own border counts.
      const bool Droite =
          !Bordures.Contient(TypeCellBorder::cbRight) ||
          (J < DerniereCol && !Cellules[std::size_t(J + 1)].FInfosCell.Borders.Contient(TypeCellBorder::cbLeft));
      const bool Bas =
          !Bordures.Contient(TypeCellBorder::cbBottom) ||
          (I < DerniereLigne &&
           !Paint.FMatricesInfosCells[std::size_t(I + 1)].Cellules[std::size_t(J)].FInfosCell.Borders.Contient(
               TypeCellBorder::cbTop));
      // The rectangle grows over the gap. DessinerMeta draws the lines before the background, so
      // the wider background hides them.
      if (Droite) Meta.FCellRect.Right += EH;
      if (Bas) Meta.FCellRect.Bottom += EV;
      // The selection colours are imposed last, whatever colour the other states gave.
      if (!AFixe && Meta.FState.Contient(TKivDrawState::gdSelected)) {
        Meta.FBrushColor = FCouleurSelection;
        Meta.FFontColor = GetCouleurTexteSelection();
      }
      Meta.FInfosCell.DefaultsProps(Meta.FCellRect, TPoint{Meta.FPositionCell.X, Meta.FPositionCell.Y});
    }
}

// Reads the content of one data cell. An ordinary row asks the column directly; a row with a
// summary first offers it to the column, and falls back on the direct reading if the column
// declines.
void TPeintureGrille::RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne) {
  AMeta.FNumeroArticle = ALigne.NumeroArticle;
  // Without a column or an article there is nothing to read, and the cell keeps its defaults.
  if (AMeta.FInfoCol == nullptr || AMeta.FNumeroArticle == 0) return;
  const TypeCellBorders Bordures = AMeta.FInfosCell.Borders;
  // May run after an attempt to complete the summary, so it starts again from the defaults and
  // restores the borders saved above, which the reset would lose.
  auto Remplir = [&] {
    AMeta.FInfosCell.DefaultsProps(AMeta.FCellRect, TPoint{AMeta.FPositionCell.X, AMeta.FPositionCell.Y});
    AMeta.FInfosCell.Borders = Bordures;
    // While this is above zero the grid refuses to show the controls of the cells. A count rather
    // than a flag lets readings nest, and the guard lowers it even if the column throws.
    ++FGrille.FLecturesCellule;
    const TALaSortie Fin([this] { --FGrille.FLecturesCellule; });
    AMeta.FResultatGetInfosCell = AMeta.FInfoCol->GetInfosCell(AMeta.FNumeroArticle, AMeta.FState, AMeta.FInfosCell);
    if (AMeta.FResultatGetInfosCell)
      AMeta.FState = AMeta.FState + TDessinCelluleGrille::EtatsCellule(AMeta.FInfosCell, FAlternanceCourante);
  };
  if (!ALigne.InfosCumul.Initialized) {
    Remplir();
    return;
  }
  AMeta.FInfosCumul = ALigne.InfosCumul;
  if (!FGrille.CompleterCelluleColonne(AMeta.FInfoCol, AMeta.FNumeroArticle, AMeta.FInfosCumul, AMeta.FInfosCell)) {
    AMeta.FInfosCumul = TypeInfoCumul();
    // Removes whatever the refused completion may have written before the cell is read as an
    // ordinary one.
    AMeta.FInfosCell.Invalider();
    Remplir();
    return;
  }
  AMeta.FInfosCumul.NumeroArticle = AMeta.FNumeroArticle;
  const TypeInfoCumul& Cumul = AMeta.FInfosCumul;
  AMeta.FState.Exclude(TKivDrawState::gdFixed);
  // Above the deepest level the row is a group: its options alone decide whether it can be edited,
  // and the column's normal reading is not used.
  if (Cumul.FLevel != Cumul.FLevelMax) {
    AMeta.FAlternance = TKivDrawState::gdAlternate1;
    if (Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable))
      AMeta.FState.Exclude(TKivDrawState::gdNotEditable);
    else
      AMeta.FState.Include(TKivDrawState::gdNotEditable);
    return;
  }
  // At the deepest level the completion may have supplied the content already; the column is read
  // only if it did not.
  if (!AMeta.FInfosCell.Initialized()) Remplir();
  if (AMeta.FInfosCell.NonEditable)
    AMeta.FState.Include(TKivDrawState::gdNotEditable);
  else
    AMeta.FState.Exclude(TKivDrawState::gdNotEditable);
}

// Draws the main zones row by row, then the right columns, then the bottom rows, so that the later
// ones cover text that overflows from the centre.
void TPeintureGrille::DessinerMatrice(const TListKivDrawInfo& ADrawInfo) {
  TypeStructPaint& Paint = FGrille.FStructPaint;
  const TypeDelimiteurCadranMatrix& Cadran = Paint.FCadranMatrice;
  using enum TypeCadranMatrix;
  // An absent zone has a limit below that of the other one, so the larger limit ends the loop in
  // either case.
  const Integer DerniereCol =
      std::max(Cadran.GetLimite(cmLeftFixed, TypeLimite::lFin), Cadran.GetLimite(cmHorzNormal, TypeLimite::lFin));
  const Integer DerniereLigne =
      std::max(Cadran.GetLimite(cmTopFixed, TypeLimite::lFin), Cadran.GetLimite(cmVertNormal, TypeLimite::lFin));
  // The layout dimensioned the matrix for its zones.
  NORVIK_VERIFIER(DerniereLigne < std::ssize(Paint.FMatricesInfosCells));
  // An owner that feeds the grid without a display table follows the data rows painted with its own cursor.
  bool Donnees = false;
  // Restores the owner's cursor on every way out, but only if a data row was met and the cursor
  // was therefore saved.
  const TALaSortie Restaurer([this, &Donnees] {
    if (Donnees) FLignes.SurRestaurerPointeurs();
  });
  for (Integer I = 0; I <= DerniereLigne; ++I) {
    auto& Cellules = Paint.FMatricesInfosCells[std::size_t(I)].Cellules;
    // The first data row saves and places the cursor, and each later one moves it on. The cursor
    // has to be moved before the cells of its row are drawn, and the rows must stay in order.
    if (Paint.FListYToRow[I] >= FGrille.FixedRows() && !Cellules.empty()) {
      const TListCoord Premiere = Cellules.front().FPositionCell;
      if (!Donnees) {
        FLignes.SurSauverPointeurs();
        FLignes.SurAccederAuPremier(Premiere);
        Donnees = true;
      } else {
        FLignes.SurAvancer(Premiere);
      }
    }
    for (Integer J = 0; J <= DerniereCol; ++J)
      DessinerMeta(ADrawInfo, Cellules[std::size_t(J)]);
  }
  // The fixed right columns, then the fixed bottom rows, over what the central zone let overflow.
  const Integer DebutDroite = Cadran.GetLimite(cmRightFixed, TypeLimite::lDebut);
  if (DebutDroite >= 0)
    for (Integer I = 0; I <= DerniereLigne; ++I)
      for (Integer J = DebutDroite; J <= Cadran.GetLimite(cmRightFixed, TypeLimite::lFin); ++J)
        DessinerMeta(ADrawInfo, Paint.FMatricesInfosCells[std::size_t(I)].Cellules[std::size_t(J)]);
  const Integer DebutBas = Cadran.GetLimite(cmBottomFixed, TypeLimite::lDebut);
  // Every cell of these rows is tried, right footers included; those that were not filled are
  // skipped by DessinerMeta.
  if (DebutBas >= 0)
    for (Integer I = DebutBas; I <= Cadran.GetLimite(cmBottomFixed, TypeLimite::lFin); ++I)
      for (TMetaInfosCell& Meta : Paint.FMatricesInfosCells[std::size_t(I)].Cellules)
        DessinerMeta(ADrawInfo, Meta);
  // The controls painted hot lose that state: the hover draws it again over the frame.
  using enum TypeDrawCtrlKind;
  FGrille.DrawControls().RefroidirDrawControls(TypeCadran::cCentral, dckInnerCells, FGrille.TailleCaractere());
  FGrille.DrawControls().RefroidirDrawControls(TypeCadran::cRight, dckFixedRightCells, FGrille.TailleCaractere());
  FGrille.DrawControls().RefroidirDrawControls(TypeCadran::cBottom, dckFixedBottomCells, FGrille.TailleCaractere());
}

// The helper lives for this call alone, so the references it holds stay within the current paint.
void TPeintureGrille::ConstruirePassesFixes(const TListKivDrawInfo& ADrawInfo) {
  TPassesFixes Passes(FGrille, FDisposition, FGrille.FStructPaint, ADrawInfo, FAlternanceCourante, FCouleurSelection,
                      FGrille.AvecColonneCoche());
  Passes.ConstruireColonnesDroite();
  Passes.ConstruireLignesBas();
}

// Draws the lines, then the background, then the content. A cell widened over its lines depends on
// this order to cover them.
void TPeintureGrille::DessinerMeta(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta) {
  if (!AMeta.FInitialized) return;
  TCanvas& Canvas = FGrille.FCanvasImage;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  auto Trait = [&Canvas](Integer ALargeur, TColor ACouleur, const std::array<TPoint, 2>& APoints, bool AVertical) {
    if (ALargeur <= 0) return;
    Canvas.Brush().SetColor(ACouleur);
    // Spreads the width around the middle point: with a width of 3 and a point at 101, the strip
    // runs from 100 up to but not including 103.
    const Integer Debut = (ALargeur - 1) / 2;
    if (AVertical)
      Canvas.FillRect(Rect(APoints[0].X - Debut, APoints[0].Y, APoints[0].X - Debut + ALargeur, APoints[1].Y));
    else
      Canvas.FillRect(Rect(APoints[0].X, APoints[0].Y - Debut, APoints[1].X, APoints[0].Y - Debut + ALargeur));
  };
  Trait(AMeta.FWidthVert, AMeta.FColorVert, AMeta.FTabRightVertPoints, true);
  Trait(AMeta.FWidthHorz, AMeta.FColorHorz, AMeta.FTabHorzPoints, false);
  Canvas.Brush().SetColor(AMeta.FBrushColor);
  Canvas.FillRect(AMeta.FCellRect);
  Canvas.Font().SetColor(AMeta.FFontColor);
  FGrille.DessinCellule().DessinerCelluleListe(ADrawInfo, AMeta);
}

TRect TPeintureGrille::GetRectLigneCreation() {
  if (FGrille.FixedRows() == 0) return TRect();
  TMetaInfosCell* Meta = nullptr;
  TRect Resultat;
  // Only the top and bottom of this cell matter, since both horizontal limits are replaced below.
  // If the first matrix cell is not filled, the geometry computes the rectangle of the first
  // scrolled column instead.
  if (FGrille.Geometrie().GetMetaInfosCellAt({0, FGrille.FixedRows() - 1}, Meta) == TypeReponseMeta::rmInitialisee)
    Resultat = Meta->FCellRect;
  else
    Resultat = FGrille.Geometrie().GetRectCelluleInfos(FGrille.HautGauche().X, FGrille.FixedRows() - 1,
                                                       FGrille.FStructPaint.FDrawInfo, true);
  // The caption starts from the first column, after the check boxes.
  Resultat.Left = FGrille.AvecColonneCoche() ? FGrille.GetLargeurColonneCoche() : 0;
  Resultat.Right = FGrille.FStructPaint.FDrawInfo.ListBoundaryX;
  return Resultat;
}

void TPeintureGrille::DessinerLigneCreation() {
  const TDessinCelluleGrille& Libelles = FGrille.DessinCellule();
  // Without any label not even the background or the plus sign is drawn.
  if (Libelles.LibelleCreationCourt().isEmpty() && Libelles.LibelleCreationLong().isEmpty()) return;
  TRect Zone = FGrille.FStructPaint.FRectClickCreation;
  if (Zone.Height() <= 0) return;
  TCanvas& Canvas = FGrille.FCanvasImage;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FGrille.Couleurs().FondCreation);
  Canvas.FillRect(Zone);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  InitialiserPolice(&Canvas.Font(), {}, FGrille.GetTaillePoliceZoom(), GetCouleurTexte(FGrille.isEnabled()));
  // The height of a digit sets a centred band for both sign and text: in a row of 30 with a height
  // of 16, it starts 7 pixels down.
  const Integer Ligne = Canvas.TextHeight(u"0"_s);
  Zone.Top += (Zone.Height() - Ligne) / 2;
  Zone.Bottom = Zone.Top + Ligne;
  Zone.Left += FGrille.AuZoom(4);
  if (auto Graphics = CreerGraphicsGdiPlus(Canvas))
    DessinerPlusCercle(*Graphics, FGrille.Couleurs().SigneCreation, Bounds(Zone.Left, Zone.Top, Ligne, Ligne));
  // The room of the sign is set aside even if no graphics object could be made and the sign is
  // missing. A height of 16 reserves 22 pixels.
  Zone.Left += Integer(Ligne * 1.4);
  // The long label is used only if it fits in what is left after the sign; otherwise the short one
  // is taken, even when it is empty.
  const bool Long = !Libelles.LibelleCreationLong().isEmpty() &&
                    Canvas.TextWidth(Libelles.LibelleCreationLong()) <= Zone.Width();
  DessinerTexteRect(Canvas, Zone, Long ? Libelles.LibelleCreationLong() : Libelles.LibelleCreationCourt(), ktGauche, {},
                    {TOptionTexte::otLigneUnique}, clNone);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}

// The brush style is put back at the end, but its colour is not: a caller that goes on filling
// must set its own.
void TPeintureGrille::DessinerCadreCellule(TCanvas& ACanvas, const TRect& ARect) {
  const TBrushStyle Style = ACanvas.Brush().GetStyle();
  const TColor Accent = FGrille.Couleurs().Accent;
  auto Cadre = [&ACanvas](const TRect& AZone, TColor ACouleur) {
    ACanvas.Brush().SetColor(ACouleur);
    ACanvas.FrameRect(AZone);
  };
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  // The strips that lead from the edges to the cell.
  const TRect Gauche = Rect(0, ARect.Top, ARect.Left, ARect.Bottom);
  // Together with the strip on the left, this links the cell to both edges. A cell that touches an
  // edge gives an empty strip, which is skipped.
  const TRect Haut = Rect(ARect.Left, 0, ARect.Right, ARect.Top);
  for (const TRect& Bande : {Gauche, Haut}) {
    if (Bande.IsEmpty()) continue;
    Cadre(Bande, clWhite);
    Cadre(Rect(Bande.Left + 1, Bande.Top + 1, Bande.Right - 1, Bande.Bottom - 1), Accent);
  }
  // Around the cell, from the inside out: white, accent, accent, white.
  const std::array<TColor, 4> Couleurs{clWhite, Accent, Accent, clWhite};
  // Each turn is one pixel further out: a cell from 10 to 20 ends up framed from 7 to 23.
  for (Integer I = 0; I < 4; ++I)
    Cadre(Rect(ARect.Left - I, ARect.Top - I, ARect.Right + I, ARect.Bottom + I), Couleurs[std::size_t(I)]);
  ACanvas.Brush().SetStyle(Style);
}

// Replaces the whole set and restarts the movement from its first phase. An empty list stops the
// animation, and presenting the picture again removes the last dashes.
void TPeintureGrille::DefinirRectanglesAnimes(const QList<TRect>& ARects) {
  // Stopped first in every case, so an empty list leaves no timer running.
  FGrille.KillTimer(TNorvikListe::TimerRectanglesAnimes);
  FRectanglesAnimes = ARects;
  FPhaseAnimation = 0;
  if (ARects.isEmpty()) {
    FGrille.Survol().PresenterBitmap();
    return;
  }
  // A dash is half a character high, never less than one pixel, since its double is used as a
  // divisor.
  FLongueurTiret = std::max(FGrille.TailleCaractere().cy / 2, Integer(1));
  FGrille.SetTimer(TNorvikListe::TimerRectanglesAnimes, 40);
  FGrille.Survol().PresenterBitmap();
}

void TPeintureGrille::DessinerRectanglesAnimes(TCanvas& ACanvas) {
  if (FRectanglesAnimes.isEmpty()) return;
  // The minimum is applied again here, so the modulo below cannot divide by zero.
  const Integer L = std::max(FLongueurTiret, Integer(1));
  ACanvas.Brush().SetStyle(TBrushStyle::bsSolid);
  for (const TRect& Zone : FRectanglesAnimes) {
    // Each edge two pixels wide: the pixel lines on both sides of it.
    const TRect Exterieur = Rect(Zone.Left - 1, Zone.Top - 1, Zone.Right + 1, Zone.Bottom + 1);
    ACanvas.Brush().SetColor(clWhite);
    ACanvas.FrameRect(Exterieur);
    ACanvas.FrameRect(Zone);
    ACanvas.Brush().SetColor(GetCouleurVert(false));
    // Clockwise from the top-left corner; a dash cut by a corner stops there.
    Integer Distance = 0;
    // Walks one edge and joins the green pixels into runs, each filled at once. The segment
    // function turns a run into a rectangle for that edge.
    auto Cote = [&](Integer ALongueur, auto ASegment) {
      Integer Debut = -1;
      // Goes one step past the end: that step is never green, so it closes a dash still open at
      // the corner.
      for (Integer I = 0; I <= ALongueur; ++I) {
        // With L at 4 and phase 0, pixels 0 to 3 are green and 4 to 7 white; at phase 1 the green
        // moves to 1 to 4. Adding 2 * L keeps the value from going negative before the modulo.
        const bool Trait = I < ALongueur && (Distance + I + 2 * L - FPhaseAnimation % (2 * L)) % (2 * L) < L;
        if (Trait && Debut < 0) Debut = I;
        if (!Trait && Debut >= 0) {
          ACanvas.FillRect(ASegment(Debut, I));
          Debut = -1;
        }
      }
      // Carried over to the next edge, so the pattern continues round the corner instead of
      // restarting.
      Distance += ALongueur;
    };
    const Integer W = Zone.Width();
    const Integer H = Zone.Height();
    Cote(W, [&](Integer A, Integer B) { return Rect(Zone.Left + A, Zone.Top - 1, Zone.Left + B, Zone.Top + 1); });
    Cote(H, [&](Integer A, Integer B) { return Rect(Zone.Right - 1, Zone.Top + A, Zone.Right + 1, Zone.Top + B); });
    // The bottom and left edges are walked backwards, so A and B are counted from the far end and
    // trade places in the rectangle.
    Cote(W,
         [&](Integer A, Integer B) { return Rect(Zone.Right - B, Zone.Bottom - 1, Zone.Right - A, Zone.Bottom + 1); });
    Cote(H, [&](Integer A, Integer B) { return Rect(Zone.Left - 1, Zone.Bottom - B, Zone.Left + 1, Zone.Bottom - A); });
  }
}

void TPeintureGrille::AvancerAnimation() {
  // A tick that falls during a paint, a modification or an export is dropped; the next one carries
  // on from the same phase.
  if (FPeintureEnCours || FGrille.ModificationEnCours() || FGrille.Dessin().EstEnExport()) return;
  // Wraps after one dash and one gap: with a dash of 4, the phases run from 0 to 7.
  FPhaseAnimation = (FPhaseAnimation + 1) % (2 * std::max(FLongueurTiret, Integer(1)));
  // Qt's update asks for a paint that shows the stored picture again. Invalidate would mark it
  // stale and redraw every cell at each tick.
  FGrille.update();
}

void TPeintureGrille::RetirerBoutonsSourceHtml() {
  for (Integer Numero = 0; Numero < 3; ++Numero) {
    // Held as a separate copy, because removing a control changes the list it came from.
    const std::vector<TDrawControl*> Controles = FGrille.DrawControls().Liste(Numero);
    for (TDrawControl* const Controle : Controles)
      if (!Controle->GetVisible() && Controle->InheritsFrom(&THtmlDebugButton::Classe))
        FGrille.DrawControls().RetirerDrawControl(Controle);
  }
}

// Gives each HTML document shown a button that opens its source. Without the debugging service
// there is nothing to open, so no button is made.
void TPeintureGrille::PlacerBoutonsSourceHtml() {
  const IRef<IInstanciateursServicesComposants> Services = TSingletonInstanciateursServicesComposants::Get();
  if (!Services || !Services->GetInstanciateurMemoDebugger()) return;
  for (THtmlDocument* const Document : FGrille.Dessin().DocumentsAffiches()) {
    // The button may outlive the document, so its click handler holds a weak reference that can be
    // tested, not the bare pointer.
    const TRefFaible<THtmlDocument> Reference = Document->RefFaible();
    THtmlDebugButton* const Bouton = FGrille.DrawControls().AjouterBoutonSourceHtml(
        NorvikListe_RS_VoirSourceHtml.Chaine(),
        [this, Reference](TDrawControl*, Integer, Integer) { OuvrirSourceHtml(Reference); });
    // Its bottom right corner on the top left corner of the document, yet inside the grid where the mouse
    // reaches it.
    const TPoint Coin = Document->FRects.front().TopLeft();
    const Integer Largeur = Bouton->GetLargeur();
    const Integer Hauteur = Bouton->GetHauteur();
    Bouton->SetVisible(true);
    // For a corner at 5, 40 and a button of 16 by 16, the place is 0, 24: the abscissa would be
    // -11 and is held at the edge.
    Bouton->SetDimensions(std::max(Coin.X - Largeur, Integer(0)), std::max(Coin.Y - Hauteur, Integer(0)), Largeur,
                          Hauteur);
  }
}

void TPeintureGrille::OuvrirSourceHtml(const TRefFaible<THtmlDocument>& ADocument) {
  const IRef<IInstanciateursServicesComposants> Services = TSingletonInstanciateursServicesComposants::Get();
  const IRef<IInstanciateurMemoDebugger> Fabrique = Services ? Services->GetInstanciateurMemoDebugger() : nullptr;
  // Nothing opens if the service is missing or the document has gone since the button was placed.
  const IRef<IHTMLMemoDebug> Memo = Fabrique && ADocument ? Fabrique->Creer(nullptr) : nullptr;
  if (!Memo) return;
  // The window opens where it was last closed, for the whole run.
  static TRect Place;
  // The text may come back long after the window opened, so the document is looked up again then;
  // if it has gone, the text is dropped and the grid is merely redrawn.
  Memo->AfficherSource(ADocument.Get()->HTMLString(), Place, [this, ADocument](const String& ATexte) {
    if (THtmlDocument* const Document = ADocument.Get()) Document->AffecterHTML(ATexte);
    FGrille.Invalidate();
  });
}
