#pragma once
// The menu reserved for the maker's internal use: shown on a machine only when the local machine's registry
// holds the value that opens it (or when the product options do not ask for it), and filled with the
// caller's actions and, when the application allows it, the switches of the deployment environment. The
// registry is read once per process. Main thread only.

#include "application/I_InformationApplication.h"
#include "noyau/modele/ClasseFinalisable.h"
#include "vcl/menus/ActnList.h"
#include "vcl/menus/Menus.h"

#include <span>

inline const String CleUsageInterne = u"Software\\Norvik\\UsageInterne"_s;
inline const String ValeurConfigMenuNorvik = u"ConfigMenuNorvik"_s;

// The obfuscated bytes that open the menu, the marker followed by AContenu, as the value is written.
TBytes ValeurOuvrantMenuNorvik(const TBytes& AContenu);

// A menu item that owns its action and frees it with itself.
class TMenuItemNorvik final : public TMenuItem {
  NORVIK_CLASSE(TMenuItemNorvik, TMenuItem);
  using TMenuItem::TMenuItem;

protected:
  ~TMenuItemNorvik() override;
};

class TActionMenuNorvik : public TAction {
  NORVIK_CLASSE(TActionMenuNorvik, TAction);

  TActionMenuNorvik(TMenuItem* AOwner, const String& ACaption) : TAction(AOwner) { SetCaption(ACaption); }
};

// Switches the application to its environment; checked while the application is in it.
class TActionMenuNorvikEnvironnement final : public TActionMenuNorvik {
  NORVIK_CLASSE(TActionMenuNorvikEnvironnement, TActionMenuNorvik);

  TActionMenuNorvikEnvironnement(TMenuItem* AOwner, TypeEnvironnementDeploiement AEnvironnement,
                                 IRef<IInformationApplication> AInformationApplication);

  bool Execute() override;
  bool Update() override;

private:
  TypeEnvironnementDeploiement FEnvironnement;
  IRef<IInformationApplication> FInformationApplication;
};

class TMenuNorvik final : public TClasseFinalisable {
public:
  static bool EstVisible();
  static void AjouterSeparateur(TMenuItem* AParent);
  static void AjouterMenuAction(TMenuItem* AParent, TAction* AAction);
  // Fills AParent when the menu may show: the actions in their order between two separators, the
  // environment switches first when AInformationApplication allows changing it. Returns the visibility.
  static bool Configurer(TMenuItem* AParent, const IRef<IInformationApplication>& AInformationApplication,
                         std::span<TAction* const> AActions);
  // Forgets the registry's answer, as a new start of the process does.
  static void Finaliser();

private:
  static bool LireRegistre();
};
