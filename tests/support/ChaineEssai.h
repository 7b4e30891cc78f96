/*
 * Builds certificates that can be linked into a chain: the context returned for an authority is
 * passed as the issuer of the next certificate, which takes its issuer name and signature from it.
 * Without an issuer the certificate signs itself. The option helpers prepare the two usual roles,
 * and the PEM writer puts a context's certificate and key on disk.
 */
#pragma once
// Certificate chains for the TLS tests: each certificate with an EC key of its own, signed by its issuer's
// key (or by its own), with the validity and extensions asked for, and its PEM files.

#include "securite/certificats/Certificat.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <QFile>
#include <QString>

#include <utility>
#include <vector>

struct TOptionsChaineEssai {
  const char* Nom = "localhost";
  // With both defaults the certificate has been valid for an hour and expires 82800 seconds from
  // now (-3600 + 86400).
  long DebutSecondes = -3600;
  long DureeSecondes = 86400;
  std::vector<std::pair<int, const char*>> Extensions;
};

// AEmetteur is read only during the call, but must hold its private key as well as its
// certificate.
inline PContexteCertificat CreerCertificatSigne(const TOptionsChaineEssai& AOptions,
                                                const TContexteCertificat* AEmetteur = nullptr) {
  static long Serie = 1;
  auto Contexte = std::make_shared<TContexteCertificat>();
  Contexte->ClePrivee = EVP_EC_gen("P-256");
  X509* Certificat = X509_new();
  Contexte->Certificat = Certificat;
  X509_set_version(Certificat, 2);
  // Incremented before use, so the first certificate gets 2 and no two made here in one process
  // share a serial.
  ASN1_INTEGER_set(X509_get_serialNumber(Certificat), ++Serie);
  X509_gmtime_adj(X509_getm_notBefore(Certificat), AOptions.DebutSecondes);
  X509_gmtime_adj(X509_getm_notAfter(Certificat), AOptions.DebutSecondes + AOptions.DureeSecondes);
  X509_set_pubkey(Certificat, Contexte->ClePrivee);
  X509_NAME* Nom = X509_NAME_new();
  X509_NAME_add_entry_by_txt(Nom, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Norvik essai"), -1, -1,
                             0);
  X509_NAME_add_entry_by_txt(Nom, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(AOptions.Nom), -1, -1, 0);
  X509_set_subject_name(Certificat, Nom);
  X509_NAME_free(Nom);
  // A self-signed certificate is its own issuer, so its subject must be set before this name is
  // copied.
  X509* Emetteur = AEmetteur == nullptr ? Certificat : AEmetteur->Certificat;
  X509_set_issuer_name(Certificat, X509_get_subject_name(Emetteur));
  X509V3_CTX Extensions;
  X509V3_set_ctx(&Extensions, Emetteur, Certificat, nullptr, nullptr, 0);
  for (const auto& [Nid, Valeur] : AOptions.Extensions) {
    X509_EXTENSION* Extension = X509V3_EXT_conf_nid(nullptr, &Extensions, Nid, Valeur);
    X509_add_ext(Certificat, Extension, -1);
    X509_EXTENSION_free(Extension);
  }
  // Signed last: a field or extension changed afterwards would invalidate the signature.
  X509_sign(Certificat, AEmetteur == nullptr ? Contexte->ClePrivee : AEmetteur->ClePrivee, EVP_sha256());
  return Contexte;
}

inline TOptionsChaineEssai OptionsAutorite(const char* ANom) {
  return {ANom, -3600, 10 * 86400, {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "keyCertSign"}}};
}

inline TOptionsChaineEssai OptionsServeur(const char* ANom = "localhost", long ADebut = -3600, long ADuree = 86400) {
  return {
      ANom, ADebut, ADuree, {{NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}}};
}

inline void EcrirePem(const PContexteCertificat& AContexte, const QString& ACertificat, const QString& ACle) {
  BIO* Flux = BIO_new_file(QFile::encodeName(ACertificat).constData(), "w");
  PEM_write_bio_X509(Flux, AContexte->Certificat);
  BIO_free(Flux);
  Flux = BIO_new_file(QFile::encodeName(ACle).constData(), "w");
  // No cipher is given, so the key is written unencrypted and can be read without a passphrase.
  PEM_write_bio_PrivateKey(Flux, AContexte->ClePrivee, nullptr, nullptr, 0, nullptr, nullptr);
  BIO_free(Flux);
}
