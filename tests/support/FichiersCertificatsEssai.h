#pragma once
// Certificate files made with OpenSSL for the import tests: a server certificate with its key and the
// certificate of its authority, as PEM (the key enciphered), DER or PKCS#12.

#include "securite/chiffrement/HandlesOpenSsl.h"
#include "support/CertificatsEssai.h"

#include <openssl/pem.h>
#include <openssl/pkcs12.h>

#include <QByteArray>

#include <functional>

class TFichiersCertificatsEssai {
public:
  TFichiersCertificatsEssai() {
    TOptionsCertificatEssai Options;
    Options.Sujet = "CN=serveur.norvik.test";
    Serveur = CreerCertificatEssai(Options);
    Options.Sujet = "CN=Autorite Norvik";
    Options.Serie = 7;
    Options.AvecClePrivee = false;
    Autorite = CreerCertificatEssai(Options);
  }

  // The server's certificate, its key enciphered with AMotDePasse, then the authority's certificate.
  QByteArray Pem(const char* AMotDePasse) const {
    return Memoire([&](BIO* ABio) {
      PEM_write_bio_X509(ABio, Serveur->Certificat);
      PEM_write_bio_PrivateKey(ABio, Serveur->ClePrivee, EVP_aes_256_cbc(), nullptr, 0, nullptr,
                               const_cast<char*>(AMotDePasse));
      PEM_write_bio_X509(ABio, Autorite->Certificat);
    });
  }
  // The authority's certificate alone.
  QByteArray Der() const {
    return Memoire([&](BIO* ABio) { i2d_X509_bio(ABio, Autorite->Certificat); });
  }
  // The server's certificate and key named "Serveur web", the authority's as the chain.
  QByteArray Pkcs12(const char* AMotDePasse) const {
    return Memoire([&](BIO* ABio) {
      STACK_OF(X509)* Chaine = sk_X509_new_null();
      sk_X509_push(Chaine, Autorite->Certificat);
      const PPKCS12 P12(
          PKCS12_create(AMotDePasse, "Serveur web", Serveur->ClePrivee, Serveur->Certificat, Chaine, 0, 0, 0, 0, 0));
      sk_X509_free(Chaine);
      i2d_PKCS12_bio(ABio, P12.get());
    });
  }

  PContexteCertificat Serveur;
  PContexteCertificat Autorite;

private:
  static QByteArray Memoire(const std::function<void(BIO*)>& AEcrire) {
    const PBIO Bio(BIO_new(BIO_s_mem()));
    AEcrire(Bio.get());
    char* Donnees = nullptr;
    const long Taille = BIO_get_mem_data(Bio.get(), &Donnees);
    return QByteArray(Donnees, Taille);
  }
};
