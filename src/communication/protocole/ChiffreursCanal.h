#pragma once
// The two ciphers of a channel: the initial cipher, over the built-in key shared by every peer, for the
// routing messages and the calls flagged for it; the channel cipher, from the secret agreed at login, for
// everything else.

#include "plateforme/Types.h"
#include "securite/chiffrement/I_Chiffreur.h"

struct TypeChiffreursCanal {
  IRef<IChiffreur> Initial;
  // Nil until a channel secret is installed.
  IRef<IChiffreur> Canal;

  // The initial cipher over the key of ACleOffusquee (the setting that holds the built-in key, in its
  // obfuscated form), unmasked only while the cipher is made; no channel cipher yet.
  static TypeChiffreursCanal Creer(const TBytes& ACleOffusquee);
  // The key built into the program.
  static TBytes CleInitialeParDefaut();

  // A non-empty secret replaces the channel cipher; an empty one removes it.
  void DefinirSecretCanal(const TBytes& ASecret);
  // The cipher of a message with these flags; raises ECommunication "Clé de chiffrement non définie."
  // when it is the channel cipher and there is none.
  IChiffreur& Pour(Cardinal AFlags) const;
};
