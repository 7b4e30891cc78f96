/*
 * Runs the console's side of the discovery: it sends a request from two non-blocking sockets, one
 * per address family, and turns the answers into entries of FServeurs. Demarrer opens the sockets
 * and asks first; Relancer, which the owner must call for each new round, asks again and removes
 * expired servers. Answers arrive through the socket notifiers, which call Lire and then
 * TraiterReponse. FDerniereDestinationIPv4 and FGroupeIPv4SansReponse link the two paths, since
 * what was asked last and whether it was answered decide where the next IPv4 request goes.
 */
#include "serveurs/decouverte/RechercheServeursUDP.h"

#include "communication/adresses/AdressesIp.h"
#include "noyau/dates/HorlogeApplication.h"
#include "objets/options/OptionsLibrairies.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Format.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"

#include <QDebug>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {

// Larger answers are dropped: no server sends one.
constexpr qsizetype TailleTampon = 100000;

// The error number comes in as a value because errno may be changed by later library calls.
[[noreturn]] void LeverErreur(const TChaineRessource& AMessage, int AErreur, const char* AFonction) {
  throw Exception(AMessage, {AErreur, String::fromLocal8Bit(std::strerror(AErreur)), String::fromLatin1(AFonction)});
}

// An address of neither 4 nor 16 bytes leaves the structure zeroed, with the family AF_UNSPEC;
// Envoyer relies on this to skip an unset group. The port is converted to network order, while the
// address bytes are copied as they stand.
sockaddr_storage AdresseSocket(const TBytes& AAdresse, Word APort) {
  sockaddr_storage Resultat{};
  if (AAdresse.size() == 4) {
    auto* const V4 = reinterpret_cast<sockaddr_in*>(&Resultat);
    V4->sin_family = AF_INET;
    V4->sin_port = htons(APort);
    std::memcpy(&V4->sin_addr, AAdresse.constData(), 4);
  } else if (AAdresse.size() == 16) {
    auto* const V6 = reinterpret_cast<sockaddr_in6*>(&Resultat);
    V6->sin6_family = AF_INET6;
    V6->sin6_port = htons(APort);
    std::memcpy(&V6->sin6_addr, AAdresse.constData(), 16);
  }
  return Resultat;
}

// Every family but AF_INET gets the IPv6 size, so an AF_UNSPEC address must be sorted out before
// the call.
socklen_t TailleAdresse(const sockaddr_storage& AAdresse) {
  return AAdresse.ss_family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
}

String AdresseSource(const sockaddr_storage& ASource) {
  if (ASource.ss_family == AF_INET)
    return AdresseIpEnChaine(
        TBytes(reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in*>(&ASource)->sin_addr), 4),
        TypeFormatIPv6::fiCompact);
  return AdresseIpEnChaine(
      TBytes(reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in6*>(&ASource)->sin6_addr), 16),
      TypeFormatIPv6::fiCompact);
}

}  // namespace

TRechercheServeursUDP::TRechercheServeursUDP(IInformationApplication* AConsole,
                                             const TypeCriteresCompatibilite& ACriteres,
                                             const TypeParametresRechercheUDPClient& AParametres)
    : FConsole(AConsole),
      FCriteres(ACriteres),
      FParametres(AParametres),
      FDemande(ConstruireDemandeDecouverte(AConsole->GetNomApplication() + u' ' + AConsole->GetVersion().VersChaine())),
      FServeurs(Creer<TXiServeurSignaleUDP>()) {
  CalculerDestinations();
}

TRechercheServeursUDP::~TRechercheServeursUDP() { FermerSockets(); }

void TRechercheServeursUDP::Demarrer() {
  // Both sockets or none: if the IPv6 one fails, the IPv4 one already open is closed with it
  // before the exception goes on.
  try {
    OuvrirSocket(FSockets[0], AF_INET);
    OuvrirSocket(FSockets[1], AF_INET6);
  } catch (...) {
    FermerSockets();
    throw;
  }
  Envoyer(TypeDestinationUDP::duGroupeIPv4);
  Envoyer(TypeDestinationUDP::duGroupeIPv6);
  // Silence is assumed until TraiterReponse sees an answer to the group.
  FGroupeIPv4SansReponse = true;
}

void TRechercheServeursUDP::Relancer() {
  // While the group stays silent, the IPv4 requests alternate: group, broadcast, group, and so on.
  // Once the group has answered, the flag is false and each later round goes to the group.
  const bool VersGroupe = FDerniereDestinationIPv4 == TypeDestinationUDP::duDiffusionIPv4 || !FGroupeIPv4SansReponse;
  Envoyer(VersGroupe ? TypeDestinationUDP::duGroupeIPv4 : TypeDestinationUDP::duDiffusionIPv4);
  Envoyer(TypeDestinationUDP::duGroupeIPv6);
  SupprimerExpires();
}

void TRechercheServeursUDP::Redemarrer(const TypeParametresRechercheUDPClient& AParametres) {
  // The sockets stay open, as they are bound to a local port of their own that does not depend on
  // these parameters; only the destinations change.
  FParametres = AParametres;
  CalculerDestinations();
  FServeurs->Vider();
  FLimiteTracee = false;
  Signaler();
  // An answer on the former port or group tells nothing of the new ones.
  FGroupeIPv4SansReponse = true;
  Envoyer(TypeDestinationUDP::duGroupeIPv4);
  Envoyer(TypeDestinationUDP::duGroupeIPv6);
}

bool TRechercheServeursUDP::TraiterReponse(const TBytes& ADatagramme, const String& AAdresseSource, bool AIPv4) {
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  if (!LireReponseDecouverte(ADatagramme, *Hote)) return false;
  // Noted before the limit below, because even a server that is not listed proves that the group
  // is reached. An answer that comes after a broadcast proves nothing about the group and leaves
  // the flag alone.
  if (AIPv4 && FDerniereDestinationIPv4 == TypeDestinationUDP::duGroupeIPv4) FGroupeIPv4SansReponse = false;
  const Int64 Maximum = OptionsLibrairies().reseau.NombreMaxServeursUDP;
  // When the list is full, a server already in it, known by source address and port, still passes
  // so that its entry can be refreshed.
  if (FServeurs->NombreAffiche() >= Maximum && FServeurs->Chercher(AAdresseSource, Hote->PortTCP) == 0) {
    // The exchange lets the warning out once; the flag is cleared when servers expire or the
    // search restarts.
    if (!std::exchange(FLimiteTracee, true))
      qWarning().noquote() << Format(RechercheServeursUDP_RS_TropDeServeurs_D, {Maximum});
    return false;
  }
  TypeAffichageServeurUDP Serveur;
  Serveur.Hote = Hote->Host;
  // Taken from the datagram's source, not from the record, whose Host is kept separately.
  Serveur.StrAdresseIp = AAdresseSource;
  Serveur.PortTCP = Hote->PortTCP;
  Serveur.GenreProduit = Hote->GenreProduit;
  Serveur.NomBase = Hote->NomFichier;
  Serveur.StrVersion = Hote->StrVersion;
  // Required by the call but not kept: an incompatible server is listed as well, with its result.
  Byte Raison = 0;
  Serveur.VersionCompatible = CalculerCompatibilite(FConsole, *Hote, FCriteres, Raison);
  // Each answer pushes the expiry forward, so a server that falls silent leaves the list at the
  // first purge after its time has run out.
  Serveur.TickcountMax = THorlogeApplication::Maintenant() + DureeVieServeurUDP;
  FServeurs->Signaler(Serveur);
  Signaler();
  return true;
}

bool TRechercheServeursUDP::SupprimerExpires() {
  if (!FServeurs->SupprimerExpires(THorlogeApplication::Maintenant())) return false;
  // Places are free again, so reaching the limit another time deserves a new warning.
  FLimiteTracee = false;
  Signaler();
  return true;
}

// Gives the port the system chose at bind, or 0 when the socket is closed or cannot be queried.
Word TRechercheServeursUDP::PortLocal(bool AIPv4) const {
  const TSocket& Socket = FSockets[AIPv4 ? 0 : 1];
  sockaddr_storage Adresse{};
  socklen_t Taille = sizeof Adresse;
  if (!Socket.Descripteur ||
      ::getsockname(Socket.Descripteur.Get(), reinterpret_cast<sockaddr*>(&Adresse), &Taille) != 0)
    return 0;
  return ntohs(Adresse.ss_family == AF_INET ? reinterpret_cast<const sockaddr_in*>(&Adresse)->sin_port
                                            : reinterpret_cast<const sockaddr_in6*>(&Adresse)->sin6_port);
}

void TRechercheServeursUDP::CalculerDestinations() {
  const Word Port = FParametres.PortUDP;
  FDestinations[Byte(TypeDestinationUDP::duGroupeIPv4)] = AdresseSocket(FParametres.AdresseMulticastIPv4, Port);
  FDestinations[Byte(TypeDestinationUDP::duDiffusionIPv4)] = AdresseSocket(TBytes(4, '\xFF'), Port);
  FDestinations[Byte(TypeDestinationUDP::duGroupeIPv6)] = AdresseSocket(FParametres.AdresseMulticastIPv6, Port);
}

void TRechercheServeursUDP::OuvrirSocket(TSocket& ASocket, int AFamille) {
  ASocket.Descripteur = TDescripteurPossede(::socket(AFamille, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!ASocket.Descripteur) LeverErreur(RechercheServeursUDP_RS_Initialisation_DSS, errno, "socket");
  const int Un = 1;
  // Keeps IPv4 traffic off the IPv6 socket, so that each family has its own socket and the AIPv4
  // flag given to Lire is true to the source. It has to be set before bind.
  if (AFamille == AF_INET6 && ::setsockopt(ASocket.Descripteur.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &Un, sizeof Un) != 0)
    LeverErreur(RechercheServeursUDP_RS_Initialisation_DSS, errno, "setsockopt");
  // The wildcard address with port 0 lets the system pick any free port.
  const sockaddr_storage Locale = AdresseSocket(TBytes(AFamille == AF_INET ? 4 : 16, '\0'), 0);
  if (::bind(ASocket.Descripteur.Get(), reinterpret_cast<const sockaddr*>(&Locale), TailleAdresse(Locale)) != 0)
    LeverErreur(RechercheServeursUDP_RS_Initialisation_DSS, errno, "bind");
  // Without this option the system refuses a send to the broadcast address.
  if (::setsockopt(ASocket.Descripteur.Get(), SOL_SOCKET, SO_BROADCAST, &Un, sizeof Un) != 0)
    LeverErreur(RechercheServeursUDP_RS_Initialisation_DSS, errno, "setsockopt");
  const bool IPv4 = AFamille == AF_INET;
  // Created last, once no step can fail any more. The notifier is also the context of the
  // connection, so deleting it drops the lambda that holds this.
  ASocket.Notificateur = new QSocketNotifier(ASocket.Descripteur.Get(), QSocketNotifier::Read);
  QObject::connect(ASocket.Notificateur, &QSocketNotifier::activated, ASocket.Notificateur,
                   [this, IPv4] { Lire(IPv4); });
}

void TRechercheServeursUDP::FermerSockets() {
  for (TSocket& Socket : FSockets) {
    // The search may end from a handler of the notifier's own signal.
    if (Socket.Notificateur) {
      // Disabled at once because deleteLater only acts later, while the descriptor it watches is
      // closed just below.
      Socket.Notificateur->setEnabled(false);
      Socket.Notificateur->deleteLater();
      Socket.Notificateur = nullptr;
    }
    Socket.Descripteur.Fermer();
  }
}

void TRechercheServeursUDP::Envoyer(TypeDestinationUDP ADestination) {
  const sockaddr_storage& Destination = FDestinations[Byte(ADestination)];
  // Recorded even when nothing is sent, so that with no IPv4 group set Relancer still moves on to
  // the broadcast.
  if (ADestination != TypeDestinationUDP::duGroupeIPv6) FDerniereDestinationIPv4 = ADestination;
  const TSocket& Socket = FSockets[ADestination == TypeDestinationUDP::duGroupeIPv6 ? 1 : 0];
  // A group left unset is not asked.
  if (Destination.ss_family == AF_UNSPEC || !Socket.Descripteur) return;
  if (::sendto(Socket.Descripteur.Get(), FDemande.constData(), static_cast<size_t>(FDemande.size()), 0,
               reinterpret_cast<const sockaddr*>(&Destination), TailleAdresse(Destination)) >= 0)
    return;
  // A machine without a route for a destination still searches by the others.
  if (errno != EHOSTUNREACH && errno != ENETUNREACH) LeverErreur(RechercheServeursUDP_RS_Envoi_DSS, errno, "sendto");
}

void TRechercheServeursUDP::Lire(bool AIPv4) {
  // One datagram per call: the handler may end the search, and the notifier calls again while more wait. An
  // error, an empty or an oversized datagram is dropped.
  TBytes Tampon(TailleTampon, '\0');
  sockaddr_storage Source{};
  socklen_t Taille = sizeof Source;
  const ssize_t Lus = ::recvfrom(FSockets[AIPv4 ? 0 : 1].Descripteur.Get(), Tampon.data(),
                                 static_cast<size_t>(Tampon.size()), MSG_TRUNC, reinterpret_cast<sockaddr*>(&Source),
                                 &Taille);
  // With MSG_TRUNC the result is the datagram's real length even when the buffer was too small,
  // which is how a cut one is recognised.
  if (Lus <= 0 || Lus > TailleTampon) return;
  TraiterReponse(Tampon.left(Lus), AdresseSource(Source), AIPv4);
}

void TRechercheServeursUDP::Signaler() {
  // The handler is optional. TraiterReponse and SupprimerExpires call this after their last
  // change, so the handler finds the list and the flags up to date.
  if (SurServeursChanges) SurServeursChanges();
}
