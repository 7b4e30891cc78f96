#pragma once
// The key of the login without password of the local peers: one per installation, 32 random bytes that the
// installation (the server, at its first start) makes once and keeps masked in the machine settings, in a
// key readable by the server's account alone; unmasked only in memory, never traced. The server enciphers
// its proof with the cipher derived from it; the console, under that account, deciphers it.

#include "plateforme/Types.h"
#include "securite/chiffrement/I_Chiffreur.h"

inline constexpr TChaineRessource CleLoginLocal_RS_NonEnregistree_SS{
    u"La clé du login local n'a pas pu être enregistrée dans les réglages de la machine (%s) : %s",
    u"CleLoginLocal_RS_NonEnregistree_SS"};

// Under the local machine's hive.
inline const String CleRegistreLoginLocal = u"SOFTWARE\\Norvik\\Authentification"_s;
inline const String ValeurCleLoginLocal = u"CleLoginLocal"_s;

// Empty when the installation has none, or when it cannot be read or unmasked.
TBytes LireCleLoginLocal();
// The installation's key, made and kept first when it has none; raises CleLoginLocal_RS_NonEnregistree_SS
// when it cannot be kept.
TBytes PreparerCleLoginLocal();
// The cipher of the proofs, derived from ACle.
IRef<IChiffreur> ChiffreurLoginLocal(const TBytes& ACle);
