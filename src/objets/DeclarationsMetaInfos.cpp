#include "objets/DeclarationsMetaInfos.h"

#include "objets/ExceptionSerialisable.h"
#include "objets/FormatSerialisation.h"
#include "objets/InfoServiceInvocable.h"
#include "objets/Resultat.h"
#include "objets/SerialisationXml.h"

void DeclarerMetaInfosObjets() {
  // Interfaces, then classes from the base units up.
  DeclarerMetaInfosFormatSerialisation();
  DeclarerMetaInfosSerialisationXml();
  DeclarerMetaInfosExceptionSerialisable();
  DeclarerMetaInfosResultat();
  DeclarerMetaInfosInvocation();
}
