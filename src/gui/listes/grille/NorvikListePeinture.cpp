/*
 * Paints the grid into an image kept between paints and copies that image to the control. Paint
 * calls DessinerListe when the image is stale or has the wrong size. DessinerListe computes the
 * layout, lets ConstruireMatriceCellules describe the visible cells in FStructPaint, then draws
 * them with DessinerMatrice and adds the creation row and the title underline. Building must
 * finish before drawing, because borders depend on neighbouring cells and the fixed zones reuse
 * article numbers found by earlier passes. A failure while drawing is shown later through a posted
 * message.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "gui/dessin/ZvDrawText.h"
#include "gui/dessin/ZvGdiPlus.h"
#include "gui/fondation/AdaptationDPI.h"
#include "gui/fondation/CouleursTheme.h"
#include "gui/fondation/PolicesGui.h"
#include "plateforme/ALaSortie.h"
#include "vcl/formes/I_MessageSimple.h"

#include <QPainter>

#include <algorithm>

namespace {

// Posted to itself so that the failure of a paint is shown once the paint is over.
constexpr Cardinal MessageErreurPeinture = 0x2402;
// The largest side of the frame.
constexpr Integer CoteMaxImage = 65535;

}  // namespace

void TNorvikListe::AppliquerJeuCouleurs(const TJeuxCouleurs& AJeu) {
  FCouleurs = TCouleursGrille::Creer(AJeu);
  SetColor(FCouleurs.Fond);
  Invalidate();
}

TColor TNorvikListe::GetCouleurSelection() const { return hasFocus() ? GetCouleurAccentuation() : Gris(7); }

void TNorvikListe::SetLibellesCreation(const String& ACourt, const String& ALong) {
  FLibelleCreationCourt = ACourt;
  FLibelleCreationLong = ALong;
  Invalidate();
}

void TNorvikListe::AppliquerPoliceNormale() {
  TFont& Police = GetCanvasDessin().Font();
  Police.SetName(QString::fromUtf16(NomPoliceGui));
  Police.SetSize(GetTaillePoliceZoom());
  Police.SetStyle({});
}

void TNorvikListe::AppliquerPoliceGras() {
  // Normal first, since it clears the style that is set next.
  AppliquerPoliceNormale();
  GetCanvasDessin().Font().SetStyle({TFontStyle::fsBold});
}

void TNorvikListe::Paint() {
  try {
    // Compared with the capped size because DessinerListe caps the image the same way; otherwise a
    // control above the cap would be redrawn at each paint.
    if (!FImageAJour || FImage.width() != std::min(Width(), CoteMaxImage) ||
        FImage.height() != std::min(Height(), CoteMaxImage))
      DessinerListe();
    // A paint without failure re-arms the message for the next failure.
    FErreurPeintureSignalee = false;
  } catch (const Exception& AErreur) {
    // The frame keeps the red cell; the next paint tries again.
    FImageAJour = false;
    SignalerErreurPeinture(AErreur);
  }
  if (QPainter* const Peintre = Canvas().Peintre()) Peintre->drawImage(0, 0, FImage);
}

void TNorvikListe::SignalerErreurPeinture(const Exception& AErreur) {
  // One message per run of failures: without this, the repaint after the message is closed could
  // fail again and post another, without end.
  if (FErreurPeintureSignalee) return;
  FErreurPeintureSignalee = true;
  // The text waits in a field because the posted message carries only zeros.
  FMessageErreurPeinture = AErreur.Message();
  PostMessage(MessageErreurPeinture, 0, 0);
}

void TNorvikListe::MessageRecu(Cardinal AMessage, Int64 AWParam, Int64 ALParam) {
  if (AMessage != MessageErreurPeinture) {
    TCustomControl::MessageRecu(AMessage, AWParam, ALParam);
    return;
  }
  AfficherErreur(Format(NorvikListe_RS_ErreurPeinture, {FMessageErreurPeinture}), String());
}

void TNorvikListe::DessinerListe() {
  // Nothing is drawn in the middle of a change; Paint copies the previous image and, as
  // FImageAJour is left alone, a stale image is tried again at the next paint.
  if (FModificationEnCours) return;
  // An export canvas left over would take the cell text away from the image.
  FCanvasExport.reset();
  // Runs on every way out, exceptions included, so the canvas is finished before Paint copies the
  // image.
  const TALaSortie Fin([this] {
    FCanvasImage.Brush().SetColor(FCouleurs.Fond);
    FCanvasImage.Terminer();
  });
  const Integer Largeur = std::clamp(Width(), Integer(0), CoteMaxImage);
  const Integer Hauteur = std::clamp(Height(), Integer(0), CoteMaxImage);
  CalculerDisposition(Largeur, Hauteur);
  const TListKivDrawInfo& Info = FStructPaint.FDrawInfo;
  // Clears the last frame's cells; DessinerMeta skips those the passes below do not fill again.
  for (TLigneMetaInfosCells& Ligne : FStructPaint.FMatricesInfosCells)
    for (TMetaInfosCell& Meta : Ligne.Cellules)
      Meta.Invalider();
  FCouleurSelection = GetCouleurSelection();
  FStructPaint.FRectClickCreation = TRect();
  MesurerCaractere();

  if (FImage.width() != Largeur || FImage.height() != Hauteur) {
    // The canvas is detached first because it draws on FImage, which the next line replaces.
    FCanvasImage.SetPeripherique(nullptr);
    FImage = QImage(Largeur, Hauteur, QImage::Format_RGB32);
    FCanvasImage.SetPeripherique(&FImage);
  } else if (!FCanvasImage.HandleAllocated()) {
    FCanvasImage.SetPeripherique(&FImage);
  }
  FCanvasImage.Brush().SetStyle(TBrushStyle::bsSolid);
  FCanvasImage.Brush().SetColor(FCouleurs.Fond);
  FCanvasImage.FillRect(Rect(0, 0, Largeur, Hauteur));
  // Set before the cells are built, so a change that clears it meanwhile is not lost; after a
  // failure Paint clears it.
  FImageAJour = true;

  ConstruireMatriceCellules(Info);
  DessinerMatrice(Info);
  // The cells left their own colours in the brush. The fills below cover the area right of the
  // columns and under the rows, with whatever cells drew there.
  FCanvasImage.Brush().SetColor(FCouleurs.Fond);
  if (Info.CoinFixeDroitX < Info.ListWidth)
    FCanvasImage.FillRect(Rect(Info.CoinFixeDroitX, 0, Info.ListWidth, Info.CoinFixeDroitY));
  if (Info.CoinFixeDroitY < Info.ListHeight)
    FCanvasImage.FillRect(Rect(0, Info.CoinFixeDroitY + Info.EffectiveVertLineWidth, Info.ListWidth, Info.ListHeight));
  if (FKivOptions.Contient(TKivOption::AvecCreation)) {
    FStructPaint.FRectClickCreation = GetRectLigneCreation();
    DessinerLigneCreation();
  }
  // The creation row counts as a fixed row: 3 fixed rows with it leave 2 title rows.
  const Integer NombreTitres = FFixedRows - (FKivOptions.Contient(TKivOption::AvecCreation) ? 1 : 0);
  if (NombreTitres > 0) {
    // The title underline, one screen pixel high, under every column that asks for it.
    const Integer Y = GetHauteurTitres(Info);
    const Integer Epaisseur = std::max(Integer(1), AdapterDPIEcran(1));
    FCanvasImage.Brush().SetColor(Gris(5));
    const Integer Ligne = Info.EffectiveHorzLineWidth;
    for (TAbstractInfoColonneBase* Colonne : FColonnesVisibles) {
      const TRect& Zone = Colonne->DisplayRect();
      // The underline reaches one grid line past the column on each side, so neighbouring ones
      // join: a column from 100 to 200 with lines of 1 is underlined from 99 to 201.
      if (Colonne->DrawTitleLine && !Zone.IsEmpty())
        FCanvasImage.FillRect(Rect(Zone.Left - Ligne, Y, Zone.Right + Ligne, Y + Epaisseur));
    }
    if (FColonnesVisibles.isEmpty()) FCanvasImage.FillRect(Rect(0, Y, Info.ListBoundaryX, Y + Epaisseur));
  }
}

// Gives the bottom of the title rows without the line under them. With a title row and a creation
// row of 30 each and lines of 1, FixedBoundaryY is 62: 62 - 1 = 61, then less 30 + 1, leaves 30.
Integer TNorvikListe::GetHauteurTitres(const TListKivDrawInfo& ADrawInfo) {
  Integer Resultat = ADrawInfo.FixedBoundaryY - ADrawInfo.EffectiveVertLineWidth;
  if (FKivOptions.Contient(TKivOption::AvecCreation) && FFixedRows > 0)
    Resultat -= GetHauteurLigne(FFixedRows - 1) + ADrawInfo.EffectiveVertLineWidth;
  return Resultat;
}

void TNorvikListe::ConstruireMatriceCellules(const TListKivDrawInfo& ADrawInfo) {
  using enum TypeCadranMatrix;
  // The point is where the zone starts in pixels. These four passes store the article number of
  // each row, which ConstruirePassesFixes reads for the right columns, so it has to come after
  // them.
  ConstruirePasse(ADrawInfo, cmLeftFixed, cmTopFixed, {0, 0}, true);
  ConstruirePasse(ADrawInfo, cmHorzNormal, cmTopFixed, {ADrawInfo.FixedBoundaryX, 0}, true);
  ConstruirePasse(ADrawInfo, cmLeftFixed, cmVertNormal, {0, ADrawInfo.FixedBoundaryY}, true);
  ConstruirePasse(ADrawInfo, cmHorzNormal, cmVertNormal, {ADrawInfo.FixedBoundaryX, ADrawInfo.FixedBoundaryY}, false);
  ConstruirePassesFixes(ADrawInfo);

  // Titles take the title colours; the creation row its own.
  const bool Creation = FKivOptions.Contient(TKivOption::AvecCreation);
  const Integer NombreTitres = FFixedRows - (Creation ? 1 : 0);
  for (Integer I = 0; I < FStructPaint.FNbRowsVisible && I < FFixedRows; ++I)
    for (Integer J = 0; J < FStructPaint.FNBColsVisible; ++J) {
      TMetaInfosCell& Meta = FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules[std::size_t(J)];
      if (!Meta.FInitialized) continue;
      if (I < NombreTitres) {
        Meta.FBrushColor = FCouleurs.FondTitre;
        Meta.FFontColor = FCouleurs.TexteTitre;
      } else {
        Meta.FBrushColor = Meta.FCellRect.Left < FStructPaint.FRectClickCreation.Left ? FCouleurs.Fond
                                                                                      : FCouleurs.FondCreation;
      }
    }
}

// Describes the cells of one zone, the crossing of a column range and a row range. A first loop
// gives each cell its place, content, colours and lines; a second one settles the borders, which
// needs the right and lower neighbours to be filled already.
void TNorvikListe::ConstruirePasse(const TListKivDrawInfo& ADrawInfo, TypeCadranMatrix AColonnes,
                                   TypeCadranMatrix ALignes, TPoint ADebut, bool AFixe) {
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  const Integer PremiereCol = Cadran.GetLimite(AColonnes, TypeLimite::lDebut);
  const Integer DerniereCol = Cadran.GetLimite(AColonnes, TypeLimite::lFin);
  const Integer PremiereLigne = Cadran.GetLimite(ALignes, TypeLimite::lDebut);
  const Integer DerniereLigne = Cadran.GetLimite(ALignes, TypeLimite::lFin);
  // A negative start marks an empty zone.
  if (PremiereCol < 0 || PremiereLigne < 0) return;
  const Integer EH = ADrawInfo.EffectiveHorzLineWidth;
  const Integer EV = ADrawInfo.EffectiveVertLineWidth;
  const bool Verticales = FOptions.Contient(AFixe ? TListOption::goFixedVertLine : TListOption::goVertLine);
  const bool Horizontales = FOptions.Contient(AFixe ? TListOption::goFixedHorzLine : TListOption::goHorzLine);
  const TColor CouleurLigne = AFixe ? FCouleurs.LigneFixe : FCouleurs.LigneCentrale;
  const TListKivDrawState Base = AFixe ? TListKivDrawState{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable}
                                       : TListKivDrawState{};
  // Turns a matrix column into a grid column: with 1 fixed column and column 5 first in view,
  // matrix column 1 shows 1 + 5 - 1 = 5. Fixed columns do not scroll and need no shift.
  const Integer Decalage = AColonnes == TypeCadranMatrix::cmHorzNormal ? FHautGauche.X - FFixedCols : 0;
  // Flipped at the top of the loop, so the first row of a pass gets gdAlternate1. Passes over the
  // same rows therefore agree, and the alternation follows the position on screen, not the row
  // number.
  TKivDrawState Alternance = TKivDrawState::gdAlternate2;
  Integer Y = ADebut.Y;
  for (Integer I = PremiereLigne; I <= DerniereLigne; ++I) {
    TLigneMetaInfosCells& Ligne = FStructPaint.FMatricesInfosCells[std::size_t(I)];
    const Integer Row = FStructPaint.FListYToRow[I];
    const Integer Hauteur = GetHauteurLigne(Row);
    Alternance = Alternance == TKivDrawState::gdAlternate1 ? TKivDrawState::gdAlternate2 : TKivDrawState::gdAlternate1;
    FAlternanceCourante = Alternance;
    Ligne.ViderInfosCumul();
    // 0 stays for fixed rows and for rows without an article, and RemplirCellule then asks the
    // column for nothing.
    Ligne.NumeroArticle = 0;
    if (Row >= FFixedRows && GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
      FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
    Integer X = ADebut.X;
    for (Integer J = PremiereCol; J <= DerniereCol; ++J) {
      TMetaInfosCell& Meta = Ligne.Cellules[std::size_t(J)];
      const Integer Col = J + Decalage;
      const Integer Largeur = GetLargeurColonneBrute(Col);
      Meta.FInitialized = true;
      Meta.AssignPosCellRect(Col, Row, Rect(X, Y, X + Largeur, Y + Hauteur));
      Meta.FAlternance = Alternance;
      Meta.FState = Base;
      Meta.FLeftCol = Col;
      Meta.FRightCol = Col;
      Meta.FPropagateToJ = J;
      Meta.FInfoCol = GetInfoColonneGrille(Col);
      if (Meta.FInfoCol != nullptr && !Meta.FInfoCol->Editable()) Meta.FState.Include(TKivDrawState::gdNotEditable);
      // Borders are set before RemplirCellule, which keeps them through its own reset.
      if (Col < FStructPaint.FTabConsignes.size()) Meta.FInfosCell.Borders = FStructPaint.FTabConsignes[Col];
      if (Row >= FFixedRows) RemplirCellule(Meta, Ligne);
      // Comes after RemplirCellule, which can change the state these colours are taken from.
      Meta.FBrushColor = GetCouleurFond(Meta.FState);
      Meta.FFontColor = AdapterCouleurListe(Meta.FState, clNone);
      Meta.FWidthVert = Verticales ? EH : 0;
      Meta.FColorVert = CouleurLigne;
      // The line sits in the gap after the cell and runs on past its lower edge, to cover the
      // crossing with the horizontal line.
      Meta.FTabRightVertPoints = {TPoint{X + Largeur + EH / 2, Y}, TPoint{X + Largeur + EH / 2, Y + Hauteur + EH}};
      Meta.FWidthHorz = Horizontales ? EV : 0;
      Meta.FColorHorz = CouleurLigne;
      Meta.FTabHorzPoints = {TPoint{X, Y + Hauteur + EV / 2}, TPoint{X + Largeur + EV, Y + Hauteur + EV / 2}};
      X += Largeur + EH;
    }
    // A row of height 0 takes no grid line either.
    if (Hauteur > 0) Y += Hauteur + EV;
  }
  // Cells without a border towards a neighbour cover the line between them.
  for (Integer I = PremiereLigne; I <= DerniereLigne; ++I)
    for (Integer J = PremiereCol; J <= DerniereCol; ++J) {
      auto& Cellules = FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules;
      TMetaInfosCell& Meta = Cellules[std::size_t(J)];
      const TypeCellBorders& Bordures = Meta.FInfosCell.Borders;
      // The line disappears when either side lacks its border. A cell 100 wide with a line of 1
      // becomes 101 wide, and DessinerMeta fills it after drawing the line. The neighbour is
      // looked up inside this pass only.
      const bool Droite =
          !Bordures.Contient(TypeCellBorder::cbRight) ||
          (J < DerniereCol && !Cellules[std::size_t(J + 1)].FInfosCell.Borders.Contient(TypeCellBorder::cbLeft));
      const bool Bas =
          !Bordures.Contient(TypeCellBorder::cbBottom) ||
          (I < DerniereLigne &&
           !FStructPaint.FMatricesInfosCells[std::size_t(I + 1)].Cellules[std::size_t(J)].FInfosCell.Borders.Contient(
               TypeCellBorder::cbTop));
      if (Droite) Meta.FCellRect.Right += EH;
      if (Bas) Meta.FCellRect.Bottom += EV;
      // Selection colours win over those of the state, but not in fixed zones.
      if (!AFixe && Meta.FState.Contient(TKivDrawState::gdSelected)) {
        Meta.FBrushColor = FCouleurSelection;
        Meta.FFontColor = GetCouleurTexteSelection();
      }
      // The rectangle may just have grown, so the description is given the new one.
      Meta.FInfosCell.DefaultsProps(Meta.FCellRect, TPoint{Meta.FPositionCell.X, Meta.FPositionCell.Y});
    }
}

// Asks the column for the cell's content and settles whether it can be edited. An ordinary row
// goes straight to the column. A cumul row goes to CompleterCelluleColonne first, and falls back
// to the ordinary way when that declines.
void TNorvikListe::RemplirCellule(TMetaInfosCell& AMeta, TLigneMetaInfosCells& ALigne) {
  AMeta.FNumeroArticle = ALigne.NumeroArticle;
  if (AMeta.FInfoCol == nullptr || AMeta.FNumeroArticle == 0) return;
  // Saved before DefaultsProps and Invalider touch the description, and put back before the column
  // is asked.
  const TypeCellBorders Bordures = AMeta.FInfosCell.Borders;
  auto Remplir = [&] {
    AMeta.FInfosCell.DefaultsProps(AMeta.FCellRect, TPoint{AMeta.FPositionCell.X, AMeta.FPositionCell.Y});
    AMeta.FInfosCell.Borders = Bordures;
    AMeta.FResultatGetInfosCell = AMeta.FInfoCol->GetInfosCell(AMeta.FNumeroArticle, AMeta.FState, AMeta.FInfosCell);
    if (AMeta.FResultatGetInfosCell) AjouterEtatsCellule(AMeta.FInfosCell, AMeta.FState);
  };
  if (!ALigne.InfosCumul.Initialized) {
    Remplir();
    return;
  }
  AMeta.FInfosCumul = ALigne.InfosCumul;
  if (!CompleterCelluleColonne(AMeta.FInfoCol, AMeta.FNumeroArticle, AMeta.FInfosCumul, AMeta.FInfosCell)) {
    // Drops the cumul data and anything half filled, so the cell counts as an ordinary one.
    AMeta.FInfosCumul = TypeInfoCumul();
    AMeta.FInfosCell.Invalider();
    Remplir();
    return;
  }
  AMeta.FInfosCumul.NumeroArticle = AMeta.FNumeroArticle;
  const TypeInfoCumul& Cumul = AMeta.FInfosCumul;
  AMeta.FState.Exclude(TKivDrawState::gdFixed);
  // At levels other than the last, the cumul options alone decide on editing, and FAlternance no
  // longer varies from row to row.
  if (Cumul.FLevel != Cumul.FLevelMax) {
    AMeta.FAlternance = TKivDrawState::gdAlternate1;
    if (Cumul.OptionsCumul.Contient(TypeOptionCumul::ocEditable))
      AMeta.FState.Exclude(TKivDrawState::gdNotEditable);
    else
      AMeta.FState.Include(TKivDrawState::gdNotEditable);
    return;
  }
  if (!AMeta.FInfosCell.Initialized()) Remplir();
  // At the last level the cell's own flag overrides the column's Editable, in both directions.
  if (AMeta.FInfosCell.NonEditable)
    AMeta.FState.Include(TKivDrawState::gdNotEditable);
  else
    AMeta.FState.Exclude(TKivDrawState::gdNotEditable);
}

void TNorvikListe::DessinerMatrice(const TListKivDrawInfo& ADrawInfo) {
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  using enum TypeCadranMatrix;
  const Integer DerniereCol =
      std::max(Cadran.GetLimite(cmLeftFixed, TypeLimite::lFin), Cadran.GetLimite(cmHorzNormal, TypeLimite::lFin));
  const Integer DerniereLigne =
      std::max(Cadran.GetLimite(cmTopFixed, TypeLimite::lFin), Cadran.GetLimite(cmVertNormal, TypeLimite::lFin));
  for (Integer I = 0; I <= DerniereLigne; ++I)
    for (Integer J = 0; J <= DerniereCol; ++J)
      DessinerMeta(ADrawInfo, FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules[std::size_t(J)]);
  // The fixed right columns, then the fixed bottom rows, over what the central zone let overflow.
  const Integer DebutDroite = Cadran.GetLimite(cmRightFixed, TypeLimite::lDebut);
  if (DebutDroite >= 0)
    for (Integer I = 0; I <= DerniereLigne; ++I)
      for (Integer J = DebutDroite; J <= Cadran.GetLimite(cmRightFixed, TypeLimite::lFin); ++J)
        DessinerMeta(ADrawInfo, FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules[std::size_t(J)]);
  const Integer DebutBas = Cadran.GetLimite(cmBottomFixed, TypeLimite::lDebut);
  if (DebutBas >= 0)
    for (Integer I = DebutBas; I <= Cadran.GetLimite(cmBottomFixed, TypeLimite::lFin); ++I)
      for (TMetaInfosCell& Meta : FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules)
        DessinerMeta(ADrawInfo, Meta);
}

// Describes the owner's fixed zones: columns at the right and rows at the bottom. Preparer sets
// place, state and lines, the column is asked for content, then Finir derives the colours from the
// state, which the column may have changed.
void TNorvikListe::ConstruirePassesFixes(const TListKivDrawInfo& ADrawInfo) {
  using enum TypeCadranMatrix;
  const TypeDelimiteurCadranMatrix& Cadran = FStructPaint.FCadranMatrice;
  const Integer EH = ADrawInfo.EffectiveHorzLineWidth;
  const Integer EV = ADrawInfo.EffectiveVertLineWidth;
  const TListKivDrawState Fixe{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable};
  auto Preparer = [&](TMetaInfosCell& AMeta, Integer ACol, Integer ARow, const TRect& ARect,
                      TAbstractInfoColonneBase* AColonne, TypeCadran ACadran) {
    AMeta.FInitialized = true;
    AMeta.AssignPosCellRect(ACol, ARow, ARect);
    AMeta.FState = Fixe;
    AMeta.FInfoCol = AColonne;
    // FCadran lets DessinerCelluleListe tell these cells from central ones when they have no
    // description.
    AMeta.FCadran = ACadran;
    AMeta.FLeftCol = AMeta.FRightCol = ACol;
    AMeta.FInfosCell.DefaultsProps(ARect, TPoint{ACol, ARow});
    AMeta.FWidthVert = FOptions.Contient(TListOption::goFixedVertLine) ? EH : 0;
    AMeta.FColorVert = AMeta.FColorHorz = FCouleurs.LigneFixe;
    AMeta.FTabRightVertPoints = {TPoint{ARect.Right + EH / 2, ARect.Top},
                                 TPoint{ARect.Right + EH / 2, ARect.Bottom + EH}};
    AMeta.FWidthHorz = FOptions.Contient(TListOption::goFixedHorzLine) ? EV : 0;
    AMeta.FTabHorzPoints = {TPoint{ARect.Left, ARect.Bottom + EV / 2}, TPoint{ARect.Right + EV, ARect.Bottom + EV / 2}};
  };
  auto Finir = [&](TMetaInfosCell& AMeta) {
    if (AMeta.FResultatGetInfosCell) AjouterEtatsCellule(AMeta.FInfosCell, AMeta.FState);
    AMeta.FBrushColor = GetCouleurFond(AMeta.FState);
    AMeta.FFontColor = AdapterCouleurListe(AMeta.FState, clNone);
  };

  // The owner's fixed right columns beside every row of the matrix.
  const QList<TypeColonneFixeDroite> Droite = FProprietaire.ColonnesFixesDroite();
  const Integer DebutDroite = Cadran.GetLimite(cmRightFixed, TypeLimite::lDebut);
  const Integer FinLignes =
      std::max(Cadran.GetLimite(cmTopFixed, TypeLimite::lFin), Cadran.GetLimite(cmVertNormal, TypeLimite::lFin));
  for (Integer J = DebutDroite; DebutDroite >= 0 && J <= Cadran.GetLimite(cmRightFixed, TypeLimite::lFin); ++J) {
    // The owner's list is read by position, so it must have at least as many columns as the
    // layout's range.
    const Integer Rang = J - DebutDroite;
    TAbstractInfoColonneBase* const Colonne = Droite[Rang].Colonne;
    if (Colonne == nullptr) continue;
    const TRect Zone = Colonne->DisplayRect();
    Integer Y = 0;
    for (Integer I = 0; I <= FinLignes; ++I) {
      TLigneMetaInfosCells& Ligne = FStructPaint.FMatricesInfosCells[std::size_t(I)];
      const Integer Row = FStructPaint.FListYToRow[I];
      // Scrolling rows start at the fixed boundary, whatever the fixed rows added up to.
      if (I == Cadran.GetLimite(cmVertNormal, TypeLimite::lDebut)) Y = ADrawInfo.FixedBoundaryY;
      const Integer Hauteur = GetHauteurLigne(Row);
      TMetaInfosCell& Meta = Ligne.Cellules[std::size_t(J)];
      Preparer(Meta, Rang, Row, Rect(Zone.Left, Y, Zone.Right, Y + Hauteur), Colonne, TypeCadran::cRight);
      // Uses the article number ConstruirePasse stored in the row.
      Meta.FNumeroArticle = Row >= FFixedRows ? Ligne.NumeroArticle : 0;
      Meta.FResultatGetInfosCell =
          Row < FFixedRows ? Colonne->GetTitleInfosCellAtypique(Row, Meta.FState, Meta.FInfosCell)
                           : Colonne->GetFixedInfosCell(Meta.FNumeroArticle, TypeFixedCellKind::fckFixedRightCol, Row,
                                                        Meta.FState, Meta.FInfosCell);
      Finir(Meta);
      if (Hauteur > 0) Y += Hauteur + EV;
    }
  }

  // The owner's fixed bottom rows under the left and scrolling columns.
  const QList<Integer> Bas = FProprietaire.HauteursLignesFixesBas();
  const Integer DebutBas = Cadran.GetLimite(cmBottomFixed, TypeLimite::lDebut);
  Integer Y = ADrawInfo.ListBoundaryY;
  for (Integer I = DebutBas; DebutBas >= 0 && I <= Cadran.GetLimite(cmBottomFixed, TypeLimite::lFin); ++I) {
    // For bottom rows the map gives the position in the owner's list, not a grid row.
    const Integer Rang = FStructPaint.FListYToRow[I];
    const Integer Hauteur = Bas[Rang];
    if (Hauteur <= 0) continue;
    auto& Cellules = FStructPaint.FMatricesInfosCells[std::size_t(I)].Cellules;
    Integer X = 0;
    for (const TypeCadranMatrix Zone : {cmLeftFixed, cmHorzNormal}) {
      if (Zone == cmHorzNormal) X = ADrawInfo.FixedBoundaryX;
      const Integer Premiere = Cadran.GetLimite(Zone, TypeLimite::lDebut);
      for (Integer J = Premiere; Premiere >= 0 && J <= Cadran.GetLimite(Zone, TypeLimite::lFin); ++J) {
        const Integer Col = Zone == cmHorzNormal ? J - FFixedCols + FHautGauche.X : J;
        const Integer Largeur = GetLargeurColonneBrute(Col);
        TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(Col);
        TMetaInfosCell& Meta = Cellules[std::size_t(J)];
        // The row number lies past the real rows, so it cannot pass for one: with 102 rows,
        // numbered 0 to 101, the second bottom row is 103.
        Preparer(Meta, Col, FRowCount + Rang, Rect(X, Y, X + Largeur, Y + Hauteur), Colonne, TypeCadran::cBottom);
        if (Colonne != nullptr)
          Meta.FResultatGetInfosCell =
              Colonne->GetFixedInfosCell(0, TypeFixedCellKind::fckFixedBottomRow, Rang, Meta.FState, Meta.FInfosCell);
        Finir(Meta);
        X += Largeur + EH;
      }
    }
    Y += Hauteur + EV;
  }
}

// Lines come first, then the fill, then the content. The font colour set here is the one the
// column's drawing starts from, as AppliquerPoliceNormale changes only name, size and style.
void TNorvikListe::DessinerMeta(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta) {
  if (!AMeta.FInitialized) return;
  TCanvas& Canvas = FCanvasImage;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  auto Trait = [&Canvas](Integer ALargeur, TColor ACouleur, const std::array<TPoint, 2>& APoints, bool AVertical) {
    if (ALargeur <= 0) return;
    Canvas.Brush().SetColor(ACouleur);
    // Centres the line on its points: a width of 3 at X = 50 covers 49 to 51, a width of 1 just
    // 50.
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
  DessinerCelluleListe(ADrawInfo, AMeta);
}

// The creation row is the last fixed row. Its place comes from the cell of column 0 if that is
// filled, otherwise from the first scrolling column; the sides are then stretched to the whole
// list. Without fixed rows the rectangle is empty.
TRect TNorvikListe::GetRectLigneCreation() {
  if (FFixedRows == 0) return TRect();
  TMetaInfosCell* Meta = nullptr;
  TRect Resultat;
  if (GetMetaInfosCellAt({0, FFixedRows - 1}, Meta) == TypeReponseMeta::rmInitialisee)
    Resultat = Meta->FCellRect;
  else
    Resultat = GetRectCelluleInfos(FHautGauche.X, FFixedRows - 1, FStructPaint.FDrawInfo, true);
  Resultat.Left = 0;
  Resultat.Right = FStructPaint.FDrawInfo.ListBoundaryX;
  return Resultat;
}

void TNorvikListe::DessinerLigneCreation() {
  if (FLibelleCreationCourt.isEmpty() && FLibelleCreationLong.isEmpty()) return;
  TRect Zone = FStructPaint.FRectClickCreation;
  if (Zone.Height() <= 0) return;
  TCanvas& Canvas = FCanvasImage;
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
  Canvas.Brush().SetColor(FCouleurs.FondCreation);
  Canvas.FillRect(Zone);
  Canvas.Brush().SetStyle(TBrushStyle::bsClear);
  InitialiserPolice(&Canvas.Font(), {}, GetTaillePoliceZoom(), GetCouleurTexte(isEnabled()));
  const Integer Ligne = Canvas.TextHeight(u"0"_s);
  // Centres one line: 30 high with a line of 16 moves the top down by 7.
  Zone.Top += (Zone.Height() - Ligne) / 2;
  Zone.Bottom = Zone.Top + Ligne;
  Zone.Left += AuZoom(4);
  if (auto Graphics = CreerGraphicsGdiPlus(Canvas))
    DessinerPlusCercle(*Graphics, FCouleurs.SigneCreation, Bounds(Zone.Left, Zone.Top, Ligne, Ligne));
  // Space for the round sign plus a gap: a line of 16 gives 22, so 6 pixels lie between sign and
  // text. It is reserved even when no sign could be drawn.
  Zone.Left += Integer(Ligne * 1.4);
  // Measured after the sign's space is taken off; a long label that does not fit gives way to the
  // short one.
  const bool Long = !FLibelleCreationLong.isEmpty() && Canvas.TextWidth(FLibelleCreationLong) <= Zone.Width();
  DessinerTexteRect(Canvas, Zone, Long ? FLibelleCreationLong : FLibelleCreationCourt, ktGauche, {},
                    {TOptionTexte::otLigneUnique}, clNone);
  Canvas.Brush().SetStyle(TBrushStyle::bsSolid);
}
