#pragma once
// Constants that the console and its peers must agree on. A change here breaks the exchanges with every
// peer built with the old values: change them only together with the peers.

#include "plateforme/Types.h"

// Starting state and pool size of GenererOctetsPseudoAleatoires. The obfuscation of logins and passwords
// that travel in remote calls XORs them with the generator's output, so the console, the relay servers and
// any other peer that reads them must use the same values.
inline constexpr Word GenerateurEtatInitialA = 0x6A3C;
inline constexpr Word GenerateurEtatInitialB = 0x91E5;
inline constexpr Word GenerateurEtatInitialC = 0x2D47;
inline constexpr Word GenerateurEtatInitialD = 0xC8B1;
inline constexpr Word GenerateurCompteurInitialK1 = 0x1357;
inline constexpr Word GenerateurCompteurInitialK2 = 0x8ACE;
inline constexpr Integer GenerateurTaillePool = 61;

// Character framing the normalised login in the login fingerprint that the console sends before logging
// in: the server computes the same fingerprint to find the account.
inline constexpr char16_t MarqueurEmpreinteLogin = u'\x1E';

// Characters framing the login and the password in the text from which the console and the server both
// derive the cipher of their channel: marker, login, separator, password, marker. Control characters, so
// that no typed login or password holds them and two different pairs never give the same text.
inline constexpr char16_t MarqueurChiffreurIdentifiants = u'\x1E';
inline constexpr char16_t SeparateurChiffreurIdentifiants = u'\x1F';
