#pragma once
// What makes the assistance providers of the banners: the assistance library registers it in the extension
// registry; without it, no banner has a provider. Main thread only.

#include "gui/assistance/I_FournisseurActionsAssistance.h"

class TEntiteAdministrable;

struct IFabriqueFournisseursAssistance : IInterface {
  static constexpr TGUID IID = TGUID::De("{0E4B7A52-93C1-4D8F-A6E2-5B1F7C3D9A84}");

  // The provider of an administered server; ANomImage: the picture of the window's header.
  virtual IRef<IFournisseurActionsAssistance> CreerFournisseurServeur(TEntiteAdministrable* AEntite,
                                                                      const String& ANomImage) = 0;
  // The provider of the remote-server list entry.
  virtual IRef<IFournisseurActionsAssistance> CreerFournisseurListeServeurs(TEntiteAdministrable* AEntite,
                                                                            const String& ANomImage) = 0;

protected:
  ~IFabriqueFournisseursAssistance() = default;
};

// The registered factory's provider; nil when none is registered.
IRef<IFournisseurActionsAssistance> CreerFournisseurAssistance(TEntiteAdministrable* AEntite, const String& ANomImage,
                                                               bool AListeServeurs);
