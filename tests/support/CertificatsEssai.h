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
  long DebutSecondes = 0;     // from now
  long DureeSecondes = 86400; // after the start
  std::vector<std::pair<int, const char*>> Extensions;
  bool AvecClePrivee = true;
};

inline EVP_PKEY* CleEssai() {
  static EVP_PKEY* cle = EVP_RSA_gen(2048);
  return cle;
}

inline PContexteCertificat CreerCertificatEssai(const TOptionsCertificatEssai& AOptions = {}) {
  X509* certificat = X509_new();
  X509_set_version(certificat, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificat), AOptions.Serie);
  X509_gmtime_adj(X509_getm_notBefore(certificat), AOptions.DebutSecondes);
  X509_gmtime_adj(X509_getm_notAfter(certificat), AOptions.DebutSecondes + AOptions.DureeSecondes);
  X509_set_pubkey(certificat, CleEssai());
  X509_NAME* nom = X509_NAME_new();
  QByteArray sujet(AOptions.Sujet);
  for (const QByteArray& partie : sujet.split(',')) {
    const qsizetype egal = partie.indexOf('=');
    X509_NAME_add_entry_by_txt(nom, partie.left(egal).constData(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(partie.constData() + egal + 1), -1, -1, 0);
  }
  X509_set_subject_name(certificat, nom);
  X509_set_issuer_name(certificat, nom);
  X509_NAME_free(nom);
  X509V3_CTX contexte;
  X509V3_set_ctx(&contexte, certificat, certificat, nullptr, nullptr, 0);
  for (const auto& [nid, valeur] : AOptions.Extensions) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &contexte, nid, valeur);
    X509_add_ext(certificat, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(certificat, CleEssai(), EVP_sha256());
  auto resultat = std::make_shared<TContexteCertificat>();
  resultat->Certificat = certificat;
  if (AOptions.AvecClePrivee) {
    EVP_PKEY_up_ref(CleEssai());
    resultat->ClePrivee = CleEssai();
  }
  return resultat;
}
