#pragma once
// The developer's tools of a grid: the tables added to a hint in debug mode (what the cell under the mouse
// holds), the structure spy's texts and commands (the columns and their groups, the paint spy switched, the
// most overdrawn cell brought into view, the units to open), the painting procedures that the paint spy sees
// draw a cell, and the report of the owner's hint handler written to a file. It keeps nothing: the paint spy's
// state is the cell drawing part's, and everything is read through the grid's public operations and its parts.
// Main thread only.

#include "listes/listes/grille/ProprietaireGrilleExport.h"
#include "listes/listes/grille/ProprietaireGrilleSouris.h"
#include "vcl/controles/I_InfoDebug.h"

#include <QList>
#include <QStringList>

#include <optional>

class TAbstractInfoColonneBase;
class TNorvikListe;

class TDebugGrille final {
public:
  // AGrille, AProprietaire and AExport outlive the part, which belongs to the grid.
  TDebugGrille(TNorvikListe& AGrille, TProprietaireGrilleSouris& AProprietaire, TProprietaireGrilleExport& AExport)
      : FGrille(AGrille), FProprietaire(AProprietaire), FExport(AExport) {}
  TDebugGrille(const TDebugGrille&) = delete;
  TDebugGrille& operator=(const TDebugGrille&) = delete;

  // The hint text followed by the tables of what the cell under (AX, AY) holds: column, row, display table,
  // grouping and cell record; marked as HTML.
  String AjouterTableDebugHint(const String& AHint, Integer AX, Integer AY);
  std::optional<TypeDicoDebug> GetInfosDebug(TypeEnsembleDebugGenerique AGenres);
  // The commands act on this part and its grid, which outlive the list.
  TDbgCommandList GetCommandesDebug();
  // In debug mode, the hint handler's report in a new private file, opened by the desktop; its path, or empty
  // when nothing was written.
  String ExporterRapportSurAccederHint();

  // One row per column, ranked from ARang + 1 on; ARang ends at the last rank given. The first FixedCols
  // ranks take the fixed cells' colours, an always visible column is red. Empty for no column.
  String TableColonnesDebug(const QList<TAbstractInfoColonneBase*>& AColonnes, Integer& ARang);
  // One row per column group; a group that painting did not draw is in bold red.
  String TableGroupesDebug() const;
  // The paint spy starts afresh and measures every column, which draws all their cells; the most overdrawn
  // cell is then scrolled into view, unless it is a fixed bottom row's. The spy stays on.
  void MontrerPireCellule();
  // With the paint spy on, the names of the painting procedures that draw the cell, which is drawn again for
  // them as a copy would draw it; empty outside the columns.
  QStringList CollecterProceduresPeinture(const TListCoord& ACell);

private:
  TNorvikListe& FGrille;
  TProprietaireGrilleSouris& FProprietaire;
  TProprietaireGrilleExport& FExport;
};
