#pragma once
// The words of a text for the spell checker, by ICU's word boundaries in French: an elision stays with its
// word ("l'avion", "aujourd’hui") and words joined by hyphens make one ("peut-être", "dit-il"), as the French
// Hunspell dictionary expects them; numbers are no words.

#include "plateforme/Types.h"

#include <vector>

struct TMotTexte {
  // In UTF-16 units of the text.
  qsizetype Debut = 0;
  qsizetype Longueur = 0;
  // Only white space lies between it and the word before it.
  bool SuitMotPrecedent = false;
};

std::vector<TMotTexte> DecouperMots(const String& ATexte);
