#include "communication/protocole/ProtocoleCommunication.h"

void LeverFormatIncorrect() {
  throw ECommunication(RS_FormatIncorrect, TypeGraviteErreurCommunication::gecIncompatibilite);
}

TypeGraviteErreurCommunication GraviteErreurLecture(const Exception& AErreur) {
  if (const auto* Erreur = dynamic_cast<const ECommunication*>(&AErreur)) return Erreur->Gravite();
  return TypeGraviteErreurCommunication::gecIncompatibilite;
}
