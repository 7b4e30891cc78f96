#pragma once
// Runs a proxy automatic-configuration script: downloaded code, so it runs in a Duktape heap of its own with
// the ECMAScript built-ins and the standard PAC functions only, under a memory cap and a time limit that bound
// the script's top level and every call of FindProxyForURL (each regular-expression match has a step limit
// of its own). The engine checks the limit between instructions only, not inside a built-in (a sort, a
// replace), so the heap lives in a child process, started again from this program, and the caller waits for
// each evaluation until the limit at most. Past it, the child is killed, which ends its work wherever it is,
// and the runner refuses any further work. The child asks the runner for the names it resolves, and the
// limit bounds those look-ups too. One thread uses an object.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Types.h"

#include <memory>

inline constexpr TChaineRessource ScriptPac_RS_Erreur_S{
    u"Le script de configuration automatique du proxy a échoué : %s", u"ScriptPac_RS_Erreur_S"};
inline constexpr TChaineRessource ScriptPac_RS_DelaiDepasse_D{
    u"Le script de configuration automatique du proxy a dépassé sa limite de %d ms", u"ScriptPac_RS_DelaiDepasse_D"};
inline constexpr TChaineRessource ScriptPac_RS_FonctionAbsente{
    u"Le script de configuration automatique du proxy ne définit pas la fonction FindProxyForURL",
    u"ScriptPac_RS_FonctionAbsente"};
inline constexpr TChaineRessource ScriptPac_RS_ResultatIncorrect{
    u"La fonction FindProxyForURL du script de configuration automatique n'a pas rendu de texte",
    u"ScriptPac_RS_ResultatIncorrect"};
inline constexpr TChaineRessource ScriptPac_RS_Moteur{
    u"Le moteur des scripts de configuration automatique du proxy n'a pas pu être créé", u"ScriptPac_RS_Moteur"};
inline constexpr TChaineRessource ScriptPac_RS_MoteurArrete{
    u"Le moteur des scripts de configuration automatique du proxy s'est arrêté en cours d'évaluation",
    u"ScriptPac_RS_MoteurArrete"};

NORVIK_DECLARER_EXCEPTION(EScriptPac, Exception);

inline constexpr size_t MemoireMaxScriptPac = 32 * 1024 * 1024;

struct TMoteurScriptPac;

// Writes into AAdresse (16 bytes) the first IPv4 address of AHote, "" when there is none. Called for the
// script's engine on a thread of its own, which the runner leaves behind when the limit comes first: it must
// not raise, and may still run after the runner is gone.
using TResolveurPac = void (*)(const char* AHote, char* AAdresse);
// The system's resolver.
void ResoudreHotePac(const char* AHote, char* AAdresse);

class TExecuteurScriptPac final {
public:
  // ADelaiMaxMs bounds each evaluation: the setting reseau.DelaiMaxScriptProxy for the detection.
  explicit TExecuteurScriptPac(Int64 ADelaiMaxMs, size_t AMemoireMax = MemoireMaxScriptPac,
                               TResolveurPac AResolveur = ResoudreHotePac);
  ~TExecuteurScriptPac();
  TExecuteurScriptPac(const TExecuteurScriptPac&) = delete;
  TExecuteurScriptPac& operator=(const TExecuteurScriptPac&) = delete;

  // Runs the script's top level. EScriptPac for a script that does not compile, throws, exceeds a limit or
  // defines no FindProxyForURL.
  void Charger(const QByteArray& AScript);
  // The text that FindProxyForURL(AUrl, AHote) gives; EScriptPac as above, or when it is not a text.
  String TrouverProxy(const String& AUrl, const String& AHote);

private:
  std::unique_ptr<TMoteurScriptPac> FMoteur;
};

// The proxy list, in the session's syntax, of an answer of FindProxyForURL: the servers of its "PROXY" and
// "HTTP" entries ("HTTPS" ones too, the engine reaching them the same way) joined by ";", up to its first
// "DIRECT"; empty for a direct connection. Other entries (SOCKS) are skipped.
String ProxiesDeResultatPac(const String& AResultat);
