#pragma once
// The proxy of one URL computed by an automatic configuration script: the one at a given URL, or the one that
// WPAD finds by DNS. The script is downloaded on a worker thread through a plain session of the caller's
// settings, which never answers an authentication request (no credentials go to the script's server), and
// runs in the sandboxed script runner. What it finds joins the known proxies.

#include "http/configuration/TraitementConfigClientsHttp.h"

#include <memory>

inline constexpr TChaineRessource AutoProxy_RS_AppelUrl_S{
    u"Appel au service AutoProxy en utilisant l'adresse de configuration automatique %s", u"AutoProxy_RS_AppelUrl_S"};
inline constexpr TChaineRessource AutoProxy_RS_AppelAuto{u"Appel au service AutoProxy en mode automatique",
                                                         u"AutoProxy_RS_AppelAuto"};
inline constexpr TChaineRessource AutoProxy_RS_AdresseEvaluee_S{u"Adresse évaluée : %s",
                                                                u"AutoProxy_RS_AdresseEvaluee_S"};
inline constexpr TChaineRessource AutoProxy_RS_ServeursObtenus_S{u"Serveurs proxy obtenus : %s",
                                                                 u"AutoProxy_RS_ServeursObtenus_S"};
inline constexpr TChaineRessource AutoProxy_RS_AucunScript{
    u"Aucun script de configuration automatique n'a été trouvé par WPAD", u"AutoProxy_RS_AucunScript"};
inline constexpr TChaineRessource AutoProxy_RS_Telechargement_SS{
    u"Le script de configuration automatique « %s » n'a pas pu être téléchargé : %s",
    u"AutoProxy_RS_Telechargement_SS"};
inline constexpr TChaineRessource AutoProxy_RS_TropGros_SD{
    u"Le script de configuration automatique « %s » dépasse %d octets", u"AutoProxy_RS_TropGros_SD"};

// The largest script accepted.
inline constexpr qsizetype TailleMaxScriptAutoProxy = 1024 * 1024;
// Time-outs of the script's download, in milliseconds.
inline constexpr Integer DelaiTelechargementScriptMs = 15000;

// Downloads the script at AUrlConfig through a plain session of AInfoCreation. Raises with the reason.
QByteArray TelechargerScriptAutoProxy(const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                      const String& AUrlConfig);

class TThreadAutoProxy final : public TThreadTraitementConfigClientsHttp {
public:
  TThreadAutoProxy(TThreadConfigClientsHttp* AThreadConfig, const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                   const String& AUrlConfig, const String& AUrl);
  ~TThreadAutoProxy() override;

  // After the end only.
  bool GetSucces() const { return FSucces; }
  const String& GetProxies() const { return FProxies; }
  const String& GetTraces() const { return FTraces; }

protected:
  void Execute() override;

private:
  void Tracer(const String& ALigne) { FTraces += ALigne + u"\r\n"_s; }

  const TypeInfoCreationSessionClientsHttp FInfoCreation;
  const String FUrl;
  const String FUrlConfig;
  // The setting reseau.DelaiMaxScriptProxy when the thread was made.
  const Int64 FDelaiMaxScriptMs;
  bool FSucces = false;
  String FProxies;
  String FTraces;
};

class TTraitementAutoProxy final : public TTraitementConfigClientsHttp {
public:
  // Starts the worker thread. AUrlConfig empty: WPAD.
  TTraitementAutoProxy(const IRef<IReveilThread>& AReveilThread, TThreadConfigClientsHttp* AThreadConfig,
                       const TypeInfoCreationSessionClientsHttp& AInfoCreation, const String& AUrlConfig,
                       const String& AUrl);
  // The URL of a server; raises EExceptionWinhttp naming WinHttpCreateUrl when it cannot be made.
  static IRef<TTraitementAutoProxy> CreateCompUrl(const IRef<IReveilThread>& AReveilThread,
                                                  TThreadConfigClientsHttp* AThreadConfig,
                                                  const TypeInfoCreationSessionClientsHttp& AInfoCreation,
                                                  const String& AUrlConfig, const String& ANomServeur, Word APortTcp,
                                                  bool AHttps);

  void Traiter(TypeConfigClientsHttp& AConfig) override;

  // After the end only.
  const String& GetUrl() const { return FUrl; }
  bool GetSucces() const { return FSucces; }
  // The first proxy found, empty for direct or a failure.
  const String& GetProxy() const { return FProxy; }
  const String& GetTraces() const { return FTraces; }

protected:
  // Waits for the worker thread.
  ~TTraitementAutoProxy() override;

private:
  std::unique_ptr<TThreadAutoProxy> FThread;
  const String FUrl;
  bool FSucces = false;
  String FProxy;
  String FTraces;
};
