/*
 * Turns one page request into a remote call: it obtains the interlocutor, finds the service by its
 * IID among the proxies, then parses the text returned.
 */
#include "console/journaux/SourceJournalEvenementsServeur.h"

#include "serveurs/relais/services/ServiceFournisseurJournalEvenements.h"

IDOMDocument TSourceJournalEvenementsServeur::GetJournalDocument(const QStringList& ACategories, Integer APage) {
  const IRef<IInterlocuteur> Interlocuteur = FInterlocuteur ? FInterlocuteur() : nullptr;
  if (!Interlocuteur) return {};
  IRef<IInterface> Service;
  if (!Interlocuteur->GetListeProxies().TryGetServiceDeGuid(IServiceFournisseurJournalEvenements::IID, Service))
    return {};
  // The span only views ACategories, which must stay alive during the call.
  const String Texte = static_cast<IServiceFournisseurJournalEvenements*>(Service.Get())
                           ->GetJournal(std::span<const String>(ACategories.cbegin(), ACategories.cend()), APage);
  try {
    return IDOMDocument::DepuisTexte(Texte);
  } catch (const EDOMException&) {
    return IDOMDocument::Nouveau();
  }
}
