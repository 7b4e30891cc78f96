/*
 * Answers server discovery requests over UDP, on IPv4 and IPv6, for the relay itself and for the
 * extra servers that a JSON file describes, with a chosen fault put into the answers on demand.
 * The options are read into the settings first; the constructor then serialises the descriptions
 * once, binds one socket per family and starts the listening thread last. That thread polls the
 * sockets, and a datagram recognised as a request gets one answer per description, wrapped or
 * damaged at sending time. Payloads and sockets do not change once the thread runs, so it reads
 * them without a lock.
 */
#include "DecouverteRelaisEssai.h"

#include "application/InfosVersionExecutable.h"
#include "noyau/ConstantesPartagees.h"
#include "plateforme/Exceptions.h"
#include "plateforme/NomsEnum.h"
#include "plateforme/Possession.h"
#include "serveurs/decouverte/DatagrammesDecouverte.h"
#include "serveurs/decouverte/EnvoiHost.h"
#include "serveurs/decouverte/Type_ParametrageUDPClient.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

inline constexpr TChaineRessource DecouverteRelaisEssai_RS_Valeur_SS{u"Valeur incorrecte pour %s : \"%s\"",
                                                                     u"DecouverteRelaisEssai_RS_Valeur_SS"};
inline constexpr TChaineRessource DecouverteRelaisEssai_RS_Socket_S{u"Impossible d'écouter la découverte UDP : %s",
                                                                    u"DecouverteRelaisEssai_RS_Socket_S"};

// Each name here has its branch in Enveloppe. A name added only here would be accepted on the
// command line and then leave the answers unaltered.
const QStringList Defauts{u"signature"_s, u"controle"_s, u"court"_s, u"pas-xml"_s, u"doctype"_s, u"long"_s};

// A payload that no UDP datagram can carry.
constexpr qsizetype TailleLong = 100001;

// A server's description: a KIV relay of this machine unless the object says otherwise.
TBytes Description(const QJsonObject& AServeur, Word APortTcp) {
  const TPossede<TEnvoiHostServeurAncien> Hote(new TEnvoiHostServeurAncien);
  Hote->GenreProduit = TypeProduitNorvik::PZV_KIV;
  Hote->GenreApplication = TypeGenreApplicationNorvik::GAN_Relais;
  EnumDepuisNom(AServeur.value(u"Produit"_s).toString(), "TypeProduitNorvik", Hote->GenreProduit);
  EnumDepuisNom(AServeur.value(u"Genre"_s).toString(), "TypeGenreApplicationNorvik", Hote->GenreApplication);
  EnumDepuisNom(AServeur.value(u"Pays"_s).toString(), "TypePaysDistribution", Hote->PaysDeDistribution);
  Hote->Version = GetVersionExecutable();
  // Without a version text in the object, the executable's own version is formatted and parsed
  // back. StrVersion is filled afterwards, so that the text sent agrees with the version sent.
  TypeVersion::TryParse(AServeur.value(u"Version"_s).toString(Hote->Version.VersChaine()), Hote->Version);
  Hote->StrVersion = Hote->Version.VersChaine();
  Hote->Host = AServeur.value(u"Host"_s).toString(QSysInfo::machineHostName());
  Hote->PortTCP = static_cast<Word>(AServeur.value(u"PortTcp"_s).toInt(APortTcp));
  Hote->NomFichier = u"relais-essai"_s;
  Hote->NomPlanning = AServeur.value(u"Nom"_s).toString(u"Relais d'essai"_s);
  Hote->IdentifiantBase = u"RelaisEssai"_s;
  return Hote->Serialiser();
}

QList<QJsonObject> AutresServeurs(const String& AFichier) {
  QList<QJsonObject> Resultat;
  if (AFichier.isEmpty()) return Resultat;
  QFile Fichier(AFichier);
  if (!Fichier.open(QIODevice::ReadOnly))
    throw EConvertError(DecouverteRelaisEssai_RS_Valeur_SS, {u"--udp-serveurs"_s, AFichier});
  // Content that is not JSON, or has no such array, gives an empty list rather than an error. An
  // element that is no object becomes an empty one, and so describes a server with the default
  // values.
  for (const QJsonValue& Serveur :
       QJsonDocument::fromJson(Fichier.readAll()).object().value(u"ServeursDecouverte"_s).toArray())
    Resultat.append(Serveur.toObject());
  return Resultat;
}

[[noreturn]] void LeverErreurSocket() {
  throw Exception(DecouverteRelaisEssai_RS_Socket_S, {String::fromLocal8Bit(std::strerror(errno))});
}

TDescripteurPossede OuvrirSocket(int AFamille, Word APort) {
  TDescripteurPossede Socket(::socket(AFamille, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!Socket) LeverErreurSocket();
  const int Un = 1;
  // Has to precede bind. On Linux it lets UDP sockets that all set it share one port, so two
  // responders can run on the same machine.
  setsockopt(Socket.Get(), SOL_SOCKET, SO_REUSEADDR, &Un, sizeof Un);
  sockaddr_storage Adresse{};
  socklen_t Taille = 0;
  if (AFamille == AF_INET) {
    auto* const V4 = reinterpret_cast<sockaddr_in*>(&Adresse);
    V4->sin_family = AF_INET;
    V4->sin_port = htons(APort);
    Taille = sizeof(sockaddr_in);
  } else {
    // Confines this socket to IPv6: the IPv4 socket serves the same port and must stay the one
    // that receives the IPv4 datagrams.
    setsockopt(Socket.Get(), IPPROTO_IPV6, IPV6_V6ONLY, &Un, sizeof Un);
    auto* const V6 = reinterpret_cast<sockaddr_in6*>(&Adresse);
    V6->sin6_family = AF_INET6;
    V6->sin6_port = htons(APort);
    Taille = sizeof(sockaddr_in6);
  }
  if (::bind(Socket.Get(), reinterpret_cast<const sockaddr*>(&Adresse), Taille) != 0) LeverErreurSocket();
  return Socket;
}

// Joins the default group of the family; a machine without a multicast route still answers the others.
void RejoindreGroupe(int ASocket, int AFamille) {
  const TypeParametresRechercheUDPClient Groupes = TypeParametresRechercheUDPClient::Create(0);
  if (AFamille == AF_INET) {
    ip_mreq Demande{};
    std::memcpy(&Demande.imr_multiaddr, Groupes.AdresseMulticastIPv4.constData(), 4);
    if (setsockopt(ASocket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &Demande, sizeof Demande) != 0)
      std::fprintf(stderr, "groupe IPv4 non rejoint : %s\n", std::strerror(errno));
  } else {
    ipv6_mreq Demande{};
    std::memcpy(&Demande.ipv6mr_multiaddr, Groupes.AdresseMulticastIPv6.constData(), 16);
    if (setsockopt(ASocket, IPPROTO_IPV6, IPV6_JOIN_GROUP, &Demande, sizeof Demande) != 0)
      std::fprintf(stderr, "groupe IPv6 non rejoint : %s\n", std::strerror(errno));
  }
}

}  // namespace

bool LireOptionDecouverte(const String& AParametre, const std::function<String()>& AValeur,
                          TReglagesDecouverte& AReglages) {
  if (AParametre == u"--udp"_s) {
    // The reader given by ParcourirArguments moves to the next argument at each call, so it is
    // called once, after the name is recognised, and its text is kept for the error message.
    const String Valeur = AValeur();
    bool Correct = false;
    AReglages.Port = Valeur.toInt(&Correct);
    // The constructor narrows the port to a Word: without this bound, 65536 would turn into 0.
    if (!Correct || AReglages.Port < 0 || AReglages.Port > 65535)
      throw EConvertError(DecouverteRelaisEssai_RS_Valeur_SS, {AParametre, Valeur});
  } else if (AParametre == u"--udp-defaut"_s) {
    AReglages.Defaut = AValeur();
    if (!Defauts.contains(AReglages.Defaut))
      throw EConvertError(DecouverteRelaisEssai_RS_Valeur_SS, {AParametre, AReglages.Defaut});
  } else if (AParametre == u"--udp-serveurs"_s) {
    AReglages.Serveurs = AValeur();
  } else {
    return false;
  }
  return true;
}

TRepondeurDecouverte::TRepondeurDecouverte(const TReglagesDecouverte& AReglages, Word APortTcp) : FReglages(AReglages) {
  FPayloads.append(Description(QJsonObject(), APortTcp));
  for (const QJsonObject& Serveur : AutresServeurs(AReglages.Serveurs))
    FPayloads.append(Description(Serveur, APortTcp));
  const Word Port = static_cast<Word>(AReglages.Port);
  for (const int Famille : {AF_INET, AF_INET6}) {
    FSockets.push_back(OuvrirSocket(Famille, Port));
    RejoindreGroupe(FSockets.back().Get(), Famille);
  }
  // Started last: Ecouter reads the sockets and payloads filled above, and an exception thrown by
  // those steps must not leave a running thread behind.
  FThread = std::thread([this] { Ecouter(); });
}

TRepondeurDecouverte::~TRepondeurDecouverte() {
  // An idle loop wakes every 100 ms and then sees the flag. The join has to end before the members
  // that the thread uses are destroyed.
  FArret = true;
  FThread.join();
}

void TRepondeurDecouverte::Ecouter() {
  std::vector<pollfd> Attentes;
  for (const TDescripteurPossede& Socket : FSockets)
    Attentes.push_back({Socket.Get(), POLLIN, 0});
  TBytes Tampon(65536, '\0');
  while (!FArret) {
    if (::poll(Attentes.data(), Attentes.size(), 100) <= 0) continue;
    for (const pollfd& Attente : Attentes) {
      if ((Attente.revents & POLLIN) == 0) continue;
      sockaddr_storage Source{};
      // recvfrom overwrites this size with the sender's real address length, so it is set back to
      // the full capacity for each datagram.
      socklen_t Taille = sizeof Source;
      const ssize_t Lus = ::recvfrom(Attente.fd, Tampon.data(), static_cast<size_t>(Tampon.size()), 0,
                                     reinterpret_cast<sockaddr*>(&Source), &Taille);
      // Only the bytes just received are examined, since the buffer still holds the end of longer,
      // earlier datagrams. The answer leaves by the socket that got the request, hence from the
      // discovery port and in the sender's family.
      if (Lus > 0 && EstDemandeDecouverte(Tampon.left(Lus))) Repondre(Attente.fd, Source, Taille);
    }
  }
}

void TRepondeurDecouverte::Repondre(int ASocket, const sockaddr_storage& ASource, socklen_t ATaille) const {
  for (const TBytes& Payload : FPayloads) {
    const TBytes Reponse = Enveloppe(Payload);
    if (::sendto(ASocket, Reponse.constData(), static_cast<size_t>(Reponse.size()), 0,
                 reinterpret_cast<const sockaddr*>(&ASource), ATaille) < 0)
      std::fprintf(stderr, "réponse UDP de %lld octets non envoyée : %s\n", static_cast<long long>(Reponse.size()),
                   std::strerror(errno));
  }
}

TBytes TRepondeurDecouverte::Enveloppe(const TBytes& APayload) const {
  const String& Defaut = FReglages.Defaut;
  if (Defaut == u"pas-xml"_s) return ConstruireReponseDecouverte("Bonjour, je suis un serveur.");
  if (Defaut == u"doctype"_s)
    return ConstruireReponseDecouverte(TBytes("<?xml version=\"1.0\"?><!DOCTYPE HostServeur [<!ENTITY e \"x\">]>") +
                                       APayload.mid(APayload.indexOf("<HostServeur")));
  if (Defaut == u"long"_s) return ConstruireReponseDecouverte(APayload + TBytes(TailleLong, ' '));
  // The faults above alter the content and then wrap it as usual; the three below damage the
  // finished datagram instead. Flipping the lowest bit changes the byte whatever its value, for
  // example 0x40 into 0x41, and "court" keeps the first 12 bytes.
  TBytes Reponse = ConstruireReponseDecouverte(APayload);
  if (Defaut == u"signature"_s) Reponse[0] = static_cast<char>(Reponse[0] ^ 0x01);
  if (Defaut == u"controle"_s) Reponse[8] = static_cast<char>(Reponse[8] ^ 0x01);
  if (Defaut == u"court"_s) Reponse.truncate(12);
  return Reponse;
}
