/*
 * Writes a certificate, or its private key, as PEM text into an OpenSSL memory BIO and returns the
 * bytes. Both exports borrow the context with GetContexte(false), so the certificate object keeps
 * it.
 */
#include "securite/certificats/ExportPem.h"

#include "securite/certificats/Certificat.h"
#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <openssl/pem.h>

namespace {

TBytes LireMemoire(BIO& AMemoire) {
  char* Octets = nullptr;
  const long Longueur = BIO_get_mem_data(&AMemoire, &Octets);
  // Copied here because Octets points into the BIO's own buffer, which goes when the caller's BIO
  // is freed.
  return TBytes(Octets, static_cast<qsizetype>(Longueur));
}

}  // namespace

TBytes CertificatEnPem(ICertificat& ACertificat) {
  const PContexteCertificat Contexte = ACertificat.GetContexte(false);
  const PBIO Memoire(BIO_new(BIO_s_mem()));
  if (!Memoire || PEM_write_bio_X509(Memoire.get(), Contexte->Certificat) != 1)
    LeverErreurOpenSsl(ExportPem_RS_ExportImpossible, "PEM_write_bio_X509");
  return LireMemoire(*Memoire);
}

TBytes ClePriveeEnPem(ICertificat& ACertificat) {
  const PContexteCertificat Contexte = ACertificat.GetContexte(false);
  if (!Contexte->ClePrivee) throw Exception(Certificat_RS_ClePriveeInaccessible);
  const PBIO Memoire(BIO_new(BIO_s_mem()));
  // The null cipher is what leaves the key unenciphered, so no password or callback is needed.
  if (!Memoire ||
      PEM_write_bio_PKCS8PrivateKey(Memoire.get(), Contexte->ClePrivee, nullptr, nullptr, 0, nullptr, nullptr) != 1)
    LeverErreurOpenSsl(ExportPem_RS_ExportImpossible, "PEM_write_bio_PKCS8PrivateKey");
  return LireMemoire(*Memoire);
}
