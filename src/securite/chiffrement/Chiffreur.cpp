/*
 * Builds the other cipher operations on Chiffrer, PeutDechiffrer and TryDechiffrer, which the
 * derived classes supply. The array forms pass their buffer and size on, the raising forms turn a
 * false result into an exception, and the verifying forms decrypt and compare.
 */
#include "securite/chiffrement/Chiffreur.h"

#include "securite/chiffrement/Effacement.h"
#include "securite/chiffrement/ExceptionChiffrement.h"

TBytes TChiffreur::ChiffrerOctets(const TBytes& AOctets) {
  return Chiffrer(AOctets.constData(), static_cast<Integer>(AOctets.size()));
}

bool TChiffreur::TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) {
  return TryDechiffrer(AChiffre.constData(), static_cast<Integer>(AChiffre.size()), AClair);
}

TBytes TChiffreur::DechiffrerTampon(const void* ABuffer, Integer ALongueur) {
  // Tested first so that a cipher unable to decrypt gets its own message rather than the general
  // failure.
  if (!PeutDechiffrer()) throw Exception(Chiffreur_RS_DechiffrementImpossible);
  TBytes Clair;
  if (!TryDechiffrer(ABuffer, ALongueur, Clair)) LeverEchecChiffrement();
  return Clair;
}

TBytes TChiffreur::Dechiffrer(const TBytes& AChiffre) {
  if (!PeutDechiffrer()) throw Exception(Chiffreur_RS_DechiffrementImpossible);
  TBytes Clair;
  if (!TryDechiffrerOctets(AChiffre, Clair)) LeverEchecChiffrement();
  return Clair;
}

bool TChiffreur::VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) {
  TBytes Clair;
  // Declared after Clair, hence destroyed before it: the decrypted bytes still exist when the
  // guard runs, on each way out.
  const TOctetsEffaces Effacement(Clair);
  return TryDechiffrerOctets(AChiffre, Clair) && Clair == AClair;
}

bool TChiffreur::VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) {
  if (!VerifierChiffre(AClair, AChiffre)) LeverEchecChiffrement();
  return true;
}
