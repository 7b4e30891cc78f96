#pragma once
// The console's vertical bar of page tabs: each tab shows its three-state icon and caption, a click on the
// current tab builds its page again, and every page change is reported to the main window with the display
// to show. Main thread only.

#include "fenetres/navigation/ZvControleCollectionAffichage.h"

class TOngletAS;
class TZvControleCollectionAffichageAS;

using TNotifyChangementAffichage =
    std::function<void(TZvControleCollectionAffichageAS* ASender, TObjetAffichage* AAffichage)>;

class TGraphicOngletAS final : public TGraphicTab {
  NORVIK_CLASSE(TGraphicOngletAS, TGraphicTab);
  using TGraphicTab::TGraphicTab;

  bool EstReactivable() override { return true; }
  // The greater of the icon's height plus a tenth and the caption's height.
  Integer GetLargeurNecessaire(Byte AModeLibelle) override;
  // From a tenth past the icon's width to the tab's width, three text lines high.
  TRect GetRectLibelleOnglet();

protected:
  ~TGraphicOngletAS() override = default;

  void DessinerLibelle() override;
  void DessinerSeparateur() override {}
  void DessinerFondCourant() override;
  void DessinerFondSurvol() override;
  void DessinerFondNormal() override;
  void AppliquerPolice() override;

private:
  TOngletAS* GetOngletAS() const;
  // Nil without icon.
  const TGraphic* GetIcone() const;
  TSize GetTailleIcone() const;
  // The current or hovered tab: the light background, then the tab in AColor with rounded left corners.
  void DessinerFondArrondi(TColor AColor);
  void DessinerIcone();
};

class TZvControleCollectionAffichageAS final : public TZvControleCollectionAffichage {
  NORVIK_CLASSE(TZvControleCollectionAffichageAS, TZvControleCollectionAffichage);

  explicit TZvControleCollectionAffichageAS(TComponent* AOwner);

  bool EstBarreGroupes() override { return false; }
  // Then tells OnChangementAffichage which display to show: the tab's, or the current one of its
  // sub-collection when that has visible sub-pages.
  void ActiverPage(TGraphicTab* AOnglet, bool AForcer) override;

  TNotifyChangementAffichage OnChangementAffichage;

protected:
  ~TZvControleCollectionAffichageAS() override = default;
};
