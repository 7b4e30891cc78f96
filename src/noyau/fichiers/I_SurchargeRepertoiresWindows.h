#pragma once
// The overrides of the machine's shared folders that the application was given (names as in
// SurchargeRepertoires.h, paths of folders).

#include "plateforme/Interface.h"

#include <QStringList>

struct ISurchargeRepertoiresWindows : IInterface {
  static constexpr TGUID IID = TGUID::De("{FF8041E9-5993-4B71-9F0B-0012AAB871B3}");

  // False, the first path kept, when ANom is already present.
  virtual bool AjouterSurcharge(const String& ANom, const String& AChemin) = 0;
  // In the order they were added.
  virtual QStringList GetNomsSurcharges() = 0;
  // EListError "Élément introuvable" for a name not present.
  virtual String GetSurcharge(const String& ANom) = 0;

protected:
  ~ISurchargeRepertoiresWindows() = default;
};
