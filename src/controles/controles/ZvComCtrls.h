#pragma once
// The skinned containers: the page control whose tab height follows the DPI, the borderless scroll box on
// the light background that scrolls with the wheel and tells when a burst of resizes is over, and the tool
// bar of the main window, whose buttons it draws in the colours of a colour set. Main thread only.

#include "graphisme/fondation/ZvJeuxCouleurs.h"
#include "vcl/controles/ComCtrls.h"
#include "vcl/formes/Forms.h"

// Tabs 20 pixels high at 96 DPI.
class TZvPageControl : public TPageControl {
  NORVIK_CLASSE(TZvPageControl, TPageControl);

  explicit TZvPageControl(TComponent* AOwner);

  void ChangeScale(Integer AM, Integer AD) override;

protected:
  ~TZvPageControl() override = default;

  TColor CouleurOnglet(bool AActif) const override;
  TColor CouleurTexteOnglet(bool AActif) const override;

private:
  Integer FHauteurOnglets = 20;
};

class TZvScrollBox : public TScrollBox {
  NORVIK_CLASSE(TZvScrollBox, TScrollBox);

  explicit TZvScrollBox(TComponent* AOwner);

  // The wheel scrolls the box by 120 a notch when nobody else took it (on by default).
  bool GetDefilementMolette() const { return FDefilementMolette; }
  void SetDefilementMolette(bool AValeur) { FDefilementMolette = AValeur; }

  bool DoMouseWheel(TShiftState AShift, Integer AWheelDelta, TPoint AMousePos) override;

  TScrollEvent OnHScroll;
  TScrollEvent OnVScroll;
  // Once a burst of resizes is over: 1 ms after the last (timer 1), or when the box shows before that.
  TNotifyEvent OnPostResize;

protected:
  ~TZvScrollBox() override;

  virtual void DoPostResize();
  void Defilement(TScrollBarKind AKind, TScrollCode ACode, Integer& APosition) override;
  void Resize() override;
  void VisibleChanged() override;
  void TimerTick(Cardinal AId) override;

private:
  bool FDefilementMolette = true;
  bool FTimerRedim = false;
};

// Draws its buttons: white or the inactive grey text (FCouleurTexte) on FCouleurFond, the colour set's
// colours for a hot, selected or disabled button. With a menu, it shows one button per visible top item,
// which drops that item's menu below it, and is as wide as its buttons.
class TZvToolBar : public TToolBar {
  NORVIK_CLASSE(TZvToolBar, TToolBar);

  explicit TZvToolBar(TComponent* AOwner);

  void SetCouleur(TColor AColor) { SetColor(AColor); }
  void DessinerBouton(TToolButton* AButton, TCanvas& ACanvas, const TRect& ARect, TCustomDrawState AState) override;

  TMainMenu* GetMenu() const { return FMenu; }
  // Not owned. The buttons follow the top items as they are now: set the menu again after they change.
  void SetMenu(TMainMenu* AMenu);
  // The menu of the top item that AButton stands for, below it, until an item is chosen or the menu is left.
  void DeroulerMenu(TToolButton* AButton);

  TJeuxCouleurs FJeuCouleurs;
  TColor FCouleurFond;
  TColor FCouleurTexte = 0;

protected:
  ~TZvToolBar() override = default;

  void Notification(TComponent* AComponent, TOperation AOperation) override;

private:
  void AfficherBoutonsMenu();

  TMainMenu* FMenu = nullptr;
  // The buttons of the menu, by the position of their top item.
  std::vector<TToolButton*> FBoutonsMenu;
};
