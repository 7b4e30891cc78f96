// Any bytes as a reply of the support-contact service (the last range of an attachment, the request) or of the
// customer site, or the product's assistance information: each reading answers or raises its own message,
// never a fault; a refused upload carries no identifier, and neither the site's reply nor the assistance
// information ever offers an address that is not https.
#include "gui/assistance/InfosAssistanceProduit.h"
#include "http/assistance/GestionContactAssistance.h"
#include "http/assistance/ServiceAccesSiteClient.h"

#include "plateforme/Exceptions.h"

#include <QUrl>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  const TBytes Octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
  const TypeReponseUpload Upload = LireReponseUpload(Octets);
  if (Upload.Refusee && !Upload.Identifiant.isEmpty()) std::abort();
  if (!Upload.Refusee && !Upload.NomInfection.isEmpty()) std::abort();
  try {
    VerifierReponseMail(Octets);
  } catch (const Exception&) {
  }
  try {
    const TypeReponseAccesSiteClient Site = LireReponseAccesSiteClient(Octets);
    if (!Site.UrlAOuvrir.isEmpty() && (QUrl(Site.UrlAOuvrir).scheme() != u"https" || Site.Erreur)) std::abort();
  } catch (const Exception&) {
  }
  std::vector<TypeInfoImportante> Infos;
  const bool Lisible = LireReponseInfosAssistance(Octets, Infos);
  if (!Lisible && !Infos.empty()) std::abort();
  for (const TypeInfoImportante& Info : Infos)
    if (QUrl(Info.URL).scheme() != u"https" || Info.Libelle.isEmpty()) std::abort();
  return 0;
}
