#pragma once
// The information object of the product family: the distribution country comes from the installation's
// distribution file, the executable's name with the extension ".distrib" in the program folder, holding
// "PAYSDISTRIBUTION=" and a country name of TypePaysDistribution.

#include "application/ImplInformationApplication.h"

inline const String PrefixePaysDistribution = u"PAYSDISTRIBUTION="_s;

class TInformationApplicationCommuneNorvik : public TInformationApplication {
  NORVIK_CLASSE(TInformationApplicationCommuneNorvik, TInformationApplication);

  // With ALireFichier, the country of the distribution file; APaysParDefaut, marked as such, when the file
  // is missing, unreadable or names no known country. The version and platform are the executable's.
  TInformationApplicationCommuneNorvik(
      TypeProduitNorvik AProduit, TypeGenreApplicationNorvik AGenre, bool ALireFichier,
      TypePaysDistribution APaysParDefaut,
      TypeOrigineEnvironnementDeploiement AOrigine = TypeOrigineEnvironnementDeploiement::OED_Aucune);

  // The distribution file of the running executable.
  static String NomFichierDistribution();
  // The country the file's text names (trimmed, any case); false when it names none.
  static bool LirePaysDistribution(const String& ANomFichier, TypePaysDistribution& APays);
};
