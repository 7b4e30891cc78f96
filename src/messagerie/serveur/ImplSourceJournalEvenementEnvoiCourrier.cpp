/*
 * Asks the administered server for its mail journal through the proxy of its remote service, and
 * parses the text received into a document. The search for the server, then for the service, comes
 * before the call, and each ends the method early when it finds nothing.
 */
#include "messagerie/serveur/ImplSourceJournalEvenementEnvoiCourrier.h"

#include "communication/interlocuteur/GestionnaireInterlocuteurs.h"
#include "messagerie/serveur/ServiceApp_EnvoiMailServeur.h"

namespace {

// The administered server, or the image that carries its role.
constexpr Cardinal RoleServeurAdministre = 2;
constexpr Cardinal RoleConsole = 1;

}  // namespace

IDOMDocument TSourceJournalEvenementEnvoiCourrier::GetJournalDocument(const QStringList& ACategories, Integer APage) {
  const IRef<IInterlocuteur> Interlocuteur = GetInterlocuteurDeRole(RoleServeurAdministre, RoleConsole);
  if (!Interlocuteur) return {};
  IRef<IInterface> Proxy;
  if (!Interlocuteur->GetListeProxies().TryGetServiceDeGuid(IServiceEnvoiMailServeur::IID, Proxy)) return {};
  // The proxy was asked for by the IID of this very interface, which is what allows the
  // static_cast from IInterface.
  const IRef<IServiceEnvoiMailServeur> Service(static_cast<IServiceEnvoiMailServeur*>(Proxy.Get()));
  // Kept outside the try, so that a failed remote call is not taken for an unreadable journal.
  const String Journal = Service->GetJournal(std::span<const String>(ACategories), APage);
  if (Journal.isEmpty()) return {};
  try {
    return IDOMDocument::DepuisTexte(Journal);
  } catch (const Exception&) {
    // A journal that does not parse shows as an empty one.
    return IDOMDocument::Nouveau();
  }
}

IDOMDocument TSourceJournalEvenementEnvoiCourrier::GetExtractionJournal(const TypeDescripteurArticle&) {
  throw Exception(SourceJournalEvenementEnvoiCourrier_RS_ExtractionNonImplementee.Chaine());
}
