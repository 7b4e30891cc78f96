/*
 * Merges lists of proxy credential requests; proxies are matched by name alone, so the scheme
 * already held for a proxy stays.
 */
#include "http/proxy/Type_DemandeAuthProxy.h"

#include <algorithm>

void FusionnerDemandesAuthProxy(TypeTabDemandesAuthProxy& ADestination, const TypeTabDemandesAuthProxy& AAjouts) {
  if (ADestination.isEmpty()) {
    ADestination = AAjouts;
    return;
  }
  const qsizetype NombreInitial = ADestination.size();
  for (const TypeDemandeAuthProxy& Ajout : AAjouts) {
    // The bound excludes entries appended by this loop, so additions are not compared with one
    // another; it is recomputed each turn because append may reallocate.
    const auto Fin = ADestination.cbegin() + NombreInitial;
    const bool Present = std::any_of(ADestination.cbegin(), Fin, [&](const TypeDemandeAuthProxy& ADemande) {
      return ADemande.Proxy.compare(Ajout.Proxy, Qt::CaseInsensitive) == 0;
    });
    if (!Present) ADestination.append(Ajout);
  }
}
