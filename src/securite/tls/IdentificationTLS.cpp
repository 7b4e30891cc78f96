#include "securite/tls/IdentificationTLS.h"

#include "plateforme/Exceptions.h"
#include "securite/certificats/ConfianceCertificats.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

namespace {

class TInfoIdentificationTLS;

// Where a session finds the identification that answers its client-certificate requests.
int IndexIdentification() {
  static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
  return index;
}

class TInfoIdentificationTLS : public TImplemente<TObjetInterfacable, IInfoIdentificationTLS> {
  NORVIK_CLASSE(TInfoIdentificationTLS, TObjetInterfacable);

  TInfoIdentificationTLS(PSSL_CTX ACtx, IRef<ICertificat> ACertificat, Cardinal AExigences, Cardinal AProtocoles)
      : TImplemente(true), FCertificat(std::move(ACertificat)), FExigences(AExigences), FProtocoles(AProtocoles),
        FCtx(std::move(ACtx)) {}

  ssl_st* InitialiserContexte(ssl_st* ASession) override {
    SSL* session = ASession;
    if (session == nullptr) {
      PSSL nouvelle(SSL_new(FCtx.get()));
      if (nouvelle == nullptr)
        LeverErreurTls(nullptr);
      PreparerSession(nouvelle.get());
      session = nouvelle.release();
    }
    SSL_set_ex_data(session, IndexIdentification(), this);
    return session;
  }

  // 1 with the certificate to give, 0 to go on without, -1 to stop the handshake until the engine has
  // chosen another identification.
  int RepondreDemandeCertificat(X509** ACertificat, EVP_PKEY** ACle) {
    if (FCertificat && FCertificat->PossedeClePrivee()) {
      const PContexteCertificat contexte = FCertificat->GetContexte(false);
      X509_up_ref(contexte->Certificat);
      EVP_PKEY_up_ref(contexte->ClePrivee);
      *ACertificat = contexte->Certificat;
      *ACle = contexte->ClePrivee;
      return 1;
    }
    return (FExigences & ISC_REQ_USE_SUPPLIED_CREDS) != 0 ? 0 : -1;
  }

protected:
  virtual void PreparerSession(SSL* ASession) = 0;

  IRef<ICertificat> FCertificat;
  Cardinal FExigences;
  Cardinal FProtocoles;
  PSSL_CTX FCtx;
};

int RappelCertificatClient(SSL* ASession, X509** ACertificat, EVP_PKEY** ACle) {
  auto* identification = static_cast<TInfoIdentificationTLS*>(SSL_get_ex_data(ASession, IndexIdentification()));
  return identification == nullptr ? 0 : identification->RepondreDemandeCertificat(ACertificat, ACle);
}

PSSL_CTX CreerCtx(bool AClient, Cardinal AProtocoles) {
  PSSL_CTX ctx(SSL_CTX_new(AClient ? TLS_client_method() : TLS_server_method()));
  if (!ctx)
    LeverErreurTls(nullptr);
  const bool anciennes = (AProtocoles & (SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_0_SERVER)) != 0;
  if (SSL_CTX_set_min_proto_version(ctx.get(), anciennes ? TLS1_VERSION : TLS1_2_VERSION) != 1 ||
      SSL_CTX_set_max_proto_version(ctx.get(), TLS1_3_VERSION) != 1)
    LeverErreurTls(nullptr);
  return ctx;
}

// The current user's certificate for client authentication whose issuer the server accepts.
IRef<ICertificat> ChercherCertificatClient(const STACK_OF(X509_NAME) * AAcceptes) {
  for (const IRef<ICertificat>& certificat : OuvrirMagasinSysteme(u"MY"_s, false)->GetCertificats()) {
    if (!certificat->GetUsagesEtendus().Contient(TypeUsageEtendu::ueAuthentificationClient) ||
        !certificat->PossedeClePrivee())
      continue;
    const X509_NAME* emetteur = X509_get_issuer_name(certificat->GetContexte(false)->Certificat);
    for (int i = 0; i < sk_X509_NAME_num(AAcceptes); ++i)
      if (X509_NAME_cmp(emetteur, sk_X509_NAME_value(AAcceptes, i)) == 0)
        return certificat;
  }
  return nullptr;
}

class TInfoIdentificationTLSClient final : public TInfoIdentificationTLS {
  NORVIK_CLASSE(TInfoIdentificationTLSClient, TInfoIdentificationTLS);

  TInfoIdentificationTLSClient(const String& ANomServeur, Cardinal AProtocoles, IRef<ICertificat> ACertificat,
                               Cardinal AExigences)
      : TInfoIdentificationTLS(CreerCtx(true, AProtocoles), std::move(ACertificat), AExigences, AProtocoles),
        FNomServeur(ANomServeur) {
    SSL_CTX_set_verify(FCtx.get(), SSL_VERIFY_PEER, nullptr);
    SSL_CTX_set_cert_store(FCtx.get(), CreerMagasinConfiance());
    SSL_CTX_set_client_cert_cb(FCtx.get(), RappelCertificatClient);
  }

  IRef<IInfoIdentificationTLS> IdentificationPourCertificatClient(ssl_st* ASession) override {
    if (FCertificat || (FExigences & ISC_REQ_USE_SUPPLIED_CREDS) != 0)
      throw Exception(IdentificationTLS_RS_CertificatClientIntrouvable.Chaine() + u' ' + Autorite(ASession));
    const STACK_OF(X509_NAME)* acceptes = ASession == nullptr ? nullptr : SSL_get0_peer_CA_list(ASession);
    IRef<ICertificat> certificat;
    if (sk_X509_NAME_num(acceptes) > 0)
      certificat = ChercherCertificatClient(acceptes);
    const Cardinal exigences = certificat ? FExigences : FExigences | ISC_REQ_USE_SUPPLIED_CREDS;
    return IRef<IInfoIdentificationTLS>(
        Creer<TInfoIdentificationTLSClient>(FNomServeur, FProtocoles, certificat, exigences));
  }

  bool EstClient() override { return true; }

protected:
  void PreparerSession(SSL* ASession) override {
    const QByteArray nom = FNomServeur.toUtf8();
    X509_VERIFY_PARAM* parametres = SSL_get0_param(ASession);
    X509_VERIFY_PARAM_set_hostflags(parametres, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    bool fixe;
    if (EstAdresseIp(nom))
      fixe = X509_VERIFY_PARAM_set1_ip_asc(parametres, nom.constData()) == 1;
    else
      fixe = X509_VERIFY_PARAM_set1_host(parametres, nom.constData(), 0) == 1 &&
             SSL_set_tlsext_host_name(ASession, nom.constData()) == 1;
    if (!fixe)
      LeverErreurTls(nullptr);
  }

private:
  static bool EstAdresseIp(const QByteArray& ANom) {
    unsigned char adresse[16];
    return inet_pton(AF_INET, ANom.constData(), adresse) == 1 || inet_pton(AF_INET6, ANom.constData(), adresse) == 1;
  }

  // The authority that issued the server's certificate.
  static String Autorite(const SSL* ASession) {
    const X509* serveur = ASession == nullptr ? nullptr : SSL_get0_peer_certificate(ASession);
    return serveur == nullptr ? String() : NomVersTexte(X509_get_issuer_name(serveur), TypeChaineNom::X500Name);
  }

  String FNomServeur;
};

class TInfoIdentificationTLSServeur final : public TInfoIdentificationTLS {
  NORVIK_CLASSE(TInfoIdentificationTLSServeur, TInfoIdentificationTLS);

  TInfoIdentificationTLSServeur(const IRef<ICertificat>& ACertificat, Cardinal AProtocoles, Cardinal AExigences)
      : TInfoIdentificationTLS(CreerCtx(false, AProtocoles), ACertificat, AExigences, AProtocoles) {
    if (!FCertificat)
      return;
    FCertificat->VerifierClePrivee();
    const PContexteCertificat contexte = FCertificat->GetContexte(false);
    if (SSL_CTX_use_certificate(FCtx.get(), contexte->Certificat) != 1 ||
        SSL_CTX_use_PrivateKey(FCtx.get(), contexte->ClePrivee) != 1)
      LeverErreurTls(nullptr);
  }

  IRef<IInfoIdentificationTLS> IdentificationPourCertificatClient(ssl_st*) override {
    throw Exception(IdentificationTLS_RS_CertificatClientServeur);
  }

  bool EstClient() override { return false; }

protected:
  void PreparerSession(SSL*) override {}
};

} // namespace

IRef<IInfoIdentificationTLS> CreerIdentificationTLSClient(const String& ANomServeur, bool AVersionsAnciennes,
                                                          const IRef<ICertificat>& ACertificat, Cardinal AExigences) {
  Cardinal protocoles = SP_PROT_TLS1_2_CLIENT | SP_PROT_TLS1_3_CLIENT;
  if (AVersionsAnciennes)
    protocoles |= SP_PROT_TLS1_0_CLIENT | SP_PROT_TLS1_1_CLIENT;
  return IRef<IInfoIdentificationTLS>(
      Creer<TInfoIdentificationTLSClient>(ANomServeur, protocoles, ACertificat, AExigences));
}

IRef<IInfoIdentificationTLS> CreerIdentificationTLSServeur(const IRef<ICertificat>& ACertificat,
                                                           bool AVersionsAnciennes, Cardinal AExigences) {
  Cardinal protocoles = SP_PROT_TLS1_2_SERVER | SP_PROT_TLS1_3_SERVER;
  if (AVersionsAnciennes)
    protocoles |= SP_PROT_TLS1_0_SERVER | SP_PROT_TLS1_1_SERVER;
  return IRef<IInfoIdentificationTLS>(Creer<TInfoIdentificationTLSServeur>(ACertificat, protocoles, AExigences));
}

void LeverErreurTls(const ssl_st* ASession, Integer ACodeSsl) {
  TErreurOpenSsl erreur = ExtraireErreurOpenSsl();
  const long verdict = ASession == nullptr ? X509_V_OK : SSL_get_verify_result(ASession);
  if (verdict != X509_V_OK)
    erreur.Texte = QString::fromUtf8(X509_verify_cert_error_string(verdict));
  if (erreur.Code == 0)
    erreur.Code = static_cast<Cardinal>(ACodeSsl);
  throw Exception(IdentificationTLS_RS_EchecTls.Chaine(), {static_cast<Int64>(erreur.Code), erreur.Texte});
}
