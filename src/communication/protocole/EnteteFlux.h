#pragma once
// The stream header that delimits bodies on byte-stream channels, and the reassembly of the bytes read
// into whole bodies.

#include "communication/protocole/ProtocoleCommunication.h"

#include <functional>

inline constexpr Integer TailleEnteteFlux = 16;

// The body behind its header, as written on a byte stream.
TBytes EncapsulerCorps(const TBytes& ACorps);

// One per channel, on the thread that reads it. Reads ask for TailleLectureSuivante() bytes.
class TReassembleurFlux final {
public:
  static constexpr Integer TailleLectureStandard = 16384;

  explicit TReassembleurFlux(const TypeLimitesProtocole& ALimites = {}) : FLimites(ALimites) {}

  // The bytes of one read; every body they complete goes to ALivrer, in order, before the next is looked
  // at. A header is read once more than 16 bytes are held. A bad header raises ECommunication (unknown
  // marker, other version, bad check word, body beyond TailleMaxCorps) before anything is allocated for
  // its body; the channel is then to be closed and this object dropped.
  void Recevoir(const char* AOctets, qsizetype ANombre, const std::function<void(TBytes&& ACorps)>& ALivrer);

  // The missing part of the current body rounded up to whole standard reads; otherwise the standard size
  // after a body was delivered, else the size of the previous read.
  Integer TailleLectureSuivante() const { return FTailleLecture; }
  // Part of a header or of a body is held.
  bool CorpsEnCours() const { return !FEntete.isEmpty() || FLongueurCorps >= 0; }
  // The length of the body under way once its header is read (room for it is then held); -1 otherwise.
  Integer LongueurCorps() const { return FLongueurCorps; }
  // For the headers read from now on.
  Integer TailleMaxCorps() const { return FLimites.TailleMaxCorps; }
  void SetTailleMaxCorps(Integer ATaille) { FLimites.TailleMaxCorps = ATaille; }

private:
  void LireEntete();

  TypeLimitesProtocole FLimites;
  // The bytes of a header not yet read, at most 16.
  TBytes FEntete;
  // The body announced by the last header read, as far as received; FLongueurCorps is -1 between bodies.
  TBytes FCorps;
  Integer FLongueurCorps = -1;
  Integer FTailleLecture = TailleLectureStandard;
};
