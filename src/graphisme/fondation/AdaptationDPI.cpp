/*
 * Scales lengths given at 96 DPI to the main form's DPI, or to the screen's when there is no main
 * form, and gives controls and forms their standard size, font and colour. TypeTailleSelonDPI
 * keeps each length as it was given, with the DPI of that moment, and converts only on reading, so
 * successive DPI changes do not add up rounding errors.
 */
#include "graphisme/fondation/AdaptationDPI.h"

#include "graphisme/fondation/CouleursTheme.h"
#include "graphisme/fondation/PolicesGui.h"

#include "vcl/controles/Screen.h"
#include "vcl/formes/Application.h"
#include "vcl/formes/Forms.h"

#include <QApplication>
#include <QStyle>

namespace {

bool EnConception(const TControl* AControle) {
  return AControle && AControle->ComponentState().Contient(TComponentStateItem::csDesigning);
}

Integer DPIControle(const TControl* AControle) { return AControle ? AControle->GetPixelsPerInch() : GetDPIEcran(); }

}  // namespace

Integer GetDPIEcran() {
  const TCustomForm* const Principale = Application().GetMainForm();
  return Principale ? Principale->GetPixelsPerInch() : Screen().GetPixelsPerInch();
}

bool EstHautDPI() { return GetDPIEcran() > 96; }

// The product is taken in 64 bits and divided last, so only the final result is truncated: 15 at
// 144 DPI gives 2160 / 96 = 22.
Integer AdapterDPI(Integer AValeur, Integer ADPI) { return Integer(Int64(AValeur) * ADPI / 96); }

Integer AdapterDPIEcran(Integer AValeur) { return AdapterDPI(AValeur, GetDPIEcran()); }

Integer AdapterSelonHauteurPolice(Integer AValeur) {
  if (!EstHautDPI()) return AValeur;
  TFont Police;
  Police.SetPixelsPerInch(GetDPIEcran());
  InitialiserPoliceStandard(&Police);
  const Integer Hauteur = QFontMetrics(Police.VersQFont()).height();
  // 14 is the reference height: with a font 21 high, 10 becomes 15.
  return Integer(Int64(AValeur) * Hauteur / 14);
}

Integer GetEspacementStandard() { return AdapterDPIEcran(20); }

Integer GetHauteurCocheMenu() {
  const QStyle* const Style = QApplication::style();
  // The style's metric is returned as it is; only the fallback of 15 is scaled here.
  return Style ? Style->pixelMetric(QStyle::PM_IndicatorHeight) : AdapterDPIEcran(15);
}

TypeTailleSelonDPI TypeTailleSelonDPI::CreerTailleSelonDPI(TControl* AControle) {
  const Integer DPI = DPIControle(AControle);
  return {DPI, DPI, 0, 0, AControle};
}

void TypeTailleSelonDPI::SetLargeurSelonDPI(Integer AValeur) {
  Largeur = AValeur;
  // A DPI of 0 marks a size set at design time, which the getter then returns unscaled.
  DPILargeur = EnConception(Controle) ? 0 : DPIControle(Controle);
}

void TypeTailleSelonDPI::SetHauteurSelonDPI(Integer AValeur) {
  Hauteur = AValeur;
  DPIHauteur = EnConception(Controle) ? 0 : DPIControle(Controle);
}

Integer TypeTailleSelonDPI::GetLargeurSelonDPI() const {
  if (EnConception(Controle) || DPILargeur == 0) return Largeur;
  // A width of 100 set at 96 DPI reads as 150 on a control at 144.
  return Integer(Int64(DPIControle(Controle)) * Largeur / DPILargeur);
}

Integer TypeTailleSelonDPI::GetHauteurSelonDPI() const {
  if (EnConception(Controle) || DPIHauteur == 0) return Hauteur;
  return Integer(Int64(DPIControle(Controle)) * Hauteur / DPIHauteur);
}

void PreparerControleStandard(TControl* AControle) {
  if (AControle) AControle->SetBounds(AControle->Left(), AControle->Top(), 60, 20);
}

void PreparerBouton(TControl* AControle) {
  if (AControle) AControle->SetBounds(AControle->Left(), AControle->Top(), 69, 22);
}

void PreparerFiche(TCustomForm* AFiche) {
  if (!AFiche) return;
  AFiche->SetColor(GetCouleurFondClair());
  TFont Police;
  InitialiserPoliceStandard(&Police);
  // Set after the standard initialisation so that this height prevails; a negative height measures
  // the characters without the internal leading.
  Police.SetHeight(-11);
  AFiche->SetFont(Police);
}
