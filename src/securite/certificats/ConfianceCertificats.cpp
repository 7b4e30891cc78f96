#include "securite/certificats/ConfianceCertificats.h"

#include "securite/chiffrement/ErreursOpenSsl.h"
#include "securite/chiffrement/HandlesOpenSsl.h"
#include "securite/certificats/MagasinCertificats.h"

#include <openssl/x509_vfy.h>

x509_store_st* CreerMagasinConfiance() {
  PX509_STORE Magasin(X509_STORE_new());
  VerifierAppel(Magasin != nullptr, "X509_STORE_new");
  if (X509_STORE_set_default_paths(Magasin.get()) != 1)
    LeverErreurOpenSsl(RS_ErreurInterne_DSS, "X509_STORE_set_default_paths");
  for (const bool Machine : {true, false})
    for (const IRef<ICertificat>& Racine : OuvrirMagasinSysteme(u"ROOT"_s, Machine)->GetCertificats())
      // A root present twice is refused as a duplicate, which changes nothing.
      X509_STORE_add_cert(Magasin.get(), Racine->GetContexte(false)->Certificat);
  OublierErreursOpenSsl();
  return Magasin.release();
}
