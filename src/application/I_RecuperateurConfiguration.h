#pragma once
// Gives a parameter file its settings from elsewhere than the file itself (an earlier version's file, a
// server). A hosting program may hand one to its parameter files; nothing in this program implements it.

#include "objets/xml/DomXml.h"
#include "plateforme/Interface.h"
#include "plateforme/Types.h"

struct IRecuperateurConfiguration : IInterface {
  static constexpr TGUID IID = TGUID::De("{FB4A20C2-BD41-4D9E-9C7E-2BAC3EEFA31A}");

  // True when it has settings for the file ANomFichier; ADocument then holds them.
  virtual bool RecupererConfiguration(const String& ANomFichier, IDOMDocument& ADocument) = 0;
  // The file ANomFichier was written with ADocument.
  virtual void SurEcritureConfiguration(const String& ANomFichier, const IDOMDocument& ADocument) = 0;

protected:
  ~IRecuperateurConfiguration() = default;
};
