#pragma once
// The mail profiles of an administered server, which the mail library edits: the configuration menu offers
// them for the selected server when the library is registered and the server keeps profiles. Main thread only.

#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/I_Attente.h"

class TEntiteAdministrable;

struct IGestionProfilsMessagerieServeur : IInterface {
  static constexpr TGUID IID = TGUID::De("{8C41E2A7-5B3D-4F96-A0E1-7D2B9C64F318}");

  // AEntite offers its mail profiles now.
  virtual bool ProfilsDisponibles(TEntiteAdministrable& AEntite) = 0;
  // The profiles window of AEntite; the changes validated are sent to it. An error of the server reaches
  // the caller.
  virtual void GererProfils(TEntiteAdministrable& AEntite, const IRef<ISessionsClientsHttp>& ASessionsHttp,
                            const IRef<IAttente>& AAttente) = 0;

protected:
  ~IGestionProfilsMessagerieServeur() = default;
};
