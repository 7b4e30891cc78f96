#pragma once
// The menus an entity adds to the main window: each record is a path of parent menus from the menu bar down,
// created when missing, and the items put under the last parent. Every item finds its place by its group
// number, so that a merged item lands between the window's own menus. The shield's pictures of the commands
// that need the administrator. Main thread only.

#include "plateforme/TypeSet.h"
#include "securite/droits/Administrateur.h"
#include "vcl/menus/Menus.h"

#include <boost/describe/enum.hpp>

#include <vector>

enum class TypeOptionFabricationMenus : Byte { OFM_Break, OFM_Elevation };
BOOST_DESCRIBE_ENUM(TypeOptionFabricationMenus, OFM_Break, OFM_Elevation)
using TypeOptionsFabricationMenus = TypeSet<TypeOptionFabricationMenus>;

struct TypeInfosMenuPere {
  // Matched without its accelerator marker, case ignored.
  String Caption;
  // A separator precedes the parent when it has to be created.
  bool BREAK = false;
  Integer GroupIndex = 0;
};

struct TypeAction {
  TAction* Action = nullptr;
  TypeOptionsFabricationMenus Options;
};

struct TypeInfosMenus {
  std::vector<TypeInfosMenuPere> MenusPeres;
  std::vector<TypeAction> Actions;
};

// Whether the process goes without the shield, being an administrator: EstMembreAdministrateurs. The tests,
// which run as root, put the other answer in its place.
inline bool (*EstAdministrateurSansBouclier)() = EstMembreAdministrateurs;

// The pictures of the commands that need the administrator: a new list owned by AProprietaire whose picture 0
// is the elevation shield, masked by black; nil for an administrator, or when no shield can be had.
TImageList* CreerImagesElevation(TComponent* AProprietaire);

// One record: action i with options i, parent i with caption, break and group i. The breaks and groups must be
// as long as the captions, the options as long as the actions.
TypeInfosMenus CreerInfosMenus(const QStringList& ACaptions, const std::vector<bool>& ABreaks,
                               const std::vector<Integer>& AGroupes, const std::vector<TAction*>& AActions,
                               const std::vector<TypeOptionsFabricationMenus>& AOptions);

// The action of a parent menu created by a merge: the parent shows while one of its items that is not a
// separator shows.
class TActionVerifierFilsVisible final : public TAction {
  NORVIK_CLASSE(TActionVerifierFilsVisible, TAction);

  explicit TActionVerifierFilsVisible(TComponent* AOwner) : TAction(AOwner) {}

  bool Execute() override { return true; }
  bool Update() override;

  String Libelle;
  TMenuItem* MenuItem = nullptr;

protected:
  ~TActionVerifierFilsVisible() override = default;
};

// The items merged for an entity, in the order they were added; removed last first, never freed here.
class TMenusAjoutes {
public:
  // AProprietaire owns every item and action made. AImageElevation: the shield's picture in the menu's images,
  // −1 when none; it marks the items with OFM_Elevation.
  TMenusAjoutes(TComponent* AProprietaire, Integer AImageElevation)
      : FProprietaire(AProprietaire), FImageElevation(AImageElevation) {}

  // Each record under ABarre, then every child of ABarre's items updates its action, and each of them hides
  // its redundant separators.
  void AjouterMenusEntite(TMenuItem* ABarre, const std::vector<TypeInfosMenus>& AMenus);
  void RetirerMenusEntite();
  const std::vector<TMenuItem*>& Items() const { return FItems; }

private:
  void AjouterMenus(TMenuItem* ABarre, const TypeInfosMenus& AInfos);
  TMenuItem* NouvelItem(const String& ACaption, TAction* AAction);
  void Enregistrer(TMenuItem* AParent, TMenuItem* AItem, Integer AGroupe);

  TComponent* FProprietaire;
  Integer FImageElevation;
  std::vector<TMenuItem*> FItems;
};

// AItem goes before the first child of AParent that it sorts before, else last; then takes AGroupe as its
// group number (a byte). By group, then separators first, then items without handler or children, then by
// caption in the user's locale, case ignored.
void InsererMenuTrie(TMenuItem* AParent, TMenuItem* AItem, Integer AGroupe);
