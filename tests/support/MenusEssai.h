#pragma once
// A menu as text, to compare in one line: the visible captions, each sub-menu in brackets.

#include "vcl/menus/Menus.h"

#include <QStringList>

inline String TexteMenu(const TMenuItem* AItem) {
  QStringList Parties;
  for (Integer I = 0; I < AItem->Count(); ++I) {
    const TMenuItem* const Item = AItem->Items(I);
    if (!Item->GetVisible()) continue;
    Parties << Item->GetCaption() + (Item->Count() > 0 ? u"["_s + TexteMenu(Item) + u"]"_s : String());
  }
  return Parties.join(u' ');
}
