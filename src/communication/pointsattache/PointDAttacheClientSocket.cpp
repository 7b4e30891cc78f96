/*
 * Makes one outgoing TCP connection with a time limit. Initialiser must come first: it supplies
 * the io_context and allows one attempt. OuvrirCanal puts the socket's path in the table, then
 * starts a timer and the connection, whose two handlers share a TLimiteConnexion. AFin is called
 * only when OuvrirCanal returned CodeOperationEnCours; any other result is final as returned.
 */
#include "communication/pointsattache/PointDAttacheClientSocket.h"

#include "communication/pointsattache/VoiesSockets.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Format.h"

#include <boost/asio/steady_timer.hpp>

#include <chrono>

#include <netinet/in.h>

bool EstErreurGraveSocket(Integer ACode) {
  // These four codes give false; any other one counts as grave.
  return ACode != ENETRESET && ACode != ECONNABORTED && ACode != ECONNRESET && ACode != EPIPE;
}

bool DecrireCanalTcp(int ADescripteur, const String& ARole, THandleCanal ACanal, String& ADescription) {
  TAdresseSocket Locale{};
  TAdresseSocket Distante{};
  socklen_t TailleLocale = sizeof Locale;
  socklen_t TailleDistante = sizeof Distante;
  // getpeername fails on a socket that is not connected, so a channel still connecting has no
  // description.
  if (getsockname(ADescripteur, reinterpret_cast<sockaddr*>(&Locale), &TailleLocale) != 0 ||
      getpeername(ADescripteur, reinterpret_cast<sockaddr*>(&Distante), &TailleDistante) != 0)
    return false;
  ADescription = Format(
      u"{\"type\":\"tcp\",\"role\":\"%0:s\",\"localaddress\":\"%1:s\",\"remoteaddress\":\"%2:s\",\"id\":\"CN_%3:d\"}"_s,
      {ARole, AdresseSocketEnChaine(Locale), AdresseSocketEnChaine(Distante), ACanal});
  return true;
}

namespace {

// The limit of one connection; its timer cancels the connection once it has passed.
struct TLimiteConnexion {
  explicit TLimiteConnexion(boost::asio::io_context& AContexte) : Minuterie(AContexte) {}
  boost::asio::steady_timer Minuterie;
  // The timer may have ended already when the connection does: it then leaves the channel alone.
  bool Terminee = false;
  // Set by the timer just before it cancels the connection, so that the connection's handler can
  // tell a timeout from another cancellation.
  bool Depassee = false;
};

}  // namespace

Integer TPointDAttacheClientSocket::Initialiser(boost::asio::io_context& AContexte) {
  FContexte = &AContexte;
  FCanalOuvert = false;
  return 0;
}

Integer TPointDAttacheClientSocket::Finaliser() {
  DeconnecterTout();
  return 0;
}

Integer TPointDAttacheClientSocket::OuvrirCanal(THandleCanal& ACanal, std::function<void(Integer ACode)> AFin) {
  // The mark is set before the checks, so a failed attempt counts too: until the next Initialiser,
  // a further call returns 0 without setting ACanal or calling AFin.
  if (FCanalOuvert) return 0;
  FCanalOuvert = true;
  if (FAdresse.ss_family != AF_INET && FAdresse.ss_family != AF_INET6) return EAFNOSUPPORT;
  const boost::asio::ip::tcp::endpoint Point = PointTcp(FAdresse);
  boost::system::error_code Erreur;
  boost::asio::ip::tcp::socket Socket(*FContexte);
  Socket.open(Point.protocol(), Erreur);
  if (Erreur) return CodeErreurAsio(Erreur);
  const auto LVoie = std::make_shared<TVoieTcp>(std::move(Socket));
  ACanal = NouveauHandle();
  // Registered before the connection is made, so that DeconnecterCanal can find and close a
  // channel that is still connecting.
  AjouterVoie(ACanal, LVoie);
  // The system gives up on a host that does not answer only after minutes: the setting's limit comes first.
  const auto Limite = std::make_shared<TLimiteConnexion>(*FContexte);
  Limite->Minuterie.expires_after(std::chrono::milliseconds(OptionsLibrairies().reseau.DelaiConnexion()));
  Limite->Minuterie.async_wait([Limite, LVoie](const boost::system::error_code& AErreur) {
    if (AErreur || Limite->Terminee) return;
    Limite->Depassee = true;
    boost::system::error_code Ignoree;
    LVoie->SocketVoie().cancel(Ignoree);
  });
  LVoie->SocketVoie().async_connect(
      Point, [this, LVoie, ACanal, Limite, AFin = std::move(AFin)](const boost::system::error_code& AErreur) {
        Limite->Terminee = true;
        Limite->Minuterie.cancel();
        // A channel closed meanwhile has left the table: its connection goes with it.
        if (!AErreur) DesactiverNagle(LVoie->Descripteur());
        // The wrapped path replaces the socket's own under the same handle, before AFin runs, so
        // whoever AFin notifies already finds the wrapped one.
        if (!AErreur && FFabriqueVoie && Voie(ACanal) == LVoie.get()) AjouterVoie(ACanal, FFabriqueVoie(LVoie));
        // When the timer cancels, asio reports an aborted operation, which becomes ETIMEDOUT here.
        // A connection that succeeded just as the limit passed has no error and is not turned into
        // a timeout.
        AFin(AErreur && Limite->Depassee ? ETIMEDOUT : CodeErreurAsio(AErreur));
      });
  return CodeOperationEnCours;
}

bool TPointDAttacheClientSocket::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  return LVoie && DecrireCanalTcp(LVoie->Descripteur(), u"client"_s, ACanal, ADescription);
}
