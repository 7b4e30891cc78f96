/*
 * Runs a cell button's own click first, then opens its attached popup menu underneath.
 */
#include "listes/listes/controles/ControlesCellule.h"

#include "controles/menus/ZvPopupMenu.h"

void TCellButton::Cliquer() {
  TDrawButton::Cliquer();
  if (auto* const Menu = dynamic_cast<TZvPopupMenu*>(FObjetAttache)) {
    const TPoint Point = GetPointSous();
    Menu->Popup(Point.X, Point.Y);
  }
}
