#pragma once
// The reading of the replies of an OAuth2 authorisation server: the token endpoint's (grants and refresh)
// and the device-authorisation endpoint's. Everything is read into the result before the caller commits
// any of it, so that a reply missing a member changes nothing.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource LectureReponsesOAuth_RS_Rejet{
    u"Rejet de la demande de jeton (code %0:s, %1:s). Message du serveur :", u"LectureReponsesOAuth_RS_Rejet"};
inline constexpr TChaineRessource LectureReponsesOAuth_RS_TypeMedia{
    u"Le serveur a répondu avec le type média %0:s et non %1:s.", u"LectureReponsesOAuth_RS_TypeMedia"};
inline constexpr TChaineRessource LectureReponsesOAuth_RS_ParametreManquant{
    u"La réponse du serveur ne contient pas le paramètre \"%s\" :", u"LectureReponsesOAuth_RS_ParametreManquant"};
inline constexpr TChaineRessource LectureReponsesOAuth_RS_PasJson{u"La réponse du serveur n'est pas un objet JSON :",
                                                                  u"LectureReponsesOAuth_RS_PasJson"};

struct TypeJetonsOAuth {
  String JetonAcces;
  // Empty when the reply gave none.
  String JetonActualisation;
  // The access token's lifetime.
  Int64 DureeSecondes = 0;
};

struct TypeReponsePeripherique {
  String CodeAppareil;
  String CodeUtilisateur;
  String UrlVerification;
  // Empty when the server gives none.
  String UrlVerificationComplete;
  Int64 DureeSecondes = 0;
  // Between two polls; 5000 when the server gives none.
  Integer IntervalleMs = 5000;
};

// The token members of a JSON object: false when the body is no JSON object, "access_token" is no text,
// "expires_in" is no lifetime (a whole number of seconds, as
// a JSON number or a decimal text, whose milliseconds added to the clock fit) or "refresh_token" is present but no text. AManquant receives the name of a
// required member that is missing (empty otherwise).
bool AnalyserJetons(const TBytes& ACorps, TypeJetonsOAuth& AJetons, String& AManquant);

// The token reply of a grant: status "200" and a JSON type, else the rejection or media-type message; a
// missing member (the refresh token when AActualisationObligatoire) raises its message followed by the reply.
TypeJetonsOAuth LireReponseJetons(const String& AStatut, const String& ATexteStatut, const String& ATypeContenu,
                                  const TBytes& ACorps, bool AActualisationObligatoire);

// The device-authorisation reply; raises as LireReponseJetons.
TypeReponsePeripherique LireReponsePeripherique(const String& AStatut, const String& ATexteStatut,
                                                const String& ATypeContenu, const TBytes& ACorps);
