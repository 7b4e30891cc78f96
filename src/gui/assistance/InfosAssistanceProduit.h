#pragma once
// The request for the product's assistance information: an XML document that describes the installation,
// posted to the maker's web server, whose reply lists the items of important information.
//
// The address: the developer option ApiDemandeAutorisationAssitanceTest when active, else the maker's web
// server (the host of the customer site, ValeurHoteEspaceClient) over https with CheminInfosAssistanceProduit.

#include "gui/assistance/TypeAideContextuelleDyn.h"

#include "http/sessions/I_SessionsClientsHttp.h"
#include "noyau/threads/I_Attente.h"

#include <vector>

inline const String CheminInfosAssistanceProduit = u"/tavu/InfosAssistanceProduit.php"_s;

// The glyph given to an item whose glyph name the icon font does not know.
inline constexpr TypeCodeChar GlypheInfoImportanteParDefaut = 0xE95B;
// The colour of an item that gives none, or one that does not read.
inline constexpr TColor CouleurInfoImportanteParDefaut = TColor(0x5CBFF);

struct TypeDemandeInfosAssistance {
  String NumeroClient;
  String Produit;
  // Numbers joined by ".".
  String Version;
  String Composant;
  // "ADMIN", "PROF" or "PERS".
  String Profil;
  // Two letters.
  String PaysDistribution;
  // ISO 639-1.
  String Langue;
  // Empty when the application is connected to none.
  String ServeurConnecte;
};

// Root "ROOT", one text element per field in the order above.
TBytes ConstruireDemandeInfosAssistance(const TypeDemandeInfosAssistance& ADemande);

// The items of the reply, in its order: those with a title and an https address; a glyph name unknown to the
// icon font becomes the one of GlypheInfoImportanteParDefaut. False, and no item, when the reply is not an XML
// document.
bool LireReponseInfosAssistance(const TBytes& AReponse, std::vector<TypeInfoImportante>& AInfos);

// Empty when neither the option nor the host is configured.
String UrlInfosAssistanceProduit();

// Posts the request and reads the reply through AAttente; a status other than 200, a failure of the network
// or no address is eaaServiceIndisponible. Nothing is raised, nothing is shown.
TypeErreurAccesAssistance DemanderInfosAssistance(ISessionsClientsHttp& ASessionsHttp, IAttente* AAttente,
                                                  const TypeDemandeInfosAssistance& ADemande,
                                                  std::vector<TypeInfoImportante>& AInfos);
