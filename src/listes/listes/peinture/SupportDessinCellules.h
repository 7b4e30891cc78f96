#pragma once
// What the cell painting procedures read of the grid they paint for: its painting canvas and export canvas,
// its zoom, fonts and colours, the selection colour of the paint, its picture sizes, the search words of its
// list and whether its first column holds check marks. The grid answers it; the procedures keep nothing of it
// between two calls. Main thread only.

#include "listes/listes/cellules/CanvasExportCSV.h"
#include "listes/listes/peinture/CouleursGrille.h"

#include <QStringList>

class TSupportDessinCellules {
public:
  virtual TCanvas& GetCanvasDessin() = 0;
  // The export canvas while the grid exports, measures or describes cells; nil otherwise.
  virtual TCanvasExportCSV* CanvasExport() const = 0;
  // While exporting, hands the text to the export canvas and answers true; ARectTexte takes what it covers.
  virtual bool ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                    TFontStyles AStyle, TColor ACouleur) = 0;
  // The canvas of the grid's window, on which HTML is laid out while exporting.
  virtual TCanvas& GetCanvasFenetre() = 0;
  // A length at 96 DPI for this grid.
  virtual Integer AuZoom(Integer ALongueur) const = 0;
  // The extent of "0" in the grid's normal cell font: its height is the line height.
  virtual TSize TailleCaractere() const = 0;
  virtual Integer DefaultRowHeight() const = 0;
  virtual Integer GetHauteurUtileLigne() = 0;
  virtual Integer GetTailleImageCellule(Integer AGenre) = 0;
  virtual void AppliquerPoliceGras() = 0;
  virtual void AppliquerPoliceNormale() = 0;
  virtual const TCouleursGrille& Couleurs() const = 0;
  // The selection colour taken at the start of the paint.
  virtual TColor CouleurSelectionPeinture() const = 0;
  virtual TColor GetCouleurFond(TListKivDrawState AState) const = 0;
  virtual TListOptions Options() const = 0;
  virtual Integer FixedRows() const = 0;
  // The level count of a grouping that gives none.
  virtual Integer NombreNiveauxParDefaut() const = 0;
  // The words of the list's search panel; highlighted only where the grid paints on its own picture.
  virtual const QStringList& MotsRecherche() const = 0;
  virtual bool PeintSurSonImage() const = 0;
  // The first column holds check marks; its width.
  virtual bool AvecColonneCoche() const = 0;
  virtual Integer GetLargeurColonneCoche() = 0;
  // The paint trace: each procedure announces its name on entry and closes it when done.
  virtual void DebutTraceDessin(const char16_t* ANom) = 0;
  virtual void FinTraceDessin() = 0;

protected:
  ~TSupportDessinCellules() = default;
};
