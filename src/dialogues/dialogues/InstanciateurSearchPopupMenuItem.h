#pragma once
// The search of a long popup menu: a small window at the place where the menu was shown, whose field finds
// the menu's commands by a part of their names (a nested command as its path, "Parent > Commande"); the
// command chosen runs as if clicked. Main thread only.

#include "controles/menus/ZvPopupMenu.h"

#include "plateforme/ChaineRessource.h"

#include <QList>

inline constexpr TChaineRessource InstanciateurSearchPopupMenuItem_RS_Titre{
    u"Chercher dans ce menu", u"InstanciateurSearchPopupMenuItem_RS_Titre"};
inline constexpr TChaineRessource InstanciateurSearchPopupMenuItem_RS_Indication{
    u"Validez avec la touche \"Entrée\"", u"InstanciateurSearchPopupMenuItem_RS_Indication"};

struct TypeCommandeMenu {
  String Chemin;
  TMenuItem* Item = nullptr;
};

// The visible, enabled commands under ARacine that do something, in menu order; the search item is not one.
QList<TypeCommandeMenu> ListerCommandesMenu(TMenuItem* ARacine);

class TInstanciateurSearchPopupMenuItem final
    : public TImplemente<TObjetInterfacable, IInstanciateurSearchPopupMenuItem> {
  NORVIK_CLASSE(TInstanciateurSearchPopupMenuItem, TObjetInterfacable);

  TInstanciateurSearchPopupMenuItem() : TImplemente(true) {}

  void ChercherDansMenu(TPopupMenu* AMenu) override { Chercher(AMenu); }
  // Shows the search modally; true when a command was chosen and ran.
  static bool Chercher(TPopupMenu* AMenu);
};
