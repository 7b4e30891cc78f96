#pragma once
// The XML form of version numbers: an element "TypeVersion" holding one element "Numero" per number, in
// order, each with the number in decimal. Version numbers live below the DOM, hence this unit.

#include "noyau/calcul/Version.h"
#include "objets/xml/DomXml.h"

// Replaces ANoeud's child "TypeVersion" by the version's; returns the new element. DOM errors raise.
IDOMElement EcrireVersionXml(const TypeVersion& AVersion, const IDOMNode& ANoeud);
// The version of ANoeud's child "TypeVersion", empty without one. The numbers are unsigned 32-bit, as in
// the byte form: any other text raises EConvertError.
TypeVersion LireVersionXml(const IDOMNode& ANoeud);
