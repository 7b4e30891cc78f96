#pragma once
// One certificate binding of the relays' listening settings: by address and port, or by host name and port
// (server name indication), with the thumbprint of the certificate served there.

#include "communication/adresses/AdressesSocket.h"
#include "plateforme/Guid.h"

inline constexpr TChaineRessource LiaisonCertificat_RS_HoteDefautIpV4{u"Hôte par défaut pour IP v4",
                                                                      u"LiaisonCertificat_RS_HoteDefautIpV4"};
inline constexpr TChaineRessource LiaisonCertificat_RS_MasqueIpV4_S{u"Masque réseau IP v4 : %s",
                                                                    u"LiaisonCertificat_RS_MasqueIpV4_S"};
inline constexpr TChaineRessource LiaisonCertificat_RS_HoteDefautIpV6{u"Hôte par défaut pour IP v6",
                                                                      u"LiaisonCertificat_RS_HoteDefautIpV6"};
inline constexpr TChaineRessource LiaisonCertificat_RS_MasqueIpV6_S{u"Masque réseau IP v6 : %s",
                                                                    u"LiaisonCertificat_RS_MasqueIpV6_S"};
inline constexpr TChaineRessource LiaisonCertificat_RS_Masque_S{u"Masque réseau : %s",
                                                                u"LiaisonCertificat_RS_Masque_S"};
inline constexpr TChaineRessource LiaisonCertificat_RS_MasqueInvalide{u"Masque réseau invalide",
                                                                      u"LiaisonCertificat_RS_MasqueInvalide"};
inline constexpr TChaineRessource LiaisonCertificat_RS_CertificatIntrouvable_S{
    u"Certificat introuvable %s", u"LiaisonCertificat_RS_CertificatIntrouvable_S"};

// The identifier stored with the bindings that the console creates.
inline constexpr TGUID AppIdLiaisonsNorvik = TGUID::De("{23CB6E9A-ECD5-4ED5-A6BC-65F378452B07}");

struct TypeLiaisonCertificat {
  // Family, address and port; for a host-name binding only the family and the port count.
  TAdresseSocket MasqueReseau{};
  // Host name of a host-name binding; empty for an address binding.
  String Hote;
  // SHA-1, 20 bytes.
  TBytes EmpreinteCertificat;
  TGUID AppId;
  // The machine's certificate store; empty means "MY".
  String NomMagasin;
  // Computed by MajChampsCalcules.
  String StrHote;
  String StrPortTcp;
  String ObjetCertificat;

  Word PortTcp() const;
  // Fills the three computed fields; the certificate's subject from its bytes (empty when the certificate
  // is missing). Never raises.
  void MajChampsCalcules(const TBytes& ACertificat);
};

// The thumbprint in upper-case hexadecimal, two digits a byte.
String EmpreinteEnHexa(const TBytes& AEmpreinte);
