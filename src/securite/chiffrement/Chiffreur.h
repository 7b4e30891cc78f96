/*
 * Declares the common base of the ciphers. A concrete class provides Chiffrer, PeutDechiffrer and
 * TryDechiffrer, and inherits the rest.
 */
#pragma once
// The base of the ciphers, which derives six operations of IChiffreur from three primitives.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/chiffrement/I_Chiffreur.h"

inline constexpr TChaineRessource Chiffreur_RS_DechiffrementImpossible{u"Ce chiffreur ne permet pas le déchiffrement.",
                                                                       u"Chiffreur_RS_DechiffrementImpossible"};

class TChiffreur : public TImplemente<TObjetInterfacable, IChiffreur> {
  NORVIK_CLASSE(TChiffreur, TObjetInterfacable);

  TChiffreur() : TImplemente(true) {}

  TBytes ChiffrerOctets(const TBytes& AOctets) override;
  bool TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) override;
  TBytes DechiffrerTampon(const void* ABuffer, Integer ALongueur) override;
  TBytes Dechiffrer(const TBytes& AChiffre) override;
  // Decrypts instead of enciphering again, so it also suits ciphers whose output changes with each
  // message. A failed decryption and a different clear text both give false.
  bool VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) override;
  // Returns true or raises; false is not a possible result.
  bool VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) override;
};
