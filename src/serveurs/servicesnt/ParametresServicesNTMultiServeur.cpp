/*
 * Composes the name, command line and title of one server's service from the application's major
 * version and the server's distinguishing text. The constructor checks the text, hands name and
 * arguments to the base class, and keeps the CRC and the major numbers so that the title needs no
 * further access to the application's information. The title is put together on request because
 * its suffix comes from the derived class through a virtual call.
 */
#include "serveurs/servicesnt/ParametresServicesNTMultiServeur.h"

#include "noyau/calcul/MethodesMathematique.h"
#include "plateforme/Format.h"

#include <algorithm>

namespace {

// Gives back its own argument, so the check can stand inside the base class's argument list and
// raise before that base is constructed.
const String& TexteVerifie(const String& ATexte) {
  if (std::ranges::any_of(ATexte, [](QChar C) { return C == u'"' || C.category() == QChar::Other_Control; }))
    throw EGestionServicesNT(ParametresServiceNT_RS_TexteDistinctif_S, {ATexte});
  return ATexte;
}

// The two numbers of the major version.
std::pair<Cardinal, Cardinal> Majeurs(IInformationApplication& AInformation) {
  const TypeVersion Majeure = AInformation.GetVersion().GetVersionMajeure();
  return {Majeure.GetNumero(0), Majeure.GetNumero(1)};
}

String NomService(IInformationApplication& AInformation, const String& ATexte, const String& APrefixe) {
  const auto [Premier, Second] = Majeurs(AInformation);
  return Format(u"%s%d%dService%x"_s, {APrefixe, Premier, Second, TMethodesMathematique::Crc32_Old(ATexte)});
}

}  // namespace

TParametresServicesNTMultiServeur::TParametresServicesNTMultiServeur(
    IInformationApplication& AInformation, const String& ATexteDistinctif, const String& APrefixeIdentifiant,
    const String& APrefixeTitre, const String& ADescription, const String& AExecutable, const QStringList& ADependances,
    const String& ALogin)
    : TParametresServiceNT(NomService(AInformation, TexteVerifie(ATexteDistinctif), APrefixeIdentifiant), ADescription,
                           AExecutable, Format(u" -Serveur \"%s\""_s, {ATexteDistinctif}),
                           {u"-Serveur"_s, ATexteDistinctif}, ADependances, ALogin),
      FCrc(TMethodesMathematique::Crc32_Old(ATexteDistinctif)),
      FMajeurs(Majeurs(AInformation)),
      FPrefixeTitre(APrefixeTitre) {}

String TParametresServicesNTMultiServeur::GetTitre() { return Format(u"%s (%x)"_s, {TitreSansCrc(), FCrc}); }

String TParametresServicesNTMultiServeur::TitreSansCrc() {
  return Format(u"%s %d%d %s"_s, {FPrefixeTitre, FMajeurs.first, FMajeurs.second, GetSuffixeTitre()});
}
