#pragma once
// A complete URL split into what a request needs (secure or not, server, port, path), and built back.
// Only http and https are cracked: any other scheme is refused, so that a request never goes in clear to
// an address meant for another protocol. Percent escapes stay as written in both directions.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

// Error codes of a refused text, as the engine numbers them.
inline constexpr Cardinal ERROR_WINHTTP_INVALID_URL = 12005;
inline constexpr Cardinal ERROR_WINHTTP_UNRECOGNIZED_SCHEME = 12006;
// A record that cannot be written as a URL.
inline constexpr Cardinal ERROR_INVALID_PARAMETER = 87;

inline constexpr TChaineRessource UrlDecomposee_RS_ProtocoleNonGere{
    u"Le protocole \"%s\" de l'URL n'est pas géré : seuls http et https le sont.",
    u"UrlDecomposee_RS_ProtocoleNonGere"};
inline constexpr TChaineRessource UrlDecomposee_RS_SansProtocole{
    u"L'URL ne commence pas par un protocole (http:// ou https://).", u"UrlDecomposee_RS_SansProtocole"};
inline constexpr TChaineRessource UrlDecomposee_RS_SansBarres{u"L'URL n'est pas valide : \"//\" attendu après \"%s:\".",
                                                              u"UrlDecomposee_RS_SansBarres"};
inline constexpr TChaineRessource UrlDecomposee_RS_SansServeur{u"L'URL n'est pas valide : le nom du serveur manque.",
                                                               u"UrlDecomposee_RS_SansServeur"};
inline constexpr TChaineRessource UrlDecomposee_RS_PortIncorrect{
    u"L'URL n'est pas valide : le port \"%s\" n'est pas un nombre de 0 à 65535.", u"UrlDecomposee_RS_PortIncorrect"};

struct TypeUrlDecomposee {
  bool Https = false;
  // The scheme of the cracked text in lower case; any other scheme made of letters and digits as written;
  // empty when the text has none.
  String Protocole;
  // As written, brackets of an IPv6 address included.
  String NomServeur;
  // 80 or 443 when the text gives none.
  Word PortTcp = 0;
  String Identifiant;
  String MotDePasse;
  // The path, with its leading "/" when present.
  String ParamUrl;
  // Query and fragment, with their leading "?" or "#".
  String ExtraInfo;

  // Raises as SetUrlComplete.
  static TypeUrlDecomposee Create(const String& AUrlComplete);

  // False when the text is refused; the fields are then unchanged, except Protocole.
  bool TrySetUrlComplete(const String& AUrl);
  // A refusal raises EExceptionWinhttp with its code, "WinHttpCrackUrl" and what is wrong. The message
  // never quotes the text, which may hold a password.
  void SetUrlComplete(const String& AUrl);
  // The scheme follows Https; the port is written unless it is the scheme's default. False and an empty
  // text without a server name.
  bool TryGetUrlComplete(String& AUrl) const;
  // A refusal raises EExceptionWinhttp with "WinHttpCreateUrl".
  String GetUrlComplete() const;
  // "Authorization: Basic " and the Base64 of "Identifiant:MotDePasse" in the ANSI code page, without CR LF;
  // empty without Identifiant.
  String AuthentificationBasique() const;
};
