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
  long DebutSecondes = -3600;
  long DureeSecondes = 86400;
  std::vector<std::pair<int, const char*>> Extensions;
};

inline PContexteCertificat CreerCertificatSigne(const TOptionsChaineEssai& AOptions,
                                                const TContexteCertificat* AEmetteur = nullptr) {
  static long serie = 1;
  auto contexte = std::make_shared<TContexteCertificat>();
  contexte->ClePrivee = EVP_EC_gen("P-256");
  X509* certificat = X509_new();
  contexte->Certificat = certificat;
  X509_set_version(certificat, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificat), ++serie);
  X509_gmtime_adj(X509_getm_notBefore(certificat), AOptions.DebutSecondes);
  X509_gmtime_adj(X509_getm_notAfter(certificat), AOptions.DebutSecondes + AOptions.DureeSecondes);
  X509_set_pubkey(certificat, contexte->ClePrivee);
  X509_NAME* nom = X509_NAME_new();
  X509_NAME_add_entry_by_txt(nom, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Norvik essai"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(nom, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(AOptions.Nom), -1, -1, 0);
  X509_set_subject_name(certificat, nom);
  X509_NAME_free(nom);
  X509* emetteur = AEmetteur == nullptr ? certificat : AEmetteur->Certificat;
  X509_set_issuer_name(certificat, X509_get_subject_name(emetteur));
  X509V3_CTX extensions;
  X509V3_set_ctx(&extensions, emetteur, certificat, nullptr, nullptr, 0);
  for (const auto& [nid, valeur] : AOptions.Extensions) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &extensions, nid, valeur);
    X509_add_ext(certificat, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(certificat, AEmetteur == nullptr ? contexte->ClePrivee : AEmetteur->ClePrivee, EVP_sha256());
  return contexte;
}

inline TOptionsChaineEssai OptionsAutorite(const char* ANom) {
  return {ANom, -3600, 10 * 86400, {{NID_basic_constraints, "critical,CA:TRUE"}, {NID_key_usage, "keyCertSign"}}};
}

inline TOptionsChaineEssai OptionsServeur(const char* ANom = "localhost", long ADebut = -3600, long ADuree = 86400) {
  return {ANom, ADebut, ADuree,
          {{NID_ext_key_usage, "serverAuth"}, {NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"}}};
}

inline void EcrirePem(const PContexteCertificat& AContexte, const QString& ACertificat, const QString& ACle) {
  BIO* flux = BIO_new_file(QFile::encodeName(ACertificat).constData(), "w");
  PEM_write_bio_X509(flux, AContexte->Certificat);
  BIO_free(flux);
  flux = BIO_new_file(QFile::encodeName(ACle).constData(), "w");
  PEM_write_bio_PrivateKey(flux, AContexte->ClePrivee, nullptr, nullptr, 0, nullptr, nullptr);
  BIO_free(flux);
}
