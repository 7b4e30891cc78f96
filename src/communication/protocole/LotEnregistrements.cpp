/*
 * Turns messages into the body of a batch and back. On the way out a message is laid out as a
 * fixed header and its payload, compressed if flagged, enciphered and preceded by its flags in
 * clear; EcrireLot then joins the finished records behind a code and a count. On the way in,
 * LireLot first has VerifierLot walk all the lengths, then makes a second pass that deciphers,
 * inflates and parses one record at a time. The flags travel twice, in clear to choose the cipher
 * and inside the enciphered text, where LireMessage compares the two.
 */
#include "communication/protocole/LotEnregistrements.h"

#include "communication/protocole/CompressionMessages.h"

#include <QtEndian>

#include <utility>

namespace {

// The protocol code and the count of records, four bytes each.
constexpr Integer TailleEnteteLot = 8;

// The word is read as signed, so one with its top bit set comes out negative and fails the checks
// made on it.
Integer LireLongueur(const char* ASource) { return qFromLittleEndian<Integer>(ASource); }

// The batch checked whole, before any record is read: every length within the body, nothing left after
// the last record. The count of records.
Integer VerifierLot(const TBytes& ACorps) {
  if (ACorps.size() < 4 || qFromLittleEndian<Cardinal>(ACorps.constData()) != CodeProtocoleLots) LeverFormatIncorrect();
  // A body of 4 to 7 bytes leaves a negative remainder and is refused before the count is read at
  // offset 4.
  qsizetype Restant = ACorps.size() - TailleEnteteLot;
  if (Restant < 0) LeverFormatIncorrect();
  const Integer Nombre = LireLongueur(ACorps.constData() + 4);
  // A record takes at least its four-byte length, so 20 bytes left can hold 5 records at most, and
  // a larger count is refused before the loop.
  if (Nombre < 0 || Nombre > Restant / 4) LeverFormatIncorrect();
  const char* Position = ACorps.constData() + TailleEnteteLot;
  for (Integer I = 0; I < Nombre; ++I) {
    if (Restant < 4) LeverFormatIncorrect();
    const Integer Longueur = LireLongueur(Position);
    Restant -= 4;
    // The length word is already deducted here: with 10 bytes left, 6 is the longest record
    // accepted. Position therefore stays within the body.
    if (Longueur < 0 || Longueur > Restant) LeverFormatIncorrect();
    Position += 4 + Longueur;
    Restant -= Longueur;
  }
  if (Restant != 0) LeverFormatIncorrect();
  return Nombre;
}

}  // namespace

// Flags at 0, source at 4, target at 20, exchange number at 36, payload length at 40, payload from
// 44. The buffer starts uninitialized, so these writes must go on covering all 44 bytes.
TBytes EcrireMessage(const TypeMessageCommunication& AMessage) {
  TBytes Resultat(TailleEnteteMessage, Qt::Uninitialized);
  char* Tampon = Resultat.data();
  qToLittleEndian<Cardinal>(AMessage.Flags, Tampon);
  AMessage.IdSource.EcrireOctets(reinterpret_cast<Byte*>(Tampon + 4));
  AMessage.IdCible.EcrireOctets(reinterpret_cast<Byte*>(Tampon + 20));
  qToLittleEndian<Cardinal>(AMessage.IdEchange, Tampon + 36);
  qToLittleEndian<Cardinal>(static_cast<Cardinal>(AMessage.Charge.size()), Tampon + 40);
  Resultat.append(AMessage.Charge);
  return Resultat;
}

TBytes EcrireEnregistrement(const TypeMessageCommunication& AMessage, const TypeChiffreursCanal& AChiffreurs) {
  // Chosen before the message is laid out, so a missing cipher raises before any work is done.
  IChiffreur& Chiffreur = AChiffreurs.Pour(AMessage.Flags);
  TBytes Clair = EcrireMessage(AMessage);
  // Compression comes before enciphering because enciphered bytes hardly shrink; LireLot undoes
  // the two in the reverse order.
  if (AMessage.Flags & CMessageCompresse) Clair = CompresserMessage(Clair);
  TBytes Resultat(4, Qt::Uninitialized);
  qToLittleEndian<Cardinal>(AMessage.Flags, Resultat.data());
  Resultat.append(Chiffreur.ChiffrerOctets(Clair));
  return Resultat;
}

TBytes EcrireLot(const QList<TBytes>& AEnregistrements) {
  // The exact size is summed first so that the appends below need no reallocation: records of 10
  // and 20 bytes give 8 + 14 + 24 = 46.
  qsizetype Taille = TailleEnteteLot;
  for (const TBytes& Enregistrement : AEnregistrements)
    Taille += 4 + Enregistrement.size();
  TBytes Resultat;
  Resultat.reserve(Taille);
  char Mot[4];
  qToLittleEndian<Cardinal>(CodeProtocoleLots, Mot);
  Resultat.append(Mot, 4);
  qToLittleEndian<Cardinal>(static_cast<Cardinal>(AEnregistrements.size()), Mot);
  Resultat.append(Mot, 4);
  for (const TBytes& Enregistrement : AEnregistrements) {
    qToLittleEndian<Cardinal>(static_cast<Cardinal>(Enregistrement.size()), Mot);
    Resultat.append(Mot, 4);
    Resultat.append(Enregistrement);
  }
  return Resultat;
}

TypeMessageCommunication LireMessage(TBytes AClair, Cardinal AFlags) {
  if (AClair.size() < TailleEnteteMessage) LeverFormatIncorrect();
  const char* Tampon = AClair.constData();
  if (qFromLittleEndian<Cardinal>(Tampon) != AFlags) LeverFormatIncorrect();
  // The announced length must match exactly: a text of 50 bytes has to announce 6.
  if (LireLongueur(Tampon + 40) != AClair.size() - TailleEnteteMessage) LeverFormatIncorrect();
  TypeMessageCommunication Message;
  Message.Flags = AFlags;
  Message.IdSource = TGUID::LireOctets(reinterpret_cast<const Byte*>(Tampon + 4));
  Message.IdCible = TGUID::LireOctets(reinterpret_cast<const Byte*>(Tampon + 20));
  Message.IdEchange = qFromLittleEndian<Cardinal>(Tampon + 36);
  // Dropping the front of an array of its own moves no byte.
  AClair.remove(0, TailleEnteteMessage);
  Message.Charge = std::move(AClair);
  return Message;
}

void LireLot(const TBytes& ACorps, const TypeChiffreursCanal& AChiffreurs, const TypeLimitesProtocole& ALimites,
             const std::function<void(TypeMessageCommunication&& AMessage)>& ATransmettre) {
  const Integer Nombre = VerifierLot(ACorps);
  const char* Position = ACorps.constData() + TailleEnteteLot;
  TBytes Comprime;
  for (Integer I = 0; I < Nombre; ++I) {
    const Integer Longueur = LireLongueur(Position);
    const char* Enregistrement = Position + 4;
    // Moved on before the record is handled, so that each continue below already leaves it on the
    // next record.
    Position = Enregistrement + Longueur;
    // VerifierLot lets lengths of 0 to 4 through, but a record needs its four bytes of flags and
    // at least one enciphered byte.
    if (Longueur <= 4) LeverFormatIncorrect();
    const Cardinal Flags = qFromLittleEndian<Cardinal>(Enregistrement);
    // A notification that comes before the channel key cannot be read; it is skipped so that a peer that
    // notifies early keeps its channel, and the records after it still arrive.
    if (!(Flags & CMessageChiffrementInitial) && !AChiffreurs.Canal && (Flags & CMessageNotification)) continue;
    IChiffreur& Chiffreur = AChiffreurs.Pour(Flags);
    if (!(Flags & CMessageCompresse)) {
      ATransmettre(LireMessage(Chiffreur.DechiffrerTampon(Enregistrement + 4, Longueur - 4), Flags));
      continue;
    }
    // A compressed record is deciphered into the batch's one buffer, and only its inflated form is allocated.
    if (!Chiffreur.TryDechiffrer(Enregistrement + 4, Longueur - 4, Comprime))
      Comprime = Chiffreur.DechiffrerTampon(Enregistrement + 4, Longueur - 4);
    ATransmettre(LireMessage(DecompresserMessage(Comprime, ALimites.TailleMaxMessage), Flags));
  }
}
