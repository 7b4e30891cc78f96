#pragma once
// Overrides of the machine's shared folders, kept in the local machine's registry key
// "SOFTWARE\Norvik\SurchargeRepertoiresWindows": one string value per override, named "CSIDL_COMMON_APPDATA"
// (shared application data of every program), "CSIDL_MYDOCUMENTS" (documents), or, for one program only and
// winning over "CSIDL_COMMON_APPDATA", the folder of its executable with a final "/".

#include "plateforme/Types.h"

struct ISurchargeRepertoiresWindows;

inline const String CleSurchargesRepertoires = u"SOFTWARE\\Norvik\\SurchargeRepertoiresWindows"_s;
inline const String SurchargeDonneesCommunes = u"CSIDL_COMMON_APPDATA"_s;
inline const String SurchargeDocuments = u"CSIDL_MYDOCUMENTS"_s;

// Writes every override into the key, created when absent. Does nothing when the key cannot be opened for
// writing (a user who may not change the machine's settings); ERegistryException when a value cannot be
// written once the key is open.
void EnregistrerSurchargesRepertoires(ISurchargeRepertoiresWindows* ASurcharges);

// The overrides of AExecutable (the running executable when ""); "" where none is set. Never raises.
void LireSurchargesRepertoires(String& ADonneesApplications, String& ADocuments, const String& AExecutable = {});

// The running executable's full path.
String CheminExecutableCourant();
