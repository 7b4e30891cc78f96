/*
 * Checks who frees a certificate: a single handle, a stack that owns its certificates, or a stack
 * that only borrows them. Marked certificates bump a shared counter when destroyed, so each test
 * resets it first and reads it after a scope closes.
 */
#include "securite/chiffrement/HandlesOpenSsl.h"

#include <gtest/gtest.h>

namespace {

// Certificates that carry the test's mark count their destruction.
int GLiberes = 0;

void NoterLiberation(void*, void* AMarque, CRYPTO_EX_DATA*, int, long, void*) {
  // OpenSSL calls this for each X509 freed once the index exists, with null when no mark was set.
  if (AMarque != nullptr) ++GLiberes;
}

X509* CertificatMarque() {
  static const int LIndex = X509_get_ex_new_index(0, nullptr, nullptr, nullptr, NoterLiberation);
  static int Marque = 0;
  X509* const Certificat = X509_new();
  X509_set_ex_data(Certificat, LIndex, &Marque);
  return Certificat;
}

TEST(HandlesOpenSsl, UnHandleLibereSonObjetUneFois) {
  GLiberes = 0;
  { const PX509 Certificat(CertificatMarque()); }
  EXPECT_EQ(GLiberes, 1);
  X509* Rendu;
  {
    PX509 Certificat(CertificatMarque());
    // After release() the handle frees nothing, so the count stays at 1 until X509_free.
    Rendu = Certificat.release();
  }
  EXPECT_EQ(GLiberes, 1);
  X509_free(Rendu);
  EXPECT_EQ(GLiberes, 2);
}

TEST(HandlesOpenSsl, UnePileDeCertificatsLesLibereAvecElle) {
  GLiberes = 0;
  {
    const PPileX509 Pile(sk_X509_new_null());
    sk_X509_push(Pile.get(), CertificatMarque());
    sk_X509_push(Pile.get(), CertificatMarque());
  }
  EXPECT_EQ(GLiberes, 2);
}

TEST(HandlesOpenSsl, UnePileEmprunteuseLaisseSesCertificats) {
  GLiberes = 0;
  {
    const PX509 Premier(CertificatMarque());
    const PX509 Second(CertificatMarque());
    {
      const PPileX509Empruntes Pile(sk_X509_new_null());
      sk_X509_push(Pile.get(), Premier.get());
      sk_X509_push(Pile.get(), Second.get());
    }
    EXPECT_EQ(GLiberes, 0);
  }
  EXPECT_EQ(GLiberes, 2);
}

}  // namespace
