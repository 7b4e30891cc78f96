// Any bytes as a peer may send them before any login. The first byte picks what they feed: the byte stream
// of a channel (reassembly, then both kinds of body), or the deciphered content of a record or of a
// compatibility frame, enciphered here so that the checks behind the cipher are reached. Every refusal is
// an Exception; no body beyond the limit is delivered and no message inflates beyond it.
#include "communication/protocole/ChargesMessages.h"
#include "communication/protocole/EnteteFlux.h"
#include "communication/protocole/LotEnregistrements.h"
#include "communication/protocole/TrameCompatibilite.h"
#include "objets/options/OptionsLibrairies.h"

#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

TypeLimitesProtocole Limites() {
  TypeLimitesProtocole Resultat;
  Resultat.TailleMaxCorps = 1 << 20;
  Resultat.TailleMaxMessage = 1 << 20;
  return Resultat;
}

const TypeChiffreursCanal& Chiffreurs() {
  static const TypeChiffreursCanal Resultat = [] {
    TypeChiffreursCanal LChiffreurs = TypeChiffreursCanal::DepuisOptions(OptionsLibrairiesParDefaut().reseau);
    LChiffreurs.DefinirSecretCanal("secret");
    return LChiffreurs;
  }();
  return Resultat;
}

void LireCharges(const TypeMessageCommunication& AMessage) {
  if (AMessage.Charge.size() > Limites().TailleMaxMessage) std::abort();
  try {
    if (AMessage.Flags & CMessageRequete) LireChargeRequete(AMessage.Charge);
    if (AMessage.Flags & CMessageReponse) LireChargeReponse(AMessage.Charge);
    if (AMessage.Flags & CMessageOctetsIntermediaire) LireChargeOctetsIntermediaire(AMessage.Charge);
    if (AMessage.Flags & CMessageSignalIntermediaire) LireChargeSignal(AMessage.Charge);
  } catch (const Exception&) {
  }
}

void LireCorps(const TBytes& ACorps) {
  if (ACorps.size() > Limites().TailleMaxCorps) std::abort();
  try {
    LireLot(ACorps, Chiffreurs(), Limites(), [](TypeMessageCommunication&& AMessage) { LireCharges(AMessage); });
  } catch (const Exception&) {
  }
  try {
    LireCharges(LireTrameCompatibilite(ACorps, Chiffreurs(), Limites()));
  } catch (const Exception&) {
  }
}

// The stream in reads whose sizes come from the bytes themselves.
void LireFlux(const TBytes& AOctets) {
  TReassembleurFlux Reassembleur(Limites());
  try {
    qsizetype Position = 0;
    while (Position < AOctets.size()) {
      const qsizetype Lecture =
          std::min<qsizetype>(1 + static_cast<Byte>(AOctets[Position]) * 3, AOctets.size() - Position);
      Reassembleur.Recevoir(AOctets.constData() + Position, Lecture, [](TBytes&& ACorps) { LireCorps(ACorps); });
      Position += Lecture;
    }
  } catch (const Exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille) {
  if (ATaille < 5) return 0;
  const TBytes Octets(reinterpret_cast<const char*>(AData) + 1, static_cast<qsizetype>(ATaille - 1));
  switch (AData[0] % 3) {
  case 0: LireFlux(Octets); break;
  case 1: {
    // Clear flags, then the plain text of the record.
    const Cardinal Flags = qFromLittleEndian<Cardinal>(Octets.constData());
    const TBytes Enregistrement = Octets.first(4) + Chiffreurs().Pour(Flags).ChiffrerOctets(Octets.sliced(4));
    LireCorps(EcrireLot({Enregistrement}));
    break;
  }
  default: {
    // The 36-byte header, then the plain text of the frame.
    if (Octets.size() < TailleEnteteTrameCompatibilite) return 0;
    const TBytes Chiffre = Chiffreurs().Initial->ChiffrerOctets(Octets.sliced(TailleEnteteTrameCompatibilite));
    TBytes Corps = Octets.first(TailleEnteteTrameCompatibilite) + Chiffre;
    qToLittleEndian<Cardinal>(CodeProtocoleCompatibilite, Corps.data());
    qToLittleEndian<Cardinal>(static_cast<Cardinal>(Chiffre.size()), Corps.data() + 12);
    LireCorps(Corps);
    break;
  }
  }
  return 0;
}
