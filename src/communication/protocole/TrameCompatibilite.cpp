/*
 * Builds and parses the single-message frame, a 36-byte header followed by the enciphered content.
 * Writing reshapes the payload, compresses it if flagged and enciphers it before filling the
 * header, which needs the final length; reading checks the header and undoes these steps in
 * reverse. A request gains a fixed prefix on the way out and loses as many bytes as a GUID on the
 * way in, while a response has its leading bytes rearranged. The kind byte at offset 16, not the
 * flags, tells the reader which of the two it holds.
 */
#include "communication/protocole/TrameCompatibilite.h"

#include "communication/protocole/CompressionMessages.h"
#include "noyau/ConstantesPartagees.h"

#include <QtEndian>

#include <utility>

namespace {

constexpr Byte GenreRequete = 0;
constexpr Byte GenreReponse = 1;
constexpr qsizetype TailleRemplissage = 3;
// Kind byte and content length that open a response payload.
constexpr qsizetype TailleTeteReponse = 5;

// Kind, length, content becomes length, kind, three filler bytes, content.
TBytes FaconnerReponse(const TBytes& ACharge) {
  if (ACharge.size() < TailleTeteReponse) LeverFormatIncorrect();
  // The length bytes are copied as they stand: K L1 L2 L3 L4 C becomes L1 L2 L3 L4 K 0 0 0 C.
  TBytes Resultat = ACharge.sliced(1, 4);
  Resultat.append(ACharge[0]);
  Resultat.append(TailleRemplissage, '\0');
  Resultat.append(ACharge.sliced(TailleTeteReponse));
  return Resultat;
}

// The reverse; a text of 5 to 7 bytes ends up shorter than a response payload, which its reader refuses.
TBytes RestaurerReponse(const TBytes& AClair) {
  if (AClair.size() < TailleTeteReponse) LeverFormatIncorrect();
  TBytes Resultat(1, AClair[4]);
  Resultat.append(AClair.sliced(0, 4));
  // A text of exactly 8 bytes has no content, only length, kind and filler.
  if (AClair.size() > TailleTeteReponse + TailleRemplissage)
    Resultat.append(AClair.sliced(TailleTeteReponse + TailleRemplissage));
  // From 8 bytes up this changes nothing: 12 bytes give 1 + 4 + 4 = 9, already 12 - 3. A text of 6
  // bytes is cut from 5 to 3.
  Resultat.truncate(AClair.size() - TailleRemplissage);
  return Resultat;
}

}  // namespace

TBytes EcrireTrameCompatibilite(const TypeMessageCommunication& AMessage, const TypeChiffreursCanal& AChiffreurs) {
  const Cardinal Flags = AMessage.Flags;
  // Tested first, so a declaration yields an empty body whatever its other flags.
  if (Flags & CMessageDeclaration) return {};
  Byte Genre = GenreRequete;
  TBytes Clair;
  if (Flags & CMessageRequete) {
    Genre = GenreRequete;
    Clair = PrefixeRequeteCompatibilite.ToByteArray() + AMessage.Charge;
  } else if (Flags & CMessageReponse) {
    Genre = GenreReponse;
    Clair = FaconnerReponse(AMessage.Charge);
  } else if (Flags & CMessageRetrait) {
    return {};
  } else {
    LeverFormatIncorrect();
  }
  IChiffreur& Chiffreur = AChiffreurs.Pour(Flags);
  if (Flags & CMessageCompresse) Clair = CompresserMessage(Clair);
  const TBytes Chiffre = Chiffreur.ChiffrerOctets(Clair);
  // Zero-filled because bytes 17 to 19, between the kind and the marker, are not written below.
  TBytes Resultat(TailleEnteteTrameCompatibilite, '\0');
  char* Tampon = Resultat.data();
  qToLittleEndian<Cardinal>(CodeProtocoleCompatibilite, Tampon);
  qToLittleEndian<Cardinal>(Flags, Tampon + 4);
  qToLittleEndian<Cardinal>(AMessage.IdEchange, Tampon + 8);
  qToLittleEndian<Cardinal>(static_cast<Cardinal>(Chiffre.size()), Tampon + 12);
  Tampon[16] = static_cast<char>(Genre);
  MarqueurTrameCompatibilite.EcrireOctets(reinterpret_cast<Byte*>(Tampon + 20));
  Resultat.append(Chiffre);
  return Resultat;
}

TypeMessageCommunication LireTrameCompatibilite(const TBytes& ACorps, const TypeChiffreursCanal& AChiffreurs,
                                                const TypeLimitesProtocole& ALimites) {
  if (ACorps.size() < TailleEnteteTrameCompatibilite) LeverFormatIncorrect();
  const char* Tampon = ACorps.constData();
  if (qFromLittleEndian<Cardinal>(Tampon) != CodeProtocoleCompatibilite) LeverFormatIncorrect();
  const auto LongueurChiffre = qFromLittleEndian<Integer>(Tampon + 12);
  // A frame of 100 bytes must announce 64, neither more nor less.
  if (LongueurChiffre < 0 || LongueurChiffre != ACorps.size() - TailleEnteteTrameCompatibilite) LeverFormatIncorrect();
  TypeMessageCommunication Message;
  // The flag is forced on so that the message tells which cipher was really used, the initial one,
  // whatever the sender's flags say.
  Message.Flags = qFromLittleEndian<Cardinal>(Tampon + 4) | CMessageChiffrementInitial;
  Message.IdEchange = qFromLittleEndian<Cardinal>(Tampon + 8);
  TBytes Clair = AChiffreurs.Initial->DechiffrerTampon(Tampon + TailleEnteteTrameCompatibilite, LongueurChiffre);
  if (Message.Flags & CMessageCompresse) Clair = DecompresserMessage(Clair, ALimites.TailleMaxMessage);
  // Any kind other than zero is read as a response.
  if (Tampon[16] != GenreRequete) {
    Message.Flags |= CMessageReponse;
    Message.Charge = RestaurerReponse(Clair);
  } else {
    Message.Flags |= CMessageRequete;
    // A text of just the prefix is accepted and gives an empty payload.
    if (Clair.size() < qsizetype{TGUID::TailleOctets}) LeverFormatIncorrect();
    Message.Charge = Clair.sliced(qsizetype{TGUID::TailleOctets});
  }
  return Message;
}
