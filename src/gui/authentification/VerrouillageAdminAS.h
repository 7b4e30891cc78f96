#pragma once
// The console lock over the set of administered servers: the active entry is the one the server bar reports,
// and locking everything locks every server and the entry of the remote-server list. The console makes one at
// start and registers it as IVerrouillageAdministrationAuthentification. Main thread only.

#include "gui/authentification/VerrouillageAdmin.h"

#include "serveurs/ensemble/GestionServeursAdministres.h"

class TVerrouillageAdminAS final : public TImplemente<TCustomVerrouillageAdmin, IVerrouillageAdminAS> {
  NORVIK_CLASSE(TVerrouillageAdminAS, TCustomVerrouillageAdmin);

  // AControleur nil: the lock's own watch, its delay read from APersistance.
  TVerrouillageAdminAS(const IRef<IGestionServeursAdministres>& AGestion,
                       const IRef<IPersistanceParametresApplicatif>& APersistance,
                       const IRef<IControleurActiviteUtilisateur>& AControleur);

  bool EstVerrouille() override;
  void VerrouillerEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) override;
  void ChangerVerrouillageEntite(TEntiteAdministrable* AEntite, bool AVerrouiller) override;

  TEntiteAdministrable* GetEntiteActive() const { return FEntiteActive; }
  // The server bar's choice; an entry that goes stops being the active one.
  void SetEntiteActive(TEntiteAdministrable* AEntite);
  // The active entry is going: it is dropped without unsubscribing from it.
  void OublierEntiteActive() { FEntiteActive = nullptr; }

protected:
  ~TVerrouillageAdminAS() override;

  void VerrouillerEntites(bool AVerrouiller, bool AToutes) override;
  bool EstToutVerrouille() override;

private:
  // Before the subscribers, which are made with references from it.
  TCibleRefsFaibles<TVerrouillageAdminAS> FCibleAS{this};
  IRef<IGestionServeursAdministres> FGestion;
  TEntiteAdministrable* FEntiteActive = nullptr;
  IRef<IAbonneGestionServeursAdministres> FAbonneGestion;
  IRef<IAbonneAvantDestructionEntiteAdministrable> FAbonneEntite;
};
