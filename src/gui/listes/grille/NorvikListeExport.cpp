/*
 * Finds the best width for a column and catches cell text for an export canvas.
 * CalculerLargeurOptimale asks the owner first, then measures the column's type string, and as a
 * last resort runs the rows through the normal cell drawing while the canvas from
 * OuvrirCanvasExport records their widths.
 */
#include "gui/listes/grille/NorvikListe.h"

#include "plateforme/ALaSortie.h"

#include <algorithm>

void TNorvikListe::OuvrirCanvasExport(TModeExport AMode) {
  AppliquerPoliceNormale();
  FCanvasExport = std::make_unique<TCanvasExportCSV>(FCanvasImage.Font(), GetEcart4(), GetEcart2(), AMode);
}

// Returns true when the text has been taken, in which case the caller paints nothing; ARectTexte
// keeps the whole cell if the canvas reports no width.
bool TNorvikListe::ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                        TFontStyles AStyle, TColor ACouleur) {
  ARectTexte = ARect;
  if (!FCanvasExport) return false;
  FCanvasExport->Font().SetStyle(AStyle);
  FCanvasExport->Font().SetColor(ACouleur);
  const TSize Taille = FCanvasExport->AjouterTexte(ARect.Left + ADecalage, ARect.Top, ATexte);
  if (Taille.cx > 0) ARectTexte = Bounds(ARect.Left + ADecalage, ARect.Top, Taille.cx, Taille.cy);
  return true;
}

Integer TNorvikListe::CalculerLargeurOptimale(Integer ACol, bool AAppliquer) {
  if (ACol < 0 || ACol >= FColCount) return 0;
  Integer Largeur = 0;
  bool Accepter = true;
  FProprietaire.SurCalculerLargeurOptimale(ACol, Largeur, Accepter);
  // A refusal by the owner returns its width as it stands, without limits or margins.
  if (!Accepter) return Largeur;
  TAbstractInfoColonneBase* const Colonne = GetInfoColonneGrille(ACol);
  if (Largeur == 0 && Colonne != nullptr && Colonne->ChaineTypeCol.Initialized()) {
    AppliquerPoliceNormale();
    GetCanvasDessin().Font().SetStyle(Colonne->ChaineTypeCol.FFontStyle);
    Largeur = GetCanvasDessin().TextWidth(Colonne->ChaineTypeCol.ToString(TypeInfoCellExport::iceDefault));
  }
  if (Largeur == 0) {
    // Every row drawn as painting would draw it, into a canvas that only measures.
    TListKivDrawInfo Info;
    CalcDrawInfo(Info);
    OuvrirCanvasExport(TModeExport::meCalcSize);
    // Closes the canvas even when a cell throws; left open, it would go on taking the text of
    // later cells.
    const TALaSortie Fermer([this] { FermerCanvasExport(); });
    TLigneMetaInfosCells Ligne;
    TMetaInfosCell& Meta = FMetaInfosCell;
    const TListKivDrawState Fixe{TKivDrawState::gdFixed, TKivDrawState::gdNotEditable};
    for (Integer Row = 0; Row < FRowCount; ++Row) {
      Meta.Invalider();
      Meta.FInitialized = true;
      Meta.FInfosCell.Borders = TypeInfosCell().Borders;
      const TRect Zone = Rect(0, 0, GetLargeurColonneBrute(ACol), GetHauteurLigne(Row));
      Meta.AssignPosCellRect(ACol, Row, Zone);
      Meta.FInfoCol = Colonne;
      Meta.FState = Row < FFixedRows ? Fixe : TListKivDrawState{};
      if (Row >= FFixedRows) {
        Ligne.ViderInfosCumul();
        if (GetNumeroArticleLigne(Row, Ligne.NumeroArticle, false))
          FInterfaceur->GetInfosCumul(Ligne.NumeroArticle, Ligne.InfosCumul);
        RemplirCellule(Meta, Ligne);
      }
      FCanvasExport->PrepareNextCellExportCSV(Zone);
      DessinerCelluleListe(Info, Meta);
      Largeur = std::max(Largeur, FCanvasExport->GetWidth());
    }
  }
  if (Largeur <= 0) return Largeur;
  Largeur = BornerLargeurColonne(ACol, Largeur) + 2 * GetEcart4();
  if (!AAppliquer) return std::max(Largeur, FDefaultRowHeight);
  // With a default row height of 20 and a control 500 wide, the result stays between 20 and 480;
  // the inner max keeps the bounds in order on a narrow control.
  Largeur = std::clamp(Largeur, FDefaultRowHeight, std::max(FDefaultRowHeight, Width() - FDefaultRowHeight));
  if (Largeur == GetLargeurColonneBrute(ACol))
    Invalidate();
  else
    SetColWidths(ACol, Largeur);
  return Largeur;
}
