/*
 * Both methods work on one map keyed by the level each file reports, so the first registration
 * fixes which file answers for a level.
 */
#include "application/ListePersistanceParametresApplicatif.h"

#include "plateforme/MessagesRtl.h"

IRef<IPersistanceParametresApplicatif> TListePersistanceParametresApplicatif::GetPersistance(
    TypeNiveauDossierSpecial ANiveau) {
  const auto Position = FPersistances.find(ANiveau);
  return Position == FPersistances.end() ? nullptr : Position->second;
}

void TListePersistanceParametresApplicatif::Ajouter(const IRef<IPersistanceParametresApplicatif>& APersistance) {
  // APersistance must not be null, since its level is read here; on a duplicate, try_emplace
  // leaves the first file in place.
  if (!FPersistances.try_emplace(APersistance->GetNiveauDossierSpecial(), APersistance).second)
    throw EListError(SGenericDuplicateItem);
}
