/*
 * Writes and reads a disconnection exception: both methods let the base class treat its part
 * first, then take mode and title in the same order, so a change to one must be mirrored in the
 * other.
 */
#include "objets/invocation/ExceptionDeconnexionClient.h"

#include "objets/metainfo/Formateur.h"

void EExceptionDeconnexionClient::Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Serialiser(AFormateur, AFormat);
  AFormateur.EcrireUInt8(static_cast<Byte>(FModeDeconnexion));
  AFormateur.EcrireString(FTitre);
}

void EExceptionDeconnexionClient::Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) {
  EExceptionSerialisable::Deserialiser(AFormateur, AFormat);
  FModeDeconnexion = static_cast<TypeModeDeconnexionApplicatif>(AFormateur.LireUInt8());
  FTitre = AFormateur.LireString();
}
