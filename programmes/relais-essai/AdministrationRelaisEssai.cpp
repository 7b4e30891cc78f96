#include "AdministrationRelaisEssai.h"

#include "application/ImplInformationApplication.h"
#include "plateforme/Exceptions.h"

namespace {

inline constexpr TChaineRessource RelaisEssai_RS_VersionIncorrecte_S{u"Version incorrecte : \"%s\"",
                                                                     u"RelaisEssai_RS_VersionIncorrecte_S"};

}  // namespace

IRef<IInformationApplication> InformationRelaisEssai(const String& AVersion) {
  if (AVersion.isEmpty())
    return Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                          TypePaysDistribution::FRANCE,
                                          TypeOrigineEnvironnementDeploiement::OED_Aucune);
  TypeVersion Version;
  // A text that parses but yields no number is refused like one that does not parse.
  if (!TypeVersion::TryParse(AVersion, Version) || Version.Numeros.isEmpty())
    throw EConvertError(RelaisEssai_RS_VersionIncorrecte_S, {AVersion});
  return Creer<TInformationApplication>(u"KIV"_s, TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_Relais,
                                        Version, GetPlateformeExecutable(), TypePaysDistribution::FRANCE,
                                        TypeOrigineEnvironnementDeploiement::OED_Aucune);
}
