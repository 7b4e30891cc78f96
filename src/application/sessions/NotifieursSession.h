#pragma once
// What a session manager tells (INotifSession) and what it hears (INotifImpactSessionsUtilisateur), each
// through the multicast invoker of its notifier. Whoever wants to run code as the application or as the
// local client session enters the section through the second notifier, keeps the context it returns and
// leaves the section with it.

#include "application/sessions/I_SessionUtilisateur.h"
#include "objets/invocation/GestionnaireInvocateursMultiples.h"
#include "objets/invocation/InterfaceInvocable.h"

NORVIK_INTERFACE_INVOCABLE(INotifSession, "{B735F2A3-1154-4141-B0E6-FF63AF2F78BD}",
                           // Before it is registered.
                           (void, NouvelleSession, (IRef<ISessionUtilisateur>, ASession))  //
                           (void, ChangementSessionCourante,
                            (IRef<ISessionUtilisateur>, ASession)  //
                            (Integer, ANiveauImpersonnalisation))
                           // Before it is frozen or dropped.
                           (void, FermetureSession, (IRef<ISessionUtilisateur>, ASession))
                           // A frozen session is purged.
                           (void, SuppressionSession, (IRef<ISessionUtilisateur>, ASession)));

NORVIK_INTERFACE_INVOCABLE(INotifImpactSessionsUtilisateur, "{37417EDD-CA17-4BDB-8828-6AA4A11216F2}",
                           (void, SurEvenementImpactantSessions, (TypeEventImpactantSession, AEvenement))  //
                           (void, EntrerSectionImpersonnalisationEnTantQueApp,
                            (TypeContexteImpersonnalisation&, AContexte))  //
                           (void, EntrerSectionImpersonnalisationEnTantQueClientLocale,
                            (TypeContexteImpersonnalisation&, AContexte)  //
                            (bool, ATolererAbsenceSession))               //
                           (void, SortirSectionImpersonnalisation,
                            (const TypeContexteImpersonnalisation&, AContexte))  //
                           (void, BasculerSurLaSessionApplicative, ));

struct INotifieurChangementSession : IInterface {
  static constexpr TGUID IID = TGUID::De("{7F00CF3C-C63D-4367-BB73-D198B3503666}");

  virtual TInvocateurMultiple<INotifSession> GetInvocateur() = 0;

protected:
  ~INotifieurChangementSession() = default;
};

struct INotifieurEventImpactantSession : IInterface {
  static constexpr TGUID IID = TGUID::De("{BD42DB71-76A4-49D6-A729-2EAE90E3CF8D}");

  virtual TInvocateurMultiple<INotifImpactSessionsUtilisateur> GetInvocateur() = 0;

protected:
  ~INotifieurEventImpactantSession() = default;
};

class TNotifieurChangementSession final : public TImplemente<TObjetInterfacable, INotifieurChangementSession> {
  NORVIK_CLASSE(TNotifieurChangementSession, TObjetInterfacable);

  TNotifieurChangementSession();

  TInvocateurMultiple<INotifSession> GetInvocateur() override { return FInvocateur; }

private:
  TInvocateurMultiple<INotifSession> FInvocateur;
};

class TNotifieurEventImpactantSession final : public TImplemente<TObjetInterfacable, INotifieurEventImpactantSession> {
  NORVIK_CLASSE(TNotifieurEventImpactantSession, TObjetInterfacable);

  TNotifieurEventImpactantSession();

  TInvocateurMultiple<INotifImpactSessionsUtilisateur> GetInvocateur() override { return FInvocateur; }

private:
  TInvocateurMultiple<INotifImpactSessionsUtilisateur> FInvocateur;
};

// The two notification interfaces, before any notifier is made.
void DeclarerMetaInfosNotifieursSession();
