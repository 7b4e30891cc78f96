#pragma once
// Default mail settings taken from Thunderbird's default profile ($HOME/.thunderbird, its profiles.ini and
// the profile's prefs.js): the default account's first identity (name, address, reply address) and its
// outgoing server (host, port, user name, implicit TLS). Passwords are not read: Thunderbird keeps them in
// its own encrypted store. Read only; any fault in the files gives nothing.

#include "courrier/parametres/ParametresInternet.h"

#include <QHash>

class TPreferencesThunderbird final {
public:
  // False when there is no profile or its prefs.js cannot be read.
  bool Charger();
  // From the text of a prefs.js: every user_pref line whose name is a string and whose value a string, a
  // number or a Boolean (kept as its text).
  void Analyser(const QByteArray& ATexte);

  // Starts from AConfig; false when the default account has no outgoing server with a host name.
  bool LireConfigSmtp(TypeConfigSmtp& AConfig) const;
  // Starts from AInfo; false when the default identity has no address.
  bool LireExpediteur(TypeInfoExpediteurSmtp& AInfo) const;

  String Valeur(const String& ANom) const { return FValeurs.value(ANom); }

private:
  // The key of the default account's first identity ("id1"), empty without one.
  String Identite() const;

  QHash<String, String> FValeurs;
};
