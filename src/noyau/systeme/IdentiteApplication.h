#pragma once
// The process's application identity for the desktop (the AppUserModelID of the design): the executable's
// path with the program folders written as their known-folder GUID, so that every installation of one
// program groups under one identity. The GUI layer gives it to the desktop (desktop file name).

#include "plateforme/Guid.h"
#include "plateforme/Types.h"

#include <span>

struct TDossierConnu {
  TGUID Identifiant;
  String Chemin;
};

// The program folders of this system, in the order they are tried: /opt for FOLDERID_ProgramFilesX64,
// /usr/local for FOLDERID_ProgramFilesX86.
std::span<const TDossierConnu> DossiersProgrammesConnus();

// AExecutable (the running executable when "") rewritten through ADossiers: the first folder that holds it
// gives its GUID in braces followed by the rest of the path from its "/" on; otherwise the path unchanged.
String GetCheminModuleParDossiersConnus(const String& AExecutable = {},
                                        std::span<const TDossierConnu> ADossiers = DossiersProgrammesConnus());

// The identity set for the process, "" when none.
String GetAppUserModelIdProcessus();
// An identity of 128 characters or more is kept as its first 63 and last 64 characters, the longest the
// desktop shells accept.
void SetAppUserModelIdProcessus(const String& AIdentite);
// At start-up: when the process has no identity yet, the one of GetCheminModuleParDossiersConnus.
void InitialiserAppUserModelIdProcessus();
