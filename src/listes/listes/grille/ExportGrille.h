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
#include "listes/listes/grille/ProprietaireGrilleDisposition.h"
#include "listes/listes/grille/ProprietaireGrilleExport.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <memory>
#include <utility>

class TGraphic;
class TNorvikListe;

class TExportGrille final {
public:
  // AGrille, AProprietaire and ADisposition outlive the part, which belongs to the grid.
  TExportGrille(TNorvikListe& AGrille, TProprietaireGrilleExport& AProprietaire,
                TProprietaireGrilleDisposition& ADisposition)
      : FGrille(AGrille), FProprietaire(AProprietaire), FDisposition(ADisposition) {}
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
  // The record of a cell for copy, statistics or the parser; a cell that only paints gives the text it paints.
  // ANumero, when not 0, is the row's article, already known to the caller.
  void GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                          Cardinal ANumero = 0);

  // Copy. The rows as delimited lines: titles, data rows, fixed bottom rows, the fixed right columns after a
  // TAB. ANiveau -1 takes every level; ASelection only the selection, or everything when nothing is selected.
  // AAvecHints asks the owner the text of cells that draw only a picture; ANomsSansTexte receives the columns
  // where none was found.
  // AChampsDonnees receives each data row's grid row and fields. ATexte, when given, receives the lines instead,
  // each ended by CR LF, and the list returned is empty.
  QStringList ExporterLignes(QChar ADelimiteur, bool AAvecHints, QStringList* ANomsSansTexte, Integer ANiveau,
                             bool ASelection, QList<std::pair<Integer, QStringList>>* AChampsDonnees = nullptr,
                             String* ATexte = nullptr);
  void CopierLignes(Integer ANiveau, bool ASelection);
  // The fields joined by ADelimiteur, a field quoted when it holds it, a quote, a blank or a control character.
  static String TexteDelimite(const QStringList& AChamps, QChar ADelimiteur);
  static bool GetTexteExportInfosCell(TypeInfosCell& AInfosCell, String& ATexte);
  // Each shown data row's cell texts joined by blanks, with its grid row: what the search panel searches.
  QList<std::pair<Integer, String>> GetTextesLignes();

private:
  // A data row exported while the fixed right columns are on: they join its line at the end.
  struct TLigneExportee;

  // One title row's fields; a title spanning several title rows, remembered by column in ATitresVus, is written
  // once.
  QStringList ChampsTitre(Integer ARow, const TListKivDrawInfo& ADrawInfo, bool AAvecHints, QStringList* ANomsSansTexte,
                          QMap<Integer, String>& ATitresVus);
  // The fields of data row ARow, columns ADe to AA, into AChamps; ALigne holds the row's article and cumul.
  // AChoisies, when given, are the only columns whose text is written.
  void ChampsLigneDonnees(Integer ARow, Integer ADe, Integer AA, TLigneMetaInfosCells& ALigne,
                          const QSet<Integer>* AChoisies, const TListKivDrawInfo& ADrawInfo, bool AAvecHints,
                          QStringList* ANomsSansTexte, QStringList& AChamps);
  // The fields of fixed bottom row ARang, AHauteur high; the columns before APremiere are empty.
  QStringList ChampsLigneFixeBas(Integer ARang, Integer APremiere, Integer AHauteur);
  // The fixed right columns after a TAB: on the title lines, on the lines of AExportees and on the last
  // ANombreBas lines, the footers.
  void AjouterColonnesFixesDroite(QStringList& ALignes, const QList<TypeColonneFixeDroite>& ADroites,
                                  const QList<TLigneExportee>& AExportees, Integer ATitres, qsizetype ANombreBas,
                                  bool ASelection, QChar ADelimiteur);
  // The same, AFixe saying whether the row is a title row, which the export's loops know.
  TMetaInfosCell& PreparerMetaExport(Integer ACol, Integer ARow, bool AFixe);
  // What the cell paints into the open canvas; a picture alone gives the hint that stands for it.
  String GetTexteCelluleDessinee(const TListKivDrawInfo& ADrawInfo, TMetaInfosCell& AMeta, bool AAvecHints,
                                 QStringList* ANomsSansTexte);
  void MesurerLignesFixesBas(TAbstractInfoColonneBase* AColonne, Integer ACol, Integer& ALargeur);
  // With merging on, whether a cell of fixed bottom row ARang that starts further left covers ACol.
  bool EstCouverteLigneFixeBas(Integer ACol, Integer ARang);

  TNorvikListe& FGrille;
  TProprietaireGrilleExport& FProprietaire;
  TProprietaireGrilleDisposition& FDisposition;
  std::unique_ptr<TCanvasExportCSV> FCanvasExport;
  TMetaInfosCell FMetaInfosCell;
  // Per grid row, the level a copy by level compares.
  QList<Integer> FNiveauxExport;
};
