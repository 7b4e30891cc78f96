/*
 * Stores server messages in arrival order and hands them out one at a time, oldest first. Adding
 * and taking both purge first, so a stale message is never returned. The server variant fills the
 * store by subscribing to its server's notifications.
 */
#include "serveurs/serveur/GestionASMessages.h"

#include "noyau/dates/HorlogeApplication.h"
#include "serveurs/serveur/GestionServeurAdministreSignale.h"

#include <QDebug>

void TGestionASMessages::Purger() {
  const TDateTime Maintenant = THorlogeApplication::Now();
  const auto Recent = std::find_if(FMessages.cbegin(), FMessages.cend(), [&](const TypeMessagesServeur& AMessage) {
    // The division drops the fraction: 20 999 ms counts as 20 s and is kept, 21 000 ms is dropped.
    // As the list is in arrival order, everything before the first recent message is old; with
    // none recent, the whole list goes.
    return MilliSecondsBetween(Maintenant, AMessage.Date) / 1000 <= AgeMaxMessageServeurSecondes;
  });
  const qsizetype Vieux = Recent - FMessages.cbegin();
  if (Vieux == 0) return;
  FMessages.remove(0, Vieux);
  qDebug("suppression de %d vieux messages (reste %d)", int(Vieux), int(FMessages.size()));
}

void TGestionASMessages::SurAjoutMessage(const String& AMessage, const String& ATitre, bool AFormatHTML) {
  Purger();
  FMessages.append({AMessage, ATitre, THorlogeApplication::Now(), AFormatHTML});
  FEntite->ForcerActualisation(false, 0, 0);
}

bool TGestionASMessages::PrendreMessage(TypeMessagesServeur& AMessage) {
  Purger();
  if (FMessages.isEmpty()) return false;
  AMessage = FMessages.takeFirst();
  return true;
}

TGestionASMessagesServeur::TGestionASMessagesServeur(TGestionServeurAdministreSignale* AServeur)
    : TGestionASMessages(AServeur), FServeur(AServeur) {
  FServeur->GetInterlocuteur()
      ->GetGestionnaireInvocateursMultiples()
      .GetInvocateur<INotificationMessagesServeur>()
      .Abonner(IRef<INotificationMessagesServeur>(this));
}

TGestionASMessagesServeur::~TGestionASMessagesServeur() {
  // The server and its interlocutor must still exist here.
  FServeur->GetInterlocuteur()
      ->GetGestionnaireInvocateursMultiples()
      .GetInvocateur<INotificationMessagesServeur>()
      .Desabonner(IRef<INotificationMessagesServeur>(this));
}
