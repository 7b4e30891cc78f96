/*
 * Converts socket addresses to and from text, gives access to their port and address bytes, and
 * resolves DNS names into lists of them. One storage type serves both families, so ss_family
 * decides which structure it is read as, and the port functions check it before the cast. Ports
 * are in host order for callers and in network order inside the structure. Text that cannot be
 * read ends in one common exception carrying a system error code.
 */
#include "communication/adresses/AdressesSocket.h"

#include "communication/adresses/AdressesIp.h"
#include "plateforme/Exceptions.h"
#include "plateforme/Verification.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void LeverTexteIllisible(int ACode) {
  throw Exception(RS_AdresseInvalideDepuisChaine, {ACode, SysErrorMessage(ACode)});
}

// Drops the zeros that open each run of digits; a run of zeros only, or missing after a separator,
// becomes "0".
String SansZerosDeTete(const String& ATexte) {
  String Resultat;
  bool DansNombre = false;
  bool ZerosVus = false;
  bool ApresSeparateur = false;
  const auto FinirNombre = [&] {
    if (!DansNombre && (ZerosVus || ApresSeparateur)) Resultat.append(u'0');
  };
  for (const QChar C : ATexte) {
    // isDigit also accepts digits of other scripts; the second test limits the run to ASCII.
    if (C.isDigit() && C.unicode() < 0x80) {
      if (!DansNombre && C == u'0') {
        ZerosVus = true;
        continue;
      }
      DansNombre = true;
      Resultat.append(C);
    } else {
      FinirNombre();
      Resultat.append(C);
      DansNombre = false;
      ZerosVus = false;
      ApresSeparateur = true;
    }
  }
  FinirNombre();
  return Resultat;
}

bool LirePort(const String& ATexte, Word& APort) {
  // Five digits at most keep Valeur under 100000, far from overflow; the test after the loop
  // refuses 65536 and above.
  if (ATexte.isEmpty() || ATexte.size() > 5) return false;
  uint Valeur = 0;
  for (const QChar C : ATexte) {
    if (C < u'0' || C > u'9') return false;
    Valeur = Valeur * 10 + (C.unicode() - u'0');
  }
  if (Valeur > 0xFFFF) return false;
  APort = static_cast<Word>(Valeur);
  return true;
}

// The text's address and port parts: "adresse", "adresse:port", "[adresse]:port" or "[adresse]".
bool SeparerPort(const String& ATexte, bool AIPv6, String& AAdresse, Word& APort) {
  // Port 0 stands for a text without a port.
  APort = 0;
  if (AIPv6) {
    // Colons belong to an IPv6 address, so a port is recognised only after brackets. "[::1]:80"
    // gives "::1" and 80.
    if (!ATexte.startsWith(u'[')) {
      AAdresse = ATexte;
      return true;
    }
    const qsizetype Fermeture = ATexte.indexOf(u']');
    if (Fermeture < 0) return false;
    AAdresse = ATexte.mid(1, Fermeture - 1);
    const String Reste = ATexte.mid(Fermeture + 1);
    return Reste.isEmpty() || (Reste.startsWith(u':') && LirePort(Reste.mid(1), APort));
  }
  const qsizetype DeuxPoints = ATexte.indexOf(u':');
  // Without a colon the position is -1, for which left returns the whole text.
  AAdresse = ATexte.left(DeuxPoints);
  return DeuxPoints < 0 || LirePort(ATexte.mid(DeuxPoints + 1), APort);
}

// More lenient than the reader in AdressesIp: inet_aton also takes fewer than four parts, so
// "10.1" is 10.0.0.1.
TAdresseSocket LireIPv4(const String& ATexte) {
  String Adresse;
  Word Port = 0;
  if (!SeparerPort(SansZerosDeTete(ATexte), false, Adresse, Port)) LeverTexteIllisible(EINVAL);
  const QByteArray Ascii = Adresse.toLatin1();
  TAdresseSocket Resultat{};
  auto& IPv4 = reinterpret_cast<sockaddr_in&>(Resultat);
  // inet_aton stops at a blank and ignores what follows: none is allowed.
  if (Adresse.isEmpty() || Adresse.contains(u' ') || Adresse.size() != Ascii.size() ||
      inet_aton(Ascii.constData(), &IPv4.sin_addr) == 0)
    LeverTexteIllisible(EINVAL);
  IPv4.sin_family = AF_INET;
  IPv4.sin_port = htons(Port);
  return Resultat;
}

TAdresseSocket LireIPv6(const String& ATexte) {
  String Adresse;
  Word Port = 0;
  if (!SeparerPort(ATexte, true, Adresse, Port)) LeverTexteIllisible(EINVAL);
  TAdresseSocket Resultat{};
  auto& IPv6 = reinterpret_cast<sockaddr_in6&>(Resultat);
  // The scope after "%" must be a number, so an interface name is refused. It is cut off because
  // inet_pton does not accept it.
  const qsizetype Pourcent = Adresse.indexOf(u'%');
  if (Pourcent >= 0) {
    bool Lu = false;
    IPv6.sin6_scope_id = Adresse.mid(Pourcent + 1).toUInt(&Lu);
    if (!Lu) LeverTexteIllisible(EINVAL);
    Adresse.truncate(Pourcent);
  }
  if (inet_pton(AF_INET6, Adresse.toLatin1().constData(), &IPv6.sin6_addr) != 1) LeverTexteIllisible(EINVAL);
  IPv6.sin6_family = AF_INET6;
  IPv6.sin6_port = htons(Port);
  return Resultat;
}

// Returns its argument, so that the port readers can check and cast in one expression.
const TAdresseSocket& VerifierFamille(const TAdresseSocket& AAdresse, int AFamille) {
  if (AAdresse.ss_family != AFamille) throw Exception(RS_AdresseProtocoleInvalide);
  return AAdresse;
}

}  // namespace

// The numbers of the Windows families are translated because AF_INET6 differs between platforms.
// Other families become AF_UNSPEC here, and 0 in the opposite direction.
int FamilleDepuisWindows(Word AFamille) {
  switch (AFamille) {
  case FamilleWindowsIPv4: return AF_INET;
  case FamilleWindowsIPv6: return AF_INET6;
  default: return AF_UNSPEC;
  }
}

Word FamilleVersWindows(int AFamille) {
  switch (AFamille) {
  case AF_INET: return FamilleWindowsIPv4;
  case AF_INET6: return FamilleWindowsIPv6;
  default: return 0;
  }
}

TAdresseSocket AdresseSocketDepuisChaine(int AFamille, const String& ATexte) {
  switch (AFamille) {
  case AF_INET: return LireIPv4(ATexte);
  case AF_INET6: return LireIPv6(ATexte);
  default: LeverTexteIllisible(EAFNOSUPPORT);
  }
}

String AdresseSocketEnChaine(const TAdresseSocket& AAdresse) {
  // INET6_ADDRSTRLEN is long enough for either family, terminator included.
  char Texte[INET6_ADDRSTRLEN] = {};
  if (AAdresse.ss_family == AF_INET) {
    const auto& IPv4 = reinterpret_cast<const sockaddr_in&>(AAdresse);
    inet_ntop(AF_INET, &IPv4.sin_addr, Texte, sizeof Texte);
    const String Adresse = QString::fromLatin1(Texte);
    return IPv4.sin_port == 0 ? Adresse : Adresse + u':' + QString::number(ntohs(IPv4.sin_port));
  }
  if (AAdresse.ss_family == AF_INET6) {
    const auto& IPv6 = reinterpret_cast<const sockaddr_in6&>(AAdresse);
    inet_ntop(AF_INET6, &IPv6.sin6_addr, Texte, sizeof Texte);
    String Adresse = QString::fromLatin1(Texte);
    // Port and scope appear only when not 0. Scope 2 and port 443 on fe80::1 give
    // "[fe80::1%2]:443", which LireIPv6 reads back to the same values.
    if (IPv6.sin6_scope_id != 0) Adresse += u'%' + QString::number(IPv6.sin6_scope_id);
    return IPv6.sin6_port == 0 ? Adresse
                               : u'[' + Adresse + QStringLiteral("]:") + QString::number(ntohs(IPv6.sin6_port));
  }
  throw Exception(RS_AdresseInvalideEnChaine, {EAFNOSUPPORT, SysErrorMessage(EAFNOSUPPORT)});
}

const TAdresseSocket& VerifierAdresseIPv4(const TAdresseSocket& AAdresse) { return VerifierFamille(AAdresse, AF_INET); }

const TAdresseSocket& VerifierAdresseIPv6(const TAdresseSocket& AAdresse) {
  return VerifierFamille(AAdresse, AF_INET6);
}

Word GetPortAdresseIPv4(const TAdresseSocket& AAdresse) {
  return ntohs(reinterpret_cast<const sockaddr_in&>(VerifierAdresseIPv4(AAdresse)).sin_port);
}

Word GetPortAdresseIPv6(const TAdresseSocket& AAdresse) {
  return ntohs(reinterpret_cast<const sockaddr_in6&>(VerifierAdresseIPv6(AAdresse)).sin6_port);
}

void SetPortAdresseIPv4(TAdresseSocket& AAdresse, Word APort) {
  // Checked before writing, so an address of the other family is left unchanged.
  VerifierAdresseIPv4(AAdresse);
  reinterpret_cast<sockaddr_in&>(AAdresse).sin_port = htons(APort);
}

void SetPortAdresseIPv6(TAdresseSocket& AAdresse, Word APort) {
  VerifierAdresseIPv6(AAdresse);
  reinterpret_cast<sockaddr_in6&>(AAdresse).sin6_port = htons(APort);
}

// Writes the address bytes alone, already in network order. Family and port keep their values, so
// the caller must set ss_family itself before using the port functions.
void SetAdresseIPv4(TAdresseSocket& AAdresse, const TBytes& AOctets) {
  auto& IPv4 = reinterpret_cast<sockaddr_in&>(AAdresse);
  if (AOctets.size() != sizeof IPv4.sin_addr) throw Exception(RS_AdresseIpInvalide);
  std::memcpy(&IPv4.sin_addr, AOctets.constData(), sizeof IPv4.sin_addr);
}

void SetAdresseIPv6(TAdresseSocket& AAdresse, const TBytes& AOctets) {
  auto& IPv6 = reinterpret_cast<sockaddr_in6&>(AAdresse);
  if (AOctets.size() != sizeof IPv6.sin6_addr) throw Exception(RS_AdresseIpInvalide);
  std::memcpy(&IPv6.sin6_addr, AOctets.constData(), sizeof IPv6.sin6_addr);
}

// Returns the addresses in the order getaddrinfo gives them, without removing duplicates; with
// ATypeSocket 0 the same address can come once per socket type.
QList<TAdresseSocket> ResoudreNomDns(const String& ANom, const String& AService, int AFlags, int AFamille,
                                     int ATypeSocket, int AProtocole) {
  addrinfo Indications{};
  Indications.ai_flags = AFlags;
  Indications.ai_family = AFamille;
  Indications.ai_socktype = ATypeSocket;
  Indications.ai_protocol = AProtocole;
  const QByteArray Nom = ANom.toUtf8();
  const QByteArray Service = AService.toUtf8();
  addrinfo* Liste = nullptr;
  // An empty name or service is passed as null, which getaddrinfo takes as not given; it fails
  // when both are.
  const int Code = getaddrinfo(ANom.isEmpty() ? nullptr : Nom.constData(),
                               AService.isEmpty() ? nullptr : Service.constData(), &Indications, &Liste);
  if (Code != 0) {
    // EAI_SYSTEM means that the real cause is in errno; the other codes have their own texts.
    const String Texte = Code == EAI_SYSTEM ? SysErrorMessage(errno) : QString::fromLocal8Bit(gai_strerror(Code));
    throw Exception(RS_EchecResolutionDns, {ANom, Code, Texte});
  }
  QList<TAdresseSocket> Resultat;
  for (const addrinfo* Entree = Liste; Entree; Entree = Entree->ai_next) {
    TAdresseSocket& Adresse = Resultat.emplace_back();
    // An entry may be shorter than the storage type, so the rest is zeroed first and the copy is
    // bounded by both sizes.
    std::memset(&Adresse, 0, sizeof Adresse);
    std::memcpy(&Adresse, Entree->ai_addr, std::min<std::size_t>(Entree->ai_addrlen, sizeof Adresse));
  }
  // The addresses were copied, so nothing in the result refers to the freed list.
  freeaddrinfo(Liste);
  return Resultat;
}

// Falls back to the first address of whatever family when none is IPv4, so the caller must still
// look at ss_family. The reference points into AAdresses, which must outlive it and must not be
// empty.
const TAdresseSocket& GetPremiereAdresseIPv4(const QList<TAdresseSocket>& AAdresses) {
  NORVIK_VERIFIER(!AAdresses.isEmpty());
  for (const TAdresseSocket& Adresse : AAdresses)
    if (Adresse.ss_family == AF_INET) return Adresse;
  return AAdresses.first();
}
