#include "http/detection/ExecuteurScriptPac.h"

#include "plateforme/ProcessusEnfant.h"

#include <duktape.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

using THorlogeScript = std::chrono::steady_clock;

// The engine's side, in the child process: plain C++ and the engine only, as it runs before main.
struct TEtatScriptPac {
  duk_context* Contexte = nullptr;
  // The socket to the parent, which answers the name look-ups.
  int Canal = -1;
  size_t Memoire = 0;
  size_t MemoireMax = 0;
  Int64 DelaiMaxMs = 0;
  THorlogeScript::time_point Echeance = THorlogeScript::time_point::max();
  bool DelaiEcoule = false;
  // A fatal error left the heap in an unknown state: it is no longer used.
  bool Abandonne = false;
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

// The messages between the runner and its engine: a kind, a length of 4 bytes, the bytes. The runner sends
// TrameCharger (the script), TrameTrouver (the URL, a zero, the host) and TrameResolution (the address, empty
// for none); the engine answers TrameResultat (the text; empty when ready or loaded), TrameErreur (a
// TypeErreurPac then the engine's message) or asks TrameResolution (the host).
constexpr char TrameCharger = 'C';
constexpr char TrameTrouver = 'T';
constexpr char TrameResolution = 'D';
constexpr char TrameResultat = 'K';
constexpr char TrameErreur = 'E';
constexpr size_t TailleEnteteTrame = 1 + sizeof(std::uint32_t);

enum TypeErreurPac : char {
  EP_Script = 'S',
  EP_Delai = 'L',
  EP_FonctionAbsente = 'F',
  EP_ResultatIncorrect = 'R',
  EP_Moteur = 'M'
};

struct TErreurMoteurPac {
  TypeErreurPac Type;
  std::string Texte;
};

// Raised through the engine's frames: the heap is then in an unknown state.
[[noreturn]] void ErreurFatale(void* AEtat, const char* AMessage) {
  static_cast<TEtatScriptPac*>(AEtat)->Abandonne = true;
  throw TErreurMoteurPac{EP_Script, AMessage};
}

bool EnvoyerToutPac(int ACanal, const char* ADonnees, size_t ATaille) {
  while (ATaille > 0) {
    const ssize_t Ecrit = send(ACanal, ADonnees, ATaille, MSG_NOSIGNAL);
    if (Ecrit < 0 && errno == EINTR) continue;
    if (Ecrit <= 0) return false;
    ADonnees += Ecrit;
    ATaille -= static_cast<size_t>(Ecrit);
  }
  return true;
}

bool RecevoirToutPac(int ACanal, char* ADonnees, size_t ATaille) {
  while (ATaille > 0) {
    const ssize_t Lu = recv(ACanal, ADonnees, ATaille, 0);
    if (Lu < 0 && errno == EINTR) continue;
    if (Lu <= 0) return false;
    ADonnees += Lu;
    ATaille -= static_cast<size_t>(Lu);
  }
  return true;
}

void EnteteTramePac(char* AEntete, char AGenre, size_t ATaille) {
  AEntete[0] = AGenre;
  const auto Taille = static_cast<std::uint32_t>(ATaille);
  std::memcpy(AEntete + 1, &Taille, sizeof(Taille));
}

bool EnvoyerTramePacEnfant(int ACanal, char AGenre, const char* ADonnees, size_t ATaille) {
  char Entete[TailleEnteteTrame];
  EnteteTramePac(Entete, AGenre, ATaille);
  return EnvoyerToutPac(ACanal, Entete, sizeof(Entete)) && EnvoyerToutPac(ACanal, ADonnees, ATaille);
}

// The natives below hold no C++ object with a destructor: the engine leaves them by longjmp.

// dnsResolve(host): the host's first IPv4 address, or null.
duk_ret_t DnsResolve(duk_context* AContexte) {
  duk_size_t Longueur = 0;
  const char* Hote = duk_safe_to_lstring(AContexte, 0, &Longueur);
  char Adresse[INET_ADDRSTRLEN] = {};
  duk_memory_functions Fonctions;
  duk_get_memory_functions(AContexte, &Fonctions);
  if (Longueur > 0 && Longueur < 256 && std::strlen(Hote) == Longueur) {
    // The runner resolves: its resolver is a function of its own process. Without it, nothing is left to do.
    const int Canal = static_cast<TEtatScriptPac*>(Fonctions.udata)->Canal;
    char Entete[TailleEnteteTrame];
    std::uint32_t Taille = 0;
    if (!EnvoyerTramePacEnfant(Canal, TrameResolution, Hote, Longueur) ||
        !RecevoirToutPac(Canal, Entete, sizeof(Entete)))
      _exit(0);
    std::memcpy(&Taille, Entete + 1, sizeof(Taille));
    if (Entete[0] != TrameResolution || Taille >= sizeof(Adresse) || !RecevoirToutPac(Canal, Adresse, Taille)) _exit(0);
  }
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
  explicit TArmeDelai(TEtatScriptPac& AEtat) : Etat(AEtat) {
    Etat.DelaiEcoule = false;
    Etat.Echeance = THorlogeScript::now() + std::chrono::milliseconds(Etat.DelaiMaxMs);
  }
  ~TArmeDelai() { Etat.Echeance = THorlogeScript::time_point::max(); }
  TEtatScriptPac& Etat;
};

// Raises the error on the top of the stack, the limit's own once the time is out; pops it.
[[noreturn]] void LeverErreurScript(TEtatScriptPac& AEtat) {
  if (AEtat.DelaiEcoule) {
    duk_pop(AEtat.Contexte);
    throw TErreurMoteurPac{EP_Delai, {}};
  }
  std::string Message = duk_safe_to_string(AEtat.Contexte, -1);
  duk_pop(AEtat.Contexte);
  throw TErreurMoteurPac{EP_Script, std::move(Message)};
}

void CreerMoteurPac(TEtatScriptPac& AEtat) {
  AEtat.Contexte = duk_create_heap(Allouer, Reallouer, Liberer, &AEtat, ErreurFatale);
  if (!AEtat.Contexte) throw TErreurMoteurPac{EP_Moteur, {}};
  duk_context* Contexte = AEtat.Contexte;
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
  const TArmeDelai Delai(AEtat);
  if (duk_peval_string(Contexte, FonctionsPac) != 0) LeverErreurScript(AEtat);
  duk_pop(Contexte);
}

void ChargerScriptPac(TEtatScriptPac& AEtat, const std::string& AScript) {
  duk_context* Contexte = AEtat.Contexte;
  const TArmeDelai Delai(AEtat);
  if (duk_peval_lstring(Contexte, AScript.data(), AScript.size()) != 0) LeverErreurScript(AEtat);
  duk_pop(Contexte);
  const bool AvecFonction = duk_get_global_string(Contexte, "FindProxyForURL") && duk_is_callable(Contexte, -1);
  duk_pop(Contexte);
  if (!AvecFonction) throw TErreurMoteurPac{EP_FonctionAbsente, {}};
}

std::string TrouverProxyPac(TEtatScriptPac& AEtat, const std::string& AUrlEtHote) {
  duk_context* Contexte = AEtat.Contexte;
  const size_t Separation = AUrlEtHote.find('\0');
  if (Separation == std::string::npos) throw TErreurMoteurPac{EP_Moteur, {}};
  const TArmeDelai Delai(AEtat);
  if (!duk_get_global_string(Contexte, "FindProxyForURL") || !duk_is_callable(Contexte, -1)) {
    duk_pop(Contexte);
    throw TErreurMoteurPac{EP_FonctionAbsente, {}};
  }
  duk_push_lstring(Contexte, AUrlEtHote.data(), Separation);
  duk_push_lstring(Contexte, AUrlEtHote.data() + Separation + 1, AUrlEtHote.size() - Separation - 1);
  if (duk_pcall(Contexte, 2) != 0) LeverErreurScript(AEtat);
  if (!duk_is_string(Contexte, -1)) {
    duk_pop(Contexte);
    throw TErreurMoteurPac{EP_ResultatIncorrect, {}};
  }
  duk_size_t Longueur = 0;
  const char* Texte = duk_get_lstring(Contexte, -1, &Longueur);
  std::string Resultat(Texte, Longueur);
  duk_pop(Contexte);
  return Resultat;
}

// The child's whole life: makes the heap, says whether it is ready, then serves each request in turn until
// the runner closes the socket. The engine's own time check still stops a script loop should the runner be
// gone, so that the child then reads the end of the socket and leaves.
[[noreturn]] void ServirScriptPac(int ACanal, Int64 ADelaiMaxMs, size_t AMemoireMax) {
  TEtatScriptPac Etat;
  Etat.Canal = ACanal;
  Etat.DelaiMaxMs = ADelaiMaxMs;
  Etat.MemoireMax = AMemoireMax;
  char Genre = TrameCharger;
  std::string Requete;
  for (bool Premier = true;; Premier = false) {
    std::string Reponse;
    char GenreReponse = TrameResultat;
    try {
      if (Premier)
        CreerMoteurPac(Etat);
      else if (!Etat.Contexte || Etat.Abandonne)
        throw TErreurMoteurPac{EP_Moteur, {}};
      else if (Genre == TrameCharger)
        ChargerScriptPac(Etat, Requete);
      else if (Genre == TrameTrouver)
        Reponse = TrouverProxyPac(Etat, Requete);
      else
        throw TErreurMoteurPac{EP_Moteur, {}};
    } catch (const TErreurMoteurPac& AErreur) {
      GenreReponse = TrameErreur;
      Reponse = static_cast<char>(AErreur.Type) + AErreur.Texte;
    }
    char Entete[TailleEnteteTrame];
    std::uint32_t Taille = 0;
    if (!EnvoyerTramePacEnfant(ACanal, GenreReponse, Reponse.data(), Reponse.size()) ||
        !RecevoirToutPac(ACanal, Entete, sizeof(Entete)))
      _exit(0);
    Genre = Entete[0];
    std::memcpy(&Taille, Entete + 1, sizeof(Taille));
    Requete.resize(Taille);
    if (!RecevoirToutPac(ACanal, Requete.data(), Taille)) _exit(0);
  }
}

// The runner starts its engine by running its own program again with this variable, "delay:memory" in its
// environment and the socket as standard input: the engine then takes over before anything else of the
// program runs, and leaves without returning.
constexpr char VariableMoteurScriptPac[] = "NORVIK_MOTEUR_SCRIPT_PAC";
constexpr std::chrono::seconds DelaiDemarrageMoteurPac(30);

[[maybe_unused]] const bool EnfantMoteurScriptPac = [] {
  const char* Reglage = std::getenv(VariableMoteurScriptPac);
  if (!Reglage) return false;
  char* Suite = nullptr;
  const long long DelaiMs = std::strtoll(Reglage, &Suite, 10);
  if (*Suite != ':') _exit(2);
  const unsigned long long MemoireMax = std::strtoull(Suite + 1, nullptr, 10);
  ServirScriptPac(STDIN_FILENO, DelaiMs, MemoireMax);
}();

}  // namespace

// The runner's side: the child, its socket, and what ended it.
struct TMoteurScriptPac {
  Int64 DelaiMaxMs = 0;
  TResolveurPac Resolveur = nullptr;
  TProcessusEnfant Processus;
  TDescripteurPossede Canal;
  // Once set, the child is gone and every request fails so.
  std::optional<EScriptPac> Refus;
  QByteArray Recu;

  // Ends the child at once: it may be inside a built-in that nothing else interrupts.
  [[noreturn]] void Arreter(const EScriptPac& ARaison) {
    Processus.Signaler(SIGKILL);
    Processus.AttendreFin(-1);
    Canal.Fermer();
    Refus.emplace(ARaison);
    throw ARaison;
  }

  EScriptPac ErreurDelai() const { return EScriptPac(ScriptPac_RS_DelaiDepasse_D, {DelaiMaxMs}); }

  // Waits for AEvenement on the socket until AEcheance; false once it is past.
  bool Attendre(short AEvenement, THorlogeScript::time_point AEcheance) {
    for (;;) {
      const auto Reste = std::chrono::ceil<std::chrono::milliseconds>(AEcheance - THorlogeScript::now()).count();
      if (Reste <= 0) return false;
      pollfd Attente{Canal.Get(), AEvenement, 0};
      const int Pret = poll(&Attente, 1, static_cast<int>(std::min<Int64>(Reste, 1 << 30)));
      if (Pret > 0) return true;
      if (Pret < 0 && errno != EINTR) return true;
    }
  }

  void Envoyer(char AGenre, const QByteArray& ADonnees, THorlogeScript::time_point AEcheance) {
    QByteArray Trame(TailleEnteteTrame, '\0');
    EnteteTramePac(Trame.data(), AGenre, static_cast<size_t>(ADonnees.size()));
    Trame += ADonnees;
    for (qsizetype Ecrit = 0; Ecrit < Trame.size();) {
      const ssize_t Lot =
          send(Canal.Get(), Trame.constData() + Ecrit, Trame.size() - Ecrit, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (Lot > 0) {
        Ecrit += Lot;
      } else if (Lot < 0 && (errno == EAGAIN || errno == EINTR)) {
        if (!Attendre(POLLOUT, AEcheance)) Arreter(ErreurDelai());
      } else {
        Arreter(EScriptPac(ScriptPac_RS_MoteurArrete));
      }
    }
  }

  // The next message of the engine, within the deadline.
  std::pair<char, QByteArray> Recevoir(THorlogeScript::time_point AEcheance) {
    for (;;) {
      if (Recu.size() >= static_cast<qsizetype>(TailleEnteteTrame)) {
        std::uint32_t Taille = 0;
        std::memcpy(&Taille, Recu.constData() + 1, sizeof(Taille));
        if (Recu.size() - static_cast<qsizetype>(TailleEnteteTrame) >= static_cast<qsizetype>(Taille)) {
          const std::pair<char, QByteArray> Trame{Recu.at(0), Recu.mid(TailleEnteteTrame, Taille)};
          Recu.remove(0, static_cast<qsizetype>(TailleEnteteTrame + Taille));
          return Trame;
        }
      }
      if (!Attendre(POLLIN, AEcheance)) Arreter(ErreurDelai());
      char Tampon[65536];
      const ssize_t Lu = recv(Canal.Get(), Tampon, sizeof(Tampon), MSG_DONTWAIT);
      if (Lu > 0)
        Recu.append(Tampon, Lu);
      else if (Lu == 0 || (errno != EAGAIN && errno != EINTR))
        Arreter(EScriptPac(ScriptPac_RS_MoteurArrete));
    }
  }

  // The address of AHote for the engine, awaited until AEcheance. A resolver knows no deadline (a name server
  // that never answers holds it for its own time-outs), so it runs on a thread of its own, left to end alone
  // when the limit comes first.
  QByteArray Resoudre(const QByteArray& AHote, THorlogeScript::time_point AEcheance) {
    struct TResolution {
      std::mutex Verrou;
      std::condition_variable Fin;
      bool Finie = false;
      char Adresse[INET_ADDRSTRLEN] = {};
    };
    const auto Resolution = std::make_shared<TResolution>();
    std::thread([Resolution, LResolveur = Resolveur, Hote = AHote] {
      char Adresse[INET_ADDRSTRLEN] = {};
      LResolveur(Hote.constData(), Adresse);
      const std::lock_guard Garde(Resolution->Verrou);
      std::memcpy(Resolution->Adresse, Adresse, sizeof(Adresse));
      Resolution->Finie = true;
      Resolution->Fin.notify_one();
    }).detach();
    std::unique_lock Garde(Resolution->Verrou);
    if (!Resolution->Fin.wait_until(Garde, AEcheance, [&] { return Resolution->Finie; })) {
      Garde.unlock();
      Arreter(ErreurDelai());
    }
    return QByteArray(Resolution->Adresse);
  }

  // Sends the request and waits for its outcome until the limit only; the text of the answer.
  QByteArray Executer(char AGenre, const QByteArray& ARequete) {
    if (Refus) throw *Refus;
    const THorlogeScript::time_point Echeance = THorlogeScript::now() + std::chrono::milliseconds(DelaiMaxMs);
    Envoyer(AGenre, ARequete, Echeance);
    return Reponse(Echeance);
  }

  // The outcome of the request under way, awaited until AEcheance.
  QByteArray Reponse(THorlogeScript::time_point AEcheance) {
    for (;;) {
      const auto [Genre, Donnees] = Recevoir(AEcheance);
      if (Genre == TrameResultat) return Donnees;
      if (Genre == TrameResolution) {
        Envoyer(TrameResolution, Resoudre(Donnees, AEcheance), AEcheance);
        continue;
      }
      if (Genre != TrameErreur || Donnees.isEmpty()) Arreter(EScriptPac(ScriptPac_RS_MoteurArrete));
      switch (Donnees.at(0)) {
      case EP_Script: throw EScriptPac(ScriptPac_RS_Erreur_S, {QString::fromUtf8(Donnees.mid(1))});
      case EP_Delai: throw ErreurDelai();
      case EP_FonctionAbsente: throw EScriptPac(ScriptPac_RS_FonctionAbsente);
      case EP_ResultatIncorrect: throw EScriptPac(ScriptPac_RS_ResultatIncorrect);
      default: throw EScriptPac(ScriptPac_RS_Moteur);
      }
    }
  }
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

TExecuteurScriptPac::TExecuteurScriptPac(Int64 ADelaiMaxMs, size_t AMemoireMax, TResolveurPac AResolveur)
    : FMoteur(std::make_unique<TMoteurScriptPac>()) {
  FMoteur->DelaiMaxMs = ADelaiMaxMs;
  FMoteur->Resolveur = AResolveur;
  int Bouts[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Bouts) != 0) throw EScriptPac(ScriptPac_RS_Moteur);
  FMoteur->Canal = TDescripteurPossede(Bouts[0]);
  const TDescripteurPossede CanalEnfant(Bouts[1]);
  TProcessusEnfant::TOptions Options;
  Options.Environnement.insert(QString::fromLatin1(VariableMoteurScriptPac),
                               QStringLiteral("%1:%2").arg(ADelaiMaxMs).arg(AMemoireMax));
  Options.Sortie = TProcessusEnfant::TypeCanal::Transmis;
  Options.Erreurs = TProcessusEnfant::TypeCanal::Transmis;
  Options.DescripteurEntree = CanalEnfant.Get();
  if (!FMoteur->Processus.Demarrer(u"/proc/self/exe"_s, {}, Options)) throw EScriptPac(ScriptPac_RS_Moteur);
  // Starting the program again is not the script's time: it has a bound of its own, which only catches a
  // child that never gets ready.
  FMoteur->Reponse(THorlogeScript::now() + DelaiDemarrageMoteurPac + std::chrono::milliseconds(ADelaiMaxMs));
}

TExecuteurScriptPac::~TExecuteurScriptPac() = default;

void TExecuteurScriptPac::Charger(const QByteArray& AScript) { FMoteur->Executer(TrameCharger, AScript); }

String TExecuteurScriptPac::TrouverProxy(const String& AUrl, const String& AHote) {
  return QString::fromUtf8(FMoteur->Executer(TrameTrouver, AUrl.toUtf8() + '\0' + AHote.toUtf8()));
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
