#pragma once
// The serialisation context given to a peer's interlocutor: objects read from that peer find the session
// manager under "GestionSessionsUtilisateurs".

#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "objets/serialisation/ContexteSerialisation.h"

inline constexpr char16_t CNomGestionSessionsUtilisateurs[] = u"GestionSessionsUtilisateurs";

class TContexteSerialisationSessionUtilisateur final : public TContexteSerialisation {
  NORVIK_CLASSE(TContexteSerialisationSessionUtilisateur, TContexteSerialisation);

  explicit TContexteSerialisationSessionUtilisateur(const IRef<IGestionSessionsUtilisateurs>& AGestion);
};
