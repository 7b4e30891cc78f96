/*
 * Runs the meta-information declarations of the object units in one fixed sequence.
 */
#include "objets/DeclarationsMetaInfos.h"

#include "objets/InterfacesInvocablesNoyau.h"
#include "objets/invocation/DeclarationsMetaInfosInvocation.h"
#include "objets/serialisation/ExceptionSerialisable.h"
#include "objets/serialisation/FormatSerialisation.h"
#include "objets/serialisation/Resultat.h"
#include "objets/serialisation/SerialisationXml.h"

void DeclarerMetaInfosObjets() {
  // Interfaces, then classes from the base units up.
  DeclarerMetaInfosFormatSerialisation();
  // A new call belongs after the units its classes derive from, since the sequence goes from base
  // units upwards.
  DeclarerMetaInfosSerialisationXml();
  DeclarerMetaInfosExceptionSerialisable();
  DeclarerMetaInfosResultat();
  DeclarerMetaInfosInvocation();
  DeclarerInterfacesInvocables();
}
