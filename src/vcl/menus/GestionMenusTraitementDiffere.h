#pragma once
// The menu part of the deferred treatments: menu items registered by their component name, whose command
// runs at once or as a deferred treatment (TTraitementDiffereMenu) in a queue of the application's
// IGestionTraitementDiffere. The application library cannot see menus, so these operations live here, over
// that service, and are registered on their own as IGestionMenusTraitementDiffere. An item that is freed
// leaves the registry. Main thread only.

#include "application/GestionTraitementDiffere.h"
#include "vcl/menus/Menus.h"

#include <QHash>

struct IGestionMenusTraitementDiffere : IInterface {
  static constexpr TGUID IID = TGUID::De("{3C1F7A52-9B0E-4D6B-8E47-2A5D60C91F13}");

  // Every item of the menu's tree, depth first, under its name; at a name already registered the rest of
  // that level is skipped, without error.
  virtual void EnregistrerMenu(TMenu* AMenu) = 0;
  // EListError (SGenericDuplicateItem) for a name already registered.
  virtual void EnregistrerElementMenu(TMenuItem* AMenuItem) = 0;
  // False for a name not registered (exact case), an item without OnClick or disabled. A nil sender is the
  // item. AImmediat runs it now (false when it raised); else it is queued and the answer is true.
  virtual bool ExecuterMenu(const String& ANom, TObject* ASender, bool AImmediat, bool AFileBouclePrincipale) = 0;
  // The registered item of that name, nil when none.
  virtual TMenuItem* GetElementMenu(const String& ANom) = 0;

protected:
  ~IGestionMenusTraitementDiffere() = default;
};

// Calls the current OnClick of the registered item of its name; false when it raised or the item went.
class TTraitementDiffereMenu final : public TTraitementDiffere {
  NORVIK_CLASSE(TTraitementDiffereMenu, TTraitementDiffere);

  TTraitementDiffereMenu(const IRef<IGestionMenusTraitementDiffere>& AGestion, const String& ANom, TObject* ASender);
  bool Executer() override;

private:
  IRef<IGestionMenusTraitementDiffere> FGestion;
  String FNom;
  TObject* FSender;
};

class TGestionMenusTraitementDiffere final : public TImplemente<TObjetInterfacable, IGestionMenusTraitementDiffere> {
  NORVIK_CLASSE(TGestionMenusTraitementDiffere, TObjetInterfacable);

  explicit TGestionMenusTraitementDiffere(const IRef<IGestionTraitementDiffere>& AGestionTraitementDiffere);

  void EnregistrerMenu(TMenu* AMenu) override;
  void EnregistrerElementMenu(TMenuItem* AMenuItem) override;
  bool ExecuterMenu(const String& ANom, TObject* ASender, bool AImmediat, bool AFileBouclePrincipale) override;
  TMenuItem* GetElementMenu(const String& ANom) override { return FElements.value(ANom); }

protected:
  ~TGestionMenusTraitementDiffere() override;

private:
  class TObservateur;

  void EnregistrerNiveau(TMenuItem* AParent);

  IRef<IGestionTraitementDiffere> FGestionTraitementDiffere;
  QHash<String, TMenuItem*> FElements;
  TObservateur* FObservateur;
};
