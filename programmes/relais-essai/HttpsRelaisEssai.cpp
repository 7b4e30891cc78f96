/*
 * Serves HTTPS on the loopback address with a single thread that takes clients one after another.
 * The constructor does all that can be refused, loading certificates, preparing replies and
 * opening the socket, and starts the thread last; from then on the contexts are only read, so no
 * lock protects them. Each session starts from FDefaut's context, the server name callback may
 * switch it to a host's binding, and the session's application data carries the chosen binding to
 * the code that replies. FArret is the one value that changes while the thread runs.
 */
#include "HttpsRelaisEssai.h"

#include "commun/ArgumentsEssai.h"

#include "plateforme/Exceptions.h"
#include "serveurs/confighttp/AdminConfigHttp.h"

#include <QFile>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

inline constexpr TChaineRessource HttpsRelaisEssai_RS_Certificat_SSS{
    u"Le certificat de la liaison %s:%s ne peut pas être chargé : %s", u"HttpsRelaisEssai_RS_Certificat_SSS"};
inline constexpr TChaineRessource HttpsRelaisEssai_RS_Ecoute_DS{u"Impossible d'écouter en HTTPS sur le port %d : %s",
                                                                u"HttpsRelaisEssai_RS_Ecoute_DS"};

// A request's head is read up to this size; a client that says nothing is dropped after the delay.
constexpr qsizetype TailleEnteteMax = 16384;
constexpr time_t DelaiClientS = 5;

// Reports the oldest error of the calling thread's OpenSSL queue, then empties the queue so that a
// later failure does not show a leftover of this one.
String ErreurOpenSsl() {
  char Texte[256] = {};
  ERR_error_string_n(ERR_get_error(), Texte, sizeof Texte);
  ERR_clear_error();
  return String::fromUtf8(Texte);
}

using PContexteSsl = std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)>;

PContexteSsl NouveauContexte() {
  PContexteSsl Contexte(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  if (Contexte) SSL_CTX_set_min_proto_version(Contexte.get(), TLS1_2_VERSION);
  return Contexte;
}

}  // namespace

// Sessions and FDefaut keep plain pointers to these objects, so each is held by a unique_ptr:
// growing the vector moves the owners, not the contexts.
struct TServeurHttpsRelaisEssai::TContexte {
  // Lowered; empty for the address binding.
  String Hote;
  // What every request made with this binding's certificate is answered.
  QByteArray Reponse;
  PContexteSsl Ssl{nullptr, SSL_CTX_free};
};

// AValeur is called only once the name has matched, so another option's value is left alone. Port
// 0 is refused because TReglagesHttps uses it for "no HTTPS".
bool LireOptionHttps(const String& AParametre, const std::function<String()>& AValeur, TReglagesHttps& AReglages) {
  if (AParametre != u"--https"_s) return false;
  const String Valeur = AValeur();
  AReglages.Port = static_cast<Word>(LireEntierArgument(AParametre, Valeur, 65535));
  if (AReglages.Port == 0) throw EConvertError(ArgumentsEssai_RS_ValeurIncorrecte_SS, {AParametre, Valeur});
  return true;
}

TServeurHttpsRelaisEssai::TServeurHttpsRelaisEssai(Word APort, const TStockConfigHttp& AStock) {
  for (const TypeLiaisonCertificat& Liaison : AStock.Liaisons()) {
    const bool Adresse = Liaison.Hote.isEmpty() && Liaison.MasqueReseau.ss_family == AF_INET;
    // Three kinds of binding are passed over: those of another port, those with neither a host nor
    // an IPv4 address, and address bindings after the first. With two address bindings on the
    // port, the first one listed is served.
    if (Liaison.PortTcp() != APort || (!Adresse && Liaison.Hote.isEmpty()) || (Adresse && FDefaut)) continue;
    auto Contexte = std::make_unique<TContexte>();
    Contexte->Hote = Liaison.Hote.toLower();
    const String Empreinte = EmpreinteEnHexa(Liaison.EmpreinteCertificat);
    // Encoded before its size is taken, because Content-Length counts bytes: an "é" in the host
    // counts for 2.
    const QByteArray Corps = (u"Liaison %1:%2 %3\n"_s).arg(Liaison.StrHote, Liaison.StrPortTcp, Empreinte).toUtf8();
    Contexte->Reponse = "HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                        QByteArray::number(Corps.size()) + "\r\nConnection: close\r\n\r\n" + Corps;
    Contexte->Ssl = NouveauContexte();
    const QByteArray Certificat = QFile::encodeName(AStock.FichierCertificat(Liaison.EmpreinteCertificat));
    const QByteArray Cle = QFile::encodeName(AStock.FichierCle(Liaison.EmpreinteCertificat));
    // The tests stop at the first failure, whose error is then reported. The last one checks that
    // the key belongs to the certificate loaded before it.
    if (!Contexte->Ssl ||
        SSL_CTX_use_certificate_file(Contexte->Ssl.get(), Certificat.constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(Contexte->Ssl.get(), Cle.constData(), SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_check_private_key(Contexte->Ssl.get()) != 1)
      throw Exception(HttpsRelaisEssai_RS_Certificat_SSS, {Liaison.StrHote, Liaison.StrPortTcp, ErreurOpenSsl()});
    if (Adresse) FDefaut = Contexte.get();
    FContextes.push_back(std::move(Contexte));
  }
  // Tested before the certificate-less context is added below, which would make the list
  // non-empty.
  if (FContextes.empty()) throw Exception(AdminConfigHttp_RS_AucuneLiaison_D, {Integer(APort)});
  // The handshake starts with the address binding, or a context without certificate that only a host named
  // by the client can replace.
  if (!FDefaut) {
    // Its empty Hote matches no client, and its empty Reponse is what tells the callback that
    // there is no certificate to fall back on.
    auto Accueil = std::make_unique<TContexte>();
    Accueil->Ssl = NouveauContexte();
    FDefaut = Accueil.get();
    FContextes.push_back(std::move(Accueil));
  }
  // Set on FDefaut alone, since Servir creates every session from that context.
  SSL_CTX_set_tlsext_servername_arg(FDefaut->Ssl.get(), this);
  SSL_CTX_set_tlsext_servername_callback(
      FDefaut->Ssl.get(), +[](SSL* ASsl, int*, void* AServeur) {
        const char* const Nom = SSL_get_servername(ASsl, TLSEXT_NAMETYPE_host_name);
        const auto* const Serveur = static_cast<const TServeurHttpsRelaisEssai*>(AServeur);
        // Both names are compared in lower case: a client asking for "Hote-A" gets the binding
        // "hote-a". The address binding, whose host is empty, is never matched by name.
        for (const std::unique_ptr<TContexte>& Contexte : Serveur->FContextes)
          if (Nom && !Contexte->Hote.isEmpty() && Contexte->Hote == String::fromUtf8(Nom).toLower()) {
            // The certificate and the application data must change together, otherwise the reply
            // would describe another binding than the one presented.
            SSL_set_SSL_CTX(ASsl, Contexte->Ssl.get());
            SSL_set_app_data(ASsl, Contexte.get());
            return SSL_TLSEXT_ERR_OK;
          }
        // Without a matching name, the address binding carries on with its own certificate; if
        // there is none, the handshake ends with a fatal alert.
        return Serveur->FDefaut->Reponse.isEmpty() ? SSL_TLSEXT_ERR_ALERT_FATAL : SSL_TLSEXT_ERR_OK;
      });

  FSocket = TDescripteurPossede(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  const int Un = 1;
  // Lets a restarted relay bind the port while connections of the previous run are still in
  // TIME_WAIT.
  if (FSocket) setsockopt(FSocket.Get(), SOL_SOCKET, SO_REUSEADDR, &Un, sizeof Un);
  sockaddr_in Adresse{};
  Adresse.sin_family = AF_INET;
  Adresse.sin_port = htons(APort);
  Adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (!FSocket || ::bind(FSocket.Get(), reinterpret_cast<const sockaddr*>(&Adresse), sizeof Adresse) != 0 ||
      ::listen(FSocket.Get(), 16) != 0)
    throw Exception(HttpsRelaisEssai_RS_Ecoute_DS, {Integer(APort), String::fromLocal8Bit(std::strerror(errno))});
  // Started last: the thread uses the members set above, and an exception thrown with the thread
  // running would destroy a joinable std::thread, which ends the program.
  FThread = std::thread([this] { Ecouter(); });
}

TServeurHttpsRelaisEssai::~TServeurHttpsRelaisEssai() {
  // The join lasts until the current poll, 100 ms at most, or the current client is finished; the
  // members are destroyed only afterwards.
  FArret = true;
  FThread.join();
}

void TServeurHttpsRelaisEssai::Ecouter() {
  pollfd Attente{FSocket.Get(), POLLIN, 0};
  while (!FArret) {
    // The short timeout is what lets the loop see FArret when no client comes.
    if (::poll(&Attente, 1, 100) <= 0) continue;
    const TDescripteurPossede Client(::accept4(FSocket.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (Client) Servir(Client.Get());
  }
}

void TServeurHttpsRelaisEssai::Servir(int AClient) const {
  const timeval Delai{DelaiClientS, 0};
  // The delay bounds each wait on the socket, not the whole session.
  setsockopt(AClient, SOL_SOCKET, SO_RCVTIMEO, &Delai, sizeof Delai);
  setsockopt(AClient, SOL_SOCKET, SO_SNDTIMEO, &Delai, sizeof Delai);
  const std::unique_ptr<SSL, decltype(&SSL_free)> Session(SSL_new(FDefaut->Ssl.get()), SSL_free);
  if (!Session) return;
  SSL_set_fd(Session.get(), AClient);
  // Set before the handshake, during which the callback may replace it.
  SSL_set_app_data(Session.get(), FDefaut);
  if (SSL_accept(Session.get()) != 1) {
    std::fprintf(stderr, "poignée de main TLS refusée : %s\n", ErreurOpenSsl().toUtf8().constData());
    return;
  }
  QByteArray Entete;
  char Tampon[4096];
  // The size is tested before each read, so the head can pass the limit by up to 4095 bytes: 16383
  // bytes plus a full buffer give 20479. The request is not parsed; its blank line only marks when
  // to reply.
  while (!Entete.contains("\r\n\r\n") && Entete.size() < TailleEnteteMax) {
    const int Lus = SSL_read(Session.get(), Tampon, sizeof Tampon);
    if (Lus <= 0) return;
    Entete.append(Tampon, Lus);
  }
  const QByteArray& Reponse = static_cast<const TContexte*>(SSL_get_app_data(Session.get()))->Reponse;
  SSL_write(Session.get(), Reponse.constData(), static_cast<int>(Reponse.size()));
  SSL_shutdown(Session.get());
}
