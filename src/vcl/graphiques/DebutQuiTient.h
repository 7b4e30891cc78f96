#pragma once
// A caption cut to a width: the longest start of a text that fits with a given end after it.

#include "plateforme/Types.h"

#include <functional>

// ATexte's longest start followed by AFin whose width, as ALargeurDe measures it, is at most ALargeur; AFin alone
// when no start fits.
String DebutQuiTient(const String& ATexte, const String& AFin, Integer ALargeur,
                     const std::function<Integer(const String&)>& ALargeurDe);
