#pragma once
// Every length of the GUI is given at 96 DPI and scaled here to the screen: by the pixels per inch, and by
// the height of the standard font. Main thread only.

#include "plateforme/Types.h"

class TControl;
class TCustomForm;

// The main form's pixels per inch, the screen's when there is no main form.
Integer GetDPIEcran();
bool EstHautDPI();
Integer AdapterDPI(Integer AValeur, Integer ADPI);
Integer AdapterDPIEcran(Integer AValeur);
// Unchanged at 96 DPI and below; else Trunc(AValeur × H / 14), H the height of "0" in the standard font.
Integer AdapterSelonHauteurPolice(Integer AValeur);
Integer GetEspacementStandard();
// The height of a menu's check mark.
Integer GetHauteurCocheMenu();

// A size remembered with the PPI at which it was given, answered at the control's current PPI.
struct TypeTailleSelonDPI {
  Integer DPILargeur = 0;
  Integer DPIHauteur = 0;
  Integer Largeur = 0;
  Integer Hauteur = 0;
  TControl* Controle = nullptr;

  static TypeTailleSelonDPI CreerTailleSelonDPI(TControl* AControle);
  void SetLargeurSelonDPI(Integer AValeur);
  void SetHauteurSelonDPI(Integer AValeur);
  Integer GetLargeurSelonDPI() const;
  Integer GetHauteurSelonDPI() const;
};

// Edits, combo boxes and other standard controls: 60 × 20 at the same place. Buttons: 69 × 22.
void PreparerControleStandard(TControl* AControle);
void PreparerBouton(TControl* AControle);
// Every form: the theme's light background and the standard font 11 pixels high.
void PreparerFiche(TCustomForm* AFiche);
