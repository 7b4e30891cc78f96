#pragma once
// The popup menu of the library's controls: owner-drawn items with a glyph of the icon font, two more
// events (before showing, after closing), and, when a menu offers more than fifteen commands, a first item
// "Chercher dans ce menu..." that opens the menu search. Also the HTML rendering of a menu's items and the
// glyph bitmap of menu items. Main thread only.

#include "graphisme/glyphes/ZvPelmFontCombinaisons.h"
#include "vcl/graphiques/Images.h"
#include "vcl/menus/Menus.h"

#include "noyau/modele/ObjetInterfacable.h"

#include <limits>
#include <memory>

// The Tag of the search item.
inline constexpr Int64 TagItemRecherche = std::numeric_limits<int32_t>::min();
// More commands than this and the menu offers its search.
inline constexpr Integer NombreCommandesSansRecherche = 15;
inline constexpr TChaineRessource RS_ChercherDansCeMenu{u"Chercher dans ce menu...", u"RS_ChercherDansCeMenu"};

// Runs the search window on a popup menu.
struct IInstanciateurSearchPopupMenuItem : IInterface {
  static constexpr TGUID IID = TGUID::De("{A10E879B-9073-4CF6-B32D-B2F8187F4D8B}");

  virtual void ChercherDansMenu(TPopupMenu* AMenu) = 0;

protected:
  ~IInstanciateurSearchPopupMenuItem() = default;
};

// The search of menus, set by the graphical level of the application (nil: the search item does nothing).
void SetInstanciateurSearchPopupMenuItem(const IRef<IInstanciateurSearchPopupMenuItem>& AInstanciateur);
IRef<IInstanciateurSearchPopupMenuItem> GetInstanciateurSearchPopupMenuItem();

class TDrawMenuItem;
using TAdvancedMenuDrawItemEvent =
    std::function<void(TDrawMenuItem* ASender, TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState)>;

// An item drawn by its menu: a glyph in the check-mark column, then the caption in its style.
class TDrawMenuItem : public TMenuItem {
  NORVIK_CLASSE(TDrawMenuItem, TMenuItem);
  using TMenuItem::TMenuItem;

  TypeInfoChar InfoChar;
  // The caption as the item was created with.
  String TexteRecherche;
  TFontStyles StylePolice;
  TAdvancedMenuDrawItemEvent OnAdvancedDrawItem;

  // With OnAdvancedDrawItem set, the item paints its row of the shown menu through it.
  bool GetDessinPropre() const override { return bool(OnAdvancedDrawItem); }
  void DessinerItem(TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState) override;

protected:
  // The glyph as the action's picture, the caption's style as its font.
  void PreparerActionQt(QAction& AAction) override;
};

// The drawing that the menu gives its glyph items: background by state, glyph, caption. No short cut and
// no check mark.
void DessinerItemMenu(TDrawMenuItem* AItem, TCanvas& ACanvas, const TRect& ARect, TOwnerDrawState AState);

class TZvPopupMenu : public TPopupMenu {
  NORVIK_CLASSE(TZvPopupMenu, TPopupMenu);

  explicit TZvPopupMenu(TComponent* AOwner);

  bool GetOwnerDraw() const { return FOwnerDraw; }
  void SetOwnerDraw(bool AValeur) { FOwnerDraw = AValeur; }
  // Bitmaps that owners give their items; freed with the menu.
  std::vector<std::unique_ptr<TBitmap>>& Bitmaps() { return FBitmaps; }
  // The search item at the top; nullptr while there is none.
  TDrawMenuItem* GetItemRecherche() const;

  // At the end of the top-level items for APosition −1, else inserted there.
  TDrawMenuItem* AjouterItem(const String& ACaption, TNotifyEvent AOnClick, Integer APosition = -1);
  // Drawn by the menu with the glyph.
  TDrawMenuItem* AjouterItemAvecGlyphe(const String& ACaption, const TypeInfoChar& AInfoChar, TNotifyEvent AOnClick,
                                       Integer APosition = -1);

  // OnInitBeforePopup, the search item when more than fifteen commands are offered, the menu shown, then
  // DoPopupClosed, also when showing raised.
  void Popup(Integer AX, Integer AY) override;
  virtual void DoPopupClosed();
  // Where the menu was last shown, on the screen.
  TPoint GetPositionPopup() const { return FPositionPopup; }

  TNotifyEvent OnPopupClosed;
  TNotifyEvent OnInitBeforePopup;

protected:
  ~TZvPopupMenu() override = default;

private:
  void PreparerRecherche();
  void Chercher();

  bool FOwnerDraw = true;
  std::vector<std::unique_ptr<TBitmap>> FBitmaps;
  TPoint FPositionPopup;
};

// The commands a menu offers (visible items without sub-items that do something, visible sub-menus
// included), counted up to ALimite + 1.
Integer CompterCommandesMenu(const TMenuItem* AItem, Integer ALimite);
// One table row per item, sub-items indented by 20 pixels a level; hidden items red, disabled ones grey.
String GetHtmlMenu(const TMenu* AMenu);
// The glyph at the size of a menu's check mark, on the menu background #F9F9F9.
std::unique_ptr<TBitmap> InfoCharVersBitmapMenu(const TypeInfoChar& AInfoChar);
