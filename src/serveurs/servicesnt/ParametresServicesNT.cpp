/*
 * Builds the name, command line, title and definition of one server's service from the
 * application's major version and the server's identifier. Nothing is kept between calls: the
 * version is read through Information and the CRC computed again each time, so Information must be
 * set before the name, title or definition is asked for. Name and title carry the same CRC, which
 * ties one to the other.
 */
#include "serveurs/servicesnt/ParametresServicesNT.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "plateforme/Format.h"

namespace {

// The two numbers of the major version.
std::pair<Cardinal, Cardinal> Majeurs(IInformationApplication& AInformation) {
  const TypeVersion Majeure = AInformation.GetVersion().GetVersionMajeure();
  return {Majeure.GetNumero(0), Majeure.GetNumero(1)};
}

}  // namespace

Cardinal TParametresServicesNTMultiServeur::Crc() const { return TMethodesMathematique::Crc32_Old(Identifiant); }

String TParametresServicesNTMultiServeur::NomService() const {
  const auto [Premier, Second] = Majeurs(*Information);
  return Format(u"%s%d%dService%x"_s, {NomBase, Premier, Second, Crc()});
}

String TParametresServicesNTMultiServeur::LigneDeCommande() const {
  return Format(u" -Serveur \"%s\""_s, {Identifiant});
}

// The identifier goes without double quotes here, since each argument is an element of its own;
// only the text form in LigneDeCommande needs them.
QStringList TParametresServicesNTMultiServeur::Arguments() const { return {u"-Serveur"_s, Identifiant}; }

String TParametresServicesNTMultiServeur::Titre() const {
  const auto [Premier, Second] = Majeurs(*Information);
  return Format(u"%s %d%d %s (%x)"_s, {Libelle, Premier, Second, Identifiant, Crc()});
}

TypeDefinitionServiceNT TParametresServicesNTMultiServeur::Definition() const {
  return {NomService(), Titre(), Description, CheminExecutable, Arguments()};
}

TParametresServicesNTMultiServeur ParametresServiceRelaisKiv(const IRef<IInformationApplication>& AInformation,
                                                             const String& AIdentifiant,
                                                             const String& ACheminExecutable) {
  return {AInformation, AIdentifiant, u"RelaisKIV"_s, u"Relais KIV"_s, u"Service du Relais KIV"_s, ACheminExecutable};
}
