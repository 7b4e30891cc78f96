#pragma once
// The configuration of one WS-Federation provider: its metadata URL, the claim that carries each user
// attribute, the group values that make each profile, the direct-login and guest options, and what its
// metadata tell (login URL, offered claims). With its XML form, children of the settings' element.

#include "noyau/types/Type_Claim.h"
#include "objets/xml/DomXml.h"
#include "plateforme/TableauEnum.h"
#include "securite/delegation/UtilitaireAuthentification.h"

#include <boost/describe/enum.hpp>

#include <QList>

enum class TypeAttributUtilisateurWsFed : Byte {
  auwfIdentifiantUnique,
  auwfNom,
  auwfPrenom,
  auwfDateNaissance,
  auwfCodePostal,
  auwfGroupe
};
BOOST_DESCRIBE_ENUM(TypeAttributUtilisateurWsFed, auwfIdentifiantUnique, auwfNom, auwfPrenom, auwfDateNaissance,
                    auwfCodePostal, auwfGroupe)
using TypeNamespacesAttributs = TTableauEnum<TypeAttributUtilisateurWsFed, String>;

using TypeFiltreValeursAttributWsFed = TypeFiltreValeursAttribut;
using TypeFiltresGroupes = TTableauEnum<TypeProfilUtilisateur, TypeFiltreValeursAttributWsFed>;

struct TypeParamAuthWsFed {
  // Read only from XML.
  String FEmpreinteSHA1Chiffrement;
  String FEntityId;
  bool RechercheParIdentite = false;
  bool LoginDirect = false;
  bool DirectToutLeTemps = false;
  bool DirectPasDeReponse = false;
  bool AccesInviteSansWsFed = false;
  TypeNamespacesAttributs NamespacesAttributs;
  QList<TypeClaim> Claims;
  TypeFiltresGroupes FiltresGroupes;
  String URLMetadataServeur;
  String UrlLogin;

  // The configuration only: neither the thumbprint, the entity id, the login URL nor the claims.
  void EcrireXML(const IDOMNode& ANoeud) const;
  // Raises EConvertError for an attribute "Type" that is not a number; a type outside the attributes is
  // skipped. The login URL and the claims keep their values when the element has none.
  void LireXML(const IDOMNode& ANoeud);
};
