#include "securite/certificats/ConfianceCertificats.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/x509_vfy.h>

x509_store_st* CreerMagasinConfiance() {
  X509_STORE* magasin = X509_STORE_new();
  VerifierAppel(magasin != nullptr, "X509_STORE_new");
  if (X509_STORE_set_default_paths(magasin) != 1) {
    X509_STORE_free(magasin);
    LeverErreurOpenSsl(RS_ErreurInterne_DSS, "X509_STORE_set_default_paths");
  }
  try {
    for (const bool machine : {true, false})
      for (const IRef<ICertificat>& racine : OuvrirMagasinSysteme(u"ROOT"_s, machine)->GetCertificats())
        // A root present twice is refused as a duplicate, which changes nothing.
        X509_STORE_add_cert(magasin, racine->GetContexte(false)->Certificat);
  } catch (...) {
    X509_STORE_free(magasin);
    throw;
  }
  OublierErreursOpenSsl();
  return magasin;
}
