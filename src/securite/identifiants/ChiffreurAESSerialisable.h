#pragma once
// An AES-CBC cipher that travels through a remote call as an object: a server sends it, the console reads
// it and enciphers and deciphers with it. Only the key and the vector travel, obfuscated as they are kept;
// the cipher proper is built when the object is read, so it is usable only once read.

#include "objets/serialisation/FormatSerialisation.h"
#include "plateforme/ChaineRessource.h"
#include "securite/chiffrement/I_Chiffreur.h"

inline constexpr TChaineRessource ChiffreurAESSerialisable_RS_NonLu{
    u"Chiffreur AES sérialisable inutilisable : sa clé n'a pas été lue.", u"ChiffreurAESSerialisable_RS_NonLu"};

class TChiffreurAESSerialisable final : public TImplemente<TObjetSerialisable, IChiffreur> {
  NORVIK_CLASSE_SERIALISABLE(TChiffreurAESSerialisable, TObjetSerialisable);

  // The cipher always frees itself at its last release.
  TChiffreurAESSerialisable() : TImplemente(true) {}

  // Before the object is read, or after a failed read, they raise ChiffreurAESSerialisable_RS_NonLu.
  TBytes Chiffrer(const void* ABuffer, Integer ALongueur) override;
  TBytes ChiffrerOctets(const TBytes& AOctets) override;
  bool PeutDechiffrer() override;
  bool TryDechiffrer(const void* ABuffer, Integer ALongueur, TBytes& AClair) override;
  bool TryDechiffrerOctets(const TBytes& AChiffre, TBytes& AClair) override;
  TBytes DechiffrerTampon(const void* ABuffer, Integer ALongueur) override;
  TBytes Dechiffrer(const TBytes& AChiffre) override;
  bool VerifierChiffre(const TBytes& AClair, const TBytes& AChiffre) override;
  bool VerifierChiffreOuErreur(const TBytes& AClair, const TBytes& AChiffre) override;

  // The obfuscated key, then the obfuscated vector, as byte arrays. A damaged one raises
  // "Erreur de déssoffuscation." and leaves the object without a cipher.
  void Serialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;
  void Deserialiser(IFormatter& AFormateur, TypeClasseFormatSerialisation AFormat) override;

protected:
  ~TChiffreurAESSerialisable() override;

private:
  IChiffreur& Chiffreur();

  TBytes FCleOffusquee;
  TBytes FVecteurOffusque;
  IRef<IChiffreur> FChiffreur;
};

// Declares the class so that such a cipher can be received; DeclarerMetaInfosSecurite() calls it.
void DeclarerMetaInfosChiffreurAESSerialisable();
