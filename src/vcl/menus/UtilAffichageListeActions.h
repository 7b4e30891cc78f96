#pragma once
// All the actions of an action list appended under a menu item, in sub-menus named by the actions'
// categories: "Fichier/Export<3>" puts the action in the sub-menu "Export" (picture 3) of the item's own
// level "Fichier". A sub-menu shows only while one of its items shows. Main thread only.

#include "vcl/menus/Menus.h"

// The action of a category sub-menu: updating it updates the children's actions and shows the sub-menu
// exactly when one of its items is visible and not a separator.
class THackedAction final : public TAction {
  NORVIK_CLASSE(THackedAction, TAction);

  THackedAction(TComponent* AOwner, TMenuItem* AMenuItem);
  bool Update() override;

private:
  TMenuItem* FMenuItem;
};

class TUtilAffichageListeActions final {
public:
  // The number of items added to AMenuPere: the separator asked for (never on an empty menu or after
  // another), the items appended to it directly, and one for each change of sub-menu from one action to
  // the next.
  // The list's pictures join AMenuPere's sub-menu images (a copy when it has none), the items' picture
  // numbers translated.
  static Integer ConstruireMenu(const TActionList* AListeActions, TMenuItem* AMenuPere, bool AAvecSeparateur);
  // AListeImages becomes AMenuPere's sub-menu images unless it has some or the list is nil.
  static void AjouterListeImage(TImageList* AListeImages, TMenuItem* AMenuPere);
};
