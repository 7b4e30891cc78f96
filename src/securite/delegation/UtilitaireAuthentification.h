#pragma once
// The vocabulary of first-connection recognition: how a newcomer is looked up, which attributes of the
// provider's answer carry what, and which category values make which user profile.

#include "objets/xml/DomXml.h"
#include "plateforme/TableauEnum.h"
#include "plateforme/TypeSet.h"
#include "plateforme/Types.h"

#include <boost/describe/enum.hpp>

#include <QStringList>

enum class TypeModePremiereConnexion : Byte {
  mpcChercherParIdentite,
  mpcChercherParIdProduit,
  mpcDoubleAuth,
  mpcRefuserAcces
};
BOOST_DESCRIBE_ENUM(TypeModePremiereConnexion, mpcChercherParIdentite, mpcChercherParIdProduit, mpcDoubleAuth,
                    mpcRefuserAcces)

enum class TypeAttributUtilisateur : Byte {
  auLogin,
  auCategories,
  auNom,
  auPrenom,
  auDateNaissance,
  auCodePostal,
  auIdProduit
};
BOOST_DESCRIBE_ENUM(TypeAttributUtilisateur, auLogin, auCategories, auNom, auPrenom, auDateNaissance, auCodePostal,
                    auIdProduit)
using TypeNomsAttributs = TTableauEnum<TypeAttributUtilisateur, String>;

enum class TypeProfilUtilisateur : Byte {
  puInconnu,
  puProfesseurs,
  puEleves,
  puParents,
  puMaitresDeStage,
  puInspecteurs,
  puPersonnelsAdministratifs,
  puPersonnelsTechniques
};
BOOST_DESCRIBE_ENUM(TypeProfilUtilisateur, puInconnu, puProfesseurs, puEleves, puParents, puMaitresDeStage,
                    puInspecteurs, puPersonnelsAdministratifs, puPersonnelsTechniques)
using TypeProfilsUtilisateur = TypeSet<TypeProfilUtilisateur>;

struct TypeFiltreValeursAttribut {
  QStringList Valeurs;
};
using TypeFiltresCategories = TTableauEnum<TypeProfilUtilisateur, TypeFiltreValeursAttribut>;

// The names of the filter elements by profile, spelled as stored files have them.
inline constexpr const char16_t* CNomsFiltresProfils[] = {u"FiltresInconnu",
                                                          u"FiltresProfesseurs",
                                                          u"FiltresEleves",
                                                          u"FiltresParents",
                                                          u"FiltresMaitresDeStage",
                                                          u"FiltresInspecteurs",
                                                          u"FiltresPersonnelsAdministratifs",
                                                          u"FiltresPersonnelsTechinques"};

// The values of a text split at ";": trimmed, without empty parts, each once, sorted.
TypeFiltreValeursAttribut LireValeursFiltre(const String& ATexte);

// One child "Valeur" per value, under a new child ANom of ANoeud.
void EcrireFiltreValeurs(const IDOMNode& ANoeud, const String& ANom, const QStringList& AValeurs);
// The texts of the children "Valeur" of the child ANom, in document order; empty without any.
QStringList LireFiltreValeurs(const IDOMNode& ANoeud, const String& ANom);
