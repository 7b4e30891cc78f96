#pragma once
// Whether an e-mail address, or a ";"-separated list of them, is well formed: dot-separated runs of
// characters other than white space, "@" and "." on each side of the "@", at least two after it.

#include "plateforme/Types.h"

class TOutilsAdresseMail final {
public:
  TOutilsAdresseMail() = delete;

  // The whole text, not trimmed.
  static bool EstCorrectementFormee(const String& AAdresseMail);
  // Each element, trimmed of characters of code 32 or less; an empty element is not well formed, an empty
  // text is (it has no element).
  static bool SontCorrectementFormees(const String& AAdresseMail);
};
