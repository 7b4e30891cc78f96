#include "http/detection/ExecuteurScriptPac.h"

#include "plateforme/DescripteurPossede.h"
#include "support/Leve.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <arpa/nameser.h>
#include <netinet/in.h>
#include <poll.h>
#include <resolv.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

namespace {

void ResoudreEssai(const char* AHote, char* AAdresse) {
  std::strcpy(AAdresse, std::strcmp(AHote, "intranet.exemple.fr") == 0 ? "10.1.2.3" : "");
}

// The time limit only catches a hang: the step limit of a backtracking match must be met first even on a slow
// or instrumented build.
String Proxy(const char* AScript, const String& AUrl = u"http://www.exemple.fr/page"_s,
             const String& AHote = u"www.exemple.fr"_s) {
  TExecuteurScriptPac Executeur(60000, MemoireMaxScriptPac, ResoudreEssai);
  Executeur.Charger(QByteArray(AScript));
  return Executeur.TrouverProxy(AUrl, AHote);
}

}  // namespace

TEST(ExecuteurScriptPac, FonctionsPac) {
  const struct {
    const char* Expression;
    const char* Attendu;
  } Cas[] = {
      {"isPlainHostName(host)", "false"},
      {"isPlainHostName('intranet')", "true"},
      {"dnsDomainIs(host, '.exemple.fr')", "true"},
      {"dnsDomainIs('exemple.fr', '.exemple.fr')", "false"},
      {"localHostOrDomainIs('www', 'www.exemple.fr')", "true"},
      {"localHostOrDomainIs('www.autre.fr', 'www.exemple.fr')", "false"},
      {"shExpMatch(url, 'http://*.exemple.fr/*')", "true"},
      {"shExpMatch(host, 'www.exemple.?r')", "true"},
      {"shExpMatch(host, '*.autre.fr')", "false"},
      {"isInNet('10.1.2.3', '10.1.0.0', '255.255.0.0')", "true"},
      {"isInNet('intranet.exemple.fr', '10.0.0.0', '255.0.0.0')", "true"},
      {"isInNet('10.2.0.1', '10.1.0.0', '255.255.0.0')", "false"},
      {"isInNet('inconnu', '10.0.0.0', '255.0.0.0')", "false"},
      {"isResolvable('intranet.exemple.fr')", "true"},
      {"dnsResolve('inconnu')", "null"},
      {"dnsDomainLevels(host)", "2"},
      {"typeof myIpAddress()", "string"},
      {"weekdayRange('SUN', 'SAT')", "true"},
      {"timeRange(0, 24)", "true"},
      {"dateRange('JAN', 'DEC')", "true"},
      {"typeof Duktape", "undefined"},
  };
  for (const auto& LCas : Cas) {
    const QByteArray Script = "function FindProxyForURL(url, host) { return String(" + QByteArray(LCas.Expression) +
                              "); }";
    EXPECT_EQ(Proxy(Script.constData()), QString::fromUtf8(LCas.Attendu)) << LCas.Expression;
  }
}

TEST(ExecuteurScriptPac, Erreurs) {
  EXPECT_LEVE(Proxy("function FindProxyForURL(url, host) { throw new Error('panne'); }"), EScriptPac,
              Contient(u"a échoué : Error: panne"_s));
  EXPECT_LEVE(Proxy("function FindProxyForURL(url, host) {"), EScriptPac, Contient(u"SyntaxError"_s));
  EXPECT_LEVE(Proxy("var x = 1;"), EScriptPac, ScriptPac_RS_FonctionAbsente.Chaine());
  EXPECT_LEVE(Proxy("function FindProxyForURL(url, host) { return 3; }"), EScriptPac,
              ScriptPac_RS_ResultatIncorrect.Chaine());
  // A match that backtracks without end stops at its step limit.
  EXPECT_LEVE(Proxy("function FindProxyForURL(url, host) {"
                    "  var s = ''; for (var i = 0; i < 40; i++) s += 'a';"
                    "  return /^(a|a)*b$/.test(s) ? 'DIRECT' : 'PROXY p:1'; }"),
              EScriptPac, Contient(u"RangeError"_s));
  EXPECT_EQ(Proxy("function FindProxyForURL(url, host) { return /exemple/.test(host) ? 'DIRECT' : 'PROXY p:1'; }"),
            u"DIRECT"_s);
}

TEST(ExecuteurScriptPac, Limites) {
  // A loop stopped by the time limit, even when it catches the limit's error; work inside one built-in
  // (a sort, a replace over a long text), which the engine does not interrupt, ends at the limit too.
  for (const char* Script :
       {"function FindProxyForURL(url, host) { while (true) {} }",
        "function FindProxyForURL(url, host) { for (;;) { try { while (true) {} } catch (e) {} } }", "while (true) {}",
        "var a = []; for (var i = 0; i < 2000; i++) a.push(i * 7919 % 2003);"
        "for (var j = 0; j < 7; j++) a = a.concat(a);"
        "function FindProxyForURL(url, host) { a.sort(); return 'DIRECT'; }",
        "var s = new Array(1000001).join('ab');"
        "function FindProxyForURL(url, host) { return s.replace(/(a|b)+?b/g, 'x') && 'DIRECT'; }"}) {
    TExecuteurScriptPac Executeur(200, MemoireMaxScriptPac, ResoudreEssai);
    EXPECT_LEVE(
        {
          Executeur.Charger(QByteArray(Script));
          Executeur.TrouverProxy(u"http://a/"_s, u"a"_s);
        },
        EScriptPac, u"Le script de configuration automatique du proxy a dépassé sa limite de 200 ms"_s)
        << Script;
  }
  // A runner left inside a built-in takes no more work. Its top level only defines the function: loading it
  // must stay within the limit on a busy machine.
  TExecuteurScriptPac Occupe(200, MemoireMaxScriptPac, ResoudreEssai);
  Occupe.Charger("function FindProxyForURL(url, host) {"
                 "  var a = []; for (var i = 0; i < 2000; i++) a.push(i * 7919 % 2003);"
                 "  for (var j = 0; j < 7; j++) a = a.concat(a); a.sort(); return 'DIRECT'; }");
  EXPECT_LEVE(Occupe.TrouverProxy(u"http://a/"_s, u"a"_s), EScriptPac, Contient(u"dépassé sa limite de 200 ms"_s));
  EXPECT_LEVE(Occupe.TrouverProxy(u"http://a/"_s, u"a"_s), EScriptPac, Contient(u"dépassé sa limite de 200 ms"_s));
  // A script that grows past the memory cap fails, and the runner stays usable.
  TExecuteurScriptPac Executeur(5000, 4 * 1024 * 1024, ResoudreEssai);
  Executeur.Charger("function FindProxyForURL(url, host) { var s = 'x'; for (;;) s = s + s; }"
                    "function Autre() { return 'DIRECT'; }");
  EXPECT_LEVE(Executeur.TrouverProxy(u"http://a/"_s, u"a"_s), EScriptPac, CommencePar(u"Le script"_s));
  Executeur.Charger("function FindProxyForURL(url, host) { return 'PROXY p:1'; }");
  EXPECT_EQ(Executeur.TrouverProxy(u"http://a/"_s, u"a"_s), u"PROXY p:1"_s);
}

namespace {

// Walks every index of an array-like object of 2^31 - 1 elements inside one built-in: minutes of work that the
// engine's own time check never sees.
constexpr char ScriptIndexSansFin[] =
    "function FindProxyForURL(url, host) {"
    "  return Array.prototype.indexOf.call({length: 2147483647}, 1) < 0 ? 'DIRECT' : 'PROXY p:1'; }";

std::chrono::nanoseconds TempsProcesseurPac() {
  timespec Temps{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Temps);
  return std::chrono::seconds(Temps.tv_sec) + std::chrono::nanoseconds(Temps.tv_nsec);
}

}  // namespace

TEST(ExecuteurScriptPac, TravailFiniALaLimite) {
  {
    TExecuteurScriptPac Executeur(200, MemoireMaxScriptPac, ResoudreEssai);
    Executeur.Charger(ScriptIndexSansFin);
    EXPECT_LEVE(Executeur.TrouverProxy(u"http://a/"_s, u"a"_s), EScriptPac, Contient(u"dépassé sa limite de 200 ms"_s));
  }
  // Once failed, the evaluation no longer uses the processor: over a short window, this process stays mostly
  // idle. The deadline only catches work that goes on.
  const auto Echeance = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  bool AuRepos = false;
  while (!AuRepos && std::chrono::steady_clock::now() < Echeance) {
    const auto Avant = TempsProcesseurPac();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    AuRepos = TempsProcesseurPac() - Avant < std::chrono::milliseconds(100);
  }
  EXPECT_TRUE(AuRepos);
}

namespace {

// A name server on loopback that reads the queries and never answers, and the system's resolver pointed at it
// with its usual patience (5 s a try, 2 tries). A resolver is a plain function: what it reads is global.
sockaddr_in GServeurNomsMuet{};
std::atomic<int> GRecherchesFinies{0};

void ResoudreAupresDuServeurMuet(const char* AHote, char* AAdresse) {
  AAdresse[0] = '\0';
  struct __res_state Etat {};
  if (res_ninit(&Etat) == 0) {
    Etat.nscount = 1;
    Etat.nsaddr_list[0] = GServeurNomsMuet;
    Etat.retrans = 5;
    Etat.retry = 2;
    unsigned char Reponse[512];
    res_nquery(&Etat, AHote, ns_c_in, ns_t_a, Reponse, sizeof(Reponse));
    res_nclose(&Etat);
  }
  ++GRecherchesFinies;
}

}  // namespace

// The limit bounds the look-ups of the script too: at the limit the evaluation fails, the look-up of a name
// server that never answers still under way, and the query did reach that server.
TEST(ExecuteurScriptPac, ResolutionSansReponseDansLaLimite) {
  const TDescripteurPossede ServeurMuet(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  ASSERT_TRUE(ServeurMuet);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(ServeurMuet.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof(Adresse)), 0) << errno;
  socklen_t Taille = sizeof(GServeurNomsMuet);
  ASSERT_EQ(getsockname(ServeurMuet.Get(), reinterpret_cast<sockaddr*>(&GServeurNomsMuet), &Taille), 0) << errno;
  const int Finies = GRecherchesFinies;

  TExecuteurScriptPac Executeur(200, MemoireMaxScriptPac, ResoudreAupresDuServeurMuet);
  Executeur.Charger("function FindProxyForURL(url, host) { return isResolvable(host) ? 'PROXY p:1' : 'DIRECT'; }");
  EXPECT_LEVE(Executeur.TrouverProxy(u"http://intranet.exemple.fr/"_s, u"intranet.exemple.fr"_s), EScriptPac,
              Contient(u"dépassé sa limite de 200 ms"_s));
  EXPECT_EQ(GRecherchesFinies, Finies);
  pollfd Requete{ServeurMuet.Get(), POLLIN, 0};
  EXPECT_EQ(poll(&Requete, 1, 0), 1);
}

TEST(ExecuteurScriptPac, ProxiesDeResultat) {
  const struct {
    const char* Resultat;
    const char* Attendu;
  } Cas[] = {
      {"DIRECT", ""},
      {"PROXY p1:8080", "p1:8080"},
      {"PROXY p1:8080; PROXY p2:3128; DIRECT", "p1:8080;p2:3128"},
      {"SOCKS s:1080; HTTPS p:443", "p:443"},
      {"PROXY p1:1; DIRECT; PROXY p2:2", "p1:1"},
      {"  ", ""},
  };
  for (const auto& LCas : Cas)
    EXPECT_EQ(ProxiesDeResultatPac(QString::fromUtf8(LCas.Resultat)), QString::fromUtf8(LCas.Attendu)) << LCas.Resultat;
}
