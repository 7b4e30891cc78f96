/*
 * Builds the relay's server object for the console and the text of its connection error page. The
 * factory keeps the shared services it was constructed with and hands the same ones to each server
 * it makes, so those servers differ by connector factory and identifier. The error page depends on
 * the connection state and the last connection error kept by the base classes.
 */
#include "serveurs/relais/GestionServeurAdministreRelaisKiv.h"

#include "noyau/modele/SingletonDictionnaireExtensions.h"
#include "noyau/texte/FragmentSgml.h"
#include "plateforme/Format.h"

namespace {

// Four slots in order: the heading, the element's id, its title attribute, and the red text.
// Arguments given to Format must keep this order.
constexpr char16_t CPageErreurConnexionRelaisLocal[] =
    u"<div style=\"font-size: 12px;\"><p style=\"font-weight: bold;\">%s</p><div style=\"color: red;\" id=\"%s\" "
    u"title=\"%s\">%s</div></div>";

}  // namespace

// The service parameters are derived from this server's identifier and executable path, so two
// relays get their own.
IRef<IParametresServicesNT> TGestionServeurAdministreRelaisKiv::GetParametresServiceWindows() {
  return ParametresServiceRelaisKiv(*GetInformationConsole(), GetIdentifiant(), GetCheminCompletExe());
}

// Gives 1 only when disconnected with an error text; a relay that is disconnected without any
// error yields 0.
Byte TGestionServeurAdministreRelaisKiv::GetGenrePageErreur() {
  return !EstConnecte() && !GetDerniereErreurConnexion().isEmpty() ? 1 : 0;
}

// A split text has at least one part, even without a line break, so constLast always finds an
// element.
String TGestionServeurAdministreRelaisKiv::GetPageErreurConnexionLocale() {
  // The last line of the remote page's checks: the link to the last error.
  const String VoirErreur = ServeurAdministre_RS_VerifierConnexion.Chaine().split(u"\r\n"_s).constLast();
  // The three texts are escaped because they land in markup, one of them inside an attribute; the
  // id is a constant and goes in as it is.
  return Format(
      QString::fromUtf16(CPageErreurConnexionRelaisLocal),
      {EchapperXml(ServeurAdministre_RS_ServeurInaccessible.Chaine(), true), QString::fromUtf16(IdBlocErreurConnexion),
       EchapperXml(FIdentifiantUnique, true), EchapperXml(VoirErreur, true)});
}

TInstanciateurGestionServeurAdministreRelaisKiv::TInstanciateurGestionServeurAdministreRelaisKiv(
    const IRef<IAttente>& AAttente, const IRef<IRefJsonObject>& AIdentite,
    const IRef<IGestionTraitementDiffere>& ATraitementDiffere, const IRef<IInformationApplication>& AInformationConsole,
    const IRef<IClientSvcMajSecondaire>& AClientSvcMaj)
    : TImplemente(true),
      FAttente(AAttente),
      FIdentite(AIdentite),
      FTraitementDiffere(ATraitementDiffere),
      FInformationConsole(AInformationConsole),
      FClientSvcMaj(AClientSvcMaj) {}

TPossede<TGestionServeurAdministreSignale> TInstanciateurGestionServeurAdministreRelaisKiv::CreerGestionServeur(
    const IRef<IFabriqueConnecteursServicesCommunication>& AFabrique, const String& AGuid) {
  TPossede<TGestionServeurAdministreSignale> Serveur(Creer<TGestionServeurAdministreRelaisKiv>(
      AFabrique, AGuid, TSingletonDictionnaireExtensions::Get<IVerrouillageAdministrationAuthentification>(true),
      FTraitementDiffere, FInformationConsole, FAttente, FIdentite));
  // The update client is not a constructor argument, so it is set here, before the caller receives
  // ownership of the server.
  Serveur->SetClientSvcMaj(FClientSvcMaj);
  return Serveur;
}
