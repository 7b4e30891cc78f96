#pragma once
// The postal fields of one recipient of a letter sent through the postal-mail service, with the sending
// options of that letter, and their XML for the letter's description.

#include "objets/xml/DomXml.h"
#include "noyau/types/Type_AffranchissementMailevaNorvik.h"

struct TypeDestinataireMaileva {
  String Civ;
  String Nom;
  String Prenom;
  String Civ2;
  String Nom2;
  String Prenom2;
  String NomEntite;
  String AdresseLigne1;
  String AdresseLigne2;
  String AdresseLigne3;
  String AdresseLigne4;
  String CodePostal;
  String Ville;
  String Pays;
  bool Destinataire2AAfficherEnPremier = false;
  bool EnCouleur = false;
  bool AvecReduction = false;
  bool FormatPaysage = false;
  bool RectoVerso = true;
  bool PND = false;
  // The service's default postage.
  TypeAffranchissementMailevaNorvik Affranchissement = TypeAffranchissementMailevaNorvik::AMZV_ECOPLI_GRAND_COMPTE;
  Cardinal NombrePages = 0;
  String Email;
  bool AjusterAffranchissement = true;
  bool AjoutPageDeGarde = false;

  void Initialiser() { *this = TypeDestinataireMaileva(); }
  // One child element per field; Pays only when given.
  void SaveToXMLNode(const IDOMNode& ANoeudPere) const;
};
