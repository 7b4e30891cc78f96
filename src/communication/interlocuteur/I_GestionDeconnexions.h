/*
 * Contract for declaring and withdrawing the use of a client interlocutor, both with the same
 * three values: the client, the local interlocutor and a reason. Disconnection subscribers are
 * reached through its invoker.
 */
#pragma once
// Who keeps client interlocutors alive while sessions use them, and reports those that vanish.

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"

struct IGestionDeconnexions : IInterface {
  static constexpr TGUID IID = TGUID::De("{8F10641A-F5DF-46BA-BAC2-35453C1256CB}");

  virtual void DeclarerUtilisationInterlocuteurClient(const TGUID& AIdInterlocuteurClient,
                                                      const TGUID& AIdInterlocuteurLocal, const String& ARaison) = 0;
  virtual void RetirerUtilisationInterlocuteurClient(const TGUID& AIdInterlocuteurClient,
                                                     const TGUID& AIdInterlocuteurLocal, const String& ARaison) = 0;
  virtual TInvocateurMultiple<IAbonneDeconnexions> GetInvocateurAbonnes() = 0;

protected:
  // Protected, so a holder releases its reference and cannot delete through this interface.
  ~IGestionDeconnexions() = default;
};
