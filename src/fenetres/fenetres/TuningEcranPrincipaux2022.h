#pragma once
// The look of the main windows: a dark top band that holds the tool bar and a panel of buttons and moves
// the window when pressed, text-only rounded buttons for that band, and tool-bar texts that turn grey
// while the window is inactive. The window manager owns the frame: the band's colour stops at the client
// edge. Main thread only.

#include "controles/controles/ZvFlatBoutonImage.h"
#include "fenetres/fenetres/ZvSkinPanel.h"

#include <span>

class TCustomForm;
class TZvCustomPanelTitre;
class TZvToolBar;

// The tool bar's texts while its window is active, and while it is not.
inline constexpr TColor CouleurTexteBarreActive = TColor(0xFFFFFF);
inline constexpr TColor CouleurTexteBarreInactive = TColor(0xC5C5C5);

// A band 24 pixels high along the top of its window.
class TBorderPanel : public TZvSkinPanel {
  NORVIK_CLASSE(TBorderPanel, TZvCustomSkinPanel);

  explicit TBorderPanel(TCustomForm* AForme);

  TCustomForm* GetForme() const { return FForme; }
  // The left button moves the window, as its caption would.
  void MouseDown(TMouseButton AButton, TShiftState AShift, Integer AX, Integer AY) override;

protected:
  ~TBorderPanel() override = default;

private:
  TCustomForm* FForme;
};

// A rounded button of the band that shows only its caption, in Tahoma 9 bold once parented, 4 pixels lower
// than its parent.
class TBoutonSansImageEcranPrincipaux : public TZvFlatBoutonImage {
  NORVIK_CLASSE(TBoutonSansImageEcranPrincipaux, TZvFlatBoutonImage);

  TBoutonSansImageEcranPrincipaux(TComponent* AOwner, const String& ALibelle, TColor ACouleurFond,
                                  TColor ACouleurTexteActive, TColor ACouleurTexte);

  void SetParent(TWinControl* AParent) override;
  // The colour of the caption: the active one while pressed or hovered.
  TColor GetCouleurTexteCourante() const;

protected:
  ~TBoutonSansImageEcranPrincipaux() override = default;

  void Paint() override;

private:
  TColor FCouleurTexteActive;
  TColor FCouleurTexte;
  String FLibelle;
};

// The tool bar's background becomes the dark colour of its colour set; the panels take it as their colour,
// the buttons as their face colour.
void AppliquerCouleursEcranPrincipal(TZvToolBar* ABarre, std::span<TBorderPanel* const> APanneaux,
                                     std::span<TZvCustomPanelTitre* const> APanneauxTitre,
                                     std::span<TZvFlatBoutonImage* const> ABoutons);
// The tool bar's texts follow AActive; repainted when their colour changed.
void TraiterActivationCadreFenetre(TZvToolBar* ABarre, bool AActive);
// From now on, each activation change of AForme is passed to TraiterActivationCadreFenetre, as long as the
// tool bar lives.
void SuivreActivationCadreFenetre(TCustomForm* AForme, TZvToolBar* ABarre);
