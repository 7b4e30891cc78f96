#pragma once
// A context menu gathered from menu items that live elsewhere: each registered with a group and a rank,
// copied afresh into the popup menu every time it is about to open, sorted by group, rank and caption, with
// separators between groups. The source items stay where they are; the popup never owns them. Main thread
// only.

#include "controles/menus/ZvPopupMenu.h"

#include "noyau/modele/ObjetInterfacable.h"

// Posted to the main form before the items are rebuilt.
inline constexpr Cardinal WM_AVANT_MENU_CONTEXTUEL = 0x0911;

class TMenuContextuelItem final {
public:
  TMenuContextuelItem(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang, Integer AImageInd, Integer AImageEna,
                      const String& ACaption);

  TMenuItem* GetMenuItem() const { return FMenuItem; }
  Cardinal GetGroupe() const { return FGroupe; }
  Cardinal GetRang() const { return FRang; }
  Integer GetImageInd() const { return FImageInd; }
  Integer GetImageEna() const { return FImageEna; }
  // The registration's caption, else the source item's.
  String GetCaption() const;
  // The source item's.
  bool GetVisible() const { return FMenuItem->GetVisible(); }
  void SetVisible(bool AValeur) { FMenuItem->SetVisible(AValeur); }
  bool GetEnabled() const { return FMenuItem->GetEnabled(); }
  void SetEnabled(bool AValeur) { FMenuItem->SetEnabled(AValeur); }

private:
  TMenuItem* FMenuItem;
  Cardinal FGroupe;
  String FCaption;
  // −1: the source item's.
  Integer FImageInd;
  // Shown when the source item is disabled.
  Integer FImageEna;
  Cardinal FRang;
};

class TListeMenuContextuelItem final {
public:
  TMenuContextuelItem* Ajouter(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang, const String& ACaption,
                               Integer AImageInd, Integer AImageEna);
  TMenuContextuelItem* GetElements(Integer APosition) const { return FElements.at(APosition).get(); }
  Integer Nombre() const { return Integer(FElements.size()); }
  // By group, rank, then caption without regard to case; equal ones keep their order.
  void Trier();
  // The popup's images when it has none; not owned.
  TImageList* GetImageList() const { return FImageList; }
  void SetImageList(TImageList* AImageList) { FImageList = AImageList; }

private:
  std::vector<std::unique_ptr<TMenuContextuelItem>> FElements;
  TImageList* FImageList = nullptr;
};

class TMenuContextuel : public TObjetInterfacable {
  NORVIK_CLASSE(TMenuContextuel, TObjetInterfacable);

  // Takes APopupMenu's OnInitBeforePopup (any handler set there is replaced) and gives it back empty when
  // it goes; the popup is not owned, and may go first.
  explicit TMenuContextuel(TZvPopupMenu* APopupMenu);

  // A rank of 0 places the item after those already registered in its group.
  TMenuContextuelItem* AjouterItem(TMenuItem* AMenuItem, Cardinal AGroupe, Cardinal ARang);
  TListeMenuContextuelItem& Elements() { return FElements; }
  // The popup's items built again from the registrations.
  void Reconstruire();

  TNotifyEvent OnAvantReconstruction;
  TNotifyEvent OnApresReconstruction;

protected:
  ~TMenuContextuel() override;

  // Caption, handler, state, short cut, a copy of the sub-menu images, image number, tag and,
  // recursively, sub-items.
  virtual void CopierMenuItem(const TMenuItem* ASource, TMenuItem* ACible);
  // Visible, and every parent visible and enabled.
  virtual bool EstVisibleDansMenu(const TMenuItem* AItem);
  // Owned by AOwner, or by the popup menu without one.
  virtual TMenuItem* CreerMenuItem(TComponent* AOwner);

private:
  class TObservateur;

  TZvPopupMenu* FPopupMenu;
  TListeMenuContextuelItem FElements;
  TObservateur* FObservateur;
};
