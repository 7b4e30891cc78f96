#pragma once
// The service of one of several servers whose title ends with a suffix given as it is:
// "<title prefix> <major1><major2> <suffix>", without the CRC.

#include "serveurs/servicesnt/ParametresServicesNTMultiServeur.h"

class TParametresServicesNTMultiServeurInfosXFCG final : public TParametresServicesNTMultiServeur {
  NORVIK_CLASSE(TParametresServicesNTMultiServeurInfosXFCG, TParametresServicesNTMultiServeur);

  TParametresServicesNTMultiServeurInfosXFCG(IInformationApplication& AInformation, const String& ATexteDistinctif,
                                             const String& APrefixeIdentifiant, const String& APrefixeTitre,
                                             const String& ASuffixeTitre, const String& ADescription,
                                             const String& AExecutable, const QStringList& ADependances = {},
                                             const String& ALogin = String());

  String GetTitre() override { return TitreSansCrc(); }
  String GetSuffixeTitre() override { return FSuffixeTitre; }

protected:
  ~TParametresServicesNTMultiServeurInfosXFCG() override = default;

private:
  const String FSuffixeTitre;
};

// The service of a relay of the product: "RelaisKIV", titled "Relais KIV" and the suffix " (%x)" of the CRC of the
// server's identifier.
IRef<IParametresServicesNT> ParametresServiceRelaisKiv(IInformationApplication& AInformation,
                                                       const String& AIdentifiant, const String& AExecutable);
