#pragma once
// The choice of the application object by the command line, tested in this order: the Windows-administration
// command (first parameter "CONFIG_ADMIN_WINDOWS"), the switch "maj" anywhere, the sister-closing command
// (first parameter "FERMETUREAPPSOEURS"), an installation command, else the console. Parameters compare
// exactly.

#include "application/ApplicationNorvik.h"

enum class TypeVarianteApplication : Byte {
  vaConfigAdminWindows,
  vaMiseAJour,
  vaFermetureApplicationsSoeurs,
  vaInstallation,
  vaConsole
};

TypeVarianteApplication ChoisirVarianteApplication();
// The application object of the variant, owned by the caller; the Windows-administration variant gets the
// second parameter, its request.
TApplicationNorvik* CreerApplication();
