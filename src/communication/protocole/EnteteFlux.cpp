#include "communication/protocole/EnteteFlux.h"

#include "noyau/ConstantesPartagees.h"
#include "noyau/texte/Hexa.h"

#include <QtEndian>

#include <algorithm>

TBytes EncapsulerCorps(const TBytes& ACorps) {
  TBytes Resultat;
  // Header and body in one allocation.
  Resultat.reserve(TailleEnteteFlux + ACorps.size());
  Resultat.resize(TailleEnteteFlux);
  qToLittleEndian<UInt64>(MarqueurEnteteFlux | VersionProtocoleFlux, Resultat.data());
  const auto Longueur = static_cast<Int64>(static_cast<Integer>(ACorps.size()));
  qToLittleEndian<UInt64>(static_cast<UInt64>(Longueur) * MultiplicateurControleEntete, Resultat.data() + 8);
  Resultat.append(ACorps);
  return Resultat;
}

void TReassembleurFlux::Recevoir(const char* AOctets, qsizetype ANombre,
                                 const std::function<void(TBytes&& ACorps)>& ALivrer) {
  bool Livre = false;
  qsizetype Position = 0;
  for (;;) {
    if (FLongueurCorps < 0) {
      const qsizetype Manque = TailleEnteteFlux - FEntete.size();
      if (ANombre - Position <= Manque) {
        FEntete.append(AOctets + Position, ANombre - Position);
        break;
      }
      FEntete.append(AOctets + Position, Manque);
      Position += Manque;
      LireEntete();
    }
    const qsizetype Pris = std::min<qsizetype>(FLongueurCorps - FCorps.size(), ANombre - Position);
    FCorps.append(AOctets + Position, Pris);
    Position += Pris;
    if (FCorps.size() < FLongueurCorps) break;
    TBytes Corps = std::move(FCorps);
    FCorps = TBytes();
    FLongueurCorps = -1;
    Livre = true;
    FTailleLecture = TailleLectureStandard;
    ALivrer(std::move(Corps));
  }
  if (FLongueurCorps >= 0) {
    const qsizetype Manque = FLongueurCorps - FCorps.size();
    FTailleLecture =
        static_cast<Integer>((Manque + TailleLectureStandard - 1) / TailleLectureStandard * TailleLectureStandard);
  } else if (Livre) {
    FTailleLecture = TailleLectureStandard;
  }
}

void TReassembleurFlux::LireEntete() {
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
  if (Longueur < 0 || static_cast<UInt64>(Longueur) * MultiplicateurControleEntete != Controle)
    throw ECommunication(RS_EnteteIncorrect, TypeGraviteErreurCommunication::gecIncompatibilite);
  if (Longueur > FLimites.TailleMaxCorps)
    throw ECommunication(RS_CorpsTropLong, {Longueur, FLimites.TailleMaxCorps},
                         TypeGraviteErreurCommunication::gecIncompatibilite);
  FEntete.clear();
  FLongueurCorps = Longueur;
  FCorps.reserve(Longueur);
}
