#include "securite/DeclarationsMetaInfos.h"

#include "objets/DeclarationsMetaInfos.h"
#include "securite/ChiffreurAESSerialisable.h"

void DeclarerMetaInfosSecurite() {
  DeclarerMetaInfosObjets();
  DeclarerMetaInfosChiffreurAESSerialisable();
}
