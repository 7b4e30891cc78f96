// The export canvas and the measures drawn into it are the export part's: these forward to it.
#include "listes/listes/grille/NorvikListe.h"

void TNorvikListe::OuvrirCanvasExport(TModeExport AMode) { FExport.OuvrirCanvasExport(AMode); }

bool TNorvikListe::ExporterTexteCellule(const TRect& ARect, TRect& ARectTexte, Integer ADecalage, const String& ATexte,
                                        TFontStyles AStyle, TColor ACouleur) {
  return FExport.ExporterTexteCellule(ARect, ARectTexte, ADecalage, ATexte, AStyle, ACouleur);
}

bool TNorvikListe::ExporterTexteXY(Integer AX, Integer AY, const String& ATexte, TFontStyles AStyle, TColor ACouleur) {
  return FExport.ExporterTexteXY(AX, AY, ATexte, AStyle, ACouleur);
}

void TNorvikListe::PreparerCelluleExport(const TRect& ARect) { FExport.PreparerCelluleExport(ARect); }

void TNorvikListe::EtendreRectExport(const TRect& ARect) { FExport.EtendreRectExport(ARect); }

Integer TNorvikListe::GetLargeurExport() const { return FExport.GetLargeurExport(); }

const TGraphic* TNorvikListe::GetGraphicExport() const { return FExport.GetGraphicExport(); }

String TNorvikListe::GetTexteExport() const { return FExport.GetTexteExport(); }

bool TNorvikListe::EstExportTaille() const { return FExport.EstExportTaille(); }

bool TNorvikListe::EstExportInfosCell() const { return FExport.EstExportInfosCell(); }

Integer TNorvikListe::CalculerLargeurOptimale(Integer ACol, bool AAppliquer) {
  return FExport.CalculerLargeurOptimale(ACol, AAppliquer);
}

void TNorvikListe::GetInfosCellExport(TypeInfosCell& AInfosCell, const TListCoord& ACoord, TypeInfoCellExport AUsage,
                                      Cardinal ANumero) {
  FExport.GetInfosCellExport(AInfosCell, ACoord, AUsage, ANumero);
}
