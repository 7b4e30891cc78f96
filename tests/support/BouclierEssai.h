#pragma once
// For the tests of the console's shield, which run as root: the process deemed an administrator or not for a
// scope, and whether a menu, as Qt shows it, draws an item's picture.

#include "console/menus/UtilitairesAffichageAdminServeur.h"

#include <QMenu>

class TAdministrateurSimule {
public:
  explicit TAdministrateurSimule(bool AAdministrateur) : FAncien(EstAdministrateurSansBouclier) {
    EstAdministrateurSansBouclier = AAdministrateur ? +[] { return true; } : +[] { return false; };
  }
  ~TAdministrateurSimule() { EstAdministrateurSansBouclier = FAncien; }
  TAdministrateurSimule(const TAdministrateurSimule&) = delete;
  TAdministrateurSimule& operator=(const TAdministrateurSimule&) = delete;

private:
  bool (*const FAncien)();
};

// Whether the Qt menu of AParent's items shows a picture beside the one captioned ACaption; false without it.
inline bool IconeDansMenu(TMenuItem& AParent, const String& ACaption) {
  QMenu Menu;
  AParent.RemplirMenuQt(Menu);
  for (const QAction* const Action : Menu.actions())
    if (Action->text() == ACaption) return !Action->icon().isNull();
  return false;
}
