#pragma once
// The application's list of the databases it opened last, registered as an extension, and where the file
// dialog for a database starts. Main thread.

#include "plateforme/Interface.h"

struct IGestionDernieresBasesOuvertes : IInterface {
  static constexpr TGUID IID = TGUID::De("{3B41BAAA-565D-4993-88D8-17DA76E853AB}");

  virtual Integer GetNombre() = 0;
  // Position 0 is the last opened.
  virtual String GetChemin(Integer APosition) = 0;

protected:
  ~IGestionDernieresBasesOuvertes() = default;
};

// The last opened database, or "*" and AExtension in the documents folder's AEmplacementParDefaut, or "*" and
// AExtension alone when that folder does not exist; with AVideSiDefaut, empty instead of a default.
String CheminOuvertureBase(const String& AExtension, const String& AEmplacementParDefaut, bool AVideSiDefaut);
