#pragma once
// Wiping of the temporary copies of secrets (clear passwords, keys, digests) before they are released.
// A Qt container that shares its bytes with another copy is only released (the last holder wipes them):
// wipe every copy that held the secret.

#include "plateforme/Types.h"

void EffacerOctets(TBytes& AOctets);
void EffacerChaine(String& AChaine);

// Wipes its array when it goes out of scope, also on an exception.
class TOctetsEffaces final {
public:
  explicit TOctetsEffaces(TBytes& AOctets) : FOctets(AOctets) {}
  TOctetsEffaces(const TOctetsEffaces&) = delete;
  TOctetsEffaces& operator=(const TOctetsEffaces&) = delete;
  ~TOctetsEffaces() { EffacerOctets(FOctets); }

private:
  TBytes& FOctets;
};

// The same for a string.
class TChaineEffacee final {
public:
  explicit TChaineEffacee(String& AChaine) : FChaine(AChaine) {}
  TChaineEffacee(const TChaineEffacee&) = delete;
  TChaineEffacee& operator=(const TChaineEffacee&) = delete;
  ~TChaineEffacee() { EffacerChaine(FChaine); }

private:
  String& FChaine;
};
