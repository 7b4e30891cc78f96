#include "http/detection/TraitementRechercheParamProxyNavigateurs.h"

#include "plateforme/Possession.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gio/gio.h>

#include <memory>

namespace {

// A file's text, or empty when it cannot be read.
String LireFichierTexte(const String& ANomFichier) {
  QFile Fichier(ANomFichier);
  if (!Fichier.open(QIODevice::ReadOnly)) return {};
  return String::fromUtf8(Fichier.readAll());
}

void AjouterExceptions(const String& ATexte, const QRegularExpression& ASeparateurs, TypeConfigClientsHttp& AConfig) {
  for (const String& Exception : ATexte.split(ASeparateurs, Qt::SkipEmptyParts))
    if (!Exception.contains(u'/')) AConfig.AjouterExceptionProxiesConnue(Exception);
}

void AjouterProxy(const String& AUrl, TypeConfigClientsHttp& AConfig) {
  const String Adresse = AdresseDeProxyUrl(AUrl);
  if (!Adresse.isEmpty()) AConfig.AjouterProxyConnu(Adresse);
}

// The value of user_pref("ACle", …) from APosition on; empty, the position unchanged, when absent.
String ValeurPreference(const String& ATexte, qsizetype& APosition, const String& ACle, bool ATexteAttendu) {
  const String Debut = u"user_pref(\""_s + ACle + u"\", "_s + (ATexteAttendu ? u"\""_s : String());
  const qsizetype Trouve = ATexte.indexOf(Debut, APosition);
  if (Trouve < 0) return {};
  const qsizetype DebutValeur = Trouve + Debut.size();
  const qsizetype Fin = ATexte.indexOf(ATexteAttendu ? u'"' : u')', DebutValeur);
  if (Fin < 0) return {};
  APosition = Fin;
  return ATexte.mid(DebutValeur, Fin - DebutValeur).trimmed();
}

using PGSettings = std::unique_ptr<GSettings, TLiberePar<g_object_unref>>;
using PGSettingsSchema = std::unique_ptr<GSettingsSchema, TLiberePar<g_settings_schema_unref>>;
using PGVariant = std::unique_ptr<GVariant, TLiberePar<g_variant_unref>>;

// One GNOME schema and its settings; both null when the schema is not installed or has no fixed path.
struct TParamGnome {
  PGSettingsSchema Schema;
  PGSettings Param;
};

TParamGnome ParamGnome(const char* ASchema) {
  GSettingsSchemaSource* Source = g_settings_schema_source_get_default();
  if (Source == nullptr) return {};
  TParamGnome Resultat{PGSettingsSchema(g_settings_schema_source_lookup(Source, ASchema, TRUE)), nullptr};
  if (!Resultat.Schema || g_settings_schema_get_path(Resultat.Schema.get()) == nullptr) return {};
  Resultat.Param.reset(g_settings_new_full(Resultat.Schema.get(), nullptr, nullptr));
  return Resultat;
}

// The value of ACle, null when the schema lacks it or gives it another type: GLib aborts on an unknown key,
// and another version of the schema must not stop the reading.
PGVariant ValeurGnome(const TParamGnome& AParam, const char* ACle, const GVariantType* AType) {
  if (!AParam.Param || !g_settings_schema_has_key(AParam.Schema.get(), ACle)) return {};
  PGVariant Valeur(g_settings_get_value(AParam.Param.get(), ACle));
  return g_variant_is_of_type(Valeur.get(), AType) ? std::move(Valeur) : PGVariant();
}

String TexteGnome(const TParamGnome& AParam, const char* ACle) {
  const PGVariant Valeur = ValeurGnome(AParam, ACle, G_VARIANT_TYPE_STRING);
  return Valeur ? String::fromUtf8(g_variant_get_string(Valeur.get(), nullptr)) : String();
}

// The host and port of one child schema, when both are set; APrefixe gives a SOCKS proxy its scheme so that
// it is never taken for an HTTP proxy.
void AjouterProxyGnome(const char* ASchema, const String& APrefixe, TypeConfigClientsHttp& AConfig) {
  const TParamGnome Param = ParamGnome(ASchema);
  const String Hote = AdresseDeProxyUrl(TexteGnome(Param, "host"));
  const PGVariant Port = ValeurGnome(Param, "port", G_VARIANT_TYPE_INT32);
  if (!Hote.isEmpty() && Port && g_variant_get_int32(Port.get()) > 0)
    AConfig.AjouterProxyConnu(APrefixe + Hote + u":"_s + String::number(g_variant_get_int32(Port.get())));
}

}  // namespace

String AdresseDeProxyUrl(const String& AUrl) {
  String Adresse = AUrl.trimmed();
  if (const qsizetype Schema = Adresse.indexOf(u"://"_s); Schema >= 0) Adresse = Adresse.mid(Schema + 3);
  Adresse = Adresse.section(u'/', 0, 0);
  if (const qsizetype Arobase = Adresse.lastIndexOf(u'@'); Arobase >= 0) Adresse = Adresse.mid(Arobase + 1);
  Adresse.replace(u' ', u':');
  return Adresse.startsWith(u':') ? String() : Adresse;
}

void LirePrefsFirefox(const String& ATexte, TypeConfigClientsHttp& AConfig) {
  qsizetype Position = 0;
  const String Script = ValeurPreference(ATexte, Position, u"network.proxy.autoconfig_url"_s, true);
  if (!Script.isEmpty()) AConfig.AjouterUrlConfigProxiesConnue(Script);
  const String Http = ValeurPreference(ATexte, Position, u"network.proxy.http"_s, true);
  if (!Http.isEmpty()) {
    const String Port = ValeurPreference(ATexte, Position, u"network.proxy.http_port"_s, false);
    if (!Port.isEmpty()) AConfig.AjouterProxyConnu(Http + u":"_s + Port);
  }
  static const QRegularExpression Virgules(u"\\s*,\\s*"_s);
  AjouterExceptions(ValeurPreference(ATexte, Position, u"network.proxy.no_proxies_on"_s, true), Virgules, AConfig);
  const String Https = ValeurPreference(ATexte, Position, u"network.proxy.ssl"_s, true);
  if (!Https.isEmpty()) {
    const String Port = ValeurPreference(ATexte, Position, u"network.proxy.ssl_port"_s, false);
    if (!Port.isEmpty()) AConfig.AjouterProxyConnu(Https + u":"_s + Port);
  }
}

void LireKioslaverc(const String& ATexte, TypeConfigClientsHttp& AConfig) {
  static const QRegularExpression Virgules(u"[,\\s]+"_s);
  bool DansGroupe = false;
  for (const String& Ligne : ATexte.split(u'\n')) {
    const String Propre = Ligne.trimmed();
    if (Propre.startsWith(u'[')) {
      DansGroupe = Propre == u"[Proxy Settings]"_s;
      continue;
    }
    const qsizetype Egal = Propre.indexOf(u'=');
    if (!DansGroupe || Egal < 0) continue;
    const String Cle = Propre.left(Egal).trimmed();
    const String Valeur = Propre.mid(Egal + 1).trimmed();
    if (Valeur.isEmpty()) continue;
    if (Cle == u"Proxy Config Script"_s)
      AConfig.AjouterUrlConfigProxiesConnue(Valeur);
    else if (Cle == u"httpProxy"_s || Cle == u"httpsProxy"_s)
      AjouterProxy(Valeur, AConfig);
    else if (Cle == u"NoProxyFor"_s)
      AjouterExceptions(Valeur, Virgules, AConfig);
  }
}

void LireParamProxyGnome(TypeConfigClientsHttp& AConfig) {
  const TParamGnome Proxy = ParamGnome("org.gnome.system.proxy");
  const String Mode = TexteGnome(Proxy, "mode");
  if (Mode == u"auto"_s) {
    const String Script = TexteGnome(Proxy, "autoconfig-url");
    if (!Script.isEmpty()) AConfig.AjouterUrlConfigProxiesConnue(Script);
  } else if (Mode == u"manual"_s) {
    AjouterProxyGnome("org.gnome.system.proxy.http", {}, AConfig);
    AjouterProxyGnome("org.gnome.system.proxy.https", {}, AConfig);
    AjouterProxyGnome("org.gnome.system.proxy.socks", u"socks5://"_s, AConfig);
    const PGVariant Hotes = ValeurGnome(Proxy, "ignore-hosts", G_VARIANT_TYPE_STRING_ARRAY);
    static const QRegularExpression Blancs(u"\\s+"_s);
    for (gsize I = 0; Hotes && I < g_variant_n_children(Hotes.get()); ++I) {
      const gchar* Hote = nullptr;
      g_variant_get_child(Hotes.get(), I, "&s", &Hote);
      AjouterExceptions(String::fromUtf8(Hote), Blancs, AConfig);
    }
  }
}

void TTraitementRechercheParamProxyNavigateurs::Traiter(TypeConfigClientsHttp& AConfig) {
  try {
    for (const char* Nom : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
      AjouterProxy(qEnvironmentVariable(Nom), AConfig);
    static const QRegularExpression Separateurs(u"[,;\\s]+"_s);
    for (const char* Nom : {"no_proxy", "NO_PROXY"})
      AjouterExceptions(qEnvironmentVariable(Nom), Separateurs, AConfig);
    LireKioslaverc(
        LireFichierTexte(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/kioslaverc"_s),
        AConfig);
    LireParamProxyGnome(AConfig);
    const QDir Profils(QDir::homePath() + u"/.mozilla/firefox"_s);
    for (const String& Profil : Profils.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
      try {
        LirePrefsFirefox(LireFichierTexte(Profils.filePath(Profil) + u"/prefs.js"_s), AConfig);
      } catch (const Exception&) {
      }
    }
  } catch (const Exception&) {
  }
  SignalerAcheve();
}
