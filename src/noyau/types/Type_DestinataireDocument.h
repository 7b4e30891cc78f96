#pragma once
// A recipient of a document: who, how to name them, and where to send it by mail or by post.

#include "noyau/types/Type_OptionsEmail.h"
#include "plateforme/Types.h"

#include <boost/describe/class.hpp>

struct TypeDestinataireDocument {
  TypeEmailDestinataire Genre = TypeEmailDestinataire::ED_Eleve;
  Cardinal NumeroDestinataire = 0;
  String Nom;
  String Prenom;
  String Civilite;
  String Nom2;
  String Prenom2;
  String Civilite2;
  bool EnvoyerMail = false;
  String AdresseMail;
  String Adresse1;
  String Adresse2;
  String Adresse3;
  String Adresse4;
  String CodePostal;
  String Ville;
  String Province;
  String Pays;
  Integer Rang = 0;
  bool Destinataire2AAfficherEnPremier = false;
};
BOOST_DESCRIBE_STRUCT(TypeDestinataireDocument, (),
                      (Genre, NumeroDestinataire, Nom, Prenom, Civilite, Nom2, Prenom2, Civilite2, EnvoyerMail,
                       AdresseMail, Adresse1, Adresse2, Adresse3, Adresse4, CodePostal, Ville, Province, Pays, Rang,
                       Destinataire2AAfficherEnPremier))
