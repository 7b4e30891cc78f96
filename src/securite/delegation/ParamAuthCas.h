#pragma once
// The configuration of one CAS server: its addresses, the direct-login options, the login attribute and the
// mail alert on authentication errors, with its XML form (children of the element that holds the settings).

#include "noyau/types/Type_ErreurAuthentification.h"
#include "objets/xml/DomXml.h"
#include "plateforme/Types.h"

// Every case where no user, or more than one, was found.
inline constexpr TypeListeErreursAuthentification CErreursAEnvoyerParDefaut{
    TypeErreurAuthentification::eCAS_AucunTrouve_IdCAS_sansSAML,
    TypeErreurAuthentification::eCAS_AucunTrouve_IdCAS_avecSAML,
    TypeErreurAuthentification::eCAS_AucunTrouve_Identite,
    TypeErreurAuthentification::eCAS_AucunTrouve_Identite_errIdCAS,
    TypeErreurAuthentification::eCAS_AucunTrouve_IdQuelmar,
    TypeErreurAuthentification::eCAS_AucunTrouve_URLEspace,
    TypeErreurAuthentification::eCAS_AucunTrouve_AccesRefuse,
    TypeErreurAuthentification::eCAS_Plusieurs_IdCAS,
    TypeErreurAuthentification::eCAS_Plusieurs_Identite_Espaces,
    TypeErreurAuthentification::eCAS_Plusieurs_Identite_Homonymes,
    TypeErreurAuthentification::eCAS_Plusieurs_Identite_CP_Espaces,
    TypeErreurAuthentification::eCAS_Plusieurs_Identite_CP_Homonymes,
    TypeErreurAuthentification::eCAS_Plusieurs_IdQuelmar};

struct TypeParamAuthCas {
  Cardinal IDModeleConfig = 0;
  bool ModelePersonnalisee = false;
  bool LoginDirect = false;
  bool AccesInviteSansCAS = false;
  bool DirectToutLeTemps = true;
  bool DirectPasDeReponse = false;
  // One server address (UrlServeurCas), else explicit login and validation addresses.
  bool ConfigStandard = true;
  String UrlServeurCas;
  String UrlLoginCas;
  String UrlValidationCas;
  bool UtiliserAttributLogin = false;
  String AttributLogin;
  bool ActiverEMail = false;
  String AdresseEMail;
  TypeListeErreursAuthentification ErreursAEnvoyer = CErreursAEnvoyerParDefaut;

  // Appends the record's elements to ANoeud.
  void EcrireXML(const IDOMNode& ANoeud) const;
  // Missing elements take their reading defaults; an "ErreursAEnvoyer" without any error kind keeps the set.
  void LireXML(const IDOMNode& ANoeud);
};
