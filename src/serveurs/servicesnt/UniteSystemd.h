#pragma once
// The unit file of one of the product's services for systemd, and its reading back. The title is the unit's
// Description=, the description its X-NorvikDescription=, the program and its arguments its ExecStart= (each
// word quoted); the service tells systemd when it is ready (Type=notify), runs under the given account,
// starts with the machine, comes back after a failure but for the stop reasons' exit statuses, and
// depends on its dependencies (Requires= and After=). Only units written here are read back.

#include "serveurs/servicesnt/GestionServicesNT.h"

// The account of the product's services when a definition names none.
inline constexpr char16_t CompteServicesNorvik[] = u"norvik";

// EGestionServicesNT for a name that systemd would not take as a unit's name.
void VerifierNomUniteSystemd(const String& ANom);
// "<nom>.service", or the name itself when it carries a unit type already.
String NomUniteSystemd(const String& ANom);
// The unit's text; EGestionServicesNT for an incorrect name, a relative executable, a control character or
// the root account. Without AAvecCompte (a user's own manager, which cannot change accounts), no User=.
QByteArray TexteUniteSystemd(const TypeDefinitionServiceNT& ADefinition, bool AAvecCompte = true);
// False for a text that this unit did not write.
bool LireUniteSystemd(const String& ANom, const QByteArray& ATexte, TypeDefinitionServiceNT& ADefinition);
