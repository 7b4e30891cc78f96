// The export canvas and the measures drawn into it are the export part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

#include "listes/listes/grille/ExportGrille.h"

bool TNorvikListe::ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                        TFontStyles AStyle, TColor ACouleur) {
  return Export().ExporterTexteCellule(ARect, ARectTexte, ADecalage, ATexte, AStyle, ACouleur);
}

TCanvas& TNorvikListe::GetCanvasDessin() { return Export().CanvasDessin(FCanvasImage); }

TCanvasExportCSV* TNorvikListe::CanvasExport() const { return Export().CanvasExport(); }

bool TNorvikListe::PeintSurSonImage() const { return Export().CanvasExport() == nullptr; }
