#pragma once
// One request of machine administration (services, folder rights, the relays' listening settings, the
// system's proxy settings) and its text form, tagged "CAW3", in which it crosses from the console to the
// administration helper: twenty fields, each followed by ";", with ";" and "\" escaped by "\".

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>
#include "serveurs/servicesnt/GestionServicesNT.h"

inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ParametreIncorrect{
    u"Paramètre incorrect", u"ParamConfigAdminWindows_RS_ParametreIncorrect"};

enum class TypeAffichageConfigAdminWindows : Byte { cawServeurHttp, cawServices };
BOOST_DESCRIBE_ENUM(TypeAffichageConfigAdminWindows, cawServeurHttp, cawServices)
using TypeAffichagesConfigAdminWindows = TypeSet<TypeAffichageConfigAdminWindows>;

struct TypeParamConfigAdminWindows {
  bool ModeSilencieux = false;
  bool SansMessageReussite = false;
  TypeAffichagesConfigAdminWindows Affichages;
  String Titre;
  bool SignalementSvcMiseAJour = false;
  // The folder to open to the application's group; empty for none.
  String DossierConfig;
  bool ChangerConfigHttpSysteme = false;
  String UrlAReserver;
  String FiltreReservations;
  String HotePourLiaisonSni;
  // Its executable's arguments cross as one field, a command line quoted as Windows reads one.
  TypeParamGestionServiceWindows ServiceWindows;
};

String EncoderParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam);
// Exception ParamConfigAdminWindows_RS_ParametreIncorrect for a text of another form,
// Chaine_RS_TableauChainesMalForme for a truncated one, EConvertError for a Boolean it cannot read.
TypeParamConfigAdminWindows DecoderParamConfigAdminWindows(const String& AChaine);
