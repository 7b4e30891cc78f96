#pragma once
// The mail settings as children of a parameter-file section. Obfuscated values are written as the hexadecimal
// text of their obfuscated bytes followed by their comparison mode, never in clear.

#include "courrier/parametres/ParametresInternet.h"
#include "objets/xml/DomXml.h"

// Fields whose child is missing keep their value, except those the file gives defaults of its own (port 0,
// Booleans false, empty login and password). The OAuth2 children are read only with a known kind of
// authentication. A malformed hexadecimal value raises EConvertError.
void LireConfigSmtpXml(const IDOMNode& ANoeud, TypeConfigSmtp& AConfig);
// The tokens are written only when they are meaningful.
void EcrireConfigSmtpXml(const IDOMNode& ANoeud, const TypeConfigSmtp& AConfig);
// Missing texts read empty and missing Booleans false.
void LireInfoExpediteurXml(const IDOMNode& ANoeud, TypeInfoExpediteurSmtp& AInfo);
void EcrireInfoExpediteurXml(const IDOMNode& ANoeud, const TypeInfoExpediteurSmtp& AInfo);
