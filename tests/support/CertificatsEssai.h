/*
 * Turns a set of options into a self-signed certificate held in a shared context. The options give
 * the names, dates and extensions, the process-wide key serves as both the certificate's public
 * key and its signing key, and the signature comes last because it covers everything set before
 * it.
 */
#pragma once
// Certificates built for the tests: an RSA key made once per process, the subject, validity, serial and
// extensions asked for, signed by their own key.

#include "securite/certificats/Certificat.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

#include <utility>
#include <vector>

struct TOptionsCertificatEssai {
  const char* Sujet = "C=FR,O=Norvik,CN=essai.norvik.test";
  long Serie = 0x0102;
  long DebutSecondes = 0;      // from now
  long DureeSecondes = 86400;  // after the start
  std::vector<std::pair<int, const char*>> Extensions;
  bool AvecClePrivee = true;
};

inline EVP_PKEY* CleEssai() {
  static EVP_PKEY* Cle = EVP_RSA_gen(2048);
  return Cle;
}

inline PContexteCertificat CreerCertificatEssai(const TOptionsCertificatEssai& AOptions = {}) {
  X509* Certificat = X509_new();
  // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(Certificat, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(Certificat), AOptions.Serie);
  X509_gmtime_adj(X509_getm_notBefore(Certificat), AOptions.DebutSecondes);
  X509_gmtime_adj(X509_getm_notAfter(Certificat), AOptions.DebutSecondes + AOptions.DureeSecondes);
  X509_set_pubkey(Certificat, CleEssai());
  X509_NAME* Nom = X509_NAME_new();
  QByteArray Sujet(AOptions.Sujet);
  for (const QByteArray& Partie : Sujet.split(',')) {
    // For "CN=essai.norvik.test" Egal is 2: the type is "CN" and the value starts at offset 3. A
    // comma always ends a part, so no value can hold one.
    const qsizetype Egal = Partie.indexOf('=');
    X509_NAME_add_entry_by_txt(Nom, Partie.left(Egal).constData(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(Partie.constData() + Egal + 1), -1, -1, 0);
  }
  X509_set_subject_name(Certificat, Nom);
  X509_set_issuer_name(Certificat, Nom);
  X509_NAME_free(Nom);
  X509V3_CTX Contexte;
  X509V3_set_ctx(&Contexte, Certificat, Certificat, nullptr, nullptr, 0);
  for (const auto& [Nid, Valeur] : AOptions.Extensions) {
    X509_EXTENSION* Extension = X509V3_EXT_conf_nid(nullptr, &Contexte, Nid, Valeur);
    X509_add_ext(Certificat, Extension, -1);
    X509_EXTENSION_free(Extension);
  }
  X509_sign(Certificat, CleEssai(), EVP_sha256());
  auto Resultat = std::make_shared<TContexteCertificat>();
  Resultat->Certificat = Certificat;
  if (AOptions.AvecClePrivee) {
    // The static in CleEssai keeps its own reference; this one belongs to the context.
    EVP_PKEY_up_ref(CleEssai());
    Resultat->ClePrivee = CleEssai();
  }
  return Resultat;
}
