#pragma once
// A login held only in obfuscated form; logins stored from clear text compare without case.

#include "securite/identifiants/ValeurOffusquee.h"

struct TypeLoginOffusque final
    : TypeValeurOffusquee<TypeLoginOffusque, static_cast<int>(TOptionComparaison::IgnorerCasse)> {};
