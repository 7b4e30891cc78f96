#pragma once
// The exception by which a server tells a client why it dropped it; re-created and raised on the client.

#include "noyau/types/Type_ModeDeconnexionApplicatif.h"
#include "objets/serialisation/ExceptionSerialisable.h"

class EExceptionDeconnexionClient final : public EExceptionSerialisable {
  NORVIK_EXCEPTION_SERIALISABLE(EExceptionDeconnexionClient, EExceptionSerialisable);

  EExceptionDeconnexionClient() = default;
  EExceptionDeconnexionClient(TypeModeDeconnexionApplicatif AModeDeconnexion, const QString& ATitre,
                              const QString& AMessage)
      : EExceptionSerialisable(AMessage), FModeDeconnexion(AModeDeconnexion), FTitre(ATitre) {}

  TypeModeDeconnexionApplicatif ModeDeconnexion() const { return FModeDeconnexion; }
  const QString& Titre() const { return FTitre; }

  // The inherited fields, the mode as one byte, then the title. A mode unknown here is kept as it came.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

private:
  TypeModeDeconnexionApplicatif FModeDeconnexion = TypeModeDeconnexionApplicatif::MDA_Aucun;
  QString FTitre;
};
