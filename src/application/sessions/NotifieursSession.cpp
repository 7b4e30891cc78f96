/*
 * Gives each session notifier its own multicast invoker, created with the notifier, and declares
 * the two interfaces those invokers serve. The declaration function has to run before either
 * constructor.
 */
#include "application/sessions/NotifieursSession.h"

TNotifieurChangementSession::TNotifieurChangementSession()
    : TImplemente(true),
      FInvocateur(CreerInvocateurMultiple<INotifSession>(TypeGestionExceptionInvocationMultiple::geiAbandonner)) {}

TNotifieurEventImpactantSession::TNotifieurEventImpactantSession()
    : TImplemente(true),
      FInvocateur(CreerInvocateurMultiple<INotifImpactSessionsUtilisateur>(
          TypeGestionExceptionInvocationMultiple::geiAbandonner)) {}

void DeclarerMetaInfosNotifieursSession() {
  DeclarerServiceInvocable<INotifSession>();
  DeclarerServiceInvocable<INotifImpactSessionsUtilisateur>();
}
