#include "http/detection/ExecuteurScriptPac.h"

#include <duktape.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QRegularExpression>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

using THorlogeScript = std::chrono::steady_clock;

// The fields of the engine are the engine thread's alone; those under Verrou are shared with the caller.
struct TEtatScriptPac {
  duk_context* Contexte = nullptr;
  Int64 DelaiMaxMs = 0;
  size_t Memoire = 0;
  size_t MemoireMax = 0;
  TResolveurPac Resolveur = nullptr;
  THorlogeScript::time_point Echeance = THorlogeScript::time_point::max();
  bool DelaiEcoule = false;
  // A fatal error left the heap in an unknown state: it is leaked, not destroyed.
  bool Abandonne = false;

  std::mutex Verrou;
  std::condition_variable Signal;
  // The evaluation handed to the engine thread, and its outcome: a runner that stopped waiting holds
  // nothing that the evaluation may still reach.
  std::function<void()> Travail;
  bool TravailFini = false;
  std::exception_ptr Erreur;
  String Resultat;
  // The runner is gone: the thread frees the heap once its evaluation is over, and ends.
  bool Arret = false;
};

extern "C" int NorvikDuktapeDelaiEcoule(void* AEtat) {
  auto* Etat = static_cast<TEtatScriptPac*>(AEtat);
  if (!Etat->DelaiEcoule && THorlogeScript::now() > Etat->Echeance) Etat->DelaiEcoule = true;
  return Etat->DelaiEcoule ? 1 : 0;
}

namespace {

// Each block carries its size ahead of it, keeping the alignment of malloc.
constexpr size_t TailleEntete = alignof(std::max_align_t);

void* Allouer(void* AEtat, duk_size_t ATaille) {
  auto* Etat = static_cast<TEtatScriptPac*>(AEtat);
  if (ATaille == 0) return nullptr;
  if (ATaille > Etat->MemoireMax - Etat->Memoire || Etat->Memoire > Etat->MemoireMax) return nullptr;
  auto* Bloc = static_cast<unsigned char*>(std::malloc(ATaille + TailleEntete));
  if (!Bloc) return nullptr;
  std::memcpy(Bloc, &ATaille, sizeof(ATaille));
  Etat->Memoire += ATaille;
  return Bloc + TailleEntete;
}

void Liberer(void* AEtat, void* APointeur) {
  if (!APointeur) return;
  auto* Bloc = static_cast<unsigned char*>(APointeur) - TailleEntete;
  duk_size_t Taille;
  std::memcpy(&Taille, Bloc, sizeof(Taille));
  static_cast<TEtatScriptPac*>(AEtat)->Memoire -= Taille;
  std::free(Bloc);
}

void* Reallouer(void* AEtat, void* APointeur, duk_size_t ATaille) {
  if (!APointeur) return Allouer(AEtat, ATaille);
  if (ATaille == 0) {
    Liberer(AEtat, APointeur);
    return nullptr;
  }
  auto* Etat = static_cast<TEtatScriptPac*>(AEtat);
  auto* Bloc = static_cast<unsigned char*>(APointeur) - TailleEntete;
  duk_size_t Ancienne;
  std::memcpy(&Ancienne, Bloc, sizeof(Ancienne));
  if (ATaille > Ancienne && ATaille - Ancienne > Etat->MemoireMax - Etat->Memoire) return nullptr;
  auto* Nouveau = static_cast<unsigned char*>(std::realloc(Bloc, ATaille + TailleEntete));
  if (!Nouveau) return nullptr;
  std::memcpy(Nouveau, &ATaille, sizeof(ATaille));
  Etat->Memoire = Etat->Memoire - Ancienne + ATaille;
  return Nouveau + TailleEntete;
}

// Raised through the engine's frames: the heap is then in an unknown state.
NORVIK_DECLARER_EXCEPTION(EScriptPacFatale, EScriptPac);

// The heap is unusable from here on: it is marked abandoned before the error leaves.
[[noreturn]] void ErreurFatale(void* AEtat, const char* AMessage) {
  static_cast<TEtatScriptPac*>(AEtat)->Abandonne = true;
  throw EScriptPacFatale(ScriptPac_RS_Erreur_S, {QString::fromUtf8(AMessage)});
}

// The natives below hold no C++ object with a destructor: the engine leaves them by longjmp.

// dnsResolve(host): the host's first IPv4 address, or null.
duk_ret_t DnsResolve(duk_context* AContexte) {
  duk_size_t Longueur = 0;
  const char* Hote = duk_safe_to_lstring(AContexte, 0, &Longueur);
  char Adresse[INET_ADDRSTRLEN] = {};
  duk_memory_functions Fonctions;
  duk_get_memory_functions(AContexte, &Fonctions);
  if (Longueur > 0 && Longueur < 256 && std::strlen(Hote) == Longueur)
    static_cast<TEtatScriptPac*>(Fonctions.udata)->Resolveur(Hote, Adresse);
  if (Adresse[0] == '\0')
    duk_push_null(AContexte);
  else
    duk_push_string(AContexte, Adresse);
  return 1;
}

// myIpAddress(): the first IPv4 address of an interface that is up and not loopback, else 127.0.0.1.
duk_ret_t MyIpAddress(duk_context* AContexte) {
  char Adresse[INET_ADDRSTRLEN] = "127.0.0.1";
  ifaddrs* Interfaces = nullptr;
  if (getifaddrs(&Interfaces) == 0) {
    for (const ifaddrs* I = Interfaces; I; I = I->ifa_next) {
      if (!I->ifa_addr || I->ifa_addr->sa_family != AF_INET) continue;
      const auto* Ip = reinterpret_cast<const sockaddr_in*>(I->ifa_addr);
      if ((ntohl(Ip->sin_addr.s_addr) >> 24) == 127) continue;
      inet_ntop(AF_INET, &Ip->sin_addr, Adresse, sizeof(Adresse));
      break;
    }
    freeifaddrs(Interfaces);
  }
  duk_push_string(AContexte, Adresse);
  return 1;
}

// "*" any run of characters, "?" one; iterative, so that no pattern costs more than its length times the
// text's.
bool Correspond(const char* ATexte, size_t ALongueurTexte, const char* AMotif, size_t ALongueurMotif) {
  size_t T = 0, M = 0, Etoile = ALongueurMotif, Reprise = 0;
  while (T < ALongueurTexte) {
    if (M < ALongueurMotif && (AMotif[M] == '?' || AMotif[M] == ATexte[T])) {
      ++T;
      ++M;
    } else if (M < ALongueurMotif && AMotif[M] == '*') {
      Etoile = M++;
      Reprise = T;
    } else if (Etoile != ALongueurMotif) {
      M = Etoile + 1;
      T = ++Reprise;
    } else {
      return false;
    }
  }
  while (M < ALongueurMotif && AMotif[M] == '*')
    ++M;
  return M == ALongueurMotif;
}

duk_ret_t ShExpMatch(duk_context* AContexte) {
  duk_size_t LongueurTexte = 0, LongueurMotif = 0;
  const char* Texte = duk_safe_to_lstring(AContexte, 0, &LongueurTexte);
  const char* Motif = duk_safe_to_lstring(AContexte, 1, &LongueurMotif);
  duk_push_boolean(AContexte, Correspond(Texte, LongueurTexte, Motif, LongueurMotif));
  return 1;
}

duk_ret_t Alert(duk_context*) { return 0; }

// The PAC functions that need no system call.
constexpr char FonctionsPac[] = R"JS(
function isPlainHostName(host) { return String(host).indexOf('.') < 0; }
function dnsDomainIs(host, domain) {
  host = String(host); domain = String(domain);
  return host.length >= domain.length && host.substring(host.length - domain.length) === domain;
}
function localHostOrDomainIs(host, hostdom) {
  host = String(host); hostdom = String(hostdom);
  return host === hostdom || hostdom.lastIndexOf(host + '.', 0) === 0;
}
function isResolvable(host) { return dnsResolve(host) !== null; }
function dnsDomainLevels(host) { return String(host).split('.').length - 1; }
function convert_addr(ipchars) {
  var p = String(ipchars).split('.');
  if (p.length !== 4) return null;
  var n = 0;
  for (var i = 0; i < 4; i++) {
    if (p[i] === '' || p[i].length > 3) return null;
    var v = Number(p[i]);
    if (isNaN(v) || v < 0 || v > 255 || v % 1 !== 0) return null;
    n = n * 256 + v;
  }
  return n;
}
function isInNet(ipaddr, pattern, maskstr) {
  var a = convert_addr(ipaddr);
  if (a === null) {
    var r = dnsResolve(ipaddr);
    if (r === null) return false;
    a = convert_addr(r);
  }
  var p = convert_addr(pattern), m = convert_addr(maskstr);
  if (a === null || p === null || m === null) return false;
  return ((a & m) >>> 0) === ((p & m) >>> 0);
}
var __jours = ['SUN', 'MON', 'TUE', 'WED', 'THU', 'FRI', 'SAT'];
var __mois = ['JAN', 'FEB', 'MAR', 'APR', 'MAY', 'JUN', 'JUL', 'AUG', 'SEP', 'OCT', 'NOV', 'DEC'];
function __args(a) {
  var l = Array.prototype.slice.call(a), gmt = l.length > 0 && l[l.length - 1] === 'GMT';
  if (gmt) l.pop();
  return { l: l, d: new Date(), gmt: gmt };
}
function __dans(v, min, max) { return min <= max ? v >= min && v <= max : v >= min || v <= max; }
function weekdayRange() {
  var a = __args(arguments), j = a.gmt ? a.d.getUTCDay() : a.d.getDay();
  var d1 = __jours.indexOf(a.l[0]), d2 = a.l.length > 1 ? __jours.indexOf(a.l[1]) : d1;
  if (d1 < 0 || d2 < 0) return false;
  return __dans(j, d1, d2);
}
function dateRange() {
  var a = __args(arguments), d = a.d, l = a.l;
  var ici = { an: a.gmt ? d.getUTCFullYear() : d.getFullYear(), mois: a.gmt ? d.getUTCMonth() : d.getMonth(),
              jour: a.gmt ? d.getUTCDate() : d.getDate() };
  function champ(x) {
    if (typeof x === 'number') return x > 31 ? ['an', x] : ['jour', x];
    var m = __mois.indexOf(x);
    return m < 0 ? null : ['mois', m];
  }
  function borne(debut, n) {
    var b = { an: ici.an, mois: ici.mois, jour: ici.jour };
    for (var i = debut; i < debut + n; i++) {
      var c = champ(l[i]);
      if (c === null) return null;
      b[c[0]] = c[1];
    }
    return b.an * 10000 + b.mois * 100 + b.jour;
  }
  if (l.length === 1) { var c = champ(l[0]); return c !== null && ici[c[0]] === c[1]; }
  if (l.length !== 2 && l.length !== 4 && l.length !== 6) return false;
  var b1 = borne(0, l.length / 2), b2 = borne(l.length / 2, l.length / 2);
  if (b1 === null || b2 === null) return false;
  return __dans(ici.an * 10000 + ici.mois * 100 + ici.jour, b1, b2);
}
function timeRange() {
  var a = __args(arguments), d = a.d, l = a.l;
  var h = a.gmt ? d.getUTCHours() : d.getHours(), m = a.gmt ? d.getUTCMinutes() : d.getMinutes();
  var s = a.gmt ? d.getUTCSeconds() : d.getSeconds(), ici = h * 3600 + m * 60 + s;
  for (var i = 0; i < l.length; i++) if (typeof l[i] !== 'number') return false;
  if (l.length === 1) return h === l[0];
  if (l.length === 2) return __dans(ici, l[0] * 3600, l[1] * 3600 - 1);
  if (l.length === 4) return __dans(ici, l[0] * 3600 + l[1] * 60, l[2] * 3600 + l[3] * 60 - 1);
  if (l.length === 6) return __dans(ici, l[0] * 3600 + l[1] * 60 + l[2], l[3] * 3600 + l[4] * 60 + l[5]);
  return false;
}
)JS";

struct TArmeDelai {
  TArmeDelai(TEtatScriptPac& AEtat, THorlogeScript::time_point AEcheance) : Etat(AEtat) {
    Etat.DelaiEcoule = false;
    Etat.Echeance = AEcheance;
  }
  ~TArmeDelai() { Etat.Echeance = THorlogeScript::time_point::max(); }
  TEtatScriptPac& Etat;
};

// Raises the error on the top of the stack, the limit's own message once the time is out; pops it.
[[noreturn]] void LeverErreurScript(TEtatScriptPac& AEtat) {
  if (AEtat.DelaiEcoule) {
    duk_pop(AEtat.Contexte);
    throw EScriptPac(ScriptPac_RS_DelaiDepasse_D, {AEtat.DelaiMaxMs});
  }
  const String Message = QString::fromUtf8(duk_safe_to_string(AEtat.Contexte, -1));
  duk_pop(AEtat.Contexte);
  throw EScriptPac(ScriptPac_RS_Erreur_S, {Message});
}

// The engine thread: runs each evaluation handed over, then frees the heap it made.
void BoucleMoteurScriptPac(const std::shared_ptr<TEtatScriptPac>& AEtat) {
  std::unique_lock Verrou(AEtat->Verrou);
  for (;;) {
    AEtat->Signal.wait(Verrou, [&AEtat] { return AEtat->Travail || AEtat->Arret; });
    if (!AEtat->Travail) break;
    const std::function<void()> Travail = std::move(AEtat->Travail);
    AEtat->Travail = nullptr;
    Verrou.unlock();
    std::exception_ptr Erreur;
    try {
      Travail();
    } catch (...) {
      Erreur = std::current_exception();
    }
    Verrou.lock();
    AEtat->Erreur = Erreur;
    AEtat->TravailFini = true;
    AEtat->Signal.notify_all();
  }
  Verrou.unlock();
  if (AEtat->Contexte && !AEtat->Abandonne) duk_destroy_heap(AEtat->Contexte);
}

}  // namespace

struct TFilScriptPac {
  explicit TFilScriptPac(const std::shared_ptr<TEtatScriptPac>& AEtat)
      : Etat(AEtat), Thread([LEtat = AEtat] { BoucleMoteurScriptPac(LEtat); }) {}
  // The thread is idle here, unless it was left behind.
  ~TFilScriptPac() {
    if (!Thread.joinable()) return;
    {
      const std::lock_guard Verrou(Etat->Verrou);
      Etat->Arret = true;
    }
    Etat->Signal.notify_all();
    Thread.join();
  }
  TFilScriptPac(const TFilScriptPac&) = delete;
  TFilScriptPac& operator=(const TFilScriptPac&) = delete;

  // Runs AEtape on the engine thread, given its deadline, and waits for it until that deadline only.
  void Executer(const std::function<void(THorlogeScript::time_point)>& AEtape) {
    if (!Thread.joinable()) throw EScriptPac(ScriptPac_RS_DelaiDepasse_D, {Etat->DelaiMaxMs});
    const THorlogeScript::time_point Echeance = THorlogeScript::now() + std::chrono::milliseconds(Etat->DelaiMaxMs);
    std::unique_lock Verrou(Etat->Verrou);
    Etat->Travail = [AEtape, Echeance] { AEtape(Echeance); };
    Etat->TravailFini = false;
    Etat->Erreur = nullptr;
    Etat->Signal.notify_all();
    if (!Etat->Signal.wait_until(Verrou, Echeance, [this] { return Etat->TravailFini; })) {
      // Inside a built-in: the thread finishes alone, stopped by the engine's own check once back from it.
      Etat->Travail = nullptr;
      Etat->Arret = true;
      Verrou.unlock();
      Thread.detach();
      throw EScriptPac(ScriptPac_RS_DelaiDepasse_D, {Etat->DelaiMaxMs});
    }
    const std::exception_ptr Erreur = Etat->Erreur;
    Etat->Erreur = nullptr;
    Verrou.unlock();
    if (Erreur) std::rethrow_exception(Erreur);
  }

  const std::shared_ptr<TEtatScriptPac> Etat;
  std::thread Thread;
};

void ResoudreHotePac(const char* AHote, char* AAdresse) {
  AAdresse[0] = '\0';
  addrinfo Indications{};
  Indications.ai_family = AF_INET;
  addrinfo* Resultats = nullptr;
  if (getaddrinfo(AHote, nullptr, &Indications, &Resultats) != 0) return;
  if (Resultats)
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(Resultats->ai_addr)->sin_addr, AAdresse, INET_ADDRSTRLEN);
  freeaddrinfo(Resultats);
}

TExecuteurScriptPac::TExecuteurScriptPac(Int64 ADelaiMaxMs, size_t AMemoireMax, TResolveurPac AResolveur) {
  auto Etat = std::make_shared<TEtatScriptPac>();
  Etat->Resolveur = AResolveur;
  Etat->DelaiMaxMs = ADelaiMaxMs;
  Etat->MemoireMax = AMemoireMax;
  FFil = std::make_unique<TFilScriptPac>(Etat);
  FFil->Executer([LEtat = Etat.get()](THorlogeScript::time_point AEcheance) {
    LEtat->Contexte = duk_create_heap(Allouer, Reallouer, Liberer, LEtat, ErreurFatale);
    if (!LEtat->Contexte) throw EScriptPac(ScriptPac_RS_Moteur);
    duk_context* Contexte = LEtat->Contexte;
    // Only the language and the PAC functions: the engine's own object goes.
    duk_push_global_object(Contexte);
    duk_del_prop_string(Contexte, -1, "Duktape");
    static constexpr std::pair<const char*, std::pair<duk_c_function, duk_idx_t>> Natives[] = {
        {"dnsResolve", {DnsResolve, 1}},
        {"myIpAddress", {MyIpAddress, 0}},
        {"shExpMatch", {ShExpMatch, 2}},
        {"alert", {Alert, DUK_VARARGS}}};
    for (const auto& [Nom, Fonction] : Natives) {
      duk_push_c_function(Contexte, Fonction.first, Fonction.second);
      duk_put_prop_string(Contexte, -2, Nom);
    }
    duk_pop(Contexte);
    const TArmeDelai Delai(*LEtat, AEcheance);
    if (duk_peval_string(Contexte, FonctionsPac) != 0) LeverErreurScript(*LEtat);
    duk_pop(Contexte);
  });
}

TExecuteurScriptPac::~TExecuteurScriptPac() = default;

void TExecuteurScriptPac::Charger(const QByteArray& AScript) {
  FFil->Executer([Etat = FFil->Etat.get(), AScript](THorlogeScript::time_point AEcheance) {
    duk_context* Contexte = Etat->Contexte;
    if (Etat->Abandonne) throw EScriptPac(ScriptPac_RS_Moteur);
    const TArmeDelai Delai(*Etat, AEcheance);
    if (duk_peval_lstring(Contexte, AScript.constData(), static_cast<duk_size_t>(AScript.size())) != 0)
      LeverErreurScript(*Etat);
    duk_pop(Contexte);
    const bool AvecFonction = duk_get_global_string(Contexte, "FindProxyForURL") && duk_is_callable(Contexte, -1);
    duk_pop(Contexte);
    if (!AvecFonction) throw EScriptPac(ScriptPac_RS_FonctionAbsente);
  });
}

String TExecuteurScriptPac::TrouverProxy(const String& AUrl, const String& AHote) {
  FFil->Executer(
      [Etat = FFil->Etat.get(), Url = AUrl.toUtf8(), Hote = AHote.toUtf8()](THorlogeScript::time_point AEcheance) {
        duk_context* Contexte = Etat->Contexte;
        if (Etat->Abandonne) throw EScriptPac(ScriptPac_RS_Moteur);
        const TArmeDelai Delai(*Etat, AEcheance);
        if (!duk_get_global_string(Contexte, "FindProxyForURL") || !duk_is_callable(Contexte, -1)) {
          duk_pop(Contexte);
          throw EScriptPac(ScriptPac_RS_FonctionAbsente);
        }
        duk_push_lstring(Contexte, Url.constData(), static_cast<duk_size_t>(Url.size()));
        duk_push_lstring(Contexte, Hote.constData(), static_cast<duk_size_t>(Hote.size()));
        if (duk_pcall(Contexte, 2) != 0) LeverErreurScript(*Etat);
        if (!duk_is_string(Contexte, -1)) {
          duk_pop(Contexte);
          throw EScriptPac(ScriptPac_RS_ResultatIncorrect);
        }
        duk_size_t Longueur = 0;
        const char* Texte = duk_get_lstring(Contexte, -1, &Longueur);
        Etat->Resultat = QString::fromUtf8(Texte, static_cast<qsizetype>(Longueur));
        duk_pop(Contexte);
      });
  return FFil->Etat->Resultat;
}

String ProxiesDeResultatPac(const String& AResultat) {
  static const QRegularExpression Blancs(u"\\s+"_s);
  QStringList Proxies;
  for (const String& Entree : AResultat.split(u';')) {
    const QStringList Mots = Entree.trimmed().split(Blancs, Qt::SkipEmptyParts);
    if (Mots.isEmpty()) continue;
    const String Genre = Mots.first().toUpper();
    if (Genre == u"DIRECT"_s) break;
    if (Mots.size() == 2 && (Genre == u"PROXY"_s || Genre == u"HTTP"_s || Genre == u"HTTPS"_s))
      Proxies.append(Mots.at(1));
  }
  return Proxies.join(u';');
}
