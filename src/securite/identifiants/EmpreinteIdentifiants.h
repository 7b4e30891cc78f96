#pragma once
// What the console sends at login in place of the login and the password.

#include "plateforme/Types.h"

struct TypeLoginOffusque;
struct TypeMotDePasseOffusque;

// SHA-256 of the normalised login (case, accents and Turkish i's folded) framed by MarqueurEmpreinteLogin,
// returned obfuscated.
TBytes EmpreinteLogin(const TypeLoginOffusque& ALogin);
// SHA-256 of the server's random value followed by the password (normalised when ANormaliser), as 64
// upper-case hexadecimal digits held in a new obfuscated password.
TypeMotDePasseOffusque DeriverMotDePasse(const TypeMotDePasseOffusque& AMotDePasse, const TypeMotDePasseOffusque& AAlea,
                                         bool ANormaliser);
