#pragma once
// The proxy settings of the desktop and the browsers join the known lists: the environment's http_proxy,
// https_proxy and no_proxy, KDE's kioslaverc, GNOME's settings and every Firefox profile's prefs.js. Runs
// whole inside Traiter; a setting that cannot be read is skipped. Credentials written into a proxy URL are
// never kept.

#include "http/configuration/TraitementConfigClientsHttp.h"

// "http://user:password@host:port/" or KDE's "host port" as "host:port"; empty when no host.
String AdresseDeProxyUrl(const String& AUrl);
// One prefs.js text into the known lists.
void LirePrefsFirefox(const String& ATexte, TypeConfigClientsHttp& AConfig);
// The group "[Proxy Settings]" of one kioslaverc text into the known lists.
void LireKioslaverc(const String& ATexte, TypeConfigClientsHttp& AConfig);
// GNOME's settings "org.gnome.system.proxy" through the desktop's settings backend, into the known lists as
// their mode asks: the script URL in "auto", the proxies and the hosts reached directly in "manual". Nothing
// when the schema is not installed. The proxies' credentials are never read.
void LireParamProxyGnome(TypeConfigClientsHttp& AConfig);

class TTraitementRechercheParamProxyNavigateurs final : public TTraitementConfigClientsHttp {
public:
  explicit TTraitementRechercheParamProxyNavigateurs(const IRef<IReveilThread>& AReveilThread)
      : TTraitementConfigClientsHttp(AReveilThread) {}

  void Traiter(TypeConfigClientsHttp& AConfig) override;

protected:
  ~TTraitementRechercheParamProxyNavigateurs() override = default;
};
