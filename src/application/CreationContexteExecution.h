#pragma once
// The execution context of a process, from the command line or from the executable's path.

#include "application/ImplContexteExecution.h"
#include "plateforme/ChaineRessource.h"

inline constexpr TChaineRessource CreationContexteExecution_RS_ParametresManquants{
    u"ATTENTION !!! L'application a été lancée sans les paramètres d'éxécution !",
    u"CreationContexteExecution_RS_ParametresManquants"};

// The identifier is AIdentifiant, else the value of the switch ANomCommutateur; without either, the
// executable's default with ADefautCalcule, nil with AOptionnel, else CreationContexteExecution_RS_ParametresManquants.
IRef<IContexteExecution> CreerContexteExecution(const String& ANomCommutateur, TypeGenreContexteExecution AGenre,
                                                const String& AIdentifiant, bool ADefautCalcule, bool AOptionnel);

// A braced GUID text made from the MD5 of the executable's full path in upper case: the same on every run
// from the same path.
String IdentifiantParDefautExecutable();
