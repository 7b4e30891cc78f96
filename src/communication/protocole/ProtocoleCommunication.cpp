/*
 * Converts the size settings from megabytes to bytes, and raises and grades the errors met in
 * reading.
 */
#include "communication/protocole/ProtocoleCommunication.h"

#include "objets/options/OptionsLibrairies.h"

#include <algorithm>
#include <limits>

namespace {

// Multiplied in 64 bits, then capped: 64 gives 67108864, while 2048 gives 2147483648, one more
// than an Integer holds, and becomes 2147483647.
Integer OctetsDepuisMo(Cardinal AMo) {
  constexpr Int64 Mo = 1024 * 1024;
  return static_cast<Integer>(std::min<Int64>(Int64{AMo} * Mo, std::numeric_limits<Integer>::max()));
}

}  // namespace

TypeLimitesProtocole TypeLimitesProtocole::DepuisOptions(const TypeOptionsLibReseau& AOptions) {
  return {OctetsDepuisMo(AOptions.TailleMaxMessageRecu), OctetsDepuisMo(AOptions.TailleMaxMessageDecompresse)};
}

void LeverFormatIncorrect() {
  throw ECommunication(RS_FormatIncorrect, TypeGraviteErreurCommunication::gecIncompatibilite);
}

TypeGraviteErreurCommunication GraviteErreurLecture(const Exception& AErreur) {
  if (const auto* Erreur = dynamic_cast<const ECommunication*>(&AErreur)) return Erreur->Gravite();
  return TypeGraviteErreurCommunication::gecIncompatibilite;
}
