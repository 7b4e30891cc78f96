#include "securite/chiffrement/HandlesOpenSsl.h"

#include <gtest/gtest.h>

namespace {

// Certificates that carry the test's mark count their destruction.
int GLiberes = 0;

void NoterLiberation(void*, void* AMarque, CRYPTO_EX_DATA*, int, long, void*) {
  if (AMarque != nullptr) ++GLiberes;
}

X509* CertificatMarque() {
  static const int LIndex = X509_get_ex_new_index(0, nullptr, nullptr, nullptr, NoterLiberation);
  static int LMarque = 0;
  X509* const LCertificat = X509_new();
  X509_set_ex_data(LCertificat, LIndex, &LMarque);
  return LCertificat;
}

TEST(HandlesOpenSsl, UnHandleLibereSonObjetUneFois) {
  GLiberes = 0;
  { const PX509 LCertificat(CertificatMarque()); }
  EXPECT_EQ(GLiberes, 1);
  X509* LRendu;
  {
    PX509 LCertificat(CertificatMarque());
    LRendu = LCertificat.release();
  }
  EXPECT_EQ(GLiberes, 1);
  X509_free(LRendu);
  EXPECT_EQ(GLiberes, 2);
}

TEST(HandlesOpenSsl, UnePileDeCertificatsLesLibereAvecElle) {
  GLiberes = 0;
  {
    const PPileX509 LPile(sk_X509_new_null());
    sk_X509_push(LPile.get(), CertificatMarque());
    sk_X509_push(LPile.get(), CertificatMarque());
  }
  EXPECT_EQ(GLiberes, 2);
}

TEST(HandlesOpenSsl, UnePileEmprunteuseLaisseSesCertificats) {
  GLiberes = 0;
  {
    const PX509 LPremier(CertificatMarque());
    const PX509 LSecond(CertificatMarque());
    {
      const PPileX509Empruntes LPile(sk_X509_new_null());
      sk_X509_push(LPile.get(), LPremier.get());
      sk_X509_push(LPile.get(), LSecond.get());
    }
    EXPECT_EQ(GLiberes, 0);
  }
  EXPECT_EQ(GLiberes, 2);
}

}  // namespace
