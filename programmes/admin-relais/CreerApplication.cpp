/*
 * Turns the command line into one application object in two steps: the first function only names
 * the variant, the second builds the matching class. The choice creates nothing, so it can be
 * checked without starting an application.
 */
#include "CreerApplication.h"

#include "ApplicationConsoleRelaisKiv.h"

#include "application/ApplicationFermetureApplicationSoeurs.h"
#include "application/ApplicationInstallation.h"
#include "application/InformationApplicationCommuneNorvik.h"
#include "console/application/ApplicationAdminServeurPourMaJ.h"
#include "console/application/ApplicationInstallationAdmin.h"
#include "noyau/systeme/LigneDeCommande.h"
#include "services/application/ApplicationConfigAdminWindows.h"

TypeVarianteApplication ChoisirVarianteApplication() {
  if (TLigneDeCommande::ParamStr(1) == u"CONFIG_ADMIN_WINDOWS"_s) return TypeVarianteApplication::vaConfigAdminWindows;
  // Tested before the next command, so "FERMETUREAPPSOEURS maj" gives the update, while
  // "CONFIG_ADMIN_WINDOWS maj" has already returned above.
  if (TLigneDeCommande::ParametrePresent(u"maj"_s)) return TypeVarianteApplication::vaMiseAJour;
  if (TLigneDeCommande::ParamStr(1) == u"FERMETUREAPPSOEURS"_s)
    return TypeVarianteApplication::vaFermetureApplicationsSoeurs;
  if (TApplicationInstallation::GereCePremierParametre(TLigneDeCommande::ParamStr(1)))
    return TypeVarianteApplication::vaInstallation;
  return TypeVarianteApplication::vaConsole;
}

// An Exception raised while choosing or building reaches main, which prints it and returns
// CodeSortieUsage before anything is executed.
TApplicationNorvik* CreerApplication() {
  const IRef<IInformationApplication> Information = Creer<TInformationApplicationCommuneNorvik>(
      TypeProduitNorvik::PZV_KIV, TypeGenreApplicationNorvik::GAN_AdminRelais, true, TypePaysDistribution::FRANCE);
  switch (ChoisirVarianteApplication()) {
  case TypeVarianteApplication::vaConfigAdminWindows:
    return new TApplicationConfigAdminWindows(Information, TLigneDeCommande::ParamStr(2));
  case TypeVarianteApplication::vaMiseAJour:
    // Information carries GAN_AdminRelais, but this variant is also given GAN_Relais; the two
    // values differ on purpose of the call and are not interchangeable.
    return new TApplicationAdminServeurPourMaJ(Information, TypeGenreApplicationNorvik::GAN_Relais);
  case TypeVarianteApplication::vaFermetureApplicationsSoeurs: return new TApplicationFermetureApplicationSoeurs;
  case TypeVarianteApplication::vaInstallation: return new TApplicationInstallationAdmin(Information);
  // Leaves the switch for the final return, so the function also returns an object on the path
  // that no case handles.
  case TypeVarianteApplication::vaConsole: break;
  }
  return new TApplicationConsoleRelaisKiv(Information, nullptr, PortsInterditsRelaisKiv);
}
