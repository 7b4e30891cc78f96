#pragma once
// The cipher of the channel to an administered server, derived from the administrator's credentials so
// that the server derives the same one.

#include "securite/chiffrement/I_Chiffreur.h"

struct TypeLoginOffusque;
struct TypeMotDePasseOffusque;

// AES-CBC from the text marker, login (normalised under its own comparison mode, Turkish i's folded),
// separator, password, marker (ConstantesPartagees.h). A damaged value raises "Erreur de déssoffuscation.".
IRef<IChiffreur> CreerChiffreurIdentifiants(const TypeLoginOffusque& ALogin, const TypeMotDePasseOffusque& AMotDePasse);
