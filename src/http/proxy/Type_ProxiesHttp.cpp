/*
 * Converts proxy entries to and from text and picks the address that serves a protocol. Parsing
 * cuts the list into words, then each word at its first equals sign; joining always writes ";",
 * whatever separator was read.
 */
#include "http/proxy/Type_ProxiesHttp.h"

#include <QRegularExpression>

String ProxyVersTexte(const TypeProxyHttp& AProxy) {
  return AProxy.Protocole.isEmpty() ? AProxy.Adresse : AProxy.Protocole + u'=' + AProxy.Adresse;
}

TypeProxyHttp TexteVersProxy(const String& ATexte) {
  const qsizetype Egal = ATexte.indexOf(u'=');
  // With no "=", the protocol stays empty, which GetProxyPourProtocole takes as a match for every
  // scheme.
  if (Egal < 0) return {String(), ATexte};
  return {ATexte.left(Egal), ATexte.mid(Egal + 1)};
}

String ListeProxiesVersTexte(const TypeTabProxiesHttp& AProxies) {
  QStringList Textes;
  for (const TypeProxyHttp& Proxy : AProxies)
    Textes.append(ProxyVersTexte(Proxy));
  return Textes.join(u';');
}

TypeTabProxiesHttp DecomposerListeProxies(const String& ATexte) {
  static const QRegularExpression Separateurs(u"[ ;]+"_s);
  TypeTabProxiesHttp Resultat;
  // Leading, trailing or repeated separators give no entry: ";a:80 ; b:80" gives two.
  for (const String& Mot : ATexte.split(Separateurs, Qt::SkipEmptyParts))
    Resultat.append(TexteVersProxy(Mot));
  return Resultat;
}

String GetProxyPourProtocole(const TypeTabProxiesHttp& AProxies, const String& AProtocole) {
  // List order decides: in "p1:80;https=p2:80", https gets p1:80, because the entry for every
  // scheme comes first.
  for (const TypeProxyHttp& Proxy : AProxies)
    if (Proxy.Protocole.isEmpty() || Proxy.Protocole.compare(AProtocole, Qt::CaseInsensitive) == 0)
      return Proxy.Adresse;
  return {};
}

TypeTabProxiesHttp CreerListeProxies(const String& AProxyHttp, const String& AProxyHttps) {
  // This comparison heeds case, so "Proxy" and "proxy" give two entries; two empty texts give an
  // empty list.
  if (AProxyHttp == AProxyHttps)
    return AProxyHttp.isEmpty() ? TypeTabProxiesHttp() : TypeTabProxiesHttp{{String(), AProxyHttp}};
  TypeTabProxiesHttp Resultat;
  if (!AProxyHttp.isEmpty()) Resultat.append({u"http"_s, AProxyHttp});
  if (!AProxyHttps.isEmpty()) Resultat.append({u"https"_s, AProxyHttps});
  return Resultat;
}
