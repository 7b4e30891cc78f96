/*
 * Builds the meta-information objects; asking one for its own class's meta-information goes back
 * to the registry, which may create it.
 */
#include "objets/metainfo/MetaInfo.h"

#include "objets/metainfo/ListeMetaInfo.h"

TMetaInfo::TMetaInfo(const TGUID& AGuid, bool AGuidConnu, const QString& ANom)
    : TImplemente(true), FGuid(AGuid), FGuidConnu(AGuidConnu), FNom(ANom) {}

IRef<IMetaInfoClasse> TMetaInfo::GetMetaInfoClasse() { return TSingletonMetaInfo::GetMetaInfoClasse(ClassType()); }

// Starts with a null GUID marked as not known; ICacheGuid's setters can change both later.
TMetaInfoClasse::TMetaInfoClasse(const QString& ANom, TClass AClasse, IRef<IMetaInfoClasse> AParent)
    : TImplemente(GUID_NULL, false, ANom), FClasse(AClasse), FParent(std::move(AParent)) {}
