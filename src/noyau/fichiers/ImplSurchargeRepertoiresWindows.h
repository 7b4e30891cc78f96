#pragma once
// The application's overrides, registered at start-up as the extension ISurchargeRepertoiresWindows.

#include "noyau/fichiers/I_SurchargeRepertoiresWindows.h"
#include "noyau/modele/ObjetInterfacable.h"

#include <QHash>

class TSurchargeRepertoireWindows final : public TImplemente<TObjetInterfacable, ISurchargeRepertoiresWindows> {
  NORVIK_CLASSE(TSurchargeRepertoireWindows, TObjetInterfacable);

  TSurchargeRepertoireWindows() : TImplemente(true) {}

  bool AjouterSurcharge(const String& ANom, const String& AChemin) override;
  QStringList GetNomsSurcharges() override;
  String GetSurcharge(const String& ANom) override;

  // True once the overrides have been read.
  bool Consultee() const { return FConsultee; }

private:
  QStringList FNoms;
  QHash<String, String> FChemins;
  bool FConsultee = false;
};
