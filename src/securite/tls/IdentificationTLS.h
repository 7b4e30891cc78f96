#pragma once
// The TLS credentials of one side of an exchange (an OpenSSL SSL_CTX): protocol versions, the certificate
// given to the peer and, for a client, the server name expected. A client always checks the server's
// certificate against the trusted roots (ConfianceCertificats.h) and the expected name; no requirement flag
// turns that check off. Used by one thread at a time.

#include "noyau/modele/ObjetInterfacable.h"
#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"
#include "securite/certificats/Certificat.h"

struct ssl_st;

inline constexpr TChaineRessource IdentificationTLS_RS_EchecTls{
    u"Impossible de sécuriser l'échange avec TLS (0x%0:8x - %1:s)", u"IdentificationTLS_RS_EchecTls"};
inline constexpr TChaineRessource IdentificationTLS_RS_CertificatClientServeur{
    u"On ne gère pas encore côté serveur la présence d'un certificat client.",
    u"IdentificationTLS_RS_CertificatClientServeur"};
inline constexpr TChaineRessource IdentificationTLS_RS_CertificatClientIntrouvable{
    u"Impossible de trouver un certificat client pour poursuivre l'échange TLS - Autorité de certification :",
    u"IdentificationTLS_RS_CertificatClientIntrouvable"};

// Requirement flags, with their SSPI values; only ISC_REQ_USE_SUPPLIED_CREDS changes the behaviour (a
// client asked for a certificate answers without one).
inline constexpr Cardinal ISC_REQ_REPLAY_DETECT = 0x4;
inline constexpr Cardinal ISC_REQ_SEQUENCE_DETECT = 0x8;
inline constexpr Cardinal ISC_REQ_CONFIDENTIALITY = 0x10;
inline constexpr Cardinal ISC_REQ_USE_SUPPLIED_CREDS = 0x80;
inline constexpr Cardinal ISC_REQ_STREAM = 0x8000;
inline constexpr Cardinal ASC_REQ_REPLAY_DETECT = 0x4;
inline constexpr Cardinal ASC_REQ_SEQUENCE_DETECT = 0x8;
inline constexpr Cardinal ASC_REQ_CONFIDENTIALITY = 0x10;
inline constexpr Cardinal ASC_REQ_STREAM = 0x10000;

// Protocols, with their SChannel values.
inline constexpr Cardinal SP_PROT_TLS1_0_SERVER = 0x40;
inline constexpr Cardinal SP_PROT_TLS1_0_CLIENT = 0x80;
inline constexpr Cardinal SP_PROT_TLS1_1_SERVER = 0x100;
inline constexpr Cardinal SP_PROT_TLS1_1_CLIENT = 0x200;
inline constexpr Cardinal SP_PROT_TLS1_2_SERVER = 0x400;
inline constexpr Cardinal SP_PROT_TLS1_2_CLIENT = 0x800;
inline constexpr Cardinal SP_PROT_TLS1_3_SERVER = 0x1000;
inline constexpr Cardinal SP_PROT_TLS1_3_CLIENT = 0x2000;

struct IInfoIdentificationTLS : IInterface {
  static constexpr TGUID IID = TGUID::De("{881813CB-1752-49AD-9869-CC61351C9A28}");

  // Without ASession, a new session of this side that the caller owns (SSL_free); with the session of a
  // handshake under way, makes this identification the one that answers its client-certificate requests.
  // The identification must outlive the session or its replacement.
  virtual ssl_st* InitialiserContexte(ssl_st* ASession) = 0;
  // The identification to go on with when the server asks for a client certificate: the current user's
  // "MY" certificate for client authentication issued by an authority the server accepts, or none. Raises
  // IdentificationTLS_RS_CertificatClientIntrouvable when this one already had its chance, and
  // IdentificationTLS_RS_CertificatClientServeur on the server side.
  virtual IRef<IInfoIdentificationTLS> IdentificationPourCertificatClient(ssl_st* ASession) = 0;
  virtual bool EstClient() = 0;

protected:
  ~IInfoIdentificationTLS() = default;
};

// Outbound credentials for TLS 1.2 and 1.3, and 1.0 and 1.1 too with AVersionsAnciennes; ACertificat,
// when given, answers the server's requests for a client certificate.
IRef<IInfoIdentificationTLS> CreerIdentificationTLSClient(const String& ANomServeur, bool AVersionsAnciennes,
                                                          const IRef<ICertificat>& ACertificat, Cardinal AExigences);
// Inbound credentials with the certificate and its private key.
IRef<IInfoIdentificationTLS> CreerIdentificationTLSServeur(const IRef<ICertificat>& ACertificat,
                                                           bool AVersionsAnciennes, Cardinal AExigences);

// False when this system's TLS library refuses TLS 1.0 and 1.1 even to a client that asks for them (its
// security level or its configuration): a handshake limited to those versions is tried in memory, against a
// server that accepts them. Asked once per process.
bool BibliothequeTLSAccepteAnciennesVersions();

// Raises IdentificationTLS_RS_EchecTls with the failure of ASession (the certificate check's verdict when
// that failed), or of the thread's OpenSSL queue when ASession is null; ACodeSsl stands in when the queue
// is empty.
[[noreturn]] void LeverErreurTls(const ssl_st* ASession, Integer ACodeSsl = 0);
