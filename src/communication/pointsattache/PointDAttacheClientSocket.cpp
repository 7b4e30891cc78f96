#include "communication/pointsattache/PointDAttacheClientSocket.h"

#include "communication/pointsattache/VoiesSockets.h"
#include "plateforme/Format.h"

#include <netinet/in.h>

bool EstErreurGraveSocket(Integer ACode) {
  return ACode != ENETRESET && ACode != ECONNABORTED && ACode != ECONNRESET && ACode != EPIPE;
}

bool DecrireCanalTcp(int ADescripteur, const String& ARole, THandleCanal ACanal, String& ADescription) {
  TAdresseSocket Locale{};
  TAdresseSocket Distante{};
  socklen_t TailleLocale = sizeof Locale;
  socklen_t TailleDistante = sizeof Distante;
  if (getsockname(ADescripteur, reinterpret_cast<sockaddr*>(&Locale), &TailleLocale) != 0 ||
      getpeername(ADescripteur, reinterpret_cast<sockaddr*>(&Distante), &TailleDistante) != 0)
    return false;
  ADescription = Format(
      u"{\"type\":\"tcp\",\"role\":\"%0:s\",\"localaddress\":\"%1:s\",\"remoteaddress\":\"%2:s\",\"id\":\"CN_%3:d\"}"_s,
      {ARole, AdresseSocketEnChaine(Locale), AdresseSocketEnChaine(Distante), ACanal});
  return true;
}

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
  AjouterVoie(ACanal, LVoie);
  LVoie->SocketVoie().async_connect(
      Point, [this, LVoie, ACanal, AFin = std::move(AFin)](const boost::system::error_code& AErreur) {
        // A channel closed meanwhile has left the table: its connection goes with it.
        if (!AErreur) DesactiverNagle(LVoie->Descripteur());
        if (!AErreur && FFabriqueVoie && Voie(ACanal) == LVoie.get()) AjouterVoie(ACanal, FFabriqueVoie(LVoie));
        AFin(CodeErreurAsio(AErreur));
      });
  return CodeOperationEnCours;
}

bool TPointDAttacheClientSocket::DecrireCanal(THandleCanal ACanal, String& ADescription) {
  IVoieOctets* const LVoie = Voie(ACanal);
  return LVoie && DecrireCanalTcp(LVoie->Descripteur(), u"client"_s, ACanal, ADescription);
}
