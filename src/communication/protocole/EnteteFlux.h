#pragma once
// The stream header that delimits bodies on byte-stream channels, and the reassembly of the bytes read
// into whole bodies.

#include "communication/protocole/ProtocoleCommunication.h"

#include <functional>
#include <utility>

inline constexpr Integer TailleEnteteFlux = 16;

// The header of a body of ALongueur bytes, into ASortie's first TailleEnteteFlux bytes.
void EcrireEnteteFlux(Integer ALongueur, char* ASortie);
// The body behind its header, as written on a byte stream.
TBytes EncapsulerCorps(const TBytes& ACorps);

// One per channel, on the thread that reads it. Reads ask for TailleLectureSuivante() bytes.
class TReassembleurFlux final {
public:
  static constexpr Integer TailleLectureStandard = 16384;

  explicit TReassembleurFlux(const TypeLimitesProtocole& ALimites = {}) : FLimites(ALimites) {}

  // The bytes of one read; every body they complete goes to ALivrer, in order, before the next is looked
  // at. A header is read once more than 16 bytes are held, and checked as soon as its 16 bytes are. A bad
  // header raises ECommunication (unknown marker, other version, bad check word, body beyond TailleMaxCorps)
  // before anything is allocated for its body; the channel is then to be closed and this object dropped.
  void Recevoir(const char* AOctets, qsizetype ANombre, const std::function<void(TBytes&& ACorps)>& ALivrer);

  // The missing part of the current body rounded up to whole standard reads; otherwise the standard size
  // after a body was delivered, else the size of the previous read.
  Integer TailleLectureSuivante() const { return FTailleLecture; }
  // Part of a header or of a body is held.
  bool CorpsEnCours() const { return !FEntete.isEmpty() || FLongueurCorps >= 0; }
  // The length of the body under way once its header is read (room for it is then held); -1 otherwise.
  Integer LongueurCorps() const { return FLongueurCorps; }

  // A read can go straight into the body under way: its header is read and at least a standard read of it
  // is missing.
  bool LectureDirectePossible() const {
    return FLongueurCorps >= 0 && FLongueurCorps - FRecus >= TailleLectureStandard;
  }
  // Under LectureDirectePossible: the body, lent to the read, which fills it from APosition on with at most
  // the missing bytes; it comes back through RendreCorps, and nothing else is received meanwhile.
  TBytes PreterCorps(qsizetype& APosition) {
    APosition = FRecus;
    return std::move(FCorps);
  }
  // The body lent, ANombre more bytes of it read; delivered to ALivrer once whole.
  void RendreCorps(TBytes&& ACorps, qsizetype ANombre, const std::function<void(TBytes&& ACorps)>& ALivrer);
  // For the headers read from now on.
  Integer TailleMaxCorps() const { return FLimites.TailleMaxCorps; }
  void SetTailleMaxCorps(Integer ATaille) { FLimites.TailleMaxCorps = ATaille; }

private:
  // The length that the whole header held announces; raises as Recevoir says.
  Integer LongueurEntete() const;
  void LireEntete();
  // The whole body to ALivrer; between bodies again.
  void Livrer(const std::function<void(TBytes&& ACorps)>& ALivrer);
  // The size of the next read, after one that delivered a body or not.
  void CalculerTailleLecture(bool ALivre);

  TypeLimitesProtocole FLimites;
  // The bytes of a header not yet read, at most 16.
  TBytes FEntete;
  // The body announced by the last header read, allocated whole, its first FRecus bytes received;
  // FLongueurCorps is -1 between bodies.
  TBytes FCorps;
  qsizetype FRecus = 0;
  Integer FLongueurCorps = -1;
  Integer FTailleLecture = TailleLectureStandard;
};
