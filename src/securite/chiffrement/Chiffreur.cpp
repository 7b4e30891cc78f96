#include "securite/chiffrement/Chiffreur.h"

#include "securite/identifiants/Effacement.h"
#include "securite/chiffrement/ExceptionChiffrement.h"

TBytes TChiffreur::ChiffrerOctets(const TBytes& AOctets) {
  return Chiffrer(AOctets.constData(), static_cast<Integer>(AOctets.size()));
}

bool TChiffreur::TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) {
  AClair.clear();
  return TryDechiffrer(AChiffre.constData(), static_cast<Integer>(AChiffre.size()), AClair);
}

TBytes TChiffreur::DechiffrerTampon(const void* ABuffer, Integer ALongueur) {
  if (!PeutDechiffrer())
    throw Exception(Chiffreur_RS_DechiffrementImpossible);
  TBytes clair;
  if (!TryDechiffrer(ABuffer, ALongueur, clair))
    LeverEchecChiffrement();
  return clair;
}

TBytes TChiffreur::Dechiffrer(const TBytes& AChiffre) {
  if (!PeutDechiffrer())
    throw Exception(Chiffreur_RS_DechiffrementImpossible);
  TBytes clair;
  if (!TryDechiffrerOctets(AChiffre, clair))
    LeverEchecChiffrement();
  return clair;
}

bool TChiffreur::VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) {
  TBytes clair;
  const TOctetsEffaces effacement(clair);
  return TryDechiffrerOctets(AChiffre, clair) && clair == AClair;
}

bool TChiffreur::VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) {
  if (!VerifierChiffre(AClair, AChiffre))
    LeverEchecChiffrement();
  return true;
}
