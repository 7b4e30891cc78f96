/*
 * Converts the message payloads between structures and bytes, with little-endian 32-bit numbers
 * and raw GUIDs. Each variable part is preceded by its length, and each reader checks the size of
 * the fixed head, then the lengths against the whole payload, before it extracts a field. Writer
 * and reader of a pair must change together, as the offsets are spelled out in both.
 */
#include "communication/protocole/ChargesMessages.h"

#include "objets/serialisation/ExceptionSerialisable.h"

#include <QtEndian>

namespace {

constexpr qsizetype TailleGuid = TGUID::TailleOctets;

void AjouterCardinal(TBytes& ADestination, Cardinal AValeur) {
  char Mot[4];
  qToLittleEndian<Cardinal>(AValeur, Mot);
  ADestination.append(Mot, 4);
}

void AjouterLongueur(TBytes& ADestination, const TBytes& AOctets) {
  AjouterCardinal(ADestination, static_cast<Cardinal>(AOctets.size()));
}

// A length as the peers write it: signed, so that a negative one is refused.
Int64 LireLongueur(const TBytes& ACharge, qsizetype APosition) {
  return qFromLittleEndian<Integer>(ACharge.constData() + APosition);
}

TGUID LireGuid(const TBytes& ACharge, qsizetype APosition) {
  return TGUID::LireOctets(reinterpret_cast<const Byte*>(ACharge.constData() + APosition));
}

}  // namespace

TBytes EcrireChargeRequete(const TypeChargeRequete& ARequete) {
  // Both lengths precede both contents: GUID at 0, method at 16, lengths at 20 and 24, contents
  // from 28. Parameters of 10 bytes and annexes of 5 give a payload of 43.
  TBytes Resultat = ARequete.IdService.ToByteArray();
  AjouterCardinal(Resultat, ARequete.NumeroMethode);
  AjouterLongueur(Resultat, ARequete.Parametres);
  AjouterLongueur(Resultat, ARequete.DonneesAnnexes);
  Resultat.append(ARequete.Parametres);
  Resultat.append(ARequete.DonneesAnnexes);
  return Resultat;
}

TypeChargeRequete LireChargeRequete(const TBytes& ACharge) {
  constexpr qsizetype Tete = TailleGuid + 12;
  if (ACharge.size() < Tete) throw EExceptionSerialisable(RS_RequeteFormatIncorrect);
  const Int64 LongueurParametres = LireLongueur(ACharge, TailleGuid + 4);
  const Int64 LongueurAnnexes = LireLongueur(ACharge, TailleGuid + 8);
  // The signs are tested apart from the sum, since lengths of -4 and 9 would add up to a valid 5
  // bytes. In 64 bits the sum of two 32-bit lengths cannot overflow.
  if (LongueurParametres < 0 || LongueurAnnexes < 0 || Tete + LongueurParametres + LongueurAnnexes != ACharge.size())
    throw EExceptionSerialisable(RS_RequeteFormatIncorrect);
  TypeChargeRequete Requete;
  Requete.IdService = LireGuid(ACharge, 0);
  Requete.NumeroMethode = qFromLittleEndian<Cardinal>(ACharge.constData() + TailleGuid);
  Requete.Parametres = ACharge.sliced(Tete, LongueurParametres);
  // Takes all that remains, which the check above has proved to be LongueurAnnexes bytes.
  Requete.DonneesAnnexes = ACharge.sliced(Tete + LongueurParametres);
  return Requete;
}

TBytes EcrireChargeReponse(const TypeChargeReponse& AReponse) {
  TBytes Resultat(1, AReponse.EstException ? '\1' : '\0');
  AjouterLongueur(Resultat, AReponse.Contenu);
  Resultat.append(AReponse.Contenu);
  return Resultat;
}

TypeChargeReponse LireChargeReponse(const TBytes& ACharge) {
  constexpr qsizetype Tete = 5;
  // The size test comes first so that the length is read within the payload; it also leaves the
  // right side at 0 or more, which a negative length cannot equal.
  if (ACharge.size() < Tete || LireLongueur(ACharge, 1) != ACharge.size() - Tete)
    throw EExceptionSerialisable(RS_ReponseFormatIncorrect);
  return {ACharge[0] != 0, ACharge.sliced(Tete)};
}

TBytes EcrireChargeOctetsIntermediaire(const TypeChargeOctetsIntermediaire& AOctets) {
  TBytes Resultat = AOctets.IdVoisin.ToByteArray();
  AjouterLongueur(Resultat, AOctets.Octets);
  Resultat.append(AOctets.Octets);
  return Resultat;
}

TypeChargeOctetsIntermediaire LireChargeOctetsIntermediaire(const TBytes& ACharge) {
  constexpr qsizetype Tete = TailleGuid + 4;
  if (ACharge.size() < Tete || LireLongueur(ACharge, TailleGuid) != ACharge.size() - Tete)
    throw EExceptionSerialisable(RS_ReponseFormatIncorrect);
  return {LireGuid(ACharge, 0), ACharge.sliced(Tete)};
}

TBytes EcrireChargeSignal(const TGUID& AIdVoisin) { return AIdVoisin.ToByteArray(); }

TGUID LireChargeSignal(const TBytes& ACharge) {
  if (ACharge.size() != TailleGuid) throw EExceptionSerialisable(RS_ReponseFormatIncorrect);
  return LireGuid(ACharge, 0);
}
