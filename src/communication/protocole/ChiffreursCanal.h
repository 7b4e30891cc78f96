#pragma once
// The two ciphers of a channel: the initial cipher, over the built-in key shared by every peer, for the
// routing messages and the calls flagged for it; the channel cipher, from the secret agreed at login, for
// everything else.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/chiffrement/I_Chiffreur.h"

struct TypeOptionsLibReseau;

inline constexpr TChaineRessource RS_CleCanalInitialeIncorrecte{
    u"Le réglage reseau.CleCanalInitiale n'est pas une clé de canal offusquée en hexadécimal.",
    u"RS_CleCanalInitialeIncorrecte"};

struct TypeChiffreursCanal {
  IRef<IChiffreur> Initial;
  // Nil until a channel secret is installed.
  IRef<IChiffreur> Canal;

  // The initial cipher over the key of ACleOffusquee (the setting that holds the built-in key, in its
  // obfuscated form), unmasked only while the cipher is made; no channel cipher yet.
  static TypeChiffreursCanal Creer(const TBytes& ACleOffusquee);
  // The same over the key of the setting reseau.CleCanalInitiale; raises RS_CleCanalInitialeIncorrecte
  // when that is not a whole obfuscated key in hexadecimal.
  static TypeChiffreursCanal DepuisOptions(const TypeOptionsLibReseau& AOptions);

  // A non-empty secret replaces the channel cipher; an empty one removes it.
  void DefinirSecretCanal(const TBytes& ASecret);
  // The cipher of a message with these flags; raises ECommunication "Clé de chiffrement non définie."
  // when it is the channel cipher and there is none.
  IChiffreur& Pour(Cardinal AFlags) const;
};
