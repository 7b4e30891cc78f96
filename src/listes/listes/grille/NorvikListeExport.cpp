// The export canvas and the measures drawn into it are the export part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

bool TNorvikListe::ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                        TFontStyles AStyle, TColor ACouleur) {
  return FExport.ExporterTexteCellule(ARect, ARectTexte, ADecalage, ATexte, AStyle, ACouleur);
}

Integer TNorvikListe::CalculerLargeurOptimale(Integer ACol, bool AAppliquer) {
  return FExport.CalculerLargeurOptimale(ACol, AAppliquer);
}
