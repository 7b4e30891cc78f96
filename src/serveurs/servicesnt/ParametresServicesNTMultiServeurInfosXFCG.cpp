/*
 * Provides a service whose title suffix is fixed at construction, and the function that builds a
 * relay's service from it; the name, the arguments and the check of the text come from the base
 * class.
 */
#include "serveurs/servicesnt/ParametresServicesNTMultiServeurInfosXFCG.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "plateforme/Format.h"

TParametresServicesNTMultiServeurInfosXFCG::TParametresServicesNTMultiServeurInfosXFCG(
    IInformationApplication& AInformation, const String& ATexteDistinctif, const String& APrefixeIdentifiant,
    const String& APrefixeTitre, const String& ASuffixeTitre, const String& ADescription, const String& AExecutable,
    const QStringList& ADependances, const String& ALogin)
    : TParametresServicesNTMultiServeur(AInformation, ATexteDistinctif, APrefixeIdentifiant, APrefixeTitre,
                                        ADescription, AExecutable, ADependances, ALogin),
      FSuffixeTitre(ASuffixeTitre) {}

IRef<IParametresServicesNT> ParametresServiceRelaisKiv(IInformationApplication& AInformation,
                                                       const String& AIdentifiant, const String& AExecutable) {
  // The CRC of the identifier tells two relays apart in the list of services and ties the title to the name.
  const String Suffixe = Format(u" (%x)"_s, {TMethodesMathematique::Crc32_Old(AIdentifiant)});
  // The CRC reaches the title through the suffix alone, as this class's GetTitre leaves out the
  // one the base would add. The suffix brings its own blank after the one in the title's format.
  // Dependencies and account keep their empty defaults.
  return IRef<IParametresServicesNT>(Creer<TParametresServicesNTMultiServeurInfosXFCG>(
      AInformation, AIdentifiant, u"RelaisKIV"_s, u"Relais KIV"_s, Suffixe, u"Service du Relais KIV"_s, AExecutable));
}
