#pragma once
// The display of the messages a server sends to its consoles: at each refresh of the server's entity, while
// its pages are the ones the main window shows and no remote call is being waited for, each message kept by
// the server's store (TGestionASMessages) is shown, oldest first, in an information box that closes by itself
// after 10 seconds. Messages taken while the application is minimised are dropped. Main thread.

#include "noyau/interfaces/I_Actualisable.h"
#include "noyau/modele/ObjetInterfacable.h"

class TEntiteAdministrable;

// Created without automatic freeing: registered on its entity, which frees it.
class TAfficheurMessagesServeurAS final : public TImplemente<TObjetInterfacable, IActualisable> {
  NORVIK_CLASSE(TAfficheurMessagesServeurAS, TObjetInterfacable);

  explicit TAfficheurMessagesServeurAS(TEntiteAdministrable* AEntite) : TImplemente(false), FEntite(AEntite) {}

  void Actualiser() override;

protected:
  ~TAfficheurMessagesServeurAS() override = default;

private:
  bool PagesAffichees() const;

  TEntiteAdministrable* FEntite;
  // A box is modal: the messages that arrive meanwhile are left to the loop already showing.
  bool FAffichageEnCours = false;
};
