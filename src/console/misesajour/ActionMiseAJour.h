#pragma once
// The action "Mise à jour ..." of the console's menu: the update settings page of the console's own update
// client, in a dialog with a Close button, beside this machine's update service. Main thread.

#include "vcl/menus/ActnList.h"

inline constexpr TChaineRessource ActionMiseAJour_RS_Caption{u"Mise à jour ...", u"ActionMiseAJour_RS_Caption"};
inline constexpr TChaineRessource ActionMiseAJour_RS_Titre{u"Mise à jour", u"ActionMiseAJour_RS_Titre"};

class TAction_MiseAJour final : public TAction {
  NORVIK_CLASSE(TAction_MiseAJour, TAction);

  explicit TAction_MiseAJour(TComponent* AOwner);

  // The application's update client (its extension IClientSvcMaj, which must be registered) and the
  // machine's services (the extension IGestionServicesNT, when one is registered).
  static void AfficherConfigMaj();

protected:
  ~TAction_MiseAJour() override = default;
};
