#pragma once
// A server that is itself the client of a data server (a relay): the rights its administrators get in the
// console's sessions, and the console's session on it. Main thread.

#include "serveurs/serveur/GestionCreationSessionUtilisateur.h"
#include "serveurs/serveur/GestionServeurAdministreSignale.h"

class TGestionServeurAdministreServeurSecondaire : public TGestionServeurAdministreSignale {
  NORVIK_CLASSE(TGestionServeurAdministreServeurSecondaire, TGestionServeurAdministreSignale);

  using TGestionServeurAdministreSignale::TGestionServeurAdministreSignale;

  // Registers the session fillers and the session creator (public, so that Creer reaches it).
  void AfterConstruction() override;

protected:
  ~TGestionServeurAdministreServeurSecondaire() override;
  // The who-objects and fillers of the administrators' rights in the console's sessions.
  virtual void DeclarerRemplisseursSession();

private:
  IRef<TGestionCreationSessionUtilisateur> FCreationSession;
};
