/*
 * Frames bodies in a byte stream and cuts the stream back into bodies. A header holds a marker
 * with the version, then the length multiplied by a control constant. The reassembler alternates
 * between gathering a header in FEntete and filling FCorps, and keeps its place between calls, so
 * input may be split anywhere. Bytes come in through Recevoir, or through RendreCorps when they
 * were read straight into the body.
 */
#include "communication/protocole/EnteteFlux.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Hexa.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

void EcrireEnteteFlux(Integer ALongueur, char* ASortie) {
  // The marker fills the upper seven bytes and the version the lowest, which lets LongueurEntete
  // tell a foreign peer from one with another version.
  qToLittleEndian<UInt64>(MarqueurEnteteFlux | VersionProtocoleFlux, ASortie);
  const auto Longueur = static_cast<Int64>(ALongueur);
  qToLittleEndian<UInt64>(static_cast<UInt64>(Longueur) * MultiplicateurControleEntete, ASortie + 8);
}

TBytes EncapsulerCorps(const TBytes& ACorps) {
  TBytes Resultat(TailleEnteteFlux + ACorps.size(), Qt::Uninitialized);
  EcrireEnteteFlux(static_cast<Integer>(ACorps.size()), Resultat.data());
  std::memcpy(Resultat.data() + TailleEnteteFlux, ACorps.constData(), static_cast<std::size_t>(ACorps.size()));
  return Resultat;
}

void TReassembleurFlux::Recevoir(const char* AOctets, qsizetype ANombre,
                                 const std::function<void(TBytes&& ACorps)>& ALivrer) {
  bool Livre = false;
  qsizetype Position = 0;
  for (;;) {
    // A negative length means that no body is under way and the header is still being gathered.
    if (FLongueurCorps < 0) {
      const qsizetype Manque = TailleEnteteFlux - FEntete.size();
      // With 10 of 16 header bytes held, 6 are missing: up to 6 new bytes are stored and the loop
      // ends, while a seventh lets the body begin.
      if (ANombre - Position <= Manque) {
        FEntete.append(AOctets + Position, ANombre - Position);
        // A whole header waits for its body's first byte, but a bad one closes the channel at once.
        if (FEntete.size() == TailleEnteteFlux) LongueurEntete();
        break;
      }
      FEntete.append(AOctets + Position, Manque);
      Position += Manque;
      LireEntete();
    }
    const qsizetype Pris = std::min<qsizetype>(FLongueurCorps - FRecus, ANombre - Position);
    if (Pris > 0) std::memcpy(FCorps.data() + FRecus, AOctets + Position, static_cast<std::size_t>(Pris));
    FRecus += Pris;
    Position += Pris;
    // Otherwise the body is complete, and the loop goes on, as one read may hold several bodies.
    // With no input left, the header branch above ends it.
    if (FRecus < FLongueurCorps) break;
    Livrer(ALivrer);
    Livre = true;
  }
  CalculerTailleLecture(Livre);
}

void TReassembleurFlux::RendreCorps(TBytes&& ACorps, qsizetype ANombre,
                                    const std::function<void(TBytes&& ACorps)>& ALivrer) {
  FCorps = std::move(ACorps);
  // The bytes are already in place in the returned buffer, so only the count advances, capped at
  // the end of the body.
  FRecus += std::min<qsizetype>(ANombre, FLongueurCorps - FRecus);
  const bool Livre = FRecus == FLongueurCorps;
  if (Livre) Livrer(ALivrer);
  CalculerTailleLecture(Livre);
}

void TReassembleurFlux::Livrer(const std::function<void(TBytes&& ACorps)>& ALivrer) {
  // The state is made ready for the next header before the callback runs, so it stays consistent
  // whatever the callback does, throwing included.
  TBytes Corps = std::exchange(FCorps, TBytes());
  FRecus = 0;
  FLongueurCorps = -1;
  FTailleLecture = TailleLectureStandard;
  ALivrer(std::move(Corps));
}

void TReassembleurFlux::CalculerTailleLecture(bool ALivre) {
  if (FLongueurCorps >= 0) {
    const qsizetype Manque = FLongueurCorps - FRecus;
    // Rounds the missing bytes up to whole standard reads: one missing byte asks for one unit, a
    // unit and one byte for two.
    FTailleLecture =
        static_cast<Integer>((Manque + TailleLectureStandard - 1) / TailleLectureStandard * TailleLectureStandard);
  } else if (ALivre) {
    FTailleLecture = TailleLectureStandard;
  }
}

Integer TReassembleurFlux::LongueurEntete() const {
  const UInt64 Marqueur = qFromLittleEndian<UInt64>(FEntete.constData());
  if ((Marqueur & ~UInt64{0xFF}) != MarqueurEnteteFlux)
    throw ECommunication(RS_ApplicationInconnue, {TableauOctetsVersHexa(FEntete, false)},
                         TypeGraviteErreurCommunication::gecIncompatibilite);
  const auto Version = static_cast<int>(Marqueur & 0xFF);
  if (Version < VersionProtocoleFlux)
    throw ECommunication(RS_VersionObsolete, {Version},
                         TypeGraviteErreurCommunication::gecProtocoleCommunicationNorvikObsolete);
  if (Version > VersionProtocoleFlux)
    throw ECommunication(RS_VersionPlusRecente, {Version},
                         TypeGraviteErreurCommunication::gecProtocoleCommunicationNorvikNonEncoreSupporte);
  const UInt64 Controle = qFromLittleEndian<UInt64>(FEntete.constData() + 8);
  // The quotient is taken as a signed 32-bit length, as the peers write it.
  const auto Longueur = static_cast<Integer>(Controle / MultiplicateurControleEntete);
  // Multiplying back refuses a control value that is no exact multiple, and also a quotient that
  // lost its upper bits: 2^32 + 5 would be cut to 5 and give another product.
  if (Longueur < 0 || static_cast<UInt64>(Longueur) * MultiplicateurControleEntete != Controle)
    throw ECommunication(RS_EnteteIncorrect, TypeGraviteErreurCommunication::gecIncompatibilite);
  // Refused before LireEntete allocates, so a peer cannot make it reserve more than the limit.
  if (Longueur > FLimites.TailleMaxCorps)
    throw ECommunication(RS_CorpsTropLong, {Longueur, FLimites.TailleMaxCorps},
                         TypeGraviteErreurCommunication::gecIncompatibilite);
  return Longueur;
}

void TReassembleurFlux::LireEntete() {
  const Integer Longueur = LongueurEntete();
  FEntete.clear();
  FLongueurCorps = Longueur;
  // Room for the whole body at once, filled in place: reads can then go straight into it.
  FCorps = TBytes(Longueur, Qt::Uninitialized);
  FRecus = 0;
}
