#pragma once
// One request of machine administration (services, folder rights, the relays' listening settings, the
// system's proxy settings) and its text form, tagged "CAW4", in which it crosses from the console to the
// administration helper: twenty-one fields, each followed by ";", with ";" and "\" escaped by "\". The proxy
// settings to copy cross with the request, as a JSON object in the last field, so that the helper, run as
// root, never reads a user's files; their reading checks them (keys, types, lengths, the proxies' form).

#include "plateforme/TypeSet.h"

#include <boost/describe/enum.hpp>
#include "http/client/Type_InfoProxyHttp.h"
#include "serveurs/servicesnt/GestionServicesNT.h"

inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ParametreIncorrect{
    u"Paramètre incorrect", u"ParamConfigAdminWindows_RS_ParametreIncorrect"};
inline constexpr TChaineRessource ParamConfigAdminWindows_RS_ConfigProxy_S{u"Paramètres de proxy refusés : %s",
                                                                           u"ParamConfigAdminWindows_RS_ConfigProxy_S"};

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
  // What ChangerConfigHttpSysteme makes the machine's default: the requesting user's own proxy settings, no
  // proxy (WINHTTP_ACCESS_TYPE_NO_PROXY) or a named one (WINHTTP_ACCESS_TYPE_NAMED_PROXY).
  TypeInfoProxyHttp ConfigProxySysteme;
  String UrlAReserver;
  String FiltreReservations;
  String HotePourLiaisonSni;
  // Its executable's arguments cross as one field, a command line quoted as Windows reads one.
  TypeParamGestionServiceWindows ServiceWindows;
};

String EncoderParamConfigAdminWindows(const TypeParamConfigAdminWindows& AParam);
// Exception ParamConfigAdminWindows_RS_ParametreIncorrect for a text of another form,
// Chaine_RS_TableauChainesMalForme for a truncated one, EConvertError for a Boolean it cannot read,
// ParamConfigAdminWindows_RS_ConfigProxy_S for proxy settings that are not those of a copy.
TypeParamConfigAdminWindows DecoderParamConfigAdminWindows(const String& AChaine);
