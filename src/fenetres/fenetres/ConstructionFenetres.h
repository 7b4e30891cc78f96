#pragma once
// The builders of the windows made in code. Each creates a skinned control, owned by AProprietaire when one
// is given and by its parent otherwise, puts it in AParent, and answers it; the caller then sets what is its
// own (position, hint, modal result). A label with a nil AParent waits for the parent that EmpilerEnHaut
// gives it. Sizes are in screen pixels: pass AdapterDPIEcran(…) for a design size. Main thread only.

#include "controles/controles/ZvLabel.h"
#include "controles/controles/ZvStdCtrls.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

// A control aligned on AAlign in AParent.
template <class T>
T* NouveauAligne(TWinControl* AParent, TAlign AAlign, TComponent* AProprietaire = nullptr) {
  auto* const Controle = new T(AProprietaire ? AProprietaire : AParent);
  Controle->SetParent(AParent);
  Controle->SetAlign(AAlign);
  return Controle;
}

// A label sized by its caption.
TZvLabel* NouveauLibelle(TWinControl* AParent, const String& ACaption = String(), TComponent* AProprietaire = nullptr);
// A label in bold, of APoints points when that is not 0.
TZvLabel* NouveauTitre(TWinControl* AParent, const String& ACaption, Integer APoints = 0,
                       TComponent* AProprietaire = nullptr);

// A button sized by its caption, at the top left of AParent until placed.
TZvButton* NouveauBouton(TWinControl* AParent, const String& ACaption, TNotifyEvent AOnClick = {},
                         TComponent* AProprietaire = nullptr);

// A button of a row of buttons: ALargeur wide whatever its caption, aligned on AAlign with margins.
template <class T = TZvButton>
T* NouveauBoutonAligne(TWinControl* AParent, const String& ACaption, TAlign AAlign, Integer ALargeur,
                       TNotifyEvent AOnClick = {}) {
  auto* const Bouton = new T(AParent);
  Bouton->SetParent(AParent);
  Bouton->SetCaption(ACaption);
  Bouton->SetAutoSize(false);
  Bouton->SetWidth(ALargeur);
  Bouton->SetAlign(AAlign);
  Bouton->SetAlignWithMargins(true);
  Bouton->OnClick = std::move(AOnClick);
  return Bouton;
}

// A panel aligned on AAlign, ATaille wide on the left or right, ATaille high at the top or bottom; 0 leaves the
// size to the alignment.
TZvSkinPanel* NouveauPanneau(TWinControl* AParent, TAlign AAlign, Integer ATaille = 0);
