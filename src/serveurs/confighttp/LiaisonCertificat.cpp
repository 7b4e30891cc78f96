/*
 * Derives what is shown of a certificate binding, and its port, from the socket address, the host
 * name and the thumbprint. The computed texts are plain fields that do not follow later changes:
 * MajChampsCalcules has to be called once the others are set.
 */
#include "serveurs/confighttp/LiaisonCertificat.h"

#include "plateforme/Format.h"
#include "securite/certificats/Certificat.h"

#include <netinet/in.h>

#include <algorithm>

namespace {

// A host name wins over the address. Formatting the address may raise; MajChampsCalcules turns
// that into a text.
String TexteHote(const TypeLiaisonCertificat& ALiaison) {
  if (!ALiaison.Hote.isEmpty()) return ALiaison.Hote;
  TAdresseSocket SansPort = ALiaison.MasqueReseau;
  switch (SansPort.ss_family) {
  case AF_INET: {
    auto& Adresse = reinterpret_cast<sockaddr_in&>(SansPort);
    Adresse.sin_port = 0;
    // INADDR_ANY is zero, hence the same in either byte order.
    if (Adresse.sin_addr.s_addr == INADDR_ANY) return LiaisonCertificat_RS_HoteDefautIpV4.Chaine();
    return Format(LiaisonCertificat_RS_MasqueIpV4_S, {AdresseSocketEnChaine(SansPort)});
  }
  case AF_INET6: {
    auto& Adresse = reinterpret_cast<sockaddr_in6&>(SansPort);
    Adresse.sin6_port = 0;
    const auto* Octets = Adresse.sin6_addr.s6_addr;
    if (std::all_of(Octets, Octets + 16, [](unsigned char C) { return C == 0; }))
      return LiaisonCertificat_RS_HoteDefautIpV6.Chaine();
    return Format(LiaisonCertificat_RS_MasqueIpV6_S, {AdresseSocketEnChaine(SansPort)});
  }
  default: return Format(LiaisonCertificat_RS_Masque_S, {AdresseSocketEnChaine(SansPort)});
  }
}

}  // namespace

// The case matters: TStockConfigHttp names files with this text and compares it with the stored
// one.
String EmpreinteEnHexa(const TBytes& AEmpreinte) { return QString::fromLatin1(AEmpreinte.toHex().toUpper()); }

Word TypeLiaisonCertificat::PortTcp() const {
  switch (MasqueReseau.ss_family) {
  // The port is kept in network order: 443 is stored as the bytes 01 BB.
  case AF_INET: return ntohs(reinterpret_cast<const sockaddr_in&>(MasqueReseau).sin_port);
  case AF_INET6: return ntohs(reinterpret_cast<const sockaddr_in6&>(MasqueReseau).sin6_port);
  default: return 0;
  }
}

void TypeLiaisonCertificat::MajChampsCalcules(const TBytes& ACertificat) {
  try {
    StrHote = TexteHote(*this);
  } catch (const Exception&) {
    StrHote = LiaisonCertificat_RS_MasqueInvalide.Chaine();
  }
  StrPortTcp = String::number(PortTcp());
  // Set beforehand, so that it stays when there are no bytes or when they do not load.
  ObjetCertificat = Format(LiaisonCertificat_RS_CertificatIntrouvable_S, {EmpreinteEnHexa(EmpreinteCertificat)});
  if (ACertificat.isEmpty()) return;
  try {
    ObjetCertificat = ChargerCertificat(ACertificat)->GetNomSujet(TypeChaineNom::SimpleName);
  } catch (const Exception&) {
  }
}
