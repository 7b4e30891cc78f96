#pragma once
// The user session of every remote call. The calling side writes the 16 bytes of its current session's
// identifier (GUID memory order) as the request's annex, and refuses to send when no user session is
// current; the serving side runs the call in the session the annex names, between Debuter and Terminer.
//
// Calls whose declared flags hold the notification, initial-cipher or no-session bit carry no session. The serving side reads those
// flags from the method's declaration (the interlocutor hands the annex managers the declared flags, not
// those of the request), so a peer cannot exempt a call of its own accord.
//
// The server object travels to its clients by class name only; read there, it takes the session manager
// from the reading context, or, failing that, the application's at its first write.

#include "communication/sessions/I_GestionSessionsUtilisateurs.h"
#include "objets/invocation/DrapeauxMessages.h"
#include "objets/invocation/GestionDonneesAnnexes.h"

inline constexpr TChaineRessource GestionDonneesAnnexesSession_RS_AccesInterdit{
    u"L'accès est interdit aux utilisateurs non authentifiés.", u"GestionDonneesAnnexesSession_RS_AccesInterdit"};
inline constexpr TChaineRessource GestionDonneesAnnexesSession_RS_InvocationPourSession{
    u"Invocation de service pour la session ", u"GestionDonneesAnnexesSession_RS_InvocationPourSession"};

// Any of these bits in a method's declared flags exempts its calls from carrying a session.
inline constexpr Integer CAutorisationsSansSession = CMessageNotification | CMessageChiffrementInitial |
                                                     CMessageSansSession;

class TGestionDonneesAnnexesSession final : public TImplemente<TObjetSerialisable, IGestionDonneesAnnexes> {
  NORVIK_CLASSE_SERIALISABLE(TGestionDonneesAnnexesSession, TObjetSerialisable);

  // The manager lives in interface references.
  TGestionDonneesAnnexesSession() : TImplemente(true) {}
  explicit TGestionDonneesAnnexesSession(const IRef<IGestionSessionsUtilisateurs>& AGestion)
      : TImplemente(true), FGestionSessions(AGestion) {}

  // Raises "L'accès est interdit aux utilisateurs non authentifiés." before anything is sent when the current
  // session is none or the application session.
  void EcrireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;
  // The same refusal for an all-zero or missing identifier.
  IRef<ITransactionBackendServices> LireDonneesAnnexes(IFormatter& AFormateur, Integer AAutorisations) override;

  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

  IRef<IGestionSessionsUtilisateurs> GetGestionSessions() const { return FGestionSessions; }

private:
  IRef<IGestionSessionsUtilisateurs> FGestionSessions;
};

// The call runs in the session of the request; the session current before comes back at the end.
class TTransactionBackendServicesIdSession final : public TImplemente<TObjetInterfacable, ITransactionBackendServices> {
  NORVIK_CLASSE(TTransactionBackendServicesIdSession, TObjetInterfacable);

  TTransactionBackendServicesIdSession(const IRef<IGestionSessionsUtilisateurs>& AGestion,
                                       const TypeIdSession& AIdSession)
      : TImplemente(true), FGestionSessions(AGestion), FIdSession(AIdSession) {}

  // "Erreur. Session utilisateur %s invalide" when no open session has the identifier.
  void Debuter(const IRef<IJournalInvocationsServices>& AJournal) override;
  void Terminer(bool ASucces) override;

private:
  IRef<IGestionSessionsUtilisateurs> FGestionSessions;
  TypeIdSession FIdSession;
  TypeSauvegardeSessionCourante FSauvegarde;
};

void DeclarerMetaInfosGestionDonneesAnnexesSession();
