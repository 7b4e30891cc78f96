/*
 * Builds OpenSSL contexts for either side of a TLS exchange, creates sessions from them and
 * answers a server's request for a client certificate. The two factories turn their options into a
 * protocol mask, and CreerCtx turns that mask into version limits. A session carries a pointer to
 * its identification, which RappelCertificatClient reads back in the middle of a handshake. When
 * that callback suspends the handshake, IdentificationPourCertificatClient supplies a replacement,
 * and passing the same session to the replacement's InitialiserContexte swaps the pointer before
 * the handshake resumes. OpenSSL failures raised here go through LeverErreurTls.
 */
#include "securite/tls/IdentificationTLS.h"

#include "plateforme/Exceptions.h"
#include "securite/certificats/ConfianceCertificats.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

namespace {

class TInfoIdentificationTLS;

// Where a session finds the identification that answers its client-certificate requests.
int IndexIdentification() {
  // OpenSSL hands out a new slot at each call, so the index is taken once and kept. Storing under
  // one index and reading under another would find no identification.
  static const int Index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return Index;
}

class TInfoIdentificationTLS : public TImplemente<TObjetInterfacable, IInfoIdentificationTLS> {
  NORVIK_CLASSE(TInfoIdentificationTLS, TObjetInterfacable);

  // The context arrives already built, so that the derived constructors can finish configuring
  // FCtx in their bodies.
  TInfoIdentificationTLS(PSSL_CTX ACtx, IRef<ICertificat> ACertificat, Cardinal AExigences, Cardinal AProtocoles)
      : TImplemente(true),
        FCertificat(std::move(ACertificat)),
        FExigences(AExigences),
        FProtocoles(AProtocoles),
        FCtx(std::move(ACtx)) {}

  // With an existing session only the stored pointer changes: its context, expected name and
  // verification settings stay those of the identification that created it.
  ssl_st* InitialiserContexte(ssl_st* ASession) override {
    SSL* Session = ASession;
    if (Session == nullptr) {
      PSSL Nouvelle(SSL_new(FCtx.get()));
      if (Nouvelle == nullptr) LeverErreurTls(nullptr);
      // The handle still owns the session here, so an exception from PreparerSession frees it.
      // Ownership passes to the caller only at release().
      PreparerSession(Nouvelle.get());
      Session = Nouvelle.release();
    }
    // The slot holds a plain pointer and takes no reference, hence the lifetime rule in the
    // interface.
    SSL_set_ex_data(Session, IndexIdentification(), this);
    return Session;
  }

  // 1 with the certificate to give, 0 to go on without, -1 to stop the handshake until the engine has
  // chosen another identification.
  int RepondreDemandeCertificat(X509** ACertificat, EVP_PKEY** ACle) {
    if (FCertificat && FCertificat->PossedeClePrivee()) {
      const PContexteCertificat Contexte = FCertificat->GetContexte(false);
      // OpenSSL frees the certificate and key that this callback returns. One extra reference on
      // each leaves those of FCertificat intact for later requests.
      X509_up_ref(Contexte->Certificat);
      EVP_PKEY_up_ref(Contexte->ClePrivee);
      *ACertificat = Contexte->Certificat;
      *ACle = Contexte->ClePrivee;
      return 1;
    }
    // With requirements 0x801C the 0x80 bit is clear and the answer is -1; with 0x809C it is set
    // and the handshake goes on without a certificate.
    return (FExigences & ISC_REQ_USE_SUPPLIED_CREDS) != 0 ? 0 : -1;
  }

protected:
  // Runs only for sessions created by InitialiserContexte, before they are handed out. An
  // implementation raises to abandon the session.
  virtual void PreparerSession(SSL* ASession) = 0;

  // May be null: a client then has nothing to offer at the first request, and a server context is
  // left without a certificate.
  IRef<ICertificat> FCertificat;
  Cardinal FExigences;
  // Kept after the context is built so that a client can create its replacement with the same
  // versions.
  Cardinal FProtocoles;
  PSSL_CTX FCtx;
};

// The cast is sound because InitialiserContexte stores a pointer of exactly this base type. A
// session with no identification attached goes on without a certificate.
int RappelCertificatClient(SSL* ASession, X509** ACertificat, EVP_PKEY** ACle) {
  auto* Identification = static_cast<TInfoIdentificationTLS*>(SSL_get_ex_data(ASession, IndexIdentification()));
  return Identification == nullptr ? 0 : Identification->RepondreDemandeCertificat(ACertificat, ACle);
}

PSSL_CTX CreerCtx(bool AClient, Cardinal AProtocoles) {
  PSSL_CTX Ctx(SSL_CTX_new(AClient ? TLS_client_method() : TLS_server_method()));
  if (!Ctx) LeverErreurTls(nullptr);
  const bool Anciennes = (AProtocoles & (SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_0_SERVER)) != 0;
  if (SSL_CTX_set_min_proto_version(Ctx.get(), Anciennes ? TLS1_VERSION : TLS1_2_VERSION) != 1 ||
      SSL_CTX_set_max_proto_version(Ctx.get(), TLS1_3_VERSION) != 1)
    LeverErreurTls(nullptr);
  return Ctx;
}

// The current user's certificate for client authentication whose issuer the server accepts.
IRef<ICertificat> ChercherCertificatClient(const STACK_OF(X509_NAME) * AAcceptes) {
  for (const IRef<ICertificat>& Certificat : OuvrirMagasinSysteme(u"MY"_s, false)->GetCertificats()) {
    // Client authentication also needs a signature made with the private key, so a certificate
    // without one is passed over even if its issuer would suit.
    if (!Certificat->GetUsagesEtendus().Contient(TypeUsageEtendu::ueAuthentificationClient) ||
        !Certificat->PossedeClePrivee())
      continue;
    // Only the direct issuer is compared, not the rest of the chain, and the first match in the
    // store's order wins.
    const X509_NAME* Emetteur = X509_get_issuer_name(Certificat->GetContexte(false)->Certificat);
    for (int I = 0; I < sk_X509_NAME_num(AAcceptes); ++I)
      if (X509_NAME_cmp(Emetteur, sk_X509_NAME_value(AAcceptes, I)) == 0) return Certificat;
  }
  return nullptr;
}

class TInfoIdentificationTLSClient final : public TInfoIdentificationTLS {
  NORVIK_CLASSE(TInfoIdentificationTLSClient, TInfoIdentificationTLS);

  TInfoIdentificationTLSClient(const String& ANomServeur, Cardinal AProtocoles, IRef<ICertificat> ACertificat,
                               Cardinal AExigences)
      : TInfoIdentificationTLS(CreerCtx(true, AProtocoles), std::move(ACertificat), AExigences, AProtocoles),
        FNomServeur(ANomServeur) {
    // On a client this mode ends the handshake when the server's chain or name does not verify.
    // With no callback, nothing here can override OpenSSL's verdict.
    SSL_CTX_set_verify(FCtx.get(), SSL_VERIFY_PEER, nullptr);
    // The context takes ownership of the store and frees it with itself, so it is not released
    // here.
    SSL_CTX_set_cert_store(FCtx.get(), CreerMagasinConfiance());
    SSL_CTX_set_client_cert_cb(FCtx.get(), RappelCertificatClient);
  }

  // Gives one replacement at most along a chain of identifications: the result holds either a
  // certificate or the flag, and both make a further call raise.
  IRef<IInfoIdentificationTLS> IdentificationPourCertificatClient(ssl_st* ASession) override {
    if (FCertificat || (FExigences & ISC_REQ_USE_SUPPLIED_CREDS) != 0)
      throw Exception(IdentificationTLS_RS_CertificatClientIntrouvable.Chaine() + u' ' + Autorite(ASession));
    const STACK_OF(X509_NAME)* Acceptes = ASession == nullptr ? nullptr : SSL_get0_peer_CA_list(ASession);
    IRef<ICertificat> Certificat;
    // The count is -1 for a null list and 0 for an empty one, so this test covers both. Without
    // accepted authorities, no certificate is searched for.
    if (sk_X509_NAME_num(Acceptes) > 0) Certificat = ChercherCertificatClient(Acceptes);
    // Adding the flag, for instance 0x801C becoming 0x809C, makes the replacement answer 0 instead
    // of -1. Otherwise the resumed handshake would stop again at the same request.
    const Cardinal Exigences = Certificat ? FExigences : FExigences | ISC_REQ_USE_SUPPLIED_CREDS;
    return IRef<IInfoIdentificationTLS>(
        Creer<TInfoIdentificationTLSClient>(FNomServeur, FProtocoles, Certificat, Exigences));
  }

  bool EstClient() override { return true; }

protected:
  // Ties the new session to the expected server, so that verification covers the name as well as
  // the chain.
  void PreparerSession(SSL* ASession) override {
    const QByteArray Nom = FNomServeur.toUtf8();
    X509_VERIFY_PARAM* Parametres = SSL_get0_param(ASession);
    // A wildcard has to fill a whole label: "*.domaine" can match, "www*.domaine" cannot.
    X509_VERIFY_PARAM_set_hostflags(Parametres, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    bool Fixe;
    // An address is compared with the certificate's IP entries and is not sent as a server name,
    // since that TLS extension carries host names only. For a host name, both the check and the
    // extension have to be set.
    if (EstAdresseIp(Nom))
      Fixe = X509_VERIFY_PARAM_set1_ip_asc(Parametres, Nom.constData()) == 1;
    else
      Fixe = X509_VERIFY_PARAM_set1_host(Parametres, Nom.constData(), 0) == 1 &&
             SSL_set_tlsext_host_name(ASession, Nom.constData()) == 1;
    if (!Fixe) LeverErreurTls(nullptr);
  }

private:
  static bool EstAdresseIp(const QByteArray& ANom) {
    // Sixteen bytes hold an IPv6 address, the larger of the two forms tried.
    unsigned char Adresse[16];
    return inet_pton(AF_INET, ANom.constData(), Adresse) == 1 || inet_pton(AF_INET6, ANom.constData(), Adresse) == 1;
  }

  // The authority that issued the server's certificate.
  static String Autorite(const SSL* ASession) {
    // The certificate is borrowed from the session and must not be freed. Without a session or a
    // peer certificate the authority is left empty in the message.
    const X509* Serveur = ASession == nullptr ? nullptr : SSL_get0_peer_certificate(ASession);
    return Serveur == nullptr ? String() : NomVersTexte(X509_get_issuer_name(Serveur), TypeChaineNom::X500Name);
  }

  String FNomServeur;
};

class TInfoIdentificationTLSServeur final : public TInfoIdentificationTLS {
  NORVIK_CLASSE(TInfoIdentificationTLSServeur, TInfoIdentificationTLS);

  TInfoIdentificationTLSServeur(const IRef<ICertificat>& ACertificat, Cardinal AProtocoles, Cardinal AExigences)
      : TInfoIdentificationTLS(CreerCtx(false, AProtocoles), ACertificat, AExigences, AProtocoles) {
    // A missing certificate is not refused at construction; the context simply has none to
    // present.
    if (!FCertificat) return;
    FCertificat->VerifierClePrivee();
    const PContexteCertificat Contexte = FCertificat->GetContexte(false);
    // The certificate goes in first because OpenSSL then checks that the key matches it. The
    // context takes its own references to both.
    if (SSL_CTX_use_certificate(FCtx.get(), Contexte->Certificat) != 1 ||
        SSL_CTX_use_PrivateKey(FCtx.get(), Contexte->ClePrivee) != 1)
      LeverErreurTls(nullptr);
  }

  IRef<IInfoIdentificationTLS> IdentificationPourCertificatClient(ssl_st*) override {
    throw Exception(IdentificationTLS_RS_CertificatClientServeur);
  }

  bool EstClient() override { return false; }

protected:
  // A server session needs no expected name, and since the context sets no verification mode,
  // OpenSSL's default applies and no client certificate is requested.
  void PreparerSession(SSL*) override {}
};

// A throw-away self-signed certificate for the in-memory handshake of the old versions' probe.
bool PreparerServeurEssai(SSL_CTX* ACtx) {
  const PEVP_PKEY Cle(EVP_EC_gen("P-256"));
  const PX509 Certificat(X509_new());
  if (!Cle || !Certificat) return false;
  X509_NAME* const Nom = X509_get_subject_name(Certificat.get());
  const auto* const Cn = reinterpret_cast<const unsigned char*>("essai");
  // Version 2 is how X.509 encodes v3, and validity runs for 3600 seconds from now. The subject is
  // reused as issuer, and signing follows once every field is set because the signature covers
  // them. X509_sign returns a length, hence the test above zero.
  return X509_set_version(Certificat.get(), 2) == 1 &&
         ASN1_INTEGER_set(X509_get_serialNumber(Certificat.get()), 1) == 1 &&
         X509_gmtime_adj(X509_getm_notBefore(Certificat.get()), 0) != nullptr &&
         X509_gmtime_adj(X509_getm_notAfter(Certificat.get()), 3600) != nullptr &&
         X509_set_pubkey(Certificat.get(), Cle.get()) == 1 &&
         X509_NAME_add_entry_by_txt(Nom, "CN", MBSTRING_ASC, Cn, -1, -1, 0) == 1 &&
         X509_set_issuer_name(Certificat.get(), Nom) == 1 && X509_sign(Certificat.get(), Cle.get(), EVP_sha256()) > 0 &&
         SSL_CTX_use_certificate(ACtx, Certificat.get()) == 1 && SSL_CTX_use_PrivateKey(ACtx, Cle.get()) == 1;
}

// Plays both sides of a handshake through memory buffers and succeeds only if both complete.
// CreerCtx sets no peer verification, so the self-signed certificate does not disturb the result.
bool EssayerAnciennesVersions() {
  // The client is the one every connection asking for the old versions gets; the server takes anything.
  const PSSL_CTX CtxClient = CreerCtx(true, SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_1_CLIENT);
  const PSSL_CTX CtxServeur = CreerCtx(false, SP_PROT_TLS1_0_SERVER | SP_PROT_TLS1_1_SERVER);
  // Only the server's security level is lowered. The client keeps the library's own level, so a
  // refusal reflects what real connections would meet.
  SSL_CTX_set_security_level(CtxServeur.get(), 0);
  // CreerCtx allows up to TLS 1.3; without this cap the two sides would agree on a newer version
  // and the probe would prove nothing.
  if (SSL_CTX_set_max_proto_version(CtxClient.get(), TLS1_1_VERSION) != 1 ||
      SSL_CTX_set_max_proto_version(CtxServeur.get(), TLS1_1_VERSION) != 1 || !PreparerServeurEssai(CtxServeur.get()))
    return false;
  const PSSL Client(SSL_new(CtxClient.get()));
  const PSSL Serveur(SSL_new(CtxServeur.get()));
  BIO* CoteClient = nullptr;
  BIO* CoteServeur = nullptr;
  if (!Client || !Serveur || BIO_new_bio_pair(&CoteClient, 0, &CoteServeur, 0) != 1) return false;
  // Each session takes ownership of its half of the pair, and giving the same BIO for reading and
  // writing counts as one reference.
  SSL_set_bio(Client.get(), CoteClient, CoteClient);
  SSL_set_bio(Serveur.get(), CoteServeur, CoteServeur);
  SSL_set_connect_state(Client.get());
  SSL_set_accept_state(Serveur.get());
  const auto EnAttente = [](const SSL* ASession, int AResultat) {
    const int Erreur = SSL_get_error(ASession, AResultat);
    return Erreur == SSL_ERROR_WANT_READ || Erreur == SSL_ERROR_WANT_WRITE;
  };
  // A handshake takes a few round trips; a library that neither ends nor fails is taken as refusing.
  for (int Tour = 0; Tour < 16; ++Tour) {
    // The client goes first because it sends the opening message. A side that has already finished
    // returns 1 again, so both results can be 1 in the same round.
    const int ResultatClient = SSL_do_handshake(Client.get());
    const int ResultatServeur = SSL_do_handshake(Serveur.get());
    if (ResultatClient == 1 && ResultatServeur == 1) return true;
    if ((ResultatClient != 1 && !EnAttente(Client.get(), ResultatClient)) ||
        (ResultatServeur != 1 && !EnAttente(Serveur.get(), ResultatServeur)))
      return false;
  }
  return false;
}

}  // namespace

bool BibliothequeTLSAccepteAnciennesVersions() {
  // The static runs the probe at the first call, and concurrent callers wait for its result. If
  // the probe raises, nothing is stored and the next call tries again.
  static const bool Accepte = [] {
    const bool Resultat = EssayerAnciennesVersions();
    // The refusal is the answer, not an error for whoever reads the queue next.
    ERR_clear_error();
    return Resultat;
  }();
  return Accepte;
}

IRef<IInfoIdentificationTLS> CreerIdentificationTLSClient(const String& ANomServeur, bool AVersionsAnciennes,
                                                          const IRef<ICertificat>& ACertificat, Cardinal AExigences) {
  // The base mask is 0x2800; the old versions add 0x280, giving 0x2A80.
  Cardinal Protocoles = SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT;
  if (AVersionsAnciennes) Protocoles |= SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_1_CLIENT;
  return IRef<IInfoIdentificationTLS>(
      Creer<TInfoIdentificationTLSClient>(ANomServeur, Protocoles, ACertificat, AExigences));
}

IRef<IInfoIdentificationTLS> CreerIdentificationTLSServeur(const IRef<ICertificat>& ACertificat,
                                                           bool AVersionsAnciennes, Cardinal AExigences) {
  // Server bits differ from client bits: 0x1400 by default, 0x1540 with the old versions.
  Cardinal Protocoles = SP_PROT_TLS1_2_SERVER | SP_PROT_TLS1_3_SERVER;
  if (AVersionsAnciennes) Protocoles |= SP_PROT_TLS1_0_SERVER | SP_PROT_TLS1_1_SERVER;
  return IRef<IInfoIdentificationTLS>(Creer<TInfoIdentificationTLSServeur>(ACertificat, Protocoles, AExigences));
}

void LeverErreurTls(const ssl_st* ASession, Integer ACodeSsl) {
  // The queue supplies the code and a first text. A failed certificate verdict then replaces the
  // text but leaves the code, and ACodeSsl is used only when that code is 0.
  TErreurOpenSsl Erreur = ExtraireErreurOpenSsl();
  const long Verdict = ASession == nullptr ? X509_V_OK : SSL_get_verify_result(ASession);
  if (Verdict != X509_V_OK) Erreur.Texte = QString::fromUtf8(X509_verify_cert_error_string(Verdict));
  if (Erreur.Code == 0) Erreur.Code = static_cast<Cardinal>(ACodeSsl);
  throw Exception(IdentificationTLS_RS_EchecTls.Chaine(), {static_cast<Int64>(Erreur.Code), Erreur.Texte});
}
