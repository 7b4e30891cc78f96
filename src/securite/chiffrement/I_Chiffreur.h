#pragma once
// The one interface of every symmetric encryption. A message is self-contained: messages decrypt in any
// order, and a cipher serves any number of them, on one thread at a time.

#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IChiffreur : IInterface {
  static constexpr TGUID IID = TGUID::De("{AEFB2AB8-A4F1-437F-9E91-6694BBEFD430}");

  // ALongueur bytes at ABuffer enciphered into one message.
  virtual TBytes Chiffrer(const void* ABuffer, Integer ALongueur) = 0;
  virtual TBytes ChiffrerOctets(const TBytes& AOctets) = 0;
  virtual bool PeutDechiffrer() = 0;
  // False when the message is not valid; AClair is then empty.
  virtual bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) = 0;
  virtual bool TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) = 0;
  // Raise Exception(Chiffreur_RS_DechiffrementImpossible) for a cipher that cannot decrypt, and
  // EExceptionChiffrement "Échec de l'opération de chiffrement" for an invalid message.
  virtual TBytes DechiffrerTampon(const void* ABuffer, Integer ALongueur) = 0;
  virtual TBytes Dechiffrer(const TBytes& AChiffre) = 0;
  // True when AChiffre decrypts to exactly AClair.
  virtual bool VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) = 0;
  // The same, raising EExceptionChiffrement when it does not.
  virtual bool VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) = 0;

protected:
  ~IChiffreur() = default;
};
