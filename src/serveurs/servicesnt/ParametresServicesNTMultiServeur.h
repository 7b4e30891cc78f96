#pragma once
// The service of one of several servers of a product on one machine, told apart by the server's
// distinguishing text: its name "<prefix><major1><major2>Service<CRC>", its parameters -Serveur and the text,
// and its title "<title prefix> <major1><major2> <suffix> (<CRC>)", the suffix being each kind's own. The CRC
// is Crc32_Old of the text, in upper-case hexadecimal.

#include "application/I_InformationApplication.h"
#include "serveurs/servicesnt/ParametresServiceNT.h"

#include <utility>

class TParametresServicesNTMultiServeur : public TParametresServiceNT {
  NORVIK_CLASSE(TParametresServicesNTMultiServeur, TParametresServiceNT);

  String GetTitre() override;
  virtual String GetSuffixeTitre() = 0;

  // Crc32_Old of the distinguishing text.
  Cardinal GetCrc() const { return FCrc; }

protected:
  // The text crosses between double quotes on the service's command line: one holding a double quote or a
  // control character raises EGestionServicesNT.
  TParametresServicesNTMultiServeur(IInformationApplication& AInformation, const String& ATexteDistinctif,
                                    const String& APrefixeIdentifiant, const String& APrefixeTitre,
                                    const String& ADescription, const String& AExecutable,
                                    const QStringList& ADependances, const String& ALogin);
  ~TParametresServicesNTMultiServeur() override = default;

  // The title without its CRC.
  String TitreSansCrc();

private:
  const Cardinal FCrc;
  const std::pair<Cardinal, Cardinal> FMajeurs;
  const String FPrefixeTitre;
};
