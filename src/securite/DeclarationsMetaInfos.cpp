#include "securite/DeclarationsMetaInfos.h"

#include "objets/DeclarationsMetaInfos.h"
#include "securite/chiffrement/ChiffreurAESSerialisable.h"

void DeclarerMetaInfosSecurite() {
  DeclarerMetaInfosObjets();
  DeclarerMetaInfosChiffreurAESSerialisable();
}
