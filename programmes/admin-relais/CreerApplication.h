#pragma once
// The choice of the application object by the command line, tested in this order: the Windows-administration
// command (first parameter "CONFIG_ADMIN_WINDOWS"), the switch "maj" anywhere, the sister-closing command
// (first parameter "FERMETUREAPPSOEURS"), an installation command, else the console. Parameters compare
// exactly.

#include "application/ApplicationNorvik.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource AdminRelais_RS_VarianteAbsente_S{
    u"Cette version du programme ne sait pas exécuter la commande %s.", u"AdminRelais_RS_VarianteAbsente_S"};

enum class TypeVarianteApplication : Byte {
  vaConfigAdminWindows,
  vaMiseAJour,
  vaFermetureApplicationsSoeurs,
  vaInstallation,
  vaConsole
};

TypeVarianteApplication ChoisirVarianteApplication();
// The application object of the variant, owned by the caller. The Windows-administration variant is not in
// this program: Exception with AdminRelais_RS_VarianteAbsente_S.
TApplicationNorvik* CreerApplication();
