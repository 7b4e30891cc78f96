/*
 * Moves the user to a version that can connect when the running one cannot: an installed copy is
 * launched after a message, otherwise a new one is installed once the user agrees. Both paths end
 * in Lancer.
 */
#include "gui/misesajour/ClientSvcMajGraphiqueSecondaire.h"

#include "noyau/systeme/ProcessusExterne.h"
#include "plateforme/Format.h"
#include "serveurs/misesajour/InstallationSvcMaj.h"
#include "vcl/formes/Application.h"

#include <QFileInfo>

namespace {

// Version labels of four numbers, name form 2.
constexpr Integer NombreNumerosNomCommercial = 4;
constexpr Byte FormeNomCommercial = 2;

}  // namespace

void TClientSvcMajGraphiqueSecondaire::Lancer(const String& AExecutable) {
  const String Reel = VerifierExecutableInstalle(AExecutable);
  LancerProgramme(Reel, {}, QFileInfo(Reel).path(), u"open"_s, false, true, nullptr);
  // Comes last: an exception from the check or the launch skips it, and the application keeps
  // running.
  Application().Terminate();
}

bool TClientSvcMajGraphiqueSecondaire::InstallerVersionCompatible(const TypeVersion& AVersion) {
  // An empty path means that the version is not installed yet.
  String Chemin = ClientBasNiveau().LaVersionEstInstallee(AVersion);
  if (!Chemin.isEmpty()) {
    Informer(String(ClientSvcMajGraphique_RS_Incompatible) + u"\r\n"_s +
             ClientSvcMajGraphiqueSecondaire_RS_CompatibleInstallee);
    Lancer(Chemin);
    return true;
  }
  const String NomCommercial =
      GetInformationApplication()->GetLibelleAutreVersion(AVersion, NombreNumerosNomCommercial, FormeNomCommercial);
  if (!Demander(String(ClientSvcMajGraphique_RS_Incompatible) + u"\r\n\r\n"_s +
                Format(ClientSvcMajGraphiqueSecondaire_RS_InstallerCompatible_S, {NomCommercial})))
    return false;
  Chemin = ClientBasNiveau().InstallerVersionMajeure(AVersion);
  // Without a path nothing is launched and the application is not asked to terminate.
  if (Chemin.isEmpty()) return false;
  Lancer(Chemin);
  return true;
}
