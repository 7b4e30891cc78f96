#pragma once
// Copy and export of a grid: the rows' texts for the clipboard, the search panel and the exports, the canvas
// into which cells are drawn to read what they would paint, and the optimal width of a column measured there.
// It owns the export canvas, the one cell record that copy, measuring and cell description fill cell after
// cell, and the levels of a copy by level. The grid's private filling of a cell from its row (RemplirCellule),
// its reading of a detail cell (LireCelluleColonne), its walk over a column's cells (ParcourirCellulesColonne)
// and its zoom of a length (Zoome) are reached through the grid's friendship; the rest through its public
// operations. Main thread only.

#include "listes/listes/cellules/CanvasExportCSV.h"
#include "listes/listes/grille/MetaInfosCell.h"
#include "listes/listes/grille/ProprietaireGrille.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <utility>

class TGraphic;
class TNorvikListe;

class TExportGrille final {
public:
  // AGrille and AProprietaire outlive the part, which belongs to the grid.
  TExportGrille(TNorvikListe& AGrille, TProprietaireGrille& AProprietaire)
      : FGrille(AGrille), FProprietaire(AProprietaire) {}
  TExportGrille(const TExportGrille&) = delete;
  TExportGrille& operator=(const TExportGrille&) = delete;

  // The export canvas, with the grid's cell font; one replaces any other still open.
  void OuvrirCanvasExport(TModeExport AMode);
  void FermerCanvasExport() { FCanvasExport.reset(); }
  // Nil while nothing is exported.
  TCanvasExportCSV* CanvasExport() const { return FCanvasExport.get(); }
  // What cells are painted on: the export canvas while one is open, else AImage.
  TCanvas& CanvasDessin(TCanvas& AImage) const {
    return FCanvasExport ? static_cast<TCanvas&>(*FCanvasExport) : AImage;
  }
  bool EstExportCSV() const { return FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCSV; }
  bool EstExportTaille() const { return FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCalcSize; }
  bool EstExportInfosCell() const {
    return FCanvasExport && FCanvasExport->ModeExport() == TModeExport::meCalcInfoCell;
  }
  // Cell painting calls these for every text while the grid exports: inline, so that the grid's own
  // operations cost no call more.
  bool ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                            TFontStyles AStyle, TColor ACouleur) {
    ARectTexte = ARect;
    if (!FCanvasExport) return false;
    FCanvasExport->Font().SetStyle(AStyle);
    FCanvasExport->Font().SetColor(ACouleur);
    const TSize Taille = FCanvasExport->AjouterTexte(ARect.Left + ADecalage, ARect.Top, ATexte);
    if (Taille.cx > 0) ARectTexte = Bounds(ARect.Left + ADecalage, ARect.Top, Taille.cx, Taille.cy);
    return true;
  }
  bool ExporterTexteXY(Integer AX, Integer AY, const String& ATexte, TFontStyles AStyle, TColor ACouleur) {
    TRect Ignore;
    return ExporterTexteCellule(Rect(AX, AY, AX, AY), Ignore, 0, ATexte, AStyle, ACouleur);
  }
  void PreparerCelluleExport(const TRect& ARect) {
    if (FCanvasExport) FCanvasExport->PrepareNextCellExportCSV(ARect);
  }
  void EtendreRectExport(const TRect& ARect) {
    if (FCanvasExport) FCanvasExport->UpdateRect(ARect);
  }
  Integer GetLargeurExport() const { return FCanvasExport ? FCanvasExport->GetWidth() : 0; }
  const TGraphic* GetGraphicExport() const { return FCanvasExport ? FCanvasExport->Graphic() : nullptr; }
  String GetTexteExport() const { return FCanvasExport ? FCanvasExport->GetTexte() : String(); }

  // The part's cell record made blank for the cell ACol, ARow of the central zone, at the column's raw width
  // and the row's height, fixed on a title row.
  TMetaInfosCell& PreparerMetaExport(Integer ACol, Integer ARow);
  Integer CalculerLargeurOptimale(Integer ACol, bool AAppliquer);
  void GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                          Cardinal ANumero);

  QStringList ExporterLignes(QChar ADelimiteur, bool AAvecHints, QStringList* ANomsSansTexte, Integer ANiveau,
                             bool ASelection, QList<std::pair<Integer, QStringList>>* AChampsDonnees, String* ATexte);
  void CopierLignes(Integer ANiveau, bool ASelection);
  static String TexteDelimite(const QStringList& AChamps, QChar ADelimiteur);
  static bool GetTexteExportInfosCell(TypeInfosCell& AInfosCell, String& ATexte);
  QList<std::pair<Integer, String>> GetTextesLignes();

private:
  // The same, AFixe saying whether the row is a title row, which the export's loops know.
  TMetaInfosCell& PreparerMetaExport(Integer ACol, Integer ARow, bool AFixe);
  // What the cell paints into the open canvas; a picture alone gives the hint that stands for it.
  String GetTexteCelluleDessinee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta, bool AAvecHints,
                                 QStringList* ANomsSansTexte);
  void MesurerLignesFixesBas(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer& ALargeur);

  TNorvikListe& FGrille;
  TProprietaireGrille& FProprietaire;
  std::unique_ptr<TCanvasExportCSV> FCanvasExport;
  TMetaInfosCell FMetaInfosCell;
  // Per grid row, the level a copy by level compares.
  QList<Integer> FNiveauxExport;
};
