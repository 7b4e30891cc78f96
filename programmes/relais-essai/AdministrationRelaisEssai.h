#pragma once
// What the stand-in relay shows the consoles that administer it: the roles of its interlocutors and its
// application information, carried by their identity object.

#include "application/I_InformationApplication.h"
#include "serveurs/serveur/GestionServeurAdministre.h"

// Its own role, and those a console looks for in the server it administers.
inline constexpr Cardinal RolesRelaisEssai = 1 | RoleServeur | RoleAdministration | RoleAdministrationApplicatif;

// The relay's application information with AVersion ("2024.1.0.5"), or with the executable's version when
// AVersion is empty; raises EConvertError for a text that is no version.
IRef<IInformationApplication> InformationRelaisEssai(const String& AVersion);
