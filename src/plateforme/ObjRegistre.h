#pragma once
// Reads and writes string values of the registry store. Failures never raise: every call first clears
// WasError, and on failure sets it with an English message in ErrorMessage (kept until the next failure).
// Key paths, value names and values are limited to 16384 characters each.

#include "plateforme/Types.h"

class TRegistre final {
public:
  bool WasError() const { return fWasError; }
  const String& ErrorMessage() const { return fErrorMessage; }

  // Writes AValue as a REG_SZ named AKey in the key APath of the current user, creating the key.
  void EcrireUserClef(const String& APath, const String& AKey, const String& AValue);
  // The value AKey of the key APath of the local machine or of the current user, "" on failure. Whatever its
  // kind, the value is read as text up to its first zero character.
  String LireClef(const String& APath, const String& AKey);
  String LireUserClef(const String& APath, const String& AKey);

private:
  String Lire(bool AMachine, const String& APath, const String& AKey);
  void Echec(const String& AMessage);

  bool fWasError = false;
  String fErrorMessage;
};
