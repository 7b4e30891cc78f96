/*
 * Sets the distribution country from a text file in the program folder and records whether the
 * default had to stand in. The base constructor first finishes its work with the default country,
 * then this one reads the file and replaces it. Accepted countries come from the described
 * enumerators of TypePaysDistribution, so no separate list has to be kept in step.
 */
#include "application/InformationApplicationCommuneNorvik.h"

#include "noyau/fichiers/SurchargeRepertoires.h"
#include "noyau/fichiers/ZvPath.h"
#include "plateforme/Encodage.h"

#include <QFile>
#include <QFileInfo>

#include <boost/describe/enum_to_string.hpp>
#include <boost/mp11/algorithm.hpp>

TInformationApplicationCommuneNorvik::TInformationApplicationCommuneNorvik(TypeProduitNorvik AProduit,
                                                                           TypeGenreApplicationNorvik AGenre,
                                                                           bool ALireFichier,
                                                                           TypePaysDistribution APaysParDefaut,
                                                                           TypeOrigineEnvironnementDeploiement AOrigine)
    : TInformationApplication(::GetCodeProduit(AProduit), AProduit, AGenre, APaysParDefaut, AOrigine) {
  TypePaysDistribution Pays = APaysParDefaut;
  // When the file is not to be read, the given country is kept without being marked as a default.
  if (ALireFichier && !LirePaysDistribution(NomFichierDistribution(), Pays))
    SetPaysDistribution(APaysParDefaut, true);
  else
    SetPaysDistribution(Pays, false);
}

String TInformationApplicationCommuneNorvik::NomFichierDistribution() {
  // completeBaseName drops only the last suffix: "prog.v2.bin" gives "prog.v2.distrib".
  return GetRepertoireProgramme(true) + QFileInfo(CheminExecutableCourant()).completeBaseName() + u".distrib"_s;
}

bool TInformationApplicationCommuneNorvik::LirePaysDistribution(const String& ANomFichier,
                                                                TypePaysDistribution& APays) {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::ReadOnly)) return false;
  const String Texte = LireTexteSelonBom(Fichier.readAll()).trimmed().toUpper();
  bool Trouve = false;
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<TypePaysDistribution>>([&](auto APaysDecrit) {
    // The whole text must match, so an extra line makes it fail. The text is in capitals but the
    // enumerator's name is taken as declared, so only names in capitals can match.
    if (!Trouve && Texte == PrefixePaysDistribution + String::fromLatin1(APaysDecrit.name)) {
      APays = APaysDecrit.value;
      Trouve = true;
    }
  });
  // APays is untouched when nothing matched.
  return Trouve;
}
