#pragma once
// What traces, journals and error reports write passes through MasquerSecrets first, so that no credential
// reaches a file: the arguments of an SMTP "AUTH" command, the credentials of "Authorization" and
// "Proxy-Authorization" headers, the password of a URL ("scheme://user:pass@host") and the values of the
// usual secret names (password, client_secret, access_token, refresh_token ...) written as name=value,
// name: value or "name":"value". Each becomes CMasqueSecret; the rest of the text is kept as it is.
// A credential sent on a line of its own (the answers to an SMTP "AUTH LOGIN" challenge) cannot be told from
// other text: the code that sends it traces CMasqueSecret in its place.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource CMasqueSecret{u"********", u"CMasqueSecret"};

String MasquerSecrets(const String& ATexte);
