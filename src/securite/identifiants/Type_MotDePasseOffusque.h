#pragma once
// A password, client secret, token, server random value or password digest held only in obfuscated form;
// values stored from clear text compare exactly.

#include "securite/identifiants/ValeurOffusquee.h"

struct TypeMotDePasseOffusque final : TypeValeurOffusquee<TypeMotDePasseOffusque, 0> {};
