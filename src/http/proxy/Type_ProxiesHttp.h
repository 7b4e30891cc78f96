#pragma once
// Proxy lists in their text form: entries separated by ";" or blanks, each "scheme=server[:port]" or
// "server[:port]" alone for every scheme.

#include "plateforme/Types.h"

#include <QList>

struct TypeProxyHttp {
  // "http" or "https"; empty for every scheme.
  String Protocole;
  // Server name, optionally followed by ":" and the port.
  String Adresse;

  static TypeProxyHttp Create(const String& AProtocole, const String& AAdresse) { return {AProtocole, AAdresse}; }
  friend bool operator==(const TypeProxyHttp&, const TypeProxyHttp&) = default;
};

using TypeTabProxiesHttp = QList<TypeProxyHttp>;

String ProxyVersTexte(const TypeProxyHttp& AProxy);
// Cut at the first "="; nothing is trimmed.
TypeProxyHttp TexteVersProxy(const String& ATexte);
String ListeProxiesVersTexte(const TypeTabProxiesHttp& AProxies);
TypeTabProxiesHttp DecomposerListeProxies(const String& ATexte);
// The address of the first entry for every scheme or for AProtocole (whatever the case); empty when none.
String GetProxyPourProtocole(const TypeTabProxiesHttp& AProxies, const String& AProtocole);
// One entry for every scheme when both are equal, else one per non-empty proxy, http first.
TypeTabProxiesHttp CreerListeProxies(const String& AProxyHttp, const String& AProxyHttps);
